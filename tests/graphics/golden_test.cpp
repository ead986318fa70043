// A small scene rendered headless into the 800x600 screen: pictures with alpha planes from a
// 32-bit TGA and from a separate alpha image, a JPEG, bitmap-font text, a rotated and a
// quarter-turned sprite, additive and tinted draws, fills and lines. The screen memory's
// hash is compared with the stored one; on a mismatch the screen is written as
// golden_scene_actual.tga in the test's working folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "gfx_files.h"
#include "gfx_test_util.h"
#include "graphics/font.h"
#include "support/temp_dir.h"

namespace {

constexpr uint64_t kExpectedHash = 0x1a05d90d0961415eull;

void writeScene(const TempDir& dir) {
  // Background: a 200 x 150 gradient, drawn scaled to the whole screen.
  std::vector<uint32_t> bg;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) bg.push_back(uint32_t((x * 255 / 199) << 16 | (y * 255 / 149) << 8 | 0x40));
  writeTga24(dir.file("bg.tga"), 200, 150, bg);
  // A ball with a soft edge in a 32-bit TGA.
  std::vector<uint32_t> ball;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double d = std::sqrt((x - 31.5) * (x - 31.5) + (y - 31.5) * (y - 31.5));
      const int a = d < 24 ? 255 : d > 31 ? 0 : int((31 - d) * 255 / 7);
      ball.push_back(uint32_t(a) << 24 | uint32_t(200 - y * 2) << 16 | uint32_t(x * 3) << 8 | 0xC0);
    }
  writeTga32(dir.file("ball.tga"), 64, 64, ball);
  // A striped card with a separate alpha image (a diamond).
  std::vector<uint32_t> card;
  std::vector<uint8_t> mask;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      card.push_back(((x / 8 + y / 8) % 2) ? 0xE0E020 : 0x2040E0);
      const int m = std::abs(x - 32) + std::abs(y - 32);
      mask.push_back(uint8_t(m < 24 ? 255 : m > 32 ? 0 : (32 - m) * 32));
    }
  writeTga24(dir.file("card.tga"), 64, 64, card);
  writeTga8(dir.file("_card.tga"), 64, 64, mask);
  // A JPEG photo.
  std::vector<uint8_t> photo;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      photo.push_back(uint8_t(x * 4));
      photo.push_back(128);
      photo.push_back(uint8_t(y * 5));
    }
  writeFile(dir.file("photo.jpg"), encodeJpeg(64, 48, 3, photo, 90));
  // A font: 10 glyphs 8 x 12, each a different pattern, with a metrics file.
  std::vector<uint32_t> glyphs(80 * 12, 0);
  std::vector<uint8_t> glyphAlpha(80 * 12, 0);
  for (int g = 0; g < 10; ++g)
    for (int y = 1; y < 11; ++y)
      for (int x = 1; x < 7; ++x) {
        const bool on = ((x * (g + 1) + y * 3) % 5) < 3;
        glyphs[size_t(y * 80 + g * 8 + x)] = 0xFFFFFF;
        glyphAlpha[size_t(y * 80 + g * 8 + x)] = on ? 255 : 0;
      }
  writeTga24(dir.file("font.tga"), 80, 12, glyphs);
  writeTga8(dir.file("_font.tga"), 80, 12, glyphAlpha);
  std::string metrics = "0 12 10\n";
  for (int g = 0; g < 10; ++g) metrics += std::to_string(48 + g) + " " + std::to_string(g * 8) + " 0 1 7 0\n";
  writeFile(dir.file("font.fh"), metrics);
}

TEST(GoldenScene, ScreenHashMatches) {
  TempDir dir(true);
  ScopedUserHome home(dir.path());
  MessageCapture boxes;  // the missing window is reported by a message box
  writeScene(dir);
  grInit(800, 600, 16, 0);
  CSprite* bg = grLoadSprite(dir.file("bg.tga").c_str());
  CSprite* ball = grLoadSprite(dir.file("ball.tga").c_str());
  CSprite* card = grLoadSprite(dir.file("card.tga").c_str());
  CSprite* photo = grLoadSprite(dir.file("photo.jpg").c_str());
  CGraphFont* font = grLoadFont(dir.file("font.tga").c_str());
  ASSERT_NE(grSpriteObject(card)->alpha, nullptr);
  ASSERT_NE(grSpriteObject(ball)->alpha, nullptr);

  grDrawScaled(0, 0, 800, 600, bg, 0, 0, 200, 150, 0);
  grDrawSprite(40, 40, ball, 0);
  grDrawRegion(GR_MATERIAL_DEFAULT, 140, 40, -64, 64, ball, 0, 0, 64, 64, GR_WHITE, 0);
  grDrawSprite(220, 40, card, 0);
  grDrawRegion(sMaterial{4, 4, 1, 30}, 300, 40, 128, 96, card, 0, 0, 64, 64, 0x80FF8040, 0);
  grDrawRegion(sMaterial{2, 4, 1, 31}, 450, 40, 64, 64, ball, 0, 0, 64, 64, 0xFF806040, 0);
  grDrawSprite(540, 40, photo, 0);
  grDrawTinted(sMaterial{3, 2, 1, 30}, 620, 40, photo, 0x90FFFFFF, 0);
  grDrawRotated(GR_MATERIAL_DEFAULT, 120, 300, 64, 64, card, 0, 0, 64, 64, GR_WHITE, 0, 0.6f);
  grDrawRotated(sMaterial{4, 4, 1, 30}, 240, 300, 96, 48, ball, 0, 0, 64, 64, 0xC0FFFFFF, 0, -1.1f);
  grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 360, 300, 64, 64, card, 0, 0, 64, 64, GR_WHITE, 0, 1);
  grDrawQuarterTurn(GR_MATERIAL_DEFAULT, 460, 300, 64, 64, card, 0, 0, 64, 64, GR_WHITE, 0, 3);
  grFillRect(560, 260, 760, 340, 0x80000000);
  grDrawRect(560, 260, 760, 340, 0xFFFFFFFF, 0);
  grDrawLine(0, 599, 799, 400, 0xFFFF00FF);
  grDrawLine(400, 0, 420, 599, 0x80FFFFFF);
  CGraphFont::DrawTextAligned(font, 400, 450, u"0123456789", 1, 0, 0);
  CGraphFont::DrawTextColorA(sMaterial{4, 4, 1, 30}, font, 20, 500, "9876 54321", 0xFFFF4040, 1, -1, -1);
  CGraphFont::DrawTextA(GR_MATERIAL_DEFAULT, font, 780, 560, 2.0f, 1.5f, "2468", 0xFFFFFFFF, 1, 1, 1);
  grDrawText(20, 580, "SCENE 1", 0x00FFFF00);

  CSpriteExt* screen = grSpriteObject(grGetRenderTarget());
  const uint64_t hash = hashPixels(screen);
  if (hash != kExpectedHash) {
    const std::string out = std::string(GAME_TEST_BINARY_DIR) + "/golden_scene_actual.tga";
    contentSaveScreenTga(out, screen);
    ADD_FAILURE() << "screen hash 0x" << std::hex << hash << " differs from 0x" << kExpectedHash
                  << "; the screen was written to " << out;
  }
  grDone();
}

}  // namespace
