// The factory rows of the plate stacks, deck, scales, photo comparison, police exam and bar
// counter: each identifier builds its class, loaded, with its custom track and music type; the
// bar counter's two identifiers differ in pace. Plus a golden screen of the deck puzzle.
#include <functional>
#include <memory>

#include "first_fixture.h"
#include "minigames/first/bar_stand.h"
#include "minigames/first/photo_compare.h"
#include "minigames/first/police_exam.h"
#include "minigames/first/sokoban.h"
#include "minigames/first/spider.h"
#include "minigames/first/weight.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

class RowsTest : public FirstTest {
 protected:
  // The registry is cleared before the first batch is registered and cleared again on teardown, so
  // only these registrations can answer the identifiers and none leak into other tests.
  void SetUp() override {
    FirstTest::SetUp();
    minigameClearRegistry();
    minigamesRegisterFirstBatch();
  }
  void TearDown() override {
    minigameClearRegistry();
    FirstTest::TearDown();
  }
};

// The check holds when m's dynamic type is T or derives from T; a null m also yields false,
// because dynamic_cast of null is null.
template <class T>
bool is(CMinigame* m) {
  return dynamic_cast<T*>(m) != nullptr;
}

TEST_F(RowsTest, EveryRowBuildsItsClassWithItsMusic) {
  struct Row {
    const char* identifier;
    std::function<bool(CMinigame*)> isClass;
    const char* track;
    int music;
  };
  // Both bar counter identifiers build the same class, so only traySpeed (13 for the one ending in
  // 2, 10 otherwise) tells those rows apart.
  const Row rows[] = {
      {CP1251("ЭкзаменВПолиции"), is<CMinigamePoliceExam>, nullptr, 4},
      {CP1251("ДомДядиВесы"), is<CMinigameWeight>, "ambient_uncle", 5},
      {CP1251("РасставитьГрузНаПалубе"), is<CMinigameSokoban>, "ambient_river", 5},
      {CP1251("СравнитьСнимки"), is<CMinigamePhotoCompare>, nullptr, 4},
      {CP1251("ПодносыЕдутВБаре2"),
       [](CMinigame* m) { return is<CMinigameBarStand>(m) && static_cast<CMinigameBarStand*>(m)->traySpeed == 13.0f; },
       "ambient_bar", 6},
      {CP1251("ПодносыЕдутВБаре"),
       [](CMinigame* m) { return is<CMinigameBarStand>(m) && static_cast<CMinigameBarStand*>(m)->traySpeed == 10.0f; },
       "ambient_bar", 6},
      {CP1251("РасставитьТарелкиВБаре"), is<CMinigameSpider>, nullptr, 5},
  };
  for (const Row& r : rows) {
    std::unique_ptr<CMinigame> m(CreateMinigame(r.identifier));
    ASSERT_NE(m, nullptr) << r.identifier;
    EXPECT_TRUE(r.isClass(m.get())) << r.identifier;
    // A null track in a row demands a null trackName, not merely an empty one.
    if (r.track) {
      EXPECT_STREQ(m->trackName, r.track) << r.identifier;
    } else {
      EXPECT_EQ(m->trackName, nullptr) << r.identifier;
    }
    EXPECT_EQ(m->playMusicType, r.music) << r.identifier;
    EXPECT_EQ(m->noTrack, 0);
    EXPECT_EQ(m->skipDelay, 20);
    // Sprites are released while the instance is still alive, before the unique_ptr destroys it at
    // the end of each pass.
    m->ReleaseSprites();
  }
  // Loaded by the factory.
  std::unique_ptr<CMinigame> deck(CreateMinigame(CP1251("РасставитьГрузНаПалубе")));
  EXPECT_EQ(static_cast<CMinigameSokoban*>(deck.get())->pieces.GetSize(), 10);
}

using SokobanGoldenTest = FirstTest;

TEST_F(SokobanGoldenTest, SelectedContainerWithArrowsAndZone) {
  // Every picture gets its own colour, and each arrow direction and box number steps it further,
  // so drawing the wrong picture changes the hash.
  Picture("data/l6/minigame1/back.jpg", 800, 600, 0xFF203040u);
  const char* arrows[4] = {"up", "right", "down", "left"};
  for (int i = 0; i < 4; ++i)
    Picture(std::string("data/l6/minigame1/Arrow_") + arrows[i] + "_n.tga", 24, 24, 0xFFE0C000u + uint32_t(i) * 0x10u);
  Picture("data/l6/minigame1/Tile.tga", 59, 59, 0xFF306030u);
  for (int i = 1; i <= 4; ++i)
    Picture("data/l6/minigame1/Box_" + std::to_string(i) + ".tga", 59, 59, 0xFF604020u + uint32_t(i) * 0x101010u);
  for (int i = 1; i <= 3; ++i) {
    Picture("data/l6/minigame1/Container_horizont_0" + std::to_string(i) + ".tga", 118, 59,
            0xFF2050A0u + uint32_t(i) * 0x100000u);
    Picture("data/l6/minigame1/Container_vertic_0" + std::to_string(i) + ".tga", 59, 118,
            0xFFA05020u + uint32_t(i) * 0x001000u);
  }
  CMinigameSokoban game("deck");
  game.Load();
  StartPlay(game);
  // Cells are 59 pixels from the origin (58, 90). Column 4, row 5 plus 10 gives (304, 395).
  game.OnKeyDown(1, At(58 + 4 * 59 + 10, 90 + 5 * 59 + 10));    // container 4
  // x = 58 + 3·59 + 59 = 294 is the middle of the two-cell container spanning columns 3 and 4. y =
  // 373 lies 12 pixels above row 5.
  game.OnMouseMove(0, At(58 + 3 * 59 + 59, 90 + 5 * 59 - 12));  // its up arrow
  // Pulse is pinned before drawing so the frame the hash covers does not depend on how many steps
  // ran.
  game.pulse = 0.25f;
  ClearScreen();
  game.Draw(1.0f);
  ScreenHash("first_sokoban", 0x7b62ac42ac709d55ull);
}

}  // namespace
