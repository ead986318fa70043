// The two find-the-pair tile games: the clock-seeded answers and deal with exactly one double
// picture, selecting and unselecting, a wrong pair, a found pair flashing before a new deal,
// five pairs winning and the result text.
#include <memory>
#include <string>

#include "first_fixture.h"
#include "minigames/framework/minigame_factory.h"
#include "minigames/late/imprints.h"
#include "minigames/late/keys.h"
#include "minigames/register_all.h"
#include "platform/cp1251.h"
#include "support/temp_dir.h"

namespace {

// Parameters for one run of the pair suite: the name the test is listed under, the data folder
// ending in '/', the picture prefix, the factory id, and a flag that picks the keys game. The same
// flag also chooses the mistake text key and the hover sound.
struct PairGame {
  const char* name;
  const char* folder;
  const char* prefix;
  const char* id;
  bool keys;
};
const PairGame kPairGames[] = {{"imprints", "data/l2_3/minigame02/", "print", CP1251("СортироватьСледы"), false},
                               {"keys", "data/l2_4/minigame03/", "key", CP1251("НайтиНужныйКлюч"), true}};

// Each TEST_P below runs once for every entry of kPairGames.
class LatePairsTest : public FirstTest, public ::testing::WithParamInterface<PairGame> {
 protected:
  // Writes only 19 numbered pictures but 20 positions in koord.ini, because a deal puts 19
  // pictures on 20 tiles with one of them twice. Position of entry n: x = 10 + 110 * ((n - 1) %
  // 5), y = 10 + 110 * ((n - 1) / 5); n = 8 gives (230, 120).
  std::unique_ptr<CMinigamePairTiles> Make() {
    const PairGame& p = GetParam();
    const std::string f = p.folder;
    Picture(f + "back.jpg", 32, 32);
    Picture(f + p.prefix + "_a.tga", 20, 20);
    Picture(f + p.prefix + "_add.tga", 20, 20);
    std::string ini;
    for (int n = 1; n <= 20; ++n) {
      char num[12];
      std::snprintf(num, sizeof num, "%02d", n);
      if (n <= 19) Picture(f + p.prefix + num + ".tga", 20, 20);
      // Five columns of 110 pixels, four rows.
      ini += std::string("[") + p.prefix + num + "]\nx=" + std::to_string(10 + 110 * ((n - 1) % 5)) +
             "\ny=" + std::to_string(10 + 110 * ((n - 1) / 5)) + "\n";
    }
    writeFile(dir.file(f + "koord.ini"), ini);
    // The mistake text is registered under the key that belongs to the game in use;
    // WrongPairAndUnselect expects it as the last bubble.
    AddText(p.keys ? "LEVEL02_4_MINIGAME03_MISTAKE" : "LEVEL02_3_MINIGAME02_MISTAKE", "Wrong");
    std::unique_ptr<CMinigamePairTiles> g;
    if (p.keys)
      g = std::make_unique<CMinigameKeys>("pairs");
    else
      g = std::make_unique<CMinigameImprints>("pairs");
    // Only loaded; tests that need the game running call StartPlay themselves.
    g->Load();
    return g;
  }
  // A point 50 pixels right of and below the tile's top-left, inside its 110-pixel grid cell.
  static uint32_t On(const CMinigamePairTiles& g, int i) { return At(g.tiles[i]->x + 50, g.tiles[i]->y + 50); }
  // The two tiles of the double picture.
  static std::pair<int, int> Double(const CMinigamePairTiles& g) {
    // Checks every pair i < j and returns the first two tiles that share a picture, or {-1, -1} if
    // no picture appears twice.
    for (int i = 0; i < 20; ++i)
      for (int j = i + 1; j < 20; ++j)
        if (g.tiles[i]->picture == g.tiles[j]->picture) return {i, j};
    return {-1, -1};
  }
  // Selects the two tiles of the double picture of a fresh game and steps: one pair found.
  static std::pair<int, int> FindFirstPair(CMinigamePairTiles& g) {
    // The Update is needed because the pair is judged there, not on the second click.
    auto d = Double(g);
    g.OnKeyDown(1, On(g, d.first));
    g.OnKeyDown(1, On(g, d.second));
    g.Update(0.025f);
    EXPECT_EQ(g.pairsFound, 1);
    return d;
  }
};

// The first five answers must differ. Each round sets pairsFound by hand so that Deal shows
// answers[round] twice and every other picture once.
TEST_P(LatePairsTest, DealHasExactlyOneDouble) {
  auto g = Make();
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < i; ++k) EXPECT_NE(g->answers[i], g->answers[k]);
  for (int round = 0; round < 5; ++round) {
    g->pairsFound = round;
    g->Deal();
    int count[19] = {};
    for (int i = 0; i < 20; ++i) {
      ASSERT_GE(g->tiles[i]->picture, 0);
      ASSERT_LT(g->tiles[i]->picture, 19);
      ++count[g->tiles[i]->picture];
    }
    for (int v = 0; v < 19; ++v) EXPECT_EQ(count[v], v == g->answers[round] ? 2 : 1) << v;
  }
  // Tile 7 is entry n = 8: column 2 and row 1, so (10 + 220, 10 + 110).
  EXPECT_EQ(g->tiles[7]->x, 10 + 220);
  EXPECT_EQ(g->tiles[7]->y, 120);
  minigamesRegisterLateBatch();
  CMinigame* m = CreateMinigame(GetParam().id);
  ASSERT_NE(dynamic_cast<CMinigamePairTiles*>(m), nullptr);
  EXPECT_EQ(m->playMusicType, 5);
  delete m;
}

TEST_P(LatePairsTest, WrongPairAndUnselect) {
  auto g = Make();
  StartPlay(*g);
  auto d = Double(*g);
  // Any tile outside the double. It is 0 unless the double starts at 0, and otherwise 1 unless its
  // second tile is 1, in which case 2.
  int other = d.first == 0 ? (d.second == 1 ? 2 : 1) : 0;
  g->OnKeyDown(1, On(*g, d.first));
  // A second click on a selected tile unselects it.
  g->OnKeyDown(1, On(*g, d.first));
  EXPECT_EQ(g->selectedCount, 0);
  g->Update(0.025f);
  g->OnKeyDown(1, On(*g, d.first));
  g->OnKeyDown(1, On(*g, other));
  // After the Update both tiles are unselected, no pair is counted, the mistake bubble is shown
  // and the error sound plays.
  g->Update(0.025f);
  EXPECT_EQ(g->pairsFound, 0);
  EXPECT_EQ(g->selectedCount, 0);
  EXPECT_EQ(g->tiles[d.first]->selected, 0);
  ASSERT_FALSE(bubbles.empty());
  EXPECT_EQ(bubbles.back(), "Wrong");
  EXPECT_EQ(SoundCount("mg02_3_error"), 1);
}

TEST_P(LatePairsTest, FivePairsWin) {
  auto g = Make();
  StartPlay(*g);
  // After Solve, clicking each round's double still raises pairsFound by one per round.
  g->Solve();
  for (int round = 0; round < 5; ++round) {
    auto d = Double(*g);
    // The second tile is clicked first, so the order of the two clicks does not matter.
    g->OnKeyDown(1, On(*g, d.second));
    g->OnKeyDown(1, On(*g, d.first));
    g->Update(0.025f);
    EXPECT_EQ(g->pairsFound, round + 1);
    // The first four finds start a flash (successTimer of at least 1) that is over after 13 steps,
    // when the next deal is up. The fifth find wins without that check.
    if (round < 4) {
      EXPECT_GE(g->successTimer, 1.0f);
      g->Draw(1.0f);
      Steps(*g, 13);
      EXPECT_EQ(g->successTimer, 0.0f);
    }
  }
  EXPECT_EQ(g->won, 1);
  EXPECT_EQ(effects.size(), 1u);
  Steps(*g, 41);
  EXPECT_EQ(g->state, 3);
}

TEST_P(LatePairsTest, FoundPairCountsOnceDuringItsFlash) {
  auto g = Make();
  StartPlay(*g);
  // Clicking the same two tiles again during the flash does not count a second pair.
  auto d = FindFirstPair(*g);
  g->OnKeyDown(1, On(*g, d.first));
  g->OnKeyDown(1, On(*g, d.second));
  g->Update(0.025f);
  EXPECT_EQ(g->pairsFound, 1);
  Steps(*g, 13);
  ASSERT_EQ(g->successTimer, 0.0f);
  g->OnKeyDown(1, On(*g, 0));  // after the new deal clicks count again
  EXPECT_EQ(g->selectedCount, 1);
}

TEST_P(LatePairsTest, LoadAgainKeepsTheProgress) {
  auto g = Make();
  StartPlay(*g);
  FindFirstPair(*g);
  const float flash = g->successTimer;
  // Load while playing keeps the count, the flash and the selection. Only after ReleaseSprites are
  // the tiles rebuilt unselected, and since one pair is found the new deal doubles answers[1].
  g->Load();  // the tiles stay: so does the flash
  EXPECT_EQ(g->pairsFound, 1);
  EXPECT_EQ(g->successTimer, flash);
  Steps(*g, 13);
  g->OnKeyDown(1, On(*g, 5));
  g->Load();
  EXPECT_EQ(g->selectedCount, 1);
  EXPECT_EQ(g->tiles[5]->selected, 1);
  g->ReleaseSprites();  // leaving the level: the tiles are made anew, unselected
  g->Load();
  EXPECT_EQ(g->pairsFound, 1);
  EXPECT_EQ(g->selectedCount, 0);
  // The deal shows the second answer's double now.
  auto again = Double(*g);
  EXPECT_EQ(g->tiles[again.first]->picture, g->answers[1]);
}

TEST_P(LatePairsTest, HoverSound) {
  auto g = Make();
  const char* sound = GetParam().keys ? "mg21_2_toggle" : "mg02_3_toggle";
  // The repeated move onto tile 3 plays no second sound, and a move off every tile keeps the
  // hover. Moving onto tile 4 plays the sound again, for 2 in all.
  g->OnMouseMove(0, On(*g, 3));
  g->OnMouseMove(0, On(*g, 3));
  EXPECT_EQ(g->hover, 3);
  g->OnMouseMove(0, At(5, 5));  // outside every tile: the hover stays
  EXPECT_EQ(g->hover, 3);
  g->OnMouseMove(0, On(*g, 4));
  EXPECT_EQ(SoundCount(sound), 2);
}

// The parameter name is used as the test suffix, giving the suffixes imprints and keys.
INSTANTIATE_TEST_SUITE_P(Late, LatePairsTest, ::testing::ValuesIn(kPairGames),
                         [](const ::testing::TestParamInfo<PairGame>& info) { return std::string(info.param.name); });

// With no data files at all, Load, play, a click, Draw and Draw after ReleaseSprites must still
// run without crashing.
TEST_F(FirstTest, PairTilesMissingDataDoesNotCrash) {
  CMinigameImprints g("pairs");
  g.Load();
  StartPlay(g);
  g.OnKeyDown(1, At(50, 50));
  g.Draw(1.0f);
  g.ReleaseSprites();
  g.Draw(1.0f);
}

}  // namespace
