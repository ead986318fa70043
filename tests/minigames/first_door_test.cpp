// The library door and the lockpick: which keys a click turns, the 30-pixel reach, the light
// sound once per step, Solve during a turn, the win with Close in the same step and the replay
// from the locked door; the lift order of the catches, the fall back, the lockpick's rail and
// the bolt.
#include "first_fixture.h"
#include "minigames/first/library_door.h"
#include "minigames/first/lockpick.h"
#include "world/trigger_system.h"

namespace {

using DoorTest = FirstTest;

TEST_F(DoorTest, EachKeyTurnsItsGroup) {
  const int groups[6][6] = {
      {1, 1, 1, 1, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 1, 0},
      {0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 1},
  };
  for (int k = 0; k < 6; ++k) {
    CMinigameLibraryDoor game("door");
    game.Load();
    StartPlay(game);
    int before[6];
    for (int i = 0; i < 6; ++i) before[i] = game.positions[i];
    game.OnKeyDown(1, At(int(game.KeyX(k)), int(game.KeyY(k))));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game.turnRequests[i], groups[k][i]) << "key " << k << " turns " << i;
    Steps(game, 14);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game.positions[i], (before[i] + groups[k][i]) % 4) << k << "/" << i;
    EXPECT_EQ(game.busy, 1);  // busy through the step in which the turn ends
    game.Update(0.025f);
    EXPECT_EQ(game.busy, 0);
  }
  EXPECT_EQ(SoundCount("lvl13_rotate"), 6);
}

TEST_F(DoorTest, KeyCentresAndTheReach) {
  CMinigameLibraryDoor game("door");
  const float centres[6][2] = {{342, 164}, {254, 278}, {342, 278}, {431, 278}, {289, 374}, {404, 374}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(game.KeyX(k), centres[k][0]);
    EXPECT_FLOAT_EQ(game.KeyY(k), centres[k][1]);
  }
  game.Load();
  StartPlay(game);
  struct Case {
    int dx, dy;
    bool hit;
  };
  const Case cases[] = {{30, 0, false}, {0, -30, false}, {29, 0, true}, {18, 24, false}, {17, 24, true}};
  for (const Case& c : cases) {
    game.OnKeyDown(1, At(254 + c.dx, 278 + c.dy));  // key 1 turns only itself
    EXPECT_EQ(game.turnRequests[1], c.hit ? 1 : 0) << c.dx << "," << c.dy;
    Steps(game, 15);
  }
  game.OnKeyDown(2, At(254, 278));  // the right button does nothing
  EXPECT_EQ(game.busy + game.turnRequests[1], 0);
}

TEST_F(DoorTest, ClicksWhileTurningAreIgnoredAndLightPlaysOncePerStep) {
  CMinigameLibraryDoor game("door");
  game.Load();
  StartPlay(game);
  // Keys 3 and 5 stand at 2 and 3; their targets are 3 and 1. Key 3 turns keys 3 and 5.
  game.positions[5] = 0;
  game.OnKeyDown(1, At(431, 278));
  game.Update(0.025f);
  EXPECT_EQ(game.busy, 1);
  game.OnKeyDown(1, At(254, 278));
  EXPECT_EQ(game.turnRequests[1], 0);
  Steps(game, 13);
  EXPECT_EQ(game.positions[3], 3);
  EXPECT_EQ(game.positions[5], 1);
  EXPECT_EQ(SoundCount("lvl13_lighting"), 1);  // both arrived in the same step
}

TEST_F(DoorTest, SolveDuringATurnWinsInTheNextUpdateAndClosesAtOnce) {
  CMinigameLibraryDoor game("door");
  game.Load();
  StartPlay(game);
  game.OnKeyDown(1, At(342, 164));
  Steps(game, 3);
  game.Solve();
  EXPECT_EQ(game.busy, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(game.turnRequests[k], 0);
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(game.state, 3);  // Close in the same step as the win
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(world->score, 1500.0f);
  Steps(game, 160);
  EXPECT_EQ(game.state, 4);
  Steps(game, 20);
  EXPECT_EQ(game.closed, 1);
}

TEST_F(DoorTest, ReplayStartsFromTheLockedDoor) {
  CMinigameLibraryDoor game("door");
  game.Load();
  game.Solve();
  game.ReleaseSprites();
  game.Load();
  const int start[6] = {1, 1, 3, 2, 1, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(game.positions[k], start[k]);
}

class LockpickTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    Picture("data/l14/minigame3/14_mg_LOCK_catch.tga", 20, 30, 0xFFC0C0C0u);
    Picture("data/l14/minigame3/14_mg_LOCK_bolt.tga", 40, 10, 0xFF8080FFu);
  }
  static uint32_t OnCatch(const CMinigameLockpick& game, int k) {
    return At(int(game.restPoints[k][0]) + 5, int(game.restPoints[k][1]) + 5);
  }
  // Lifts catch k and steps through the lift (and a fall back, if any).
  void Lift(CMinigameLockpick& game, int k) {
    game.OnKeyDown(1, OnCatch(game, k));
    Steps(game, 20);
    Steps(game, 11);
  }
};

TEST_F(LockpickTest, CatchesStayUpOnlyInTheSecretOrder) {
  CMinigameLockpick game("pick");
  game.Load();
  StartPlay(game);
  Lift(game, 4);
  EXPECT_EQ(game.catches[4], CMinigameLockpick::kUp);
  Lift(game, 1);
  EXPECT_EQ(game.catches[1], CMinigameLockpick::kUp);
  EXPECT_EQ(SoundCount("mg14_3_back"), 0);
  Lift(game, 0);  // catch 0 is the last of the order
  for (int k = 0; k < 8; ++k) EXPECT_EQ(game.catches[k], CMinigameLockpick::kDown) << k;
  EXPECT_EQ(SoundCount("mg14_3_back"), 1);
  EXPECT_EQ(SoundCount("mg14_3_move"), 3);
  const int order[8] = {4, 1, 6, 3, 7, 2, 5, 0};
  for (int k : order) Lift(game, k);
  EXPECT_EQ(game.won, 1);
  EXPECT_EQ(SoundCount("mg14_3_open"), 1);
  EXPECT_FLOAT_EQ(world->score, 1500.0f);
}

TEST_F(LockpickTest, ClicksDuringAMotionOnUpCatchesOrWithTheRightButtonDoNothing) {
  CMinigameLockpick game("pick");
  game.Load();
  StartPlay(game);
  game.OnKeyDown(1, OnCatch(game, 4));
  game.OnKeyDown(1, OnCatch(game, 1));  // a motion runs
  EXPECT_EQ(game.catches[1], CMinigameLockpick::kDown);
  Steps(game, 20);
  EXPECT_EQ(game.CatchAt(int(game.restPoints[4][0]) + 5, int(game.restPoints[4][1]) + 5), -1);  // up
  game.OnKeyDown(2, OnCatch(game, 1));
  EXPECT_EQ(game.moving, 0);
  EXPECT_EQ(SoundCount("mg14_3_move"), 1);
}

TEST_F(LockpickTest, LockpickFollowsTheRailAndJumpsUnderADownCatch) {
  CMinigameLockpick game("pick");
  game.Load();
  StartPlay(game);
  struct Case {
    int x, y;
    float pickX;
    int hovered;
  };
  const Case cases[] = {
      {0, 500, -226.0f, -1},
      {700, 500, 119.0f, -1},
      {400, 500, 8.0f, -1},
      {150, 250, 20.0f + 145.0f - 392.0f, 0},  // over catch 0
  };
  for (const Case& c : cases) {
    game.OnMouseMove(0, At(c.x, c.y));
    EXPECT_FLOAT_EQ(game.pickX, c.pickX) << c.x;
    EXPECT_FLOAT_EQ(game.pickY, 324.0f);
    EXPECT_EQ(game.hoveredCatch, c.hovered);
  }
}

TEST_F(LockpickTest, SolveWhileCatchesFallWinsInTheNextUpdateAndTheBoltSlides) {
  CMinigameLockpick game("pick");
  game.Load();
  StartPlay(game);
  Lift(game, 4);
  game.OnKeyDown(1, OnCatch(game, 2));
  Steps(game, 21);  // the wrong lift ends; everything falls
  ASSERT_EQ(game.catches[4], CMinigameLockpick::kFalling);
  game.Solve();
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(game.catches[k], CMinigameLockpick::kUp);
  Steps(game, 39);
  EXPECT_EQ(game.state, 2);
  game.Update(0.025f);
  EXPECT_EQ(game.state, 3);  // one second after the win
  ClearScreen();
  game.Draw(1.0f);
  EXPECT_NE(Pixel(5, 290), 0u);  // the bolt slid 58 pixels to the left
  EXPECT_EQ(Pixel(45, 290), 0u);
}

TEST_F(LockpickTest, WithoutTheCatchPictureOnlySolveOpensTheLock) {
  std::remove(dir.file("data/l14/minigame3/14_mg_LOCK_catch.tga").c_str());
  CMinigameLockpick game("pick");
  game.Load();
  StartPlay(game);
  game.OnKeyDown(1, OnCatch(game, 4));
  EXPECT_EQ(game.moving, 0);
  game.Solve();
  game.Update(0.025f);
  EXPECT_EQ(game.won, 1);
}

}  // namespace
