// The sprite extender: the alpha threshold, the colour and material of each mode, PieceReset
// with frames and without a sprite.
#include <string>

#include "first_fixture.h"
#include "graphics/gr.h"
#include "graphics/sprite.h"
#include "minigames/late/sprite_extender.h"

namespace {

class ExtenderTest : public FirstTest {};

TEST_F(ExtenderTest, PieceResetUsesFrameHeight) {
  Picture("data/x/p.tga", 20, 40);
  SpriteExtender e("data\\x\\p.tga", 0);
  ASSERT_NE(e.sprite, nullptr);
  grSpriteSetFrames(e.sprite, 100, 4);
  e.homeX = 7;
  e.homeY = 9;
  e.srcX = 3;
  e.PieceReset();
  EXPECT_EQ(e.x, 7);
  EXPECT_EQ(e.y, 9);
  EXPECT_EQ(e.srcX, 0);
  EXPECT_EQ(e.width, 20);
  EXPECT_EQ(e.srcWidth, 20);
  EXPECT_EQ(e.height, 10);
  EXPECT_EQ(e.srcHeight, 10);
}

TEST_F(ExtenderTest, NullFileNeverDraws) {
  SpriteExtender e(nullptr, 0);
  EXPECT_EQ(e.sprite, nullptr);
  e.width = 5;
  e.height = 6;
  e.homeX = 2;
  e.PieceReset();
  EXPECT_EQ(e.x, 2);
  EXPECT_EQ(e.width, 5);
  EXPECT_EQ(e.height, 6);
  EXPECT_EQ(e.Draw(1.0f), 1);
  EXPECT_EQ(e.DrawFaded(1.0f, 1.0f), 1);
}

TEST_F(ExtenderTest, AlphaThresholdAndModes) {
  // A white picture drawn onto a black screen: the pixel shows whether it was drawn. (Alphas just
  // above 0.01 give colour alphas that the region drawing itself skips, so they cannot show here.)
  Picture("data/x/w.tga", 4, 4, 0xFFFFFFFFu);
  struct Case {
    int mode;
    float alpha;
    bool faded;
    bool drawn;
  };
  const Case cases[] = {
      {0, 0.01f, false, false}, {0, 0.1f, false, true}, {0, 1.0f, false, true},  {0, 2.0f, false, true},
      {1, 0.01f, false, false}, {1, 0.5f, false, true}, {0, 0.01f, true, false}, {0, 1.0f, true, true},
      {0, -1.0f, false, false}, {1, 2.0f, false, true},
  };
  for (const Case& c : cases) {
    SpriteExtender e("data\\x\\w.tga", c.mode);
    e.homeX = 10;
    e.homeY = 10;
    e.PieceReset();
    ClearScreen();
    if (c.faded)
      e.DrawFaded(c.alpha, 1.0f);
    else
      e.Draw(c.alpha);
    uint32_t px = Pixel(11, 11);
    if (c.drawn)
      EXPECT_NE(px & 0xFFFFFFu, 0u) << c.mode << " " << c.alpha;
    else
      EXPECT_EQ(px & 0xFFFFFFu, 0u) << c.mode << " " << c.alpha;
  }
  // Full alpha and alpha 2.0 both give a fully white pixel in mode 0.
  for (float a : {1.0f, 2.0f}) {
    SpriteExtender e("data\\x\\w.tga", 0);
    e.PieceReset();
    ClearScreen();
    e.Draw(a);
    EXPECT_EQ(Pixel(1, 1) & 0xFFFFFFu, Pixel(2, 2) & 0xFFFFFFu);
    EXPECT_GE((Pixel(1, 1) >> 16) & 0xFF, 0xF8u) << a;
  }
}

TEST_F(ExtenderTest, TwoExtendersShareOneSprite) {
  Picture("data/x/p.tga", 20, 40);
  SpriteExtender* a = new SpriteExtender("data\\x\\p.tga", 0);
  SpriteExtender b("data\\x\\p.tga", 1);
  EXPECT_EQ(a->sprite, b.sprite);
  delete a;
  b.PieceReset();
  EXPECT_EQ(b.width, 20);
}

}  // namespace
