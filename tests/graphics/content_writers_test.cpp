// The shared content writers' pictures: TGA rows stored top-down or bottom-up read back the
// same, and a screen dump widens each RGB565 field to the full byte range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_files.h"
#include "gfx_test_util.h"
#include "support/temp_dir.h"

namespace {

TEST(ContentWriters, ScreenDumpIsTopDownWithFullRangeFields) {
  TempDir dir;
  // A 3 x 2 screen whose pitch is wider than its rows.
  SpritePtr s = makeSprite(4, 2, {0xF800, 0x07E0, 0x001F, 0x0000, 0xFFFF, 0x0000, 0x8410, 0x0000});
  s->width = 3;
  const std::string path = dir.file("screen.tga");
  ASSERT_TRUE(contentSaveScreenTga(path, s.get()));
  const std::string b = readFile(path);
  ASSERT_EQ(b.size(), size_t(18 + 3 * 2 * 3));
  EXPECT_EQ(uint8_t(b[12]), 3);
  EXPECT_EQ(uint8_t(b[14]), 2);
  EXPECT_EQ(uint8_t(b[16]), 24);
  EXPECT_EQ(uint8_t(b[17]) & 0x20, 0x20);  // rows stored top-down
  const std::vector<uint8_t> bgr(b.begin() + 18, b.end());
  EXPECT_EQ(bgr, (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0,  // red, green, blue
                                       255, 255, 255, 0, 0, 0, 131, 129, 131}));
  EXPECT_FALSE(contentSaveScreenTga(dir.file("none.tga"), nullptr));
}

TEST(ContentWriters, TgaRowsReadBackWhicheverWayTheyAreStored) {
  TempDir dir;
  const std::vector<uint8_t> grey = {1, 2, 3, 4, 5, 6};  // 2 x 3, top-down
  for (bool topDown : {true, false}) {
    const std::string path = dir.file(topDown ? "down.tga" : "up.tga");
    ASSERT_TRUE(contentSaveTga(path, grey, 8, 2, 3, topDown));
    cTGAImage img;
    ASSERT_EQ(img.Load(path.c_str()), 0);
    std::vector<uint8_t> rows(6, 0);
    ASSERT_EQ(img.CopyRows(rows.data(), 0, 2), 0);
    EXPECT_EQ(rows, grey) << (topDown ? "top-down" : "bottom-up");
  }
}

}  // namespace
