// The sample game's generated fonts and pictures load through the sprite loader and draw.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx_test_util.h"
#include "graphics/font.h"
#include "support/temp_dir.h"

namespace {

std::string sampleDir() {
  const char* d = std::getenv("GAME_SAMPLE_DIR");
  return d && d[0] ? d : GAME_SAMPLE_FALLBACK_DIR;
}

TEST(SampleContent, FontsAndPicturesLoadAndDraw) {
  const std::string root = sampleDir();
  if (root.empty() || !pathExists(root + "/data/fonts/main.fh")) GTEST_SKIP() << "sample content not generated";
  MessageCapture boxes;
  TargetGuard guard;
  SpritePtr t = makeTarget(200, 60, 0);
  CGraphFont* font = grLoadFont((root + "\\data\\fonts\\MAIN.tga").c_str());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->frameTime, 3);  // normal, highlighted and pressed rows
  EXPECT_NE(font->alpha, nullptr);
  EXPECT_GT(CGraphFont::GetHeight(font), 15);
  EXPECT_GT(CGraphFont::TextWidth(font, u"Hello", 0xFFFFFFF), 30);
  CGraphFont::DrawTextAligned(font, 100, 30, u"Hello", 2, 0, 0);
  int yellow = 0;
  for (uint16_t p : pixelsOf(t.get())) yellow += p == grColorTo565(0xFFE060);
  EXPECT_GT(yellow, 10);
  for (const char* name : {"/data/pictures/ball.tga", "/data/pictures/star.tga", "/data/pictures/card.jpg",
                           "/data/pictures/background.jpg", "/data/fonts/small.tga"}) {
    CSprite* s = grLoadSprite((root + name).c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->width, 0) << name;
    if (std::string(name).find("background") == std::string::npos) {
      EXPECT_NE(grSpriteObject(s)->alpha, nullptr) << name;
    }
    grDrawSprite(0, 0, s, 0);
    grReleaseSprite(s);
  }
  grReleaseFont(font);
  EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
