// Golden screens: the laboratory lock mid-turn with its connectors and hover frame, and the
// aquarium with its piranhas, bubbles, rod and keys, both from fixed set-ups. On a mismatch the
// screen is written beside the test program as TGA.
#include "first_fixture.h"
#include "graphics/image.h"
#include "minigames/first/aquarium.h"
#include "minigames/first/laboratory_lock.h"
#include "minigames/first/rand_seed.h"

namespace {

using GoldenTest = FirstTest;

TEST_F(GoldenTest, LaboratoryLockMidTurn) {
  Picture("data/black01.tga", 4, 4, 0xFF000000u);
  Picture("data/minigame_glow.jpg", 40, 40, 0xFF202040u);
  Picture("data/l8/mini_game/l8_indicatorpanel.tga", 360, 240, 0xFF405060u);
  Picture("data/l8/mini_game/l8_selected.tga", 42, 42, 0x80FFFF00u);
  Picture("data/l8/mini_game/l8_stairs_tail_v.tga", 42, 2, 0xFFFF0000u);
  Picture("data/l8/mini_game/l8_stairs_tail_h.tga", 2, 42, 0xFF0000FFu);
  for (int k = 1; k <= 12; ++k) {
    // Each stair picture: a bar along its top edge, so the quarter turn shows.
    std::vector<uint32_t> px(64 * 64, 0xFF303030u + uint32_t(k) * 0x00100800u);
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 12; ++y) px[size_t(y) * 64 + size_t(x)] = 0xFFE0E0E0u;
    std::string path = dir.file("data/l8/mini_game/l8_stairs" + std::to_string(k) + ".tga");
    makeDirs(dir.file("data/l8/mini_game"));
    cTGAImage img;
    ASSERT_EQ(img.Save(path.c_str(), px.data(), 32, 64, -64), 0);
  }
  CMinigameLaboratoryLock game("lock");
  game.Load();
  g_RandSeedA.setSeed(2024);
  game.DealTurns();
  for (int i = 0; i < 7; ++i) game.turns[i] = 0;
  game.turns[1] = 3;
  StartPlay(game);
  game.OnMouseMove(0, At(183 + 44 * 4 + 10, 205 + 44 + 10));
  game.OnKeyDown(1, At(183 + 44 + 10, 205 + 10));
  Steps(game, 5);
  ClearScreen();
  game.Draw(1.0f);
  EXPECT_EQ(ScreenHash("first_lock_golden", 0xb9988fef3b4c7f67ull), 0xb9988fef3b4c7f67ull);
}

TEST_F(GoldenTest, AquariumInPlay) {
  Picture("data/l1/minigame1/1_mg_back.jpg", 64, 48, 0xFF103050u);
  Picture("data/l1/minigame1/swim.jpg", 74, 25 * 40, 0xFF00A000u);
  Picture("data/l1/minigame1/flip.jpg", 74, 6 * 40, 0xFF00A0A0u);
  Picture("data/l1/minigame1/bite.jpg", 74, 14 * 40, 0xFFA00000u);
  Picture("data/l1/minigame1/1_mg_bubble.tga", 12, 12, 0xC0FFFFFFu);
  Picture("data/l1/minigame1/1_mg_key.tga", 20, 20, 0xFFFFD000u);
  Picture("data/l1/minigame1/1_mg_magnet.tga", 16, 16, 0xFF808080u);
  Picture("data/l1/minigame1/1_mg_magnet_light.tga", 40, 40, 0x60FFFFA0u);
  Picture("data/l1/minigame1/1_mg_rod.tga", 200, 8, 0xFF604020u);
  CMiniGameAquarium game("a");
  g_RandSeedA.setSeed(31337);
  game.Build();
  StartPlay(game);
  game.OnMouseMove(0, At(261, 100));
  Steps(game, 30);
  game.OnKeyDown(1, At(261, 100));
  Steps(game, 20);
  ClearScreen();
  game.Draw(1.0f);
  EXPECT_EQ(ScreenHash("first_aquarium_golden", 0xbde07932729a3703ull), 0xbde07932729a3703ull);
}

}  // namespace
