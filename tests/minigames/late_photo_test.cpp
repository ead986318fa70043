// The two spot-the-difference photo pairs: right-photo clicks tested at the left photo's point, found and
// missed clicks, overlapping circles, miss marks ageing away, the win and Solve.
#include <memory>
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/bowling_photo.h"
#include "minigames/late/photo_zoo.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"

namespace {

// One photo game: the test suffix, the data folder, the factory id, and a flag that picks the
// bowling subclass. The flag also sets the expected number of differences (15 or 10) and the
// mark-row numbers in ClicksOnEitherPhoto.
struct Game {
  const char* name;
  const char* folder;  // with '/'
  const char* id;
  bool bowling;
};
const Game kGames[] = {{"bowling", "data/l2_2/minigame01/", CP1251("КассетаИзБоулинга"), true},
                       {"zoo", "data/l9_1/minigame02/", CP1251("ФоткаЗоопарка"), false}};

class LatePhotoTest : public FirstTest, public ::testing::WithParamInterface<Game> {
 protected:
  // Writes the background and three 20x20 pictures, which FactoryAndLoad expects as four loaded
  // sprites.
  std::unique_ptr<CMinigamePhotoSpot> Make() {
    const std::string f = GetParam().folder;
    Picture(f + "back.jpg", 64, 64);
    for (const char* n : {"14_mg_FOTO_loupe.tga", "14_mg_FOTO_no.tga", "14_mg_FOTO_yes.tga"}) Picture(f + n, 20, 20);
    std::unique_ptr<CMinigamePhotoSpot> g;
    if (GetParam().bowling)
      g = std::make_unique<CMinigameBowlingPhoto>("photo");
    else
      g = std::make_unique<CMinigamePhotoZOO>("photo");
    g->Load();
    return g;
  }
  // The point of difference i on the left photo, from the first two numbers of its diffs row. dx
  // shifts it sideways, for example by kRightPhotoOffset to reach the right photo.
  static uint32_t DiffPoint(const CMinigamePhotoSpot& g, int i, int dx = 0) {
    return At(int(g.config.diffs[i][0]) + dx, int(g.config.diffs[i][1]));
  }
};

TEST_P(LatePhotoTest, FactoryAndLoad) {
  auto g = Make();
  ASSERT_EQ(g->sprites.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NE(g->sprites[i], nullptr);
  EXPECT_EQ(g->config.diffCount, GetParam().bowling ? 15 : 10);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(GetParam().id);
  ASSERT_NE(dynamic_cast<CMinigamePhotoSpot*>(m), nullptr);
  EXPECT_EQ(m->trackName, nullptr);
  EXPECT_EQ(m->playMusicType, 5);
  delete m;
}

TEST_P(LatePhotoTest, ClicksOnEitherPhoto) {
  auto g = Make();
  StartPlay(*g);
  // Difference 0 through the right photo.
  g->OnKeyDown(1, DiffPoint(*g, 0, CMinigamePhotoSpot::kRightPhotoOffset));
  EXPECT_EQ(g->diffState[0], 1);
  ASSERT_EQ(worldEffects.size(), 1u);
  // With one difference found the effect is centred at base - step: bowling 339 - 21 = 318, with a
  // box of 301..335 by 7..45. For the zoo it is 344 - 32 = 312.
  const int step = GetParam().bowling ? 21 : 32, base = GetParam().bowling ? 339 : 344;
  const int cx = base - step;
  EXPECT_EQ(worldEffects[0], "GET_EFFECT@" + std::to_string(cx) + ",26[" + std::to_string(cx - 17) + ",7," +
                                 std::to_string(cx + 17) + ",45]");
  EXPECT_EQ(SoundCount("mg14_2_tick"), 1);
  // The same place again: a miss (when it lies in no other circle).
  g->OnKeyDown(1, DiffPoint(*g, 0));
  EXPECT_EQ(g->misses.GetSize(), 1);
  EXPECT_EQ(SoundCount("mg14_2_error"), 1);
  // x = 335 counts as the right photo: tested at -3.
  g->OnKeyDown(1, At(335, 5));
  ASSERT_EQ(g->misses.GetSize(), 2);
  EXPECT_FLOAT_EQ(g->misses[1].x, -3.0f);
  // Loupe on the other photo, hidden past 660.
  g->OnMouseMove(0, At(100, 50));
  EXPECT_FLOAT_EQ(g->loupeX, 438.0f);
  g->OnMouseMove(0, At(400, 50));
  EXPECT_FLOAT_EQ(g->loupeX, 62.0f);
  g->OnMouseMove(0, At(660, 50));
  EXPECT_FLOAT_EQ(g->loupeX, -100.0f);
  g->Draw(1.0f);
}

// A mark outlasts 41 steps and is gone by 81. The first miss (81 steps old) goes while the one at
// 331 (41 steps old) stays, and 40 steps later that one goes too.
TEST_P(LatePhotoTest, MissMarksAgeAway) {
  auto g = Make();
  StartPlay(*g);
  g->OnKeyDown(1, At(330, 5));
  Steps(*g, 40);
  EXPECT_EQ(g->misses.GetSize(), 1);
  g->OnKeyDown(1, At(331, 5));
  Steps(*g, 41);
  ASSERT_EQ(g->misses.GetSize(), 1);
  EXPECT_FLOAT_EQ(g->misses[0].x, 331.0f);
  Steps(*g, 40);
  EXPECT_EQ(g->misses.GetSize(), 0);
}

TEST_P(LatePhotoTest, FindingAllWins) {
  auto g = Make();
  StartPlay(*g);
  for (int i = 0; i < g->config.diffCount; ++i) {
    // The circle may overlap a lower one; click until this one is marked.
    for (int k = 0; k < 3 && g->diffState[i] == 0; ++k) g->OnKeyDown(1, DiffPoint(*g, i));
    EXPECT_NE(g->diffState[i], 0) << i;
  }
  // The win comes 41 steps after the last find, state 3 is reached 40 steps later, and the game
  // closes after 180 more.
  Steps(*g, 41);
  EXPECT_EQ(g->won, 1);
  EXPECT_EQ(effects.size(), 1u);
  Steps(*g, 40);
  EXPECT_EQ(g->state, 3);
  Steps(*g, 160 + 20);
  EXPECT_EQ(g->closed, 1);
}

TEST_P(LatePhotoTest, SolveMarksEverythingAndClearsMisses) {
  auto g = Make();
  g->Start();
  // Misses count even before the fade-in ends. The loop stops once state is 2, after at most 20
  // updates.
  g->OnKeyDown(1, At(330, 5));  // clicks count during the fade-in
  EXPECT_EQ(g->misses.GetSize(), 1);
  for (int i = 0; i < 20 && g->state != 2; ++i) g->Update(0.025f);
  g->Solve();
  // Solve removes the miss marks and adds no world effects, yet the game is won 41 steps later.
  EXPECT_EQ(g->misses.GetSize(), 0);
  EXPECT_TRUE(worldEffects.empty());
  Steps(*g, 41);
  EXPECT_EQ(g->won, 1);
}

INSTANTIATE_TEST_SUITE_P(Late, LatePhotoTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

// A click at (55, 55) lies in both circles 1 and 2 but marks only circle 1. The same point on the
// right photo then marks circle 2, with no miss counted.
TEST_F(FirstTest, PhotoOverlappingCirclesMarkTheLowerOne) {
  static const float diffs[3][3] = {{100, 100, 10}, {50, 50, 30}, {60, 60, 30}};
  static const PhotoSpotConfig config = {"data\\p\\", "R", "H", diffs, 3, 21, 339};
  CMinigamePhotoSpot g("photo", config);
  g.Load();
  g.OnKeyDown(1, At(55, 55));
  EXPECT_EQ(g.diffState[1], 1);
  EXPECT_EQ(g.diffState[2], 0);
  g.OnKeyDown(1, At(55 + CMinigamePhotoSpot::kRightPhotoOffset, 55));
  EXPECT_EQ(g.diffState[2], 1);
  EXPECT_EQ(g.misses.GetSize(), 0);
}

// Without any pictures, play and Draw must run, and ReleaseSprites leaves the sprite slots null.
TEST_F(FirstTest, PhotoMissingPicturesDoNotCrash) {
  CMinigamePhotoZOO g("photo");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(10, 10));
  g.Draw(1.0f);
  g.ReleaseSprites();
  EXPECT_EQ(g.sprites[0], nullptr);
}

}  // namespace
