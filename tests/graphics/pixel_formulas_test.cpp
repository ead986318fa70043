// The RGB565 pixel formulas against hand-computed words, carries between fields included.
#include <gtest/gtest.h>

#include "graphics/blit_pixel.h"

namespace {

TEST(PixelFormulas, BlendKeepsTheCarriesBetweenFields) {
  struct Case {
    uint16_t x, d;
    int a;
    uint16_t expected;
  };
  const Case cases[] = {
      {0x0000, 0x07E0, 128, 0x0BE0},  // green carry lands in red's lowest bit
      {0x0000, 0x001F, 128, 0x002F},  // blue carry lands in green's lowest bit
      {0x001F, 0x0000, 128, 0x000F},
      {0xF81F, 0x07E0, 128, 0x7BEF},
      {0x0000, 0xFFFF, 200, 0x39A6},
      {0xF81F, 0x07E0, 0, 0x07E0},
  };
  for (const Case& c : cases) EXPECT_EQ(grpx::blend(c.x, c.d, c.a), c.expected) << std::hex << c.x << " " << c.d;
}

TEST(PixelFormulas, SaturatingAdd) {
  EXPECT_EQ(grpx::sadd(0xFFFF, 0xFFFF), 0xFFFF);
  EXPECT_EQ(grpx::sadd(0x0000, 0xFFFF), 0xF7DF);  // lowest red and green bits dropped
  EXPECT_EQ(grpx::sadd(0x8410, 0x8410), 0xFFFF);  // every field overflows
  EXPECT_EQ(grpx::sadd(0x0841, 0x0020), 0x0041);
}

TEST(PixelFormulas, ModulateAndAddColour) {
  EXPECT_EQ(grpx::mod(0xFFFF, 0xFF808080), 0x7BEF);
  EXPECT_EQ(grpx::mod(0xF81F, 0xFF40C0FF), 0x381E);
  EXPECT_EQ(grpx::addc(0x8410, 0xFF404040), 0xC618);
  EXPECT_EQ(grpx::addc(0xF000, 0xFF808080), 0xFC10);  // red limited to its field
}

}  // namespace
