/*
 * Sets up and tears down the widget test fixture and supplies its image and font helpers. SetUp
 * closes the log, empties the ini cache, opens an 800x600 16-bit display and swaps the kit's sound
 * hook for one that appends names to the shared sounds list. TearDown puts the hook back and
 * releases the display, cache and log. Tests write solid TGA sprites and a generated bitmap font
 * to disk, then read single screen pixels back.
 */
#include "ui_fixture.h"

#include "graphics/gr.h"
#include "graphics/image.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/types.h"

// Static so that the free function recordSound, installed as a plain hook, can reach it.
std::vector<std::string> UiTest::sounds;

namespace {
void recordSound(const char* name) {
  UiTest::sounds.push_back(name);
}
}  // namespace

uint32_t at(int px, int py) {
  return packPos(px, py);
}

void writeSolidTga(const std::string& path, int w, int h, uint32_t argb) {
  std::vector<uint32_t> px(size_t(w) * h, argb);  // little-endian words are B, G, R, A bytes
  cTGAImage img;
  ASSERT_EQ(img.Save(path.c_str(), px.data(), 32, w, -h), 0) << path;
}

void writeTestFont(const std::string& tgaPath) {
  // 300 codes from 33 give codes 33..332, 32 to a row, so 10 rows and an image of 192 x 80 pixels.
  // The metrics header then reads "0 8 300".
  const int first = 33, count = 300, perRow = 32;
  const int rows = (count + perRow - 1) / perRow;
  const int w = perRow * kGlyphW, h = rows * kLineH;
  std::vector<uint32_t> px(size_t(w) * h, 0);
  std::string fh = "0 " + std::to_string(kLineH) + " " + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    int code = first + i, gx = (i % perRow) * kGlyphW, gy = (i / perRow) * kLineH;
    // Five columns of a pattern that depends on the code; the sixth column stays clear.
    for (int j = 0; j < kLineH; ++j)
      for (int k = 0; k < kGlyphW - 1; ++k)
        if ((code * 7 + k * 3 + j * 5) % 4 != 0) px[size_t(gy + j) * w + gx + k] = 0xFFFFFFFFu;
    // One metrics line per glyph: code, x, y, advance 6, then 0.
    fh += std::to_string(code) + " " + std::to_string(gx) + " " + std::to_string(gy) + " " + std::to_string(kGlyphW) +
          " 0\n";
  }
  cTGAImage img;
  ASSERT_EQ(img.Save(tgaPath.c_str(), px.data(), 32, w, -h), 0);
  // "font.tga" becomes "font.fh", the metrics file beside the image.
  writeFile(tgaPath.substr(0, tgaPath.size() - 3) + "fh", fh);
}

void UiTest::SetUp() {
  logClose();
  iniCacheFree();
  grInit(800, 600, 16, 0, nullptr);
  sounds.clear();
  realSound = g_UIPlaySound;
  g_UIPlaySound = recordSound;
  g_UIBoundsDebug = 0;
}

void UiTest::TearDown() {
  g_UIPlaySound = realSound;
  g_UIBoundsDebug = 0;
  grDone();
  iniCacheFree();
  logClose();
}

std::string UiTest::logText() {
  logClose();
  return pathExists("gerr.log") ? readFile("gerr.log") : std::string();
}

uint16_t UiTest::pixel(int px, int py) {
  CSpriteExt* s = grSpriteObject(grGetRenderTarget());
  if (!s) return 0;
  grLockSurface(s);
  // The pitch is in bytes, so halving it gives the row length in 16-bit pixels.
  return s->pixels[size_t(py) * (s->pitch / 2) + px];
}

void UiTest::clearScreen() {
  grFillRect(0, 0, 800, 600, 0xFF000000u);
}

int UiTest::liveSprites() {
  int n = 0;
  // Counting starts at index 1, so slot 0 is never counted.
  for (int i = 1; i < grRegistryCount(); ++i)
    if (grRegistryAt(i)) ++n;
  return n;
}
