// A level becoming the current scene, and the mouse in it: the object records that trigger
// conditions read, picking up and dropping mobile objects, input for an active minigame, and
// the rain drops of rainy scenes.
#include <initializer_list>

#include "minigames/framework/minigame.h"
#include "platform/random.h"
#include "platform/types.h"
#include "scene/level.h"
#include "scene/level_effects.h"
#include "scene/object.h"
#include "scene/state.h"
#include "ui/ui_wnd.h"
#include "world/names.h"
#include "world/trigger.h"
#include "world/trigger_system.h"

// The rain's own random state.
static CRandom s_rainRandom;

// Scene area in screen pixels: x in [0, 653) and y in [0, 515). An active minigame also receives
// the rows from 515 up to 600.
static constexpr int kSceneRight = 653;
static constexpr int kSceneBottom = 515;
static constexpr int kMinigameBottom = 600;


static bool inScene(int x, int y) { return x >= 0 && x < kSceneRight && y >= 0 && y < kSceneBottom; }
static bool inMinigameArea(int x, int y) { return x >= 0 && x < kSceneRight && y >= 0 && y < kMinigameBottom; }

// Starts a drop at a random x scaled by 653/32768, at y = -5 just above the top, with a vertical
// speed of 120 plus up to 40. For example, a draw of 16384 gives x = 326.5. With spread, y is
// drawn first and then a second x replaces the first, so the drop can start anywhere in the scene.
CRain::CRain(int spread) {
  pos.x = float(s_rainRandom.randNext()) * 653.0f / 32768.0f;
  pos.y = -5.0f;
  vel.y = 120.0f + float(s_rainRandom.randNext()) * 40.0f / 32768.0f;
  if (spread) {
    pos.y = float(s_rainRandom.randNext()) * 515.0f / 32768.0f;
    pos.x = float(s_rainRandom.randNext()) * 653.0f / 32768.0f;
  }
  // A draw below 16384 picks texture 65, and any other draw picks 64.
  texture = s_rainRandom.randNext() < 16384 ? 65 : 64;
}

// Builds the copy with the no-argument constructor, then overwrites position, velocity, landed
// flag and texture.
CRain* CRain::Clone() const {
  CRain* c = new CRain();
  c->pos = pos;
  c->vel = vel;
  c->landed = landed;
  c->texture = texture;
  return c;
}

void CLevel::AddRain() {
  // Adds one new drop at the top edge, and only while rain is on.
  if (rainOn) rain.Add(new CRain(0));
}

// Deletes every owned drop first. If rain is on, it then adds 300 drops spread over the whole
// scene, so the rain appears already falling rather than starting at the top.
void CLevel::ResetRain() {
  for (CRain* d : rain) delete d;
  rain.Clear();
  if (!rainOn) return;
  for (int i = 0; i < 300; ++i) rain.Add(new CRain(1));
}

void CLevel::SetAmbientSound(const char* soundName) { nameSet(ambientSound, soundName); }

namespace {
// One row per level: its ambient sound, whether rain turns on, and whether layer scrolling turns
// on. A level not in the table keeps whatever ambient sound was set before.
struct AmbientRow {
  const char* level;
  const char* sound;
  int rain;
  int scroll;
};
const AmbientRow kAmbient[] = {
    {"Level01", "ambient_director", 0, 0},       {"Level01_2", "ambient_director_dark", 0, 0},
    {"Level02", "ambient_bar", 0, 0},            {"Level02_2", "ambient_bar", 0, 0},
    {"Level02_3", "ambient_bar", 0, 0},          {"Level02_4", "ambient_bar", 0, 0},
    {"Level02_5", "ambient_bar", 0, 0},          {"Level03", "ambient_uncle", 0, 0},
    {"Level05", "ambient_cop", 0, 0},            {"Level05_2", "ambient_cop", 0, 0},
    {"Level05_3", "ambient_cop", 0, 0},          {"Level05_4", "ambient_cop", 0, 0},
    {"Level06", "ambient_dock", 1, 0},           {"Level06_2", "ambient_river", 0, 0},
    {"Level07", "ambient_lab1", 0, 0},           {"Level08", "ambient_lab2", 0, 0},
    {"Level09", "ambient_oldman", 0, 1},         {"Level09_1", "ambient_oldman", 0, 1},
    {"Level09_2", "ambient_oldman", 0, 0},       {"Level10", "ambient_magnate_hall", 0, 0},
    {"Level10_1", "ambient_magnate_hall", 0, 0}, {"Level11", "ambient_magnate_room", 0, 0},
    {"Level11_1", "ambient_magnate_room", 0, 0}, {"Level12", "ambient_lodge", 0, 0},
    {"Level13", "ambient_library", 0, 0},        {"Level14", "ambient_hotel_room", 0, 0},
    {"Level15", "ambient_cesspit", 0, 0},        {"Level16", "ambient_escape", 0, 0},
};
}  // namespace

// Prepares the level to become current. It collects minigames and loads texts, then loads sprites
// for objects and for speaker triggers, and activates sub-levels recursively. After that it resets
// scroll and rain, applies the ambient row and returns 1.
int CLevel::Activate() {
  CollectMinigames();
  LoadTexts();
  if (hintEffect) sceneStartEffect(hintEffect);
  if (minigame) minigame->Load();
  for (CObject* o : objects) {
    if (o) o->LoadSprites();
  }
  for (CArray<CTrigger*>* list : {&triggers, &eventTriggers}) {
    for (CTrigger* t : *list) {
      // Triggers already holding a sprite are skipped, so repeated activation does not load them
      // twice.
      if (t && !t->sprite && !nameEmpty(t->speakerName)) t->LoadSprite();
    }
  }
  for (CLevel* sub : subLevels) {
    if (sub) sub->Activate();
  }
  // Rain and scroll state are cleared before the table lookup, so an unlisted level ends with no
  // rain and no scrolling.
  for (CRain* d : rain) delete d;
  rain.Clear();
  scrollA = scrollB = rainAccum = 0.0f;
  scrollLayers = rainOn = 0;
  // The light starts at the world's current mouse position.
  if (CTriggerSystem* world = g_TriggerSystem) lightPos = Point2f(float(world->mouseX), float(world->mouseY));
  if (name) {
    // Uses the first row whose level name matches exactly. For example, Level06 sets the dock
    // ambient and turns rain on, so ResetRain below spawns 300 drops.
    for (const AmbientRow& row : kAmbient) {
      if (nameCmp(name, row.level) != 0) continue;
      SetAmbientSound(row.sound);
      if (row.rain) rainOn = 1;
      if (row.scroll) scrollLayers = 1;
      break;
    }
  }
  if (rainOn) ResetRain();
  return 1;
}

static bool minigameActive(const CMinigame* m) { return m && m->active; }

// Searches sub-levels and then objects, each from last to first, so the last-listed item wins. The
// first hit is returned, and the hit test fills the out pointers.
CObject* CLevel::PickObject(int x, int y, CObject** outMobile, CObject** outObject, CObject** outHighlight,
                            CObject** outHighlightable) const {
  for (int i = subLevels.GetSize() - 1; i >= 0; --i) {
    CLevel* sub = subLevels[i];
    // Deviation: a sub-level that draws nothing (not enabled, or faded out) takes no clicks; the player cannot see it.
    if (!sub || !sub->enabled || sub->GetAlpha() <= 0.0f) continue;
    if (CObject* hit = sub->PickObject(x, y, outMobile, outObject, outHighlight, outHighlightable)) return hit;
  }
  for (int i = objects.GetSize() - 1; i >= 0; --i) {
    CObject* o = objects[i];
    if (!o) continue;
    if (CObject* hit = o->HitTest(x, y, outMobile, outObject, outHighlight, outHighlightable)) return hit;
  }
  return nullptr;
}

// A click inside the hint circle removes the hint. An active minigame gets every key inside its
// area. Otherwise only a left click in the scene counts: it records the click time, then keeps the
// carried object, records the pressed set, or starts carrying a mobile object.
int CLevel::OnMouseDown(int key, uint32_t packedPos) {
  if (!enabled || !shown) return 0;
  int x = packedX(packedPos);
  int y = packedY(packedPos);
  if (hintShown) {
    float dx = hintPos.x - float(x);
    float dy = hintPos.y - float(y);
    // Compares squared distances, which avoids a square root. For example, radius 20 and a click
    // 12 across and 16 down gives 144 + 256 = 400 <= 400, which counts as inside.
    if (dx * dx + dy * dy <= hintRadius * hintRadius) {
      hintShown = 0;
      sceneDeleteEffect(hintEffect);
    }
  }
  if (minigameActive(minigame)) {
    return inMinigameArea(x, y) ? minigame->OnKeyDown(uint32_t(key), packedPos) : 0;
  }
  if (key != UI_KEY_MOUSE_LEFT || !inScene(x, y)) return 0;
  CTriggerSystem* world = g_TriggerSystem;
  if (world) world->RecordClickTime();
  // While an object is carried, a press changes nothing else but is still reported as handled.
  if (carried) return 1;
  hoverMobile = hoverObj = hoverHl = hoverHlfp = nullptr;
  pressObj = pressHl = pressHlfp = nullptr;
  PickObject(x, y, &hoverMobile, &hoverObj, &hoverHl, &hoverHlfp);
  pressObj = hoverObj;
  pressHl = hoverHl;
  pressHlfp = hoverHlfp;
  if (world && world->carriedItem) {
    // With the plasmatron item in hand, the pressed object and highlight are cleared and only
    // pressHlfp is kept.
    if (world->carriedItem == world->plasmatronItem) pressObj = pressHl = nullptr;
    return 1;
  }
  // A mobile object is picked up only when the hovered object and highlight are each absent or are
  // the mobile itself, so nothing else lies over it.
  if (hoverMobile && (!hoverObj || hoverObj == hoverMobile) && (!hoverHl || hoverHl == hoverMobile)) {
    if (world) world->PlaySoundPos("mobile_object_pickup", float(x), float(y));
    carried = hoverMobile;
    Point2f p = carried->GetPosition();
    // Keeps the offset from the cursor to the object so that dragging moves the object without it
    // jumping to the cursor.
    grabOffset = Point2f(p.x - float(x), p.y - float(y));
    pressObj = pressHl = pressHlfp = nullptr;
  }
  return 1;
}

int CLevel::OnMouseMove(uint32_t word, uint32_t packedPos) {
  if (!enabled || !shown) return 0;
  int x = packedX(packedPos);
  int y = packedY(packedPos);
  if (minigameActive(minigame)) {
    return inMinigameArea(x, y) ? minigame->OnMouseMove(word, packedPos) : 0;
  }
  int answer = inScene(x, y) ? 1 : 0;
  // Hover pointers are cleared on every move, so nothing stays hovered while carrying or outside
  // the scene.
  hoverMobile = hoverObj = hoverHl = hoverHlfp = nullptr;
  // Outside the scene the point is (-1000, -1000), which stands for no position: no pick.
  if (carried || !answer) return answer;
  PickObject(x, y, &hoverMobile, &hoverObj, &hoverHl, &hoverHlfp);
  return answer;
}

// A left release always drops the carried object, and plays the release sound only if one was
// held. The answer is 1 inside the scene, or for a left release anywhere.
int CLevel::OnMouseUp(int key, uint32_t packedPos) {
  if (!enabled || !shown) return 0;
  int x = packedX(packedPos);
  int y = packedY(packedPos);
  // Unlike press and move, a release outside the minigame area falls through to the scene's own
  // handling even while a minigame is active.
  if (minigameActive(minigame) && inMinigameArea(x, y)) return minigame->OnKeyUp(uint32_t(key), packedPos);
  int answer = 0;
  if (key == UI_KEY_MOUSE_LEFT) {
    CTriggerSystem* world = g_TriggerSystem;
    if (carried && world) world->PlaySoundPos("mobile_object_release", float(x), float(y));
    carried = nullptr;
    answer = 1;
  }
  return inScene(x, y) ? 1 : answer;
}

int CLevel::OnChar(uint32_t a, uint32_t b) {
  if (enabled && shown && minigameActive(minigame)) return minigame->OnChar(a, b);
  return 0;
}

// Forwards the coordinates to OnChar, so a second-button event reaches an active minigame as a
// character message.
int CLevel::OnMouseButton2(int x, int y) { return OnChar(uint32_t(x), uint32_t(y)); }
