// The sample game played from start to exit, headless, in 25 ms frames with injected input:
// splash, first screen, new player, main menu, the map, the office's loading screen, the office
// (keys found by clicking, the task, the key in the inventory, the cabinet opened with it,
// the uncle's letter), back on the map, the game menu and the exit. Four moments are compared
// with golden screen hashes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/game.h"
#include "app/tips.h"
#include "e2e_fixture.h"
#include "effects/score_effect.h"
#include "entry/harness.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "host/host_sys.h"
#include "host/host_window.h"
#include "platform/cp1251.h"
#include "platform/settings.h"
#include "scene/hint_box.h"
#include "scene/interface_button.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/target.h"
#include "world/trigger_system.h"

namespace {

constexpr uint64_t kLoadingHash = 0xdf5b5dcdcf0b847cull;
constexpr uint64_t kKeysFoundHash = 0xcbb8ce3b072763e5ull;
constexpr uint64_t kLetterHash = 0xe88a68fe6dcc92bbull;
constexpr uint64_t kBackOnMapHash = 0xd7ddd9c6cfba7d99ull;

// Clicks the centre of the object of that name in the current level.
void clickObjectOf(SamplePlaythrough* t, CLevel* level, const char* name);

// A player whose game is finished presses Start: the main menu stays in front, with no game
// screen on the stack, and Start keeps doing the same.
TEST_F(SamplePlaythrough, StartAfterTheEndStaysOnTheMainMenu) {
  newPlayer("Ann");
  profileSetInt("Ann", "GameProgress", 27);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(topKind(), "MENU_MAIN");
    frames(20);
    clickWidget("start");
    frames(40);
    EXPECT_EQ(topKind(), "MENU_MAIN");
    EXPECT_EQ(g_GameScreen, nullptr);
    for (int n = 0; appScreenFromTop(n); ++n) EXPECT_NE(topKind(n), "Game") << "at " << n << " from the top";
  }
}

// The bar opens with a bubble while the mouse rests on the map's Play button, over the
// inventory column. When the bubble goes, the world hovers the resting mouse again; the bottle
// task's entry then still waits beyond the panel's end, under that point, before it slides in.
// It must not come to rest in its column hovered, with its name box up where the mouse is not.
TEST_F(SamplePlaythrough, TaskEntrySlidingInFromUnderTheRestingMouseIsNotHovered) {
  newPlayer("Ann");
  profileSetInt("Ann", "GameProgress", 1);
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  CTriggerSystem* world = appWorld();
  ASSERT_TRUE(world && world->map);
  frames(80);
  for (int i = 0; i < 40 && world->map->comics; ++i) {
    key("Space");
    frames(10);
  }
  ASSERT_EQ(world->map->comics, nullptr);
  click(707, 570);
  ASSERT_TRUE(framesUntil("LevelLoading", 200));
  frames(20);
  key("Space");
  ASSERT_TRUE(framesUntil("Game", 20));
  CLevel* bar = world->GetCurrentLevel();
  ASSERT_NE(bar, nullptr);
  EXPECT_STREQ(bar->name, "Level02");
  ASSERT_TRUE(framesUntilTrue([&] { return world->bubbles.GetSize() > 0; }, 80)) << "the bar's bubble never came";
  frames(20);
  key("Space");
  ASSERT_TRUE(framesUntilTrue([&] { return world->bubbles.GetSize() == 0; }, 40));
  CTarget* task = world->FindTarget("FindBottles");
  ASSERT_NE(task, nullptr);
  ASSERT_TRUE(framesUntilTrue([&] { return task->panelPos[0] == task->panelDest[0] && task->shown >= 1.0f; }, 200))
      << "the task never came to rest";
  frames(40);
  EXPECT_LT(task->panelPos[0] + 35.0f, 707.0f) << "the entry rests under the mouse";
  for (CTargetObjectToFindDesc* d : task->objects) {
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hovered, 0);
    EXPECT_EQ(d->textAlpha, 0.0f) << "its name box is up";
  }
}

// The screen's pixels in a rectangle, row by row.
std::vector<uint16_t> screenRect(int x0, int y0, int x1, int y1) {
  int w = 0, h = 0, pitch = 0;
  const uint16_t* s = harnessScreen(&w, &h, &pitch);
  std::vector<uint16_t> out;
  for (int y = y0; y < y1; ++y) {
    const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s) + size_t(y) * pitch);
    for (int x = x0; x < x1; ++x) out.push_back(x >= 0 && x < w && y >= 0 && y < h ? row[x] : 0);
  }
  return out;
}

// Relative luminance of an RGB565 pixel.
double luminance(uint16_t p) {
  auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(double(p >> 11) / 31.0) + 0.7152 * lin(double((p >> 5) & 63) / 63.0) +
         0.0722 * lin(double(p & 31) / 31.0);
}

// Pixels of the light face of a picture taken before that now show something that reads
// against it (contrast ratio of at least 3).
int readableOverLightFace(const std::vector<uint16_t>& before, const std::vector<uint16_t>& now) {
  int n = 0;
  for (size_t i = 0; i < before.size() && i < now.size(); ++i) {
    const double face = luminance(before[i]), drawn = luminance(now[i]);
    if (face > 0.7 && (face + 0.05) / (drawn + 0.05) >= 3.0) ++n;
  }
  return n;
}

// The hint's cost rises from the hint button through the button's label, which stays up while
// the mouse rests on the button: the score is drawn over the label, not under it, in a colour
// that reads against the label's light face, and its minus sign reads from the first frame on.
TEST_F(SamplePlaythrough, HintCostRisesOverTheHintButtonsLabel) {
  newPlayer("Ann");
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  CTriggerSystem* world = appWorld();
  ASSERT_TRUE(world && world->map);
  frames(80);
  watchComics("data\\1-1.anm");
  CMapObject* house = world->map->buildings[world->map->FindObjectIndex(CP1251("Администрация"))];
  float sx = 0, sy = 0;
  GetMapScrollOffset(&sx, &sy);
  click(int(sx + house->x + float(house->sprite->width / 2)), int(sy + house->y + float(house->sprite->height / 2)));
  ASSERT_TRUE(framesUntil("LevelLoading", 200));
  frames(20);
  key("Space");
  ASSERT_TRUE(framesUntil("Game", 20));
  frames(60);
  // The welcome tip closes on a click, then the tip on the task list that follows it.
  const auto tipShown = [] { return std::string(g_Tips.shown && g_Tips.currentName ? g_Tips.currentName : ""); };
  click(51, 557);
  ASSERT_TRUE(framesUntilTrue([&] { return tipShown() == "TIP_FIND_OBJECTS"; }, 20)) << "shown: " << tipShown();
  click(51, 557);
  frames(10);
  ASSERT_EQ(tipShown(), "");
  ASSERT_GT(world->hudButtons.GetSize(), 1);
  CInterfaceButton* hint = world->hudButtons[1];
  ASSERT_NE(hint, nullptr);
  const int cx = int(hint->x + hint->width / 2.0f), cy = int(hint->y + hint->height / 2.0f);
  hostInjectMouseMove(cx, cy);
  ASSERT_TRUE(framesUntilTrue([&] { return hint->hintAlpha >= 1.0f; }, 80)) << "the label never came up";
  // The label: the cap's height above the button, around its centre.
  const int x0 = int(hint->x) - 10, x1 = int(hint->x + hint->width) + 10;
  const int y1 = int(hint->y) - 2, y0 = int(hint->y) - HintBoxCapHeight() + 2;
  const std::vector<uint16_t> label = screenRect(x0, y0, x1, y1);
  ASSERT_GT(std::count_if(label.begin(), label.end(), [](uint16_t p) { return luminance(p) > 0.7; }), 200)
      << "the label is not where it is looked for";
  const int effectsBefore = world->effects.GetSize();
  click(cx, cy);
  ASSERT_GT(world->effects.GetSize(), effectsBefore) << "the hint's score never started";
  // Through its first half second the cost's minus sign crosses the button's top edge and the
  // label's black letters: each frame its stroke (the glyph's pixels fully inked in the colour
  // at the ink's middle) must stand apart from the screen two pixels off its edge, whatever lies there.
  CScoreEffect* score = nullptr;
  for (CEffect* e : world->effects)
    if (auto* s = dynamic_cast<CScoreEffect*>(e)) score = s;
  ASSERT_NE(score, nullptr);
  ASSERT_EQ(score->scoreText[0], u'-');
  CGraphFont* font = world->GetFont(int(score->font));
  ASSERT_TRUE(font && font->alpha && font->pixels);
  int gx = 0, gy = 0, gw = 0, gh = 0, lb = 0, rb = 0;
  font->GetGlyphInfo(u'-', gx, gy, gw, gh, lb, rb);
  const auto sheetAt = [&](int x, int y, bool alphaPlane) -> int {
    const size_t row = size_t(gy + y);
    if (alphaPlane) return font->alpha[row * size_t(font->width) + size_t(gx + x)];
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(font->pixels) +
                                             row * font->pitch)[gx + x];
  };
  int inked = 0, mx = 0, my = 0;
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x)
      if (sheetAt(x, y, true) >= 128) ++inked, mx += x, my += y;
  ASSERT_GT(inked, 0) << "the font has no minus";
  const int ink = sheetAt(mx / inked, my / inked, false);
  std::vector<bool> stroke(size_t(gw * gh), false);
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x) stroke[size_t(y * gw + x)] = sheetAt(x, y, true) >= 250 && sheetAt(x, y, false) == ink;
  // The squared distance from a pixel of the cell to the stroke's nearest pixel.
  const auto toStroke = [&](int x, int y) {
    int best = 1 << 20;
    for (int v = 0; v < gh; ++v)
      for (int u = 0; u < gw; ++u)
        if (stroke[size_t(v * gw + u)]) best = std::min(best, (u - x) * (u - x) + (v - y) * (v - y));
    return best;
  };
  for (int f = 0; score->elapsed <= 0.5f; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const float pen = float(int(score->x)) - float(CGraphFont::TextWidth(font, score->scoreText, 0x7FFFFFFF)) * 0.5f;
    const int left = int(std::lround(pen + float(lb))), top = int(score->y) - gh / 2;
    const std::vector<uint16_t> cell = screenRect(left - 2, top - 2, left + gw + 2, top + gh + 2);
    const auto drawn = [&](int x, int y) { return luminance(cell[size_t((y + 2) * (gw + 4) + x + 2)]); };
    double sum = 0;
    int n = 0, round = 0, apart = 0;
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x)
        if (stroke[size_t(y * gw + x)]) sum += drawn(x, y), ++n;
    ASSERT_GT(n, 0) << "the minus has no stroke";
    const double body = sum / n;
    for (int y = -2; y < gh + 2; ++y)
      for (int x = -2; x < gw + 2; ++x)
        if (toStroke(x, y) == 4) {
          const double l = drawn(x, y);
          ++round;
          if ((std::max(l, body) + 0.05) / (std::min(l, body) + 0.05) >= 3.0) ++apart;
        }
    EXPECT_GE(apart * 10, round * 9) << apart << " of the " << round << " pixels round the minus read against it";
    frames(1);
  }
  EXPECT_TRUE(framesUntilTrue(
      [&] { return hint->hintAlpha >= 1.0f && readableOverLightFace(label, screenRect(x0, y0, x1, y1)) > 20; }, 80))
      << "the score never reads over the label";
}

TEST_F(SamplePlaythrough, FromSplashToExit) {
  ASSERT_EQ(start(), 1);

  // Splash pictures, then the first screen loads everything in its first step.
  ASSERT_NO_FATAL_FAILURE(toFirstScreen());
  CTriggerSystem* world = appWorld();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->FindLevel("Level01"), nullptr) << "the design file did not load";
  ASSERT_NE(world->map, nullptr);

  // No player yet: a key opens the main menu with the new-player dialog on top.
  ASSERT_NO_FATAL_FAILURE(toMainMenu("Ann"));
  EXPECT_EQ(profileCountPlayers(), 1);

  // Start: the game opens on the map.
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  frames(80);
  EXPECT_EQ(world->currentLevel, -1);
  EXPECT_EQ(world->map->state, 2);
  watchComics("data\\1-1.anm");

  // A click on the office: the hero walks there and the loading screen opens.
  CMapObject* house = world->map->buildings[world->map->FindObjectIndex(CP1251("Администрация"))];
  ASSERT_NE(house->sprite, nullptr) << "the map's pictures are not loaded";
  float sx = 0, sy = 0;
  GetMapScrollOffset(&sx, &sy);
  click(int(sx + house->x + float(house->sprite->width / 2)), int(sy + house->y + float(house->sprite->height / 2)));
  ASSERT_TRUE(framesUntil("LevelLoading", 200));
  frames(20);
  CLevel* hall = world->GetCurrentLevel();
  ASSERT_NE(hall, nullptr);
  EXPECT_STREQ(hall->name, "Level01");
  ASSERT_NE(hall->startTime, nullptr);
  EXPECT_EQ(std::u16string(hall->startTime), u"Midnight");
  expectGolden(kLoadingHash, "e2e_loading");

  // Any key closes it; the task starts with the level.
  key("Space");
  ASSERT_TRUE(framesUntil("Game", 20));
  frames(60);
  CTarget* task = world->FindTarget("FindKeys");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->active, 1);
  // The case opens with the welcome tip; a click closes it, and the tip on the task list
  // follows. That one holds clicks elsewhere; a click on the list closes it.
  const auto tipShown = [] { return std::string(g_Tips.shown && g_Tips.currentName ? g_Tips.currentName : ""); };
  EXPECT_EQ(tipShown(), "TIP_WELCOME");
  click(51, 557);
  ASSERT_TRUE(framesUntilTrue([&] { return tipShown() == "TIP_FIND_OBJECTS"; }, 20)) << "shown: " << tipShown();
  click(51, 557);
  frames(10);
  EXPECT_EQ(tipShown(), "");

  // Both keys found by clicking: each scores, the task closes with its message and the
  // key goes to the inventory.
  clickObjectOf(this, hall, "Key01");
  frames(40);
  EXPECT_EQ(task->objects[0]->found, 1);
  EXPECT_EQ(world->score, 100.0f);
  clickObjectOf(this, hall, "Key02");
  frames(140);
  EXPECT_EQ(world->score, 200.0f);
  ASSERT_EQ(world->inventory->items.GetSize(), 1);
  EXPECT_STREQ(world->inventory->items[0]->name, "Key");
  expectGolden(kKeysFoundHash, "e2e_keys_found");
  key("Space");  // the message waits for a key
  frames(20);

  // The key taken from the inventory and used on the cabinet opens it; the hero speaks,
  // then the uncle's letter opens.
  click(691, 287);
  ASSERT_NE(world->carriedItem, nullptr);
  click(495, 280);
  frames(60);
  EXPECT_EQ(world->inventory->items.GetSize(), 0);
  key("Space");
  frames(60);
  EXPECT_EQ(world->IsMinigameActive(), 1);
  expectGolden(kLetterHash, "e2e_letter");

  // Read: the diary opens on the level's page, its entries tick, a key closes it and the
  // game returns to the map.
  key("Space");
  ASSERT_TRUE(framesUntilTrue([&] { return world->diaryFade >= 1.0f && world->IsDiaryPageDone(); }, 400));
  frames(40);
  key("Space");
  ASSERT_TRUE(framesUntilTrue([&] { return world->currentLevel < 0 && world->map->state == 2; }, 400));
  frames(40);
  EXPECT_GT(world->gameProgress, 0);
  expectGolden(kBackOnMapHash, "e2e_back_on_map");

  // The game menu, the exit question and the end picture; then the program quits.
  quitThroughGameMenu();
  EXPECT_EQ(g_GameQuit, 1);

  // A clean run of the sample shows no message box (every file it names exists).
  EXPECT_EQ(hostMessageBoxCount(), boxesAtStart);
}

void clickObjectOf(SamplePlaythrough* t, CLevel* level, const char* name) {
  CObject* o = level->FindObjectByEvent(name);
  ASSERT_NE(o, nullptr) << name;
  Point2f p = o->GetPosition();
  t->clickAt(int(p.x + o->GetWidth() / 2), int(p.y + o->GetHeight() / 2));
}

}  // namespace
