// The sample story played as a new player would, headless, in 25 ms frames with injected input
// only: the four locations of the first progress steps with their tasks, items, bubbles, tips,
// minigames and diary pages, the map's walks between them, and the end of the game. A second
// test quits in the middle of the second location and continues the game.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app_root.h"
#include "app/app_world.h"
#include "app/dialogs.h"
#include "app/game.h"
#include "app/splash.h"
#include "e2e_fixture.h"
#include "entry/harness.h"
#include "graphics/sprite.h"
#include "host/host_sys.h"
#include "host/host_window.h"
#include "minigames/first/change_minigame.h"
#include "minigames/framework/blueprint.h"
#include "minigames/framework/jigsaw.h"
#include "minigames/late/flask_match3.h"
#include "minigames/late/gears.h"
#include "minigames/second/labyrinth.h"
#include "minigames/second/memory.h"
#include "platform/cp1251.h"
#include "platform/settings.h"
#include "scene/interface_button.h"
#include "scene/bubble.h"
#include "scene/inventory.h"
#include "scene/level.h"
#include "scene/loading_screen.h"
#include "scene/map.h"
#include "scene/object.h"
#include "scene/target.h"
#include "world/trigger_system.h"

namespace {

constexpr uint64_t kMapFirstDoneHash = 0x7118716b7f5bdacdull;
constexpr uint64_t kStoryLetterHash = 0x277749e06ecfe414ull;
constexpr uint64_t kGearsHash = 0xa0e669f0da1b85f0ull;
constexpr uint64_t kMemoryHash = 0x2ee5dec67bf3fd34ull;
constexpr uint64_t kJigsawHash = 0x5e7a7ba9ccd36ad5ull;
constexpr uint64_t kStoryLabyrinthHash = 0xbda3c9e8915a303full;
constexpr uint64_t kStoryBlueprintHash = 0xc8e6ab23e259ca47ull;
constexpr uint64_t kStoryMatch3Hash = 0x493dbafc7fdc460bull;
constexpr uint64_t kEndHash = 0x643acc028731979dull;

class StoryPlaythrough : public SamplePlaythrough {
 protected:
  CTriggerSystem* world() const { return appWorld(); }
  CLevel* level() const { return world() ? world()->GetCurrentLevel() : nullptr; }

  // A click on the building: the hero walks there, the loading screen opens and a key closes it.
  void enter(const char* building, const char* levelName) {
    CMap* map = world()->map;
    int i = map->FindObjectIndex(building);
    ASSERT_GE(i, 0) << building;
    CMapObject* b = map->buildings[i];
    ASSERT_NE(b->sprite, nullptr);
    float sx = 0, sy = 0;
    GetMapScrollOffset(&sx, &sy);
    click(int(sx + b->x + float(b->sprite->width / 2)), int(sy + b->y + float(b->sprite->height / 2)));
    ASSERT_TRUE(framesUntil("LevelLoading", 400)) << levelName;
    frames(20);
    ASSERT_NE(level(), nullptr);
    ASSERT_STREQ(level()->name, levelName);
  }
  void closeLoading() {
    key("Space");
    ASSERT_TRUE(framesUntil("Game", 20));
    frames(40);
  }

  // Clicks the centre of the named object of the current level (or of one of its sub-levels).
  void clickObject(const char* name) {
    CLevel* l = level();
    ASSERT_NE(l, nullptr);
    CObject* o = l->FindObjectByEvent(name);
    for (int i = 0; !o && i < l->subLevels.GetSize(); ++i) o = l->subLevels[i]->FindObjectByEvent(name);
    ASSERT_NE(o, nullptr) << name;
    Point2f p = o->GetPosition();
    click(int(p.x + o->GetWidth() / 2), int(p.y + o->GetHeight() / 2));
    frames(10);
  }
  void clickSlotOf(const char* item) {
    CInventoryObject* o = world()->inventory->FindObject(item);
    ASSERT_NE(o, nullptr) << item;
    Point2f p = o->GetSlotPos();
    click(int(p.x), int(p.y));
    frames(10);
  }
  // A message or bubble waits for a key.
  void dismiss(int after = 30) {
    key("Space");
    frames(after);
  }
  // Seen from where the hero stands, the open building and its name plate lie on the screen.
  void expectOpenBuildingOnScreen(const char* building) {
    CMap* map = world()->map;
    CMapObject* b = map->buildings[map->FindObjectIndex(building)];
    ASSERT_EQ(b->IsAvailable(), 1);
    ASSERT_NE(b->sprite, nullptr);
    float sx = 0, sy = 0;
    GetMapScrollOffset(&sx, &sy);
    EXPECT_GE(sx + b->x, 0.0f) << "the building";
    EXPECT_LE(sx + b->x + float(b->sprite->width), 800.0f) << "the building";
    CSprite* cap = world()->GetTexture(1);
    ASSERT_NE(cap, nullptr);
    const float s = std::min(1.0f, 20.0f / world()->GetFontHeight(0));
    const float w = float(int(world()->GetTextWidth(0, world()->FindLevel(b->levelName)->title))) * s;
    const float left = sx + MapLabelLeft(b->x + float(b->sprite->width / 2), w, cap->width);
    EXPECT_GE(left, 0.0f) << "the name plate";
    EXPECT_LE(left + w + 2.0f * float(cap->width), 800.0f) << "the name plate";
  }
  // The diary's two score lines (white, at (240, 460) and (240, 485)) stay on the left page
  // with six digits and a sign, and the page behind them is dark enough for white text: the
  // median of the screen under each line has a contrast ratio of at least 4.5 with white.
  void expectDiaryScoresReadable() {
    int sw = 0, sh = 0, pitch = 0;
    const uint16_t* screen = harnessScreen(&sw, &sh, &pitch);
    ASSERT_NE(screen, nullptr);
    const int lineHeight = int(world()->GetFontHeight(0));
    const struct {
      const char* key;
      const char* widest;
      int y;
    } lines[] = {{"SCORE_LEVEL_DIARY_TEXT", " -999999", 460}, {"SCORE_TOTAL_DIARY_TEXT", " 999999", 485}};
    for (const auto& line : lines) {
      const char16_t* label = world()->GetTextByName(line.key);
      ASSERT_NE(label, nullptr) << line.key;
      std::u16string text(label);
      for (const char* c = line.widest; *c; ++c) text += char16_t(*c);
      const int width = int(world()->GetTextWidth(0, text.c_str()));
      EXPECT_LE(240 + width, 47 + 349) << line.key << " runs past the left page";
      std::vector<double> lum;
      for (int y = line.y; y < line.y + lineHeight; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(screen) + y * pitch);
        for (int x = 240; x < 240 + width; ++x) {
          const uint16_t p = row[x];
          const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
          lum.push_back(0.2126 * linear(((p >> 11) & 31) / 31.0) + 0.7152 * linear(((p >> 5) & 63) / 63.0) +
                        0.0722 * linear((p & 31) / 31.0));
        }
      }
      std::nth_element(lum.begin(), lum.begin() + lum.size() / 2, lum.end());
      EXPECT_GE(1.05 / (lum[lum.size() / 2] + 0.05), 4.5) << line.key << " is hard to read on the page";
    }
  }
  CMinigame* minigame() const { return level() ? level()->minigame : nullptr; }
  bool minigameReady() const { return world()->IsMinigameActive() == 1; }

  // The diary's win page fills, then a key closes it and the game returns to the map.
  void closeWinPageAndReturn() {
    ASSERT_TRUE(framesUntilTrue([&] { return world()->diaryFade >= 1.0f && world()->IsDiaryPageDone(); }, 400));
    frames(40);
    key("Space");
    ASSERT_TRUE(framesUntilTrue([&] { return world()->currentLevel < 0 && world()->map->state == 2; }, 400));
    frames(40);
  }

  void playGears() {
    auto* g = dynamic_cast<CMinigameGears*>(minigame());
    ASSERT_NE(g, nullptr);
    const int gearOf[7] = {0, 5, 1, 3, 2, 6, 4};
    for (int p = 1; p <= 6; ++p) {
      const GearWheel& w = g->gears[gearOf[p]];
      click(int(w.x), int(w.y));
      click(int(g->pins[p].x), int(g->pins[p].y));
    }
  }
  void rightClick(int x, int y) {
    hostInjectMouseMove(x, y);
    frames(1);
    hostInjectMouseButton(3, true, x, y);
    frames(1);
    hostInjectMouseButton(3, false, x, y);
    frames(1);
  }
  // Each loose piece: taken, turned upright with the right button and dropped on its place.
  void playJigsaw() {
    auto* g = dynamic_cast<CMiniGamePlasmatronPuzzle*>(minigame());
    ASSERT_NE(g, nullptr);
    for (int round = 0; round < 60 && !g->won; ++round) {
      int target = -1;
      for (int i = g->pieces.GetSize() - 1; i >= 0 && target < 0; --i)
        if (g->pieces[i]->state != 2) target = i;
      if (target < 0) break;
      CMiniGamePuzzleElement* p = g->pieces[target];
      const Point2f c = g->GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y);
      click(int(c.x), int(c.y));
      ASSERT_GE(g->heldPiece, 0) << "round " << round;
      CMiniGamePuzzleElement* held = g->pieces[g->heldPiece];
      for (int turn = 0; turn < 4 && held->rotation != 0; ++turn) rightClick(int(c.x), int(c.y));
      const Point2f place = g->places[held->spriteIndex - 2];
      click(int(place.x) + 20, int(place.y) + 50);
      ASSERT_EQ(held->state, 2) << "round " << round;
    }
  }
  // Waits for the skip button (the hint button once the minigame's skip delay has passed),
  // confirms the skip and finds the replacement round's eight objects.
  void skipMinigame() {
    CTriggerSystem* w = world();
    CInterfaceButton* hint = w->hudButtons[1];
    ASSERT_TRUE(framesUntilTrue([&] { return hint->enabled && w->hintValue < 0.0f; }, 1000));
    frames(10);
    click(int(hint->x + hint->width / 2), int(hint->y + hint->height / 2));
    ASSERT_TRUE(framesUntilTrue([&] { return dynamic_cast<UIMenuSkipMinigameConfirm*>(appScreenFromTop(0)); }, 40));
    frames(20);
    shot("16_skip");
    clickWidget("ok");
    auto* round = static_cast<CChangeMinigame*>(nullptr);
    ASSERT_TRUE(framesUntilTrue(
        [&] { return (round = dynamic_cast<CChangeMinigame*>(minigame())) && round->state == 2; }, 200));
    // The round opens with its rules in a bubble, which a key closes.
    ASSERT_TRUE(framesUntilTrue([&] { return w->bubbles.GetSize() > 0 && w->bubbles[0]->state == BUBBLE_SHOWN; }, 40));
    shot("17_replacement");
    dismiss();
    for (int k = 0; k < round->objects.GetCount(); ++k) {
      CObject* o = round->scene->FindObjectByEvent(round->objects[k]->sceneObjectName);
      ASSERT_NE(o, nullptr);
      Point2f p = o->GetPosition();
      click(int(p.x + o->GetWidth() / 2), int(p.y + o->GetHeight() / 2));
      frames(20);
    }
  }
  // Each item taken from the strip and put on the target its path leads to.
  void playLabyrinth() {
    auto* g = dynamic_cast<CMinigameLabyrinth*>(minigame());
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < g->items.GetSize(); ++i) {
      const LabyrinthItem it = g->items[i];
      click(it.x, it.y);
      ASSERT_EQ(g->held, i);
      const LabyrinthPoint t = g->targets[it.ownTarget];
      click(t.x, t.y);
      ASSERT_EQ(g->held, -1);
      ASSERT_EQ(g->items[i].x, t.x);
    }
    ASSERT_TRUE(framesUntilTrue([&] { return g->won != 0; }, 10));
  }
  // Cell by cell: the tile that belongs there is swapped in.
  void playBlueprint() {
    auto* g = dynamic_cast<CMinigamePlasmatronBlueprint*>(minigame());
    ASSERT_NE(g, nullptr);
    const auto centre = [&](int cell, int& x, int& y) {
      x = int(g->originX + g->cellWidth * float(cell % g->columns + 0.5f));
      y = int(g->originY + g->cellHeight * float(cell / g->columns + 0.5f));
    };
    for (int c = 0; c < g->tiles.GetSize(); ++c) {
      if (g->tiles[c] == c) continue;
      int from = 0;
      while (g->tiles[from] != c) ++from;
      int x = 0, y = 0;
      centre(c, x, y);
      click(x, y);
      centre(from, x, y);
      click(x, y);
      ASSERT_TRUE(framesUntilTrue([&] { return g->swapping == 0; }, 40));
      ASSERT_EQ(g->tiles[c], c);
    }
    ASSERT_TRUE(framesUntilTrue([&] { return g->won != 0; }, 10));
  }
  // A minigame opened: the rules shown over it are read, then its first screen is checked.
  void openedMinigame(int rulesAfter, uint64_t golden, const char* name) {
    ASSERT_TRUE(framesUntilTrue([&] { return minigameReady(); }, 200)) << name;
    frames(rulesAfter);
    ASSERT_GT(world()->bubbles.GetSize(), 0) << name;
    dismiss(40);
    shot(name);
    expectGolden(golden, name);
  }
  // The won minigame closes and the scene is back.
  void minigameClosed() {
    ASSERT_TRUE(framesUntilTrue([&] { return !minigameReady(); }, 600));
    frames(40);
  }
  // Move by move: once the board has settled, the swap that clears the most balls of the
  // flasks still filling (else any run) is clicked, until every flask is full.
  void playMatch3() {
    auto* g = dynamic_cast<CKolbyMatch3Minigame*>(minigame());
    ASSERT_NE(g, nullptr);
    constexpr int n = CKolbyMatch3Minigame::kSize;
    const auto settled = [&] {
      if (g->state != 4 || g->falling || g->swapPending) return false;
      for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
          const KolbaCell& k = g->Cell(c, r);
          if (k.type < 0 || std::abs(k.x - g->CornerX(c)) > 1.0f || std::abs(k.y - g->CornerY(r)) > 1.0f) return false;
        }
      return true;
    };
    // The worth of a board: 10 for a ball in a run whose flask still fills, 1 for any other.
    const auto worth = [&](const int (&t)[n][n]) {
      int sum = 0;
      for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
          bool run = false;
          for (int d = -2; d <= 0 && !run; ++d) {
            bool col = r + d >= 0 && r + d + 2 < n, row = c + d >= 0 && c + d + 2 < n;
            run = (col && t[c][r + d] == t[c][r + d + 1] && t[c][r + d] == t[c][r + d + 2]) ||
                  (row && t[c + d][r] == t[c + d + 1][r] && t[c + d][r] == t[c + d + 2][r]);
          }
          if (run) sum += t[c][r] < 3 && g->counts[t[c][r]] < 25 ? 10 : 1;
        }
      return sum;
    };
    for (int move = 0; move < 300 && !g->won; ++move) {
      ASSERT_TRUE(framesUntilTrue([&] { return g->won || settled(); }, 400)) << "move " << move;
      if (g->won) break;
      int t[n][n];
      for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) t[c][r] = g->Cell(c, r).type;
      int best = 0, from[2] = {}, to[2] = {};
      for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
          for (const auto& d : {std::pair{1, 0}, std::pair{0, 1}}) {
            const int c2 = c + d.first, r2 = r + d.second;
            if (c2 >= n || r2 >= n) continue;
            std::swap(t[c][r], t[c2][r2]);
            const int w = worth(t);
            std::swap(t[c][r], t[c2][r2]);
            if (w > best) best = w, from[0] = c, from[1] = r, to[0] = c2, to[1] = r2;
          }
      if (best == 0) {  // no move: the board reshuffles itself
        frames(5);
        continue;
      }
      click(int(g->CornerX(from[0])) + 34, int(g->CornerY(from[1])) + 37);
      click(int(g->CornerX(to[0])) + 34, int(g->CornerY(to[1])) + 37);
    }
    ASSERT_TRUE(g->won);
    for (int k = 0; k < 3; ++k) EXPECT_GE(g->counts[k], 25) << "flask " << k;
  }
  void playMemory() {
    auto* g = dynamic_cast<CMinigameMemory*>(minigame());
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(framesUntilTrue([&] { return g->state == 2; }, 100));
    for (int c = 0; c < 10; ++c) {
      for (int card : {c, g->partner[c]}) click(g->cardX[card] + 45, g->cardY[card] + 55);
      frames(30);
    }
  }


  // The harbour office: the tip, two keys, the key on the cabinet, the bubble, the uncle's letter
  // and the diary's page; back on the map.
  void playLevel01(bool look) {
    CTriggerSystem* w = world();
    enter(CP1251("Администрация"), "Level01");
    shot("02_loading");
    closeLoading();
    shot("03_level01");
    // The welcome tip closes on a click; the tip that follows points at the task list and a
    // click on the list closes it.
    click(51, 557);
    frames(10);
    click(51, 557);
    frames(20);
    clickObject("Key01");
    frames(30);
    clickObject("Key02");
    frames(140);
    shot("04_keys");
    // Under the message of the finished task both keys have landed in their slot: it counts
    // them all (no badge) and no copy hangs in the air.
    ASSERT_GT(w->bubbles.GetSize(), 0);
    CTargetObjectToFindDesc* keys = w->FindTarget("FindKeys")->objects[0];
    EXPECT_EQ(keys->found, keys->needed);
    EXPECT_EQ(keys->FlyerCount(), 0);
    dismiss();
    ASSERT_NE(w->inventory->FindObject("Key"), nullptr);
    clickSlotOf("Key");
    ASSERT_NE(w->carriedItem, nullptr);
    clickObject("Cabinet");
    frames(60);
    shot("05_bubble");
    dismiss(60);
    ASSERT_TRUE(framesUntilTrue([&] { return minigameReady(); }, 200));
    shot("06_letter");
    if (look) expectGolden(kStoryLetterHash, "story_letter");
    if (look) {
      // The HUD's rules button over the letter answers for the rules only: the letter stays.
      CInterfaceButton* rules = w->hudButtons[4];
      ASSERT_TRUE(framesUntilTrue([&] { return rules->fade >= 1.0f; }, 40));
      click(int(rules->x + rules->width / 2), int(rules->y + rules->height / 2));
      frames(20);
      ASSERT_TRUE(minigameReady()) << "the rules button closed the letter";
      EXPECT_EQ(minigame()->won, 0);
    }
    key("Space");
    frames(60);
    shot("07_winpage");
    if (look) {
      ASSERT_GE(w->diaryFade, 1.0f);
      expectDiaryScoresReadable();
    }
    closeWinPageAndReturn();
    shot("08_map1");
    expectOpenBuildingOnScreen(CP1251("Бар"));
    if (look) expectGolden(kMapFirstDoneHash, "story_map_first_done");
    EXPECT_EQ(w->gameProgress, 1);
    // The buildings the story has not reached yet keep their closed look.
    for (const char* later : {CP1251("Дом дяди"), CP1251("Полиция")}) {
      CMapObject* b = w->map->buildings[w->map->FindObjectIndex(later)];
      EXPECT_EQ(b->IsAvailable(), 0);
      EXPECT_EQ(b->secondSpriteShown, 1);
      EXPECT_NE(b->secondSprite, nullptr);
    }
  }
};

TEST_F(StoryPlaythrough, FromNewPlayerToTheEnd) {
  newPlayer("Ann");
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  frames(80);
  CTriggerSystem* w = world();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentLevel, -1);
  shot("00_comic");
  watchComics("data\\1-1.anm");
  shot("01_map_start");
  expectOpenBuildingOnScreen(CP1251("Администрация"));

  playLevel01(true);

  // The bar: three bottles, the barman's torch and a battery joined in the inventory, the
  // cellar door and its gear train.
  enter(CP1251("Бар"), "Level02");
  closeLoading();
  shot("09_level02");
  dismiss();
  for (const char* b : {"Bottle01", "Bottle02", "Bottle03"}) {
    clickObject(b);
    frames(30);
  }
  frames(120);
  dismiss();
  ASSERT_NE(w->inventory->FindObject("Torch"), nullptr);
  clickObject("Battery");
  frames(80);
  ASSERT_NE(w->inventory->FindObject("Battery"), nullptr);
  clickSlotOf("Battery");
  frames(20);
  shot("10_torch");
  dismiss(80);
  ASSERT_EQ(w->inventory->FindObject("Battery"), nullptr);
  ASSERT_TRUE(framesUntilTrue([&] { return w->inventory->FindObject("LitTorch") != nullptr; }, 200));
  clickSlotOf("LitTorch");
  clickObject("CellarDoor");
  openedMinigame(40, kGearsHash, "story_gears");
  playGears();
  minigameClosed();
  // The open cellar door leads to the logic labyrinth.
  clickObject("CellarDoor");
  openedMinigame(10, kStoryLabyrinthHash, "story_labyrinth");
  playLabyrinth();
  closeWinPageAndReturn();
  EXPECT_EQ(w->gameProgress, 2);
  expectOpenBuildingOnScreen(CP1251("Дом дяди"));

  // The uncle's house: three papers, the chest and the card game.
  enter(CP1251("Дом дяди"), "Level03");
  closeLoading();
  for (const char* p : {"Paper01", "Paper02", "Paper03"}) {
    clickObject(p);
    frames(30);
  }
  frames(120);
  dismiss();
  clickObject("Chest");
  openedMinigame(40, kMemoryHash, "story_memory");
  playMemory();
  minigameClosed();
  // Under the cards in the open chest: the uncle's blueprint in tiles.
  clickObject("Chest");
  openedMinigame(40, kStoryBlueprintHash, "story_blueprint");
  playBlueprint();
  closeWinPageAndReturn();
  shot("12b_comic");
  watchComics("data\\3-1.anm");
  EXPECT_EQ(w->gameProgress, 3);
  shot("13_map3");
  ASSERT_NE(w->inventory->FindObject(CP1251("ДомДяди_Документы")), nullptr);
  // The won buildings are closed in their open look; the police station is open now.
  for (const char* won : {CP1251("Бар"), CP1251("Дом дяди")}) {
    CMapObject* b = w->map->buildings[w->map->FindObjectIndex(won)];
    EXPECT_EQ(b->IsAvailable(), 0);
    EXPECT_EQ(b->secondSpriteShown, 0);
  }
  expectOpenBuildingOnScreen(CP1251("Полиция"));

  // The police station: fingerprints, the uncle's documents on the board and the torn plan.
  enter(CP1251("Полиция"), "Level05");
  closeLoading();
  for (const char* p : {"Print01", "Print02", "Print03"}) {
    clickObject(p);
    frames(30);
  }
  frames(120);
  dismiss();
  // The laboratory table has nothing to test before the plan.
  clickObject("Lab");
  EXPECT_FALSE(minigameReady());
  EXPECT_GT(w->bubbles.GetSize(), 0);
  dismiss();
  clickSlotOf(CP1251("ДомДяди_Документы"));
  clickObject("Board");
  openedMinigame(40, kJigsawHash, "story_jigsaw");
  // The plan is skipped: its replacement round of hidden objects wins it as well.
  skipMinigame();
  minigameClosed();
  // The fingerprints go to the flasks of the laboratory: the match-three, played until every
  // flask is full.
  clickObject("Lab");
  openedMinigame(40, kStoryMatch3Hash, "story_match3");
  playMatch3();
  shot("14b_match3_won");
  ASSERT_TRUE(framesUntilTrue([&] { return w->diaryFade >= 1.0f && w->IsDiaryPageDone(); }, 600));
  frames(40);
  key("Space");
  ASSERT_TRUE(framesUntilTrue([&] { return w->currentLevel < 0 && w->map->endOfGame; }, 400));
  frames(80);
  shot("15_end");
  expectGolden(kEndHash, "story_end");
  // The place in the high-score table is written on its picture (centred on x 400), its
  // number centred on 578 - width / 2 with two places of digits.
  ASSERT_GE(w->map->highScorePlace, 0);
  if (CSprite* fame = w->GetTexture(CMap::s_endPictures[2])) {
    const float tw = w->GetTextWidth(7, u"\u00B999");
    EXPECT_GE(578.0f - float(fame->width / 2) - tw / 2.0f, float(400 - fame->width / 2)) << "the place number";
    EXPECT_LE(578.0f - float(fame->width / 2) + tw / 2.0f, float(400 + fame->width / 2)) << "the place number";
  } else {
    ADD_FAILURE() << "no place picture";
  }
  EXPECT_GT(w->map->totalScore, 0);
  // The game is finished: the profile keeps a progress past the last step, which sends a
  // later start back to the main menu.
  int stored = 0;
  profileGetInt("Ann", "GameProgress", &stored, 0, 30, 0);
  EXPECT_EQ(stored, 27);

  // The end button leads back to the main menu.
  CInterfaceButton* end = w->mapButtons[4];
  ASSERT_TRUE(end->visible);
  click(int(end->x + end->width / 2), int(end->y + end->height / 2));
  ASSERT_TRUE(framesUntil("MENU_MAIN", 200));
}

}  // namespace

namespace {

// Quit in the middle of the second location, start again, pick the player: the progress
// step, the scores of the pages and the map's open building are back.
TEST_F(StoryPlaythrough, QuitInTheSecondLocationAndContinue) {
  newPlayer("Bob");
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  frames(80);
  watchComics("data\\1-1.anm");
  playLevel01(false);
  const int pageScore = world()->levelScores.GetCount() > 0 ? world()->levelScores[0] : -1;
  EXPECT_GT(pageScore, 0);
  enter(CP1251("Бар"), "Level02");
  closeLoading();
  dismiss();
  clickObject("Bottle01");
  frames(60);

  // The game menu's exit, its question and the end picture; the program quits.
  quitThroughGameMenu();
  ASSERT_EQ(g_GameQuit, 1);
  stop();

  // Started again: the first screen, the main menu with the player, the player menu, play.
  ASSERT_EQ(start(), 1);
  ASSERT_NO_FATAL_FAILURE(toFirstScreen());
  ASSERT_NO_FATAL_FAILURE(toMainMenu(nullptr));
  clickWidget("player");
  ASSERT_TRUE(framesUntilTrue([&] { return topKind() != "MENU_MAIN"; }, 40));
  frames(20);
  clickWidget("ok");
  ASSERT_TRUE(framesUntil("MENU_MAIN", 40));
  frames(10);
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  frames(80);
  CTriggerSystem* w = world();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentLevel, -1);
  EXPECT_EQ(w->highestGameProgress, 1);
  EXPECT_EQ(w->gameProgress, 1);
  ASSERT_GT(w->levelScores.GetCount(), 0);
  EXPECT_EQ(w->levelScores[0], pageScore);
  EXPECT_EQ(w->baseScore, pageScore);
  // The office is done and the bar is open again; the hero waits at the office.
  EXPECT_EQ(w->FindLevel("Level01")->enabled, 0);
  EXPECT_EQ(w->FindLevel("Level02")->enabled, 1);
  CMapObject* bar = w->map->buildings[w->map->FindObjectIndex(CP1251("Бар"))];
  EXPECT_EQ(bar->locked, 0);
  EXPECT_EQ(bar->IsAvailable(), 1);
  shot("20_continued");
  // And the bar plays from its start.
  enter(CP1251("Бар"), "Level02");
  closeLoading();
  EXPECT_EQ(w->FindTarget("FindBottles")->objects[0]->found, 0);
}

}  // namespace

namespace {

// A key and a click given while the first screen or a location's loading screen runs its
// blocking pass reach the event queue but are not seen: each screen waits for input given
// after its pass.
TEST_F(StoryPlaythrough, InputDuringABlockingLoadingPassIsNotSeen) {
  static int injected;
  injected = 0;
  auto pressKeyAndClick = [] {
    ++injected;
    hostInjectKey("Space", true);
    hostInjectKey("Space", false);
    hostInjectMouseButton(1, true, 400, 300);
    hostInjectMouseButton(1, false, 400, 300);
  };
  g_FirstScreenProgressHook = [](float) {
    if (injected == 0) {
      ++injected;
      hostInjectKey("Space", true);
      hostInjectKey("Space", false);
    }
  };
  ASSERT_EQ(start(), 1);
  ASSERT_NO_FATAL_FAILURE(toFirstScreen());
  frames(8);
  g_FirstScreenProgressHook = nullptr;
  EXPECT_EQ(injected, 1);
  EXPECT_EQ(topKind(), "FirstScreen");

  ASSERT_NO_FATAL_FAILURE(toMainMenu("Cid"));
  clickWidget("start");
  ASSERT_TRUE(framesUntil("Game", 10));
  frames(80);
  watchComics("data\\1-1.anm");
  static void (*press)() = nullptr;
  press = pressKeyAndClick;
  g_LevelLoadingWait = [](int ms) {
    if (injected == 1) press();
    harnessAdvance(uint32_t(ms));
  };
  enter(CP1251("Администрация"), "Level01");
  EXPECT_EQ(injected, 2);
  EXPECT_EQ(topKind(), "LevelLoading");
  closeLoading();
  EXPECT_EQ(topKind(), "Game");
}

}  // namespace
