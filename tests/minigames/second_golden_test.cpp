// Golden screens of the second batch: the labyrinth with a held, hovered item, and solved with
// its win flash. On a mismatch the screen is written beside the test program as TGA.
#include <string>

#include "first_fixture.h"
#include "minigames/second/labyrinth.h"

namespace {

using SecondGoldenTest = FirstTest;

TEST_F(SecondGoldenTest, LabyrinthHeldHoveredAndFlash) {
  const std::string f = "data/l5_3/minigame03/";
  Picture(f + "background.jpg", 700, 500, 0xFF304050u);
  Picture(f + "bottom.tga", 700, 100, 0xFF605040u);
  Picture(f + "blank_white.jpg", 16, 16, 0xFFFFFFFFu);
  for (int i = 0; i < 8; ++i)
    Picture(f + "icon_" + std::to_string(i) + ".tga", 40, 30, 0xFF000000u | (uint32_t(i * 30) << 16) | 0x0080C0u);
  CMinigameLabyrinth3 game("lab");
  game.Load();
  game.OnMouseMove(0, At(94, 557));
  game.OnKeyDown(1, At(94, 557));
  game.OnMouseMove(0, At(300, 300));
  game.Update(0.025f);
  game.OnMouseMove(0, At(302, 303));
  game.Draw(1.0f);
  ScreenHash("second_labyrinth_held", 0x59b2d4eb25ad21e3ull);
  game.Solve();
  game.held = -1;
  game.Update(0.025f);
  ASSERT_EQ(game.won, 1);
  for (int i = 0; i < 40; ++i) game.Update(0.025f);
  ClearScreen();
  game.Draw(1.0f);
  ScreenHash("second_labyrinth_flash", 0x6306714a0d16f64bull);
}

}  // namespace
