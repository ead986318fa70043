// The numbers the world draws: the score counter's digits and placement, and the diary's
// page score and total.
#include <gtest/gtest.h>

#include <string>

#include "behaviour_fixture.h"

namespace {

TEST(ScoreCounter, DigitsAndPlacement) {
  struct Case {
    float reference;
    int base;
    const char* digits;
  } cases[] = {
      {0.0f, 0, "0"},           {-50.0f, 10, "0"},          {1234.4f, 0, "1234"}, {1234.5f, 0, "1235"},
      {999999.0f, 5, "999999"}, {100.0f, 900000, "900100"}, {7.0f, -3, "4"},
  };
  for (const Case& c : cases) {
    char digits[16];
    float x = 0.0f;
    int n = worldScoreCounterDigits(c.reference, c.base, digits, &x);
    EXPECT_STREQ(digits, c.digits) << c.reference;
    EXPECT_EQ(n, int(std::string(c.digits).size()));
    // The digits stay centred on x 725 at a fixed advance.
    float centre = x + float(n - 1) * 13.6666667f / 2.0f;
    EXPECT_NEAR(centre, 725.0f, 1e-3f) << c.reference;
  }
}

using DiaryScores = BehaviourTest;

TEST_F(DiaryScores, PageScoreAndTotalByPage) {
  for (int v : {100, -50, 300}) world->levelScores.Add(v);
  world->gameProgress = 2;
  world->baseScore = 50;
  world->referenceScore = 40.0f;
  struct Case {
    int page;
    int pageScore;
    int total;
  } cases[] = {
      {0, 100, 100},               // earlier pages: their entries
      {1, -50, 50},  {2, 40, 90},  // the current page: the running score on the base score
      {3, 0, 90},                  // later pages: nothing more
      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    int score = 0, total = 0;
    worldDiaryPageScores(world, c.page, &score, &total);
    EXPECT_EQ(score, c.pageScore) << c.page;
    EXPECT_EQ(total, c.total) << c.page;
  }
  world->levelScores.Clear();
  world->gameProgress = 5;
  int score = 0, total = 0;
  worldDiaryPageScores(world, 3, &score, &total);  // the list is shorter than the page
  EXPECT_EQ(score, 0);
  world->baseScore = -500;
  world->gameProgress = 0;
  worldDiaryPageScores(world, 0, &score, &total);
  EXPECT_EQ(total, 0);
  world->baseScore = 2000000;
  worldDiaryPageScores(world, 0, &score, &total);
  EXPECT_EQ(total, 999999);
}

}  // namespace
