/*
 * Points the world services at recording fakes for the behaviour tests, so tests can check
 * effects, tips, screens, cursors and unpanned sounds through the fixture's log. SetUp publishes
 * the log through g_behaviourLog, and the service lambdas write into it. Each fake effect is kept
 * in the log's effect list, which the fixture owns until TearDown. An effect destructor takes
 * itself out of that list, so a scene object that deletes one leaves no stale entry.
 */
#include "behaviour_fixture.h"

#include "platform/strings.h"
#include "scene/bubble.h"
#include "scene/diary.h"
#include "scene/interface_button.h"
#include "scene/level.h"
#include "world/action_exec.h"
#include "world/catalogue_records.h"
#include "world/world_services.h"

// Set only between SetUp and TearDown; every fake service and the FakeEffect destructor check it
// or rely on it.
BehaviourLog* g_behaviourLog = nullptr;

FakeEffect::~FakeEffect() {
  if (!g_behaviourLog) return;
  auto& list = g_behaviourLog->effects;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == this) list.erase(list.begin() + long(i));
  }
}

namespace {

// Matches by pointer identity against the live list, so service calls on effects made elsewhere
// (or already destroyed) are ignored.
bool isOurs(const CEffect* e) {
  if (!g_behaviourLog) return false;
  for (FakeEffect* f : g_behaviourLog->effects) {
    if (reinterpret_cast<const CEffect*>(f) == e) return true;
  }
  return false;
}

FakeEffect* fake(CEffect* e) {
  return isOurs(e) ? reinterpret_cast<FakeEffect*>(e) : nullptr;
}

CEffect* record(const char* name, float x, float y, const int* rect) {
  FakeEffect* f = new FakeEffect();
  f->name = name;
  f->x = x;
  f->y = y;
  if (rect) {
    f->hasRect = true;
    for (int i = 0; i < 4; ++i) f->rect[i] = rect[i];
  }
  // Copied at creation, so a test must set finishNewEffectsAfter before the effect is made.
  f->finishAfter = g_behaviourLog->finishNewEffectsAfter;
  g_behaviourLog->effects.push_back(f);
  return reinterpret_cast<CEffect*>(f);
}

}  // namespace

void BehaviourTest::SetUp() {
  WorldTest::SetUp();
  g_behaviourLog = &blog;
  WorldServices& s = g_WorldServices;
  s.executeAction = worldExecuteAction;
  s.executeActionOnObject = worldExecuteActionOnObject;
  s.deleteButton = [](CInterfaceButton* b) { delete b; };
  s.deleteBubble = [](CBubbleText* b) { delete b; };
  s.deletePage = [](CPageDesc* p) { delete p; };
  s.deleteTexture = [](CTexture* t) { delete t; };
  s.deleteText = [](CGlobalText* t) { delete t; };
  s.playSoundNoPan = [](const char* name) { g_serviceLog->sounds.push_back(std::string(name) + "@none"); };
  s.createEffect = [](const char* name, const float* pos, const void* params) -> CEffect* {
    return record(name, pos ? pos[0] : 0.0f, pos ? pos[1] : 0.0f, static_cast<const int*>(params));
  };
  s.startEffect = [](CEffect* e) -> uint32_t {
    FakeEffect* f = fake(e);
    if (!f) return 0;
    // Returns the running start count: 1 on the first start, 2 on the second.
    return uint32_t(++f->started);
  };
  s.updateEffect = [](CEffect* e, float) -> int {
    FakeEffect* f = fake(e);
    if (!f) return 0;
    ++f->updates;
    // With finishAfter 3, the first two updates return 0 and the third returns 1; -1 never
    // finishes.
    return f->finishAfter >= 0 && f->updates >= f->finishAfter ? 1 : 0;
  };
  s.drawEffect = [](CEffect* e, float) {
    if (FakeEffect* f = fake(e)) ++f->drawn;
  };
  s.deleteEffect = [](CEffect* e) {
    // Only records the name; the object stays in the list and TearDown frees it.
    if (FakeEffect* f = fake(e)) g_behaviourLog->deletedEffects.push_back(f->name);
  };
  s.createHintEffect = [](float x, float y, float r) -> CEffect* {
    int rect[4] = {0, 0, int(r), 0};
    return record("OBJECT_EFFECT", x, y, rect);
  };
  s.createInvHintEffect = [](float x, float y, float r, float x2, float y2, float r2) -> CEffect* {
    int rect[4] = {int(x2), int(y2), int(r), int(r2)};
    return record("INV_OBJECT_EFFECT", x, y, rect);
  };
  s.startScoreEffect = [](int, int amount, float x, float y) -> CEffect* {
    char buf[64];
    // Coordinates are cut to int: 50 points at (12.7, 30) logs "50@12,30".
    strFormat(buf, sizeof buf, "%d@%d,%d", amount, int(x), int(y));
    g_behaviourLog->scores.push_back(buf);
    g_serviceLog->scoreEffects.push_back(amount);
    return record("SCORE", x, y, nullptr);
  };
  s.showTipDelayed = [](const char* name, int delay, const char* scene) {
    g_behaviourLog->tips.push_back(std::string(name) + ":" + std::to_string(delay) + ":" + (scene ? scene : "-"));
  };
  s.hideTip = []() { ++g_behaviourLog->tipsHidden; };
  s.closeTip = []() { ++g_behaviourLog->tipsClosed; };
  s.pushScreen = [](int screen) { g_behaviourLog->screens.push_back(screen); };
  s.hasCursor = []() { return g_behaviourLog->hasCursor; };
  s.setCursor = [](const char* name) { g_behaviourLog->cursors.push_back(name ? name : ""); };
  s.setCursorMarks = [](const char* name, int left, int top, int right, int bottom) {
    g_behaviourLog->cursorMarks.push_back(std::string(name) + ":" + std::to_string(left) + " " + std::to_string(top) +
                                          " " + std::to_string(right) + " " + std::to_string(bottom));
  };
}

CLevel* BehaviourTest::AddShownLevel() {
  CLevel* l = wbAddLevel(*world, "L");
  // Index 0 assumes "L" is the world's first level.
  world->currentLevel = 0;
  l->fadeState = 2;
  l->shown = 1;
  return l;
}

void BehaviourTest::TearDown() {
  WorldTest::TearDown();
  std::vector<FakeEffect*> left;
  // The log is emptied and detached before deleting, so each destructor returns early instead of
  // erasing from the list being walked.
  left.swap(blog.effects);
  g_behaviourLog = nullptr;
  for (FakeEffect* f : left) delete f;
}

// Lists only effects still alive, in creation order.
std::vector<FakeEffect*> BehaviourTest::EffectsNamed(const std::string& name) const {
  std::vector<FakeEffect*> out;
  for (FakeEffect* f : blog.effects) {
    if (f->name == name) out.push_back(f);
  }
  return out;
}
