// The sudoku safe: tokens carried from the tray into free sockets within 25 pixels, occupied
// sockets refused, seated tokens taken out again, the knob's check, wrongly seated tokens
// flying home with the failure text, no input meanwhile, Solve and the win.
#include "first_fixture.h"
#include "minigames/first/sudoku_safe.h"
#include "minigames/framework/jigsaw_piece.h"
#include "world/trigger_system.h"

namespace {

class SudokuSafeTest : public FirstTest {
 protected:
  void SetUp() override {
    FirstTest::SetUp();
    AddText("LEVEL01_MINIGAME02_RULES", "Fill the safe");
    AddText("LEVEL01_MINIGAME02_LOST", "Wrong");
    Picture("data/l1/minigame2/1_mg_back.jpg", 16, 16, 0xFF000000u);
    Picture("data/l07/mini_game/7_mini_interface.jpg", 16, 16, 0xFF000000u);
    for (int k = 1; k <= 4; ++k) Picture("data/l1/minigame2/1_mg_f" + std::to_string(k) + ".tga", 40, 40);
    for (int k = 1; k <= 3; ++k) Picture("data/l1/minigame2/1_mg_r" + std::to_string(k) + ".tga", 20, 20);
  }
  static uint32_t Home(int t) { return At(84 + 47 * t, t % 2 == 0 ? 485 : 540); }
  static uint32_t SocketPoint(const CMinigameSudokuSafe& g, int s, int dx = 0, int dy = 0) {
    return At(int(g.sockets[s].x) + dx, int(g.sockets[s].y) + dy);
  }
  static void Seat(CMinigameSudokuSafe& g, int t, int s) {
    g.OnKeyDown(1, At(int(g.tokens[t]->x), int(g.tokens[t]->y)));
    ASSERT_EQ(g.held, t);
    g.OnKeyDown(1, SocketPoint(g, s));
    ASSERT_EQ(g.Socket(t), s);
  }
};

TEST_F(SudokuSafeTest, TokensAndTray) {
  CMinigameSudokuSafe g("safe");
  g.Load();
  ASSERT_EQ(g.tokens.GetSize(), 11);
  int kinds[4] = {};
  for (int t = 0; t < 11; ++t) {
    EXPECT_EQ(g.Kind(t), g.required[t]);
    EXPECT_EQ(g.Socket(t), -1);
    kinds[g.Kind(t)]++;
  }
  EXPECT_EQ(kinds[0], 2);
  EXPECT_EQ(kinds[3], 3);
  EXPECT_EQ(g.tokens[3]->x, 84.0f + 141.0f);
  EXPECT_EQ(g.tokens[3]->y, 540.0f);
  EXPECT_TRUE(g.HitToken(0, 84 + 20, 485 - 20));  // edges included
  EXPECT_FALSE(g.HitToken(0, 84 + 21, 485));
  EXPECT_FALSE(g.HitToken(11, 84, 485));
}

TEST_F(SudokuSafeTest, CarryingTokensIntoSockets) {
  CMinigameSudokuSafe g("safe");
  g.Load();
  g.OnKeyDown(1, Home(0));
  EXPECT_EQ(g.held, -1);  // not playing yet
  StartPlay(g);
  g.OnKeyDown(2, Home(0));
  EXPECT_EQ(g.held, -1);
  g.OnKeyDown(1, Home(0));
  EXPECT_EQ(g.held, 0);
  EXPECT_EQ(SoundCount("mg01_2_item_pickup"), 1);
  g.OnMouseMove(0, At(300, 300));
  EXPECT_EQ(g.tokens[0]->x, 300.0f);
  g.OnKeyDown(1, SocketPoint(g, 0, 16, 20));  // 25.6 away
  EXPECT_EQ(g.held, 0);
  g.OnKeyDown(1, SocketPoint(g, 0, 15, 20));  // exactly 25
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.Socket(0), 0);
  EXPECT_EQ(g.tokens[0]->x, 285.0f);
  EXPECT_EQ(SoundCount("mg01_2_item_slot"), 1);
  // An occupied socket takes no second token.
  g.OnKeyDown(1, Home(1));
  g.OnKeyDown(1, SocketPoint(g, 0));
  EXPECT_EQ(g.held, 1);
  g.OnKeyDown(1, SocketPoint(g, 1));
  EXPECT_EQ(g.Socket(1), 1);
  // Taking a seated token out frees its socket.
  g.OnKeyDown(1, SocketPoint(g, 0));
  EXPECT_EQ(g.held, 0);
  EXPECT_EQ(g.Socket(0), -1);
  g.OnKeyDown(1, SocketPoint(g, 0));
  EXPECT_EQ(g.Socket(0), 0);
  // Hover: the topmost token under the mouse.
  g.OnMouseMove(0, Home(4));
  EXPECT_EQ(g.hovered, 4);
}

TEST_F(SudokuSafeTest, WrongPairFliesHomeThenTheRightOnesWin) {
  CMinigameSudokuSafe g("safe");
  g.Load();
  StartPlay(g);
  // Tokens 0 (kind 2) and 1 (kind 3) swapped; every other token in its own socket.
  Seat(g, 0, 1);
  Seat(g, 1, 0);
  for (int t = 2; t < 11; ++t) Seat(g, t, t);
  g.Update(0.025f);
  EXPECT_EQ(g.checking, 1);
  EXPECT_EQ(SoundCount("mg01_2_item_knob_fail"), 1);
  g.OnKeyDown(1, SocketPoint(g, 5));  // no input while the knob turns
  EXPECT_EQ(g.held, -1);
  int n = 1;
  while (g.checking && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 14, 1);
  EXPECT_EQ(g.returning, 1);
  Steps(g, 20);
  // Halfway home (the flight began in the step the check ended).
  EXPECT_NEAR(g.tokens[0]->x, 188.0f + 0.525f * (84.0f - 188.0f), 0.01f);
  EXPECT_EQ(g.tokens[5]->x, g.sockets[5].x);
  g.OnKeyDown(1, SocketPoint(g, 5));
  EXPECT_EQ(g.held, -1);
  Steps(g, 21);
  EXPECT_EQ(g.returning, 0);
  EXPECT_EQ(bubbles.back(), "Wrong");
  EXPECT_EQ(g.Socket(0), -1);
  EXPECT_EQ(g.Socket(1), -1);
  EXPECT_EQ(g.tokens[1]->x, 131.0f);
  EXPECT_EQ(g.tokens[1]->y, 540.0f);
  for (int t = 2; t < 11; ++t) EXPECT_EQ(g.Socket(t), t);
  EXPECT_EQ(g.won, 0);
  Seat(g, 0, 0);
  Seat(g, 1, 1);
  g.Update(0.025f);
  EXPECT_EQ(SoundCount("mg01_2_item_knob"), 1);
  n = 1;
  while (!g.won && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 14, 1);
  EXPECT_EQ(effects, std::vector<std::string>{"MINIGAME_WIN"});
  ClearScreen();
  g.Update(0.025f);
  g.Draw(1.0f);
  EXPECT_NE(Pixel(410, 115), 0u);  // the opened picture fading in
  n = 0;
  while (g.state == 2 && n < 100) g.Update(0.025f), ++n;
  EXPECT_NEAR(n, 39, 1);
  EXPECT_EQ(g.winTimer, 1.0f);
}

TEST_F(SudokuSafeTest, SolveSeatsEveryTokenAndTheCheckWins) {
  CMinigameSudokuSafe g("safe");
  g.Load();
  g.Solve();
  EXPECT_EQ(g.Socket(0), -1);  // not playing yet
  StartPlay(g);
  g.OnKeyDown(1, Home(3));
  g.Solve();
  EXPECT_EQ(g.held, -1);
  EXPECT_EQ(g.checking, 1);
  EXPECT_EQ(SoundCount("mg01_2_item_knob"), 1);
  for (int t = 0; t < 11; ++t) EXPECT_EQ(g.tokens[t]->x, g.sockets[t].x);
  Steps(g, 15);
  EXPECT_EQ(g.won, 1);
  EXPECT_EQ(SoundCount("mg01_2_item_knob"), 1);
}

using SudokuSafeMissingTest = FirstTest;

TEST_F(SudokuSafeMissingTest, NoPicturesNoWorldNoCrash) {
  g_TriggerSystem = nullptr;
  CMinigameSudokuSafe g("safe");
  g.Load();
  g.Start();
  Steps(g, 30);
  g.OnKeyDown(1, At(85, 485));
  EXPECT_EQ(g.held, -1);  // an empty picture covers no more than its centre
  g.Draw(1.0f);
  g.Solve();
  Steps(g, 15);
  EXPECT_EQ(g.won, 1);
  g_TriggerSystem = world;
}

}  // namespace
