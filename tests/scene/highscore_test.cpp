// The high-score table: insertion rules, and the end-of-game update on a scores.ini in a
// temporary user folder.
#include <gtest/gtest.h>

#include <cstring>

#include "button_fixture.h"
#include "platform/settings.h"
#include "scene/highscore.h"
#include "scene/map.h"

namespace {

// Resets every place to an empty entry, then fills rows from the top. strcpy requires each name to
// fit HighScoreEntry::name.
void fill(HighScoreEntry (&t)[HIGHSCORE_PLACES], std::vector<std::pair<const char*, int>> rows) {
  for (int i = 0; i < HIGHSCORE_PLACES; ++i) t[i] = HighScoreEntry();
  for (size_t i = 0; i < rows.size(); ++i) {
    std::strcpy(t[i].name, rows[i].first);
    t[i].score = rows[i].second;
  }
}

// highScoreInsert returns the place it wrote to, or −1. A total of zero or below never enters. A
// tie is placed above the old entry, so 700 into 900, 800, 700, 600 lands at index 2. In a full
// table a total below the lowest is refused, while one equal to the lowest goes to the top of the
// tied run, here index 0. An empty name with score 0 counts as a free place.
TEST(HighScoreInsert, Rules) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> before;
    int total;
    int place;
  } cases[] = {
      {"empty table", {}, 500, 0},
      {"zero never enters", {}, 0, -1},
      {"negative never enters", {{"A", 10}}, -5, -1},
      {"below all, free place left", {{"A", 900}, {"B", 800}}, 100, 2},
      {"tie goes above the old entry", {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}}, 700, 2},
      {"full, lowest above the total", {{"A", 10}, {"B", 10}, {"C", 10}, {"D", 10}, {"E", 10}, {"F", 10}, {"G", 10}, {"H", 10}, {"I", 10}, {"J", 10}}, 9, -1},
      {"full, equal to the lowest", {{"A", 10}, {"B", 10}, {"C", 10}, {"D", 10}, {"E", 10}, {"F", 10}, {"G", 10}, {"H", 10}, {"I", 10}, {"J", 10}}, 10, 0},
      {"a gap is the first free place", {{"A", 900}, {"", 0}, {"C", 700}}, 1, 1},
  };
  for (const Case& c : cases) {
    HighScoreEntry t[HIGHSCORE_PLACES];
    fill(t, c.before);
    EXPECT_EQ(highScoreInsert(t, "Me", c.total), c.place) << c.what;
    if (c.place >= 0) {
      EXPECT_STREQ(t[c.place].name, "Me") << c.what;
      EXPECT_EQ(t[c.place].score, c.total) << c.what;
    }
  }
}

TEST(HighScoreInsert, LaterEntriesMoveDownAndTheTenthDropsOut) {
  HighScoreEntry t[HIGHSCORE_PLACES];
  fill(t, {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}, {"G", 40}, {"H", 30}, {"I", 20}, {"J", 10}});
  EXPECT_EQ(highScoreInsert(t, "A", 80), 2);  // the same player may appear again
  const char* names[] = {"A", "B", "A", "C", "D", "E", "F", "G", "H", "I"};
  const int scores[] = {100, 90, 80, 80, 70, 60, 50, 40, 30, 20};
  for (int i = 0; i < HIGHSCORE_PLACES; ++i) {
    EXPECT_STREQ(t[i].name, names[i]) << i;
    EXPECT_EQ(t[i].score, scores[i]) << i;
  }
}

// Each test gets its own game.ini naming player Ann. The ini cache is freed after the write so
// that the new file is read. profileInitPaths then fills g_scoresPath under the temporary user
// home, and TearDown empties both path buffers.
class HighScoreTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    g_scoresPath[0] = 0;
    writeFile("game.ini", "[main]\r\nname=Score Test\r\ncur_player=Ann\r\n");
    iniCacheFree();
    profileInitPaths();
  }
  void TearDown() override {
    HudTest::TearDown();
    g_scoresPath[0] = 0;
    g_profilePath[0] = 0;
  }
  // home_ is declared before userHome_ because members are built in declaration order, and
  // userHome_ needs home_'s path.
  TempDir home_;
  ScopedUserHome userHome_{home_.path() + "/share"};
};

// The total is the sum of levelScores with the negative one included: 1000 − 200 + 700 = 1500. The
// name comes from cur_player.
TEST_F(HighScoreTest, AFirstWinTakesPlaceOneAndWritesTwoKeys) {
  world->levelScores.Add(1000);
  world->levelScores.Add(-200);
  world->levelScores.Add(700);
  CMap& map = *world->map;
  map.UpdateHighScores();
  EXPECT_EQ(map.endOfGame, 1);
  EXPECT_EQ(map.totalScore, 1500);
  EXPECT_EQ(map.highScorePlace, 0);
  // Only the two keys of place 1 (the ini writer puts a new key at the section's top).
  EXPECT_EQ(readFile(g_scoresPath), "[default]\r\nscores_1=1500\r\nname_1=Ann\r\n");
}

// Four places are seeded through the scores file. Ann's 700 ties C and takes index 2, pushing C
// and D down. The cache is freed before highScoreRead so that the table comes from the file as
// written.
TEST_F(HighScoreTest, ATieTakesTheOldPlaceAndPushesItDown) {
  const char* names[] = {"A", "B", "C", "D"};
  const int scores[] = {900, 800, 700, 600};
  for (int i = 0; i < 4; ++i) {
    char key[16];
    strFormat(key, sizeof key, "name_%d", i + 1);
    scoresSetString("default", key, names[i]);
    strFormat(key, sizeof key, "scores_%d", i + 1);
    scoresSetInt("default", key, scores[i]);
  }
  world->levelScores.Add(700);
  world->map->UpdateHighScores();
  EXPECT_EQ(world->map->highScorePlace, 2);
  HighScoreEntry t[HIGHSCORE_PLACES];
  iniCacheFree();
  highScoreRead(t);
  const char* want[] = {"A", "B", "Ann", "C", "D"};
  const int wantScores[] = {900, 800, 700, 700, 600};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(t[i].name, want[i]) << i;
    EXPECT_EQ(t[i].score, wantScores[i]) << i;
  }
  // The sixth place stays empty.
  EXPECT_STREQ(t[5].name, "");
}

// A zero total still marks the end of the game, but no place is taken, and the scores file is left
// byte for byte unchanged.
TEST_F(HighScoreTest, NothingToWinLeavesTheTableAlone) {
  scoresSetString("default", "name_1", "Bob");
  scoresSetInt("default", "scores_1", 50);
  std::string before = readFile(g_scoresPath);
  world->levelScores.Add(0);
  world->map->UpdateHighScores();
  EXPECT_EQ(world->map->endOfGame, 1);
  EXPECT_EQ(world->map->totalScore, 0);
  EXPECT_EQ(world->map->highScorePlace, -1);
  EXPECT_EQ(readFile(g_scoresPath), before);
}

}  // namespace
