// Level drawing on a headless screen: the level alpha through nested levels, the scrolling
// strips, the flashlight, the minigame cover and the fade cover.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "minigames/framework/minigame.h"
#include "scene/level.h"
#include "scene/object.h"
#include "scene/state.h"
#include "world/names.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct DrawnGame : CMinigame {
  DrawnGame() : CMinigame("Drawn") { active = 1; }
  int Draw(float alpha) override {
    lastAlpha = alpha;
    ++draws;
    return 1;
  }
  float lastAlpha = -1.0f;
  int draws = 0;
};

using LevelDrawTest = SceneDrawTest;

TEST_F(LevelDrawTest, SubLevelsFadeWithTheSquareOfTheirParentsAlpha) {
  CLevel* l = addShownLevel(*world, "L");
  l->opacity = 0.5f;
  CLevel* sub = wbAddSubLevel(l, "S");
  sub->opacity = 1.0f;
  CLevel* deep = wbAddSubLevel(sub, "D");
  deep->opacity = 1.0f;
  EXPECT_FLOAT_EQ(sub->GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(deep->GetAlpha(), 0.0625f);
}

TEST_F(LevelDrawTest, ScrollingStripWrapsFrom329) {
  // Source columns 0..49 red, 50..99 green.
  writeTga(dir.file("strip.tga"), 100, 10, [](int x, int) { return x < 50 ? kRed : kGreen; });
  setTexture(*world, 104, dir.file("strip.tga"));
  CLevel* l = addShownLevel(*world, "Level09");
  l->scrollLayers = 1;
  l->scrollA = 0.0f;
  l->DrawScrollingLayers();
  EXPECT_EQ(Pixel(328, 5), 0x000000u);
  EXPECT_EQ(Pixel(329, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(428, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(429, 5), 0x000000u);
  Clear();
  l->scrollA = 30.0f;  // offset 30: columns 70..99 at 329, columns 0..69 from 359
  l->DrawScrollingLayers();
  EXPECT_EQ(Pixel(329, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(358, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(359, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(409, 5), 0x00FF00u);
  EXPECT_EQ(Pixel(429, 5), 0x000000u);
  // Without the flag nothing is drawn.
  Clear();
  l->scrollLayers = 0;
  l->DrawScrollingLayers();
  EXPECT_EQ(Pixel(329, 5), 0x000000u);
}

TEST_F(LevelDrawTest, FlashlightCoversTheScreenAroundTheWindow) {
  writeTga(dir.file("white.tga"), 4, 4, [](int, int) { return kWhite; });
  setTexture(*world, 9, dir.file("white.tga"));
  setTexture(*world, 110, dir.file("white.tga"));
  CLevel* l = addShownLevel(*world, "Level01_2");
  world->mouseX = 50;
  world->mouseY = 50;
  Clear(0xFF000000u);
  l->DrawOverlays();
  // The window spans -50 .. 150: no left and no top strip; the right and bottom strips and
  // the window itself are drawn.
  EXPECT_NE(Pixel(0, 0), 0u);       // inside the window
  EXPECT_NE(Pixel(400, 10), 0u);    // right strip
  EXPECT_NE(Pixel(10, 400), 0u);    // bottom strip
  // Another level name draws nothing.
  Clear();
  CLevel* other = addShownLevel(*world, "Level01_3");
  other->DrawOverlays();
  EXPECT_EQ(Pixel(400, 10), 0u);
}

TEST_F(LevelDrawTest, AnActiveMinigameThatTakesInputCoversTheScene) {
  writeTga(dir.file("white.tga"), 20, 20, [](int, int) { return kWhite; });
  CLevel* l = addShownLevel(*world, "L");
  CObject* o = AddBox(l, "Box", 10, 10, 20, 20);
  CState* s = o->GetCurrentState();
  s->spriteFile = nameDup(dir.file("white.tga").c_str());
  s->LoadSprites();
  auto* game = new DrawnGame();
  l->minigame = game;
  l->DrawObjects();
  EXPECT_EQ(Pixel(15, 15), 0xFFFFFFu);  // the minigame does not take input yet
  Clear();
  game->inputEnabled = 1;
  l->DrawScrollingLayers();
  l->DrawObjects();
  l->DrawOverlays();
  EXPECT_EQ(Pixel(15, 15), 0u);
  l->opacity = 0.5f;
  l->DrawMinigame();
  EXPECT_EQ(game->draws, 1);
  EXPECT_FLOAT_EQ(game->lastAlpha, 0.5f);
  game->active = 0;
  l->DrawMinigame();
  EXPECT_EQ(game->draws, 1);
  Clear();
  l->DrawObjects();  // closed with its input flag still set: it covers nothing
  EXPECT_NE(Pixel(15, 15), 0u);
}

// An opacity above 1.0 draws as an opacity of 1.0 does, with straight alpha and with the
// additive material alike.
TEST_F(LevelDrawTest, OpacityAboveOneDrawsAsFullOpacity) {
  writeTga(dir.file("white.tga"), 20, 20, [](int, int) { return kWhite; });
  CLevel* l = addShownLevel(*world, "L");
  CState* s = AddBox(l, "Box", 10, 10, 20, 20)->GetCurrentState();
  s->spriteFile = nameDup(dir.file("white.tga").c_str());
  s->LoadSprites();
  auto drawnAt = [&](float opacity) {
    Clear();
    s->opacity = opacity;
    l->DrawObjects();
    return Pixel(15, 15);
  };
  for (int straight : {1, 0}) {
    s->straightAlpha = straight;
    const uint32_t full = drawnAt(1.0f);
    EXPECT_GT(full, 0xF0F0F0u) << "straight alpha " << straight;
    for (float opacity : {1.1f, 1.2f, 2.0f})
      EXPECT_EQ(drawnAt(opacity), full) << "straight alpha " << straight << " opacity " << opacity;
  }
}

TEST_F(LevelDrawTest, SwapCoverIsDarkestHalfWay) {
  writeTga(dir.file("white.tga"), 4, 4, [](int, int) { return kWhite; });
  setTexture(*world, 9, dir.file("white.tga"));
  CLevel* l = addShownLevel(*world, "L");
  l->minigame = new DrawnGame();
  l->changePending = 1;
  uint32_t seen[3];
  const float times[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    Clear(kWhite);
    l->changeTimer = times[i];
    l->DrawMinigame();
    seen[i] = Pixel(400, 300);
  }
  EXPECT_EQ(seen[0], seen[2]);
  EXPECT_EQ(seen[1], 0u);
  EXPECT_GT(seen[0] & 0xFF, 0x60u);
  EXPECT_LT(seen[0] & 0xFF, 0xA0u);
}

TEST_F(LevelDrawTest, FadeCoverOnlyOnRootLevelsWhileFading) {
  writeTga(dir.file("white.tga"), 4, 4, [](int, int) { return kWhite; });
  setTexture(*world, 9, dir.file("white.tga"));
  CLevel* l = addShownLevel(*world, "L");
  CLevel* sub = wbAddSubLevel(l, "S");
  sub->fadeState = 1;
  sub->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0u);
  l->fadeState = 2;
  l->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0u);
  l->fadeState = 1;
  l->fadeProgress = 0.0f;
  l->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0xFFFFFFu);
  Clear();
  l->fadeState = 3;
  l->fadeProgress = 0.0f;
  l->DrawFade();
  EXPECT_EQ(Pixel(400, 300), 0u);
}

}  // namespace
