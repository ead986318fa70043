// The image readers: reader choice by name, TGA depths and row orders, colour maps and the
// grey palette, box-averaged scaling, saving, JPEG decoding, and hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "gfx_files.h"
#include "graphics/gr.h"
#include "platform/memory.h"
#include "support/temp_dir.h"

namespace {

uint8_t* copyToHeap(const std::vector<uint8_t>& bytes) {
  uint8_t* p = static_cast<uint8_t*>(memAlloc(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  return p;
}

std::vector<uint16_t> toRgb565(cFileImage& img, int w, int h) {
  std::vector<uint16_t> out(size_t(w * h), 0xAAAA);
  ImgTarget t{reinterpret_cast<uint8_t*>(out.data()), 0, 0, 2, w * 2, -1, -1};
  img.ConvertRegionRGB(ImgRegion{0, 0, w, h}, t, IMG_RGB565);
  return out;
}

std::vector<uint8_t> tgaHeader(int idLen, int cmapType, int type, int w, int h, int bpp, int desc) {
  std::vector<uint8_t> h18(18, 0);
  h18[0] = uint8_t(idLen);
  h18[1] = uint8_t(cmapType);
  h18[2] = uint8_t(type);
  h18[12] = uint8_t(w), h18[13] = uint8_t(w >> 8), h18[14] = uint8_t(h), h18[15] = uint8_t(h >> 8);
  h18[16] = uint8_t(bpp);
  h18[17] = uint8_t(desc);
  return h18;
}

TEST(ImageReaders, ReaderChosenByName) {
  struct Case {
    const char* name;
    const char* kind;  // "tga", "jpg" or ""
  };
  const Case cases[] = {{"Data/Obj/CUP.TGA", "tga"}, {"cup.jpeg", ""}, {"cup.tga.jpg", "tga"},
                        {"DATA\\x.JPG", "jpg"},      {"noext", ""},    {"a.png", ""}};
  for (const Case& c : cases) {
    std::unique_ptr<cFileImage> img(imgOpenByExtension(c.name));
    if (!c.kind[0]) {
      EXPECT_EQ(img, nullptr) << c.name;
    } else if (std::strcmp(c.kind, "tga") == 0) {
      EXPECT_NE(dynamic_cast<cTGAImage*>(img.get()), nullptr) << c.name;
    } else {
      EXPECT_NE(dynamic_cast<cJPGImage*>(img.get()), nullptr) << c.name;
    }
  }
}

TEST(ImageReaders, BottomUpAndTopDown24Bit) {
  TempDir dir;
  // Top-down rows: red, green over blue, white.
  const std::vector<uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  ASSERT_TRUE(writeTga24(dir.file("up.tga"), 2, 2, rgb));
  std::vector<uint8_t> bytes;
  for (uint32_t c : rgb) {
    bytes.push_back(uint8_t(c));
    bytes.push_back(uint8_t(c >> 8));
    bytes.push_back(uint8_t(c >> 16));
  }
  ASSERT_TRUE(writeTga(dir.file("down.tga"), 2, 2, 24, bytes, true));
  for (const char* name : {"up.tga", "down.tga"}) {
    cTGAImage img;
    ASSERT_EQ(img.Load(dir.file(name).c_str()), 0);
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.bitsPerPixel, 24);
    EXPECT_EQ(toRgb565(img, 2, 2), (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xFFFF})) << name;
  }
  // The bottom-up file stores the last screen row first.
  const std::string raw = readFile(dir.file("up.tga"));
  EXPECT_EQ(uint8_t(raw[17]), 8);
  EXPECT_EQ(uint8_t(raw[18]), 0xFF);  // blue byte of the first stored pixel (screen row 1)
}

TEST(ImageReaders, SaveWithNegativeHeightWritesTopDownDescriptor) {
  TempDir dir;
  std::vector<uint8_t> px(size_t(2 * 64 * 3), 7);
  cTGAImage tga;
  ASSERT_EQ(tga.Save(dir.file("t.tga").c_str(), px.data(), 24, 2, -64), 0);
  const std::string raw = readFile(dir.file("t.tga"));
  ASSERT_EQ(raw.size(), 18u + px.size());
  EXPECT_EQ(uint8_t(raw[2]), 2);
  EXPECT_EQ(uint8_t(raw[14]) | uint8_t(raw[15]) << 8, 64);
  EXPECT_EQ(uint8_t(raw[17]), 0x20);
  EXPECT_NE(tga.Save((dir.path() + "/missing/dir/x.tga").c_str(), px.data(), 24, 2, 2), 0);
}

TEST(ImageReaders, SixteenAndThirtyTwoBits) {
  TempDir dir;
  std::vector<uint8_t> p16 = {0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00};  // white, red, green, blue
  ASSERT_TRUE(writeTga(dir.file("p16.tga"), 4, 1, 16, p16));
  cTGAImage a;
  ASSERT_EQ(a.Load(dir.file("p16.tga").c_str()), 0);
  EXPECT_EQ(toRgb565(a, 4, 1), (std::vector<uint16_t>{0xFFDF, 0xF800, 0x07C0, 0x001F}));

  ASSERT_TRUE(writeTga32(dir.file("p32.tga"), 2, 1, {0x80FF0000, 0x1000FF00}));
  cTGAImage b;
  ASSERT_EQ(b.Load(dir.file("p32.tga").c_str()), 0);
  EXPECT_EQ(toRgb565(b, 2, 1), (std::vector<uint16_t>{0xF800, 0x07E0}));
  uint8_t alpha[2] = {0, 0};
  b.ConvertRegionAlpha(ImgRegion{0, 0, 2, 1}, ImgTarget{alpha, 0, 0, 1, 2, -1, -1}, 8, 0);
  EXPECT_EQ(alpha[0], 0x80);
  EXPECT_EQ(alpha[1], 0x10);
}

TEST(ImageReaders, EightBitsThroughGreyPaletteOrColourMap) {
  TempDir dir;
  ASSERT_TRUE(writeTga8(dir.file("g.tga"), 2, 1, {128, 255}));
  cTGAImage g;
  ASSERT_EQ(g.Load(dir.file("g.tga").c_str()), 0);
  EXPECT_EQ(g.HasNoColourMap(), 1);
  EXPECT_EQ(toRgb565(g, 2, 1), (std::vector<uint16_t>{0x8410, 0xFFFF}));
  uint8_t a[2];
  g.ConvertRegionAlpha(ImgRegion{0, 0, 2, 1}, ImgTarget{a, 0, 0, 1, 2, -1, -1}, 8, 0);
  EXPECT_EQ(a[0], 128);
  EXPECT_EQ(g.HasBlackPaletteEntry(), 0);

  // Colour-mapped: entry 1 is red (B, G, R), entry 2 black.
  std::vector<uint8_t> file = tgaHeader(0, 1, 1, 2, 1, 8, 0x20);
  std::vector<uint8_t> map(768, 0);
  map[3 + 2] = 0xFF;
  file.insert(file.end(), map.begin(), map.end());
  file.push_back(1);
  file.push_back(2);
  cTGAImage c;
  ASSERT_EQ(c.LoadFromMemory(copyToHeap(file), int(file.size())), 0);
  EXPECT_EQ(c.HasNoColourMap(), 0);
  EXPECT_EQ(c.HasBlackPaletteEntry(), 1);
  EXPECT_EQ(toRgb565(c, 2, 1), (std::vector<uint16_t>{0xF800, 0x0000}));
}

TEST(ImageReaders, DownscaleAveragesBoxes) {
  // 100 x 50 grey image: value 0 or 200 in a checker of single pixels; 2 x 2 boxes average 100.
  std::vector<uint8_t> file = tgaHeader(0, 0, 3, 100, 50, 8, 0x20);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) file.push_back(uint8_t(((x + y) % 2) ? 200 : 0));
  cTGAImage img;
  ASSERT_EQ(img.LoadFromMemory(copyToHeap(file), int(file.size())), 0);
  std::vector<uint16_t> out(50 * 25, 0);
  ImgTarget t{reinterpret_cast<uint8_t*>(out.data()), 0, 0, 2, 100, 50, 25};
  ASSERT_EQ(img.ConvertRegionRGB(ImgRegion{0, 0, 100, 50}, t, IMG_RGB565), 0);
  // Sum 400 x (0x10000 / 4) >> 19 = 12 for 5 bits, >> 18 = 25 for 6 bits.
  const uint16_t expected = uint16_t(12 << 11 | 25 << 5 | 12);
  for (uint16_t p : out) ASSERT_EQ(p, expected);
}

TEST(ImageReaders, MirroredRegionAndKeptBits) {
  TempDir dir;
  ASSERT_TRUE(writeTga8(dir.file("m.tga"), 3, 1, {10, 20, 30}));
  cTGAImage img;
  ASSERT_EQ(img.Load(dir.file("m.tga").c_str()), 0);
  uint16_t out[3] = {0xFF00, 0xFF00, 0xFF00};
  // One channel of 8 bits at shift 0 of 16-bit pixels: the high byte is kept.
  img.ConvertRegionAlpha(ImgRegion{0, 0, -3, 1}, ImgTarget{reinterpret_cast<uint8_t*>(out), 0, 0, 2, 6, -1, -1}, 8, 0);
  EXPECT_EQ(out[0], 0xFF00 | 30);
  EXPECT_EQ(out[2], 0xFF00 | 10);
}

TEST(ImageReaders, HostileTgaHeadersAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> ok = tgaHeader(0, 0, 2, 2, 2, 24, 0);
  ok.resize(18 + 12, 1);
  std::vector<uint8_t> truncated = ok;
  truncated.resize(18 + 11);
  std::vector<uint8_t> rle = tgaHeader(0, 0, 10, 2, 2, 24, 0);
  rle.resize(18 + 12, 1);
  std::vector<uint8_t> idBeyond = tgaHeader(200, 0, 2, 1, 1, 24, 0);
  idBeyond.resize(18 + 3, 1);
  std::vector<uint8_t> zero = tgaHeader(0, 0, 2, 0, 5, 24, 0);
  std::vector<uint8_t> huge = tgaHeader(0, 0, 2, 20000, 20000, 32, 0);
  huge.resize(64, 0);
  std::vector<uint8_t> mapPastEnd = tgaHeader(0, 1, 1, 1, 1, 8, 0);
  mapPastEnd.resize(18 + 100, 0);
  std::vector<uint8_t> badDepth = tgaHeader(0, 0, 2, 1, 1, 15, 0);
  badDepth.resize(40, 0);
  const Case cases[] = {{"short header", {0, 0, 2}},
                        {"truncated pixels", truncated},
                        {"run-length", rle},
                        {"id beyond file", idBeyond},
                        {"zero width", zero},
                        {"huge", huge},
                        {"colour map past end", mapPastEnd},
                        {"depth 15", badDepth}};
  {
    cTGAImage img;
    ASSERT_EQ(img.LoadFromMemory(copyToHeap(ok), int(ok.size())), 0);
  }
  for (const Case& c : cases) {
    cTGAImage img;
    EXPECT_NE(img.LoadFromMemory(copyToHeap(c.bytes), int(c.bytes.size())), 0) << c.name;
    EXPECT_EQ(img.width, 0) << c.name;
    EXPECT_NE(img.lastError, nullptr) << c.name;
    std::vector<uint16_t> out(4, 0x5555);
    ImgTarget t{reinterpret_cast<uint8_t*>(out.data()), 0, 0, 2, 4, -1, -1};
    img.ConvertRegionRGB(ImgRegion{0, 0, 2, 2}, t, IMG_RGB565);
    EXPECT_EQ(out[0], 0x5555) << c.name;
  }
}

TEST(ImageReaders, RegionOutsideTheImageConvertsNothing) {
  TempDir dir;
  ASSERT_TRUE(writeTga8(dir.file("s.tga"), 2, 2, {1, 2, 3, 4}));
  cTGAImage img;
  ASSERT_EQ(img.Load(dir.file("s.tga").c_str()), 0);
  std::vector<uint16_t> out(16, 0x5555);
  ImgTarget t{reinterpret_cast<uint8_t*>(out.data()), 0, 0, 2, 8, -1, -1};
  EXPECT_NE(img.ConvertRegionRGB(ImgRegion{1, 1, 2, 2}, t, IMG_RGB565), 0);
  EXPECT_EQ(out[0], 0x5555);
}

TEST(ImageReaders, JpegDecodesFromMemory) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 16 * 8; ++i) {
    rgb.push_back(200);
    rgb.push_back(40);
    rgb.push_back(90);
  }
  std::vector<uint8_t> jpg = encodeJpeg(16, 8, 3, rgb);
  cJPGImage img;
  ASSERT_EQ(img.LoadFromMemory(copyToHeap(jpg), int(jpg.size())), 0);
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 8);
  EXPECT_EQ(img.bitsPerPixel, 24);
  std::vector<uint16_t> out = toRgb565(img, 16, 8);
  const int r = out[20] >> 11, g = (out[20] >> 5) & 63, b = out[20] & 31;
  EXPECT_NEAR(r, 200 >> 3, 1);
  EXPECT_NEAR(g, 40 >> 2, 2);
  EXPECT_NEAR(b, 90 >> 3, 1);
}

TEST(ImageReaders, GreyJpegIsNotConvertedAsRgb) {
  std::vector<uint8_t> grey(8 * 8, 128);
  std::vector<uint8_t> jpg = encodeJpeg(8, 8, 1, grey);
  cJPGImage img;
  ASSERT_EQ(img.LoadFromMemory(copyToHeap(jpg), int(jpg.size())), 0);
  EXPECT_EQ(img.bitsPerPixel, 8);
  std::vector<uint16_t> out = toRgb565(img, 8, 8);
  for (uint16_t p : out) ASSERT_EQ(p, 0xAAAA);
}

TEST(ImageReaders, CorruptJpegFailsWithoutEndingTheProcess) {
  std::vector<uint8_t> rgb(32 * 32 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
  std::vector<uint8_t> jpg = encodeJpeg(32, 32, 3, rgb);
  // Cut inside the header: there is no picture to show.
  for (size_t cut : {size_t(2), size_t(20)}) {
    std::vector<uint8_t> part(jpg.begin(), jpg.begin() + long(cut));
    cJPGImage img;
    EXPECT_NE(img.LoadFromMemory(copyToHeap(part), int(part.size())), 0) << cut;
    EXPECT_EQ(img.width, 0);
  }
  std::vector<uint8_t> garbage(300);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 31 + 5);
  garbage[0] = 0xFF, garbage[1] = 0xD8;
  cJPGImage img;
  EXPECT_NE(img.LoadFromMemory(copyToHeap(garbage), int(garbage.size())), 0);
}

// A file that ends early decodes what its data holds, like the common decoders: without its
// end marker it is the whole picture, cut in the middle its first rows.
TEST(ImageReaders, TruncatedJpegShowsWhatIsThere) {
  const int w = 64, h = 64;
  std::vector<uint8_t> rgb(size_t(w * h * 3));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t((i / 3) % 64 * 4 + i % 3 * 50);
  std::vector<uint8_t> jpg = encodeJpeg(w, h, 3, rgb);
  ASSERT_EQ(jpg[jpg.size() - 2], 0xFF);
  ASSERT_EQ(jpg[jpg.size() - 1], 0xD9);
  cJPGImage full;
  ASSERT_EQ(full.LoadFromMemory(copyToHeap(jpg), int(jpg.size())), 0);
  const std::vector<uint16_t> whole = toRgb565(full, w, h);
  struct Case {
    size_t cut;
    int rowsKept;
  };
  for (const Case c : {Case{jpg.size() - 2, h}, Case{jpg.size() - 1, h}, Case{jpg.size() * 6 / 10, 8}}) {
    std::vector<uint8_t> part(jpg.begin(), jpg.begin() + long(c.cut));
    cJPGImage img;
    ASSERT_EQ(img.LoadFromMemory(copyToHeap(part), int(part.size())), 0) << c.cut;
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    const std::vector<uint16_t> shown = toRgb565(img, w, h);
    EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + c.rowsKept * w, whole.begin())) << c.cut;
  }
}

// Pictures beyond the pixel limit are refused from the header alone, before anything is
// allocated or decoded (a few hundred bytes can declare gigabytes).
TEST(ImageReaders, OversizedJpegIsRefusedBeforeDecoding) {
  std::vector<uint8_t> rgb(8 * 8 * 3, 100);
  const std::vector<uint8_t> jpg = encodeJpeg(8, 8, 3, rgb);
  size_t sof = 0;
  for (size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) {
      sof = i;
      break;
    }
  ASSERT_NE(sof, 0u);
  struct Size {
    int w, h;
  };
  for (const Size sz : {Size{16384, 16384}, Size{4097, 4096}, Size{16384, 1025}}) {
    std::vector<uint8_t> bomb = jpg;
    bomb[sof + 5] = uint8_t(sz.h >> 8), bomb[sof + 6] = uint8_t(sz.h);
    bomb[sof + 7] = uint8_t(sz.w >> 8), bomb[sof + 8] = uint8_t(sz.w);
    for (uint8_t mode : {uint8_t(0xC0), uint8_t(0xC2)}) {
      bomb[sof + 1] = mode;
      cJPGImage img;
      EXPECT_NE(img.LoadFromMemory(copyToHeap(bomb), int(bomb.size())), 0) << sz.w << "x" << sz.h;
      EXPECT_STREQ(img.lastError, "unsupported size or colour components");
      EXPECT_EQ(img.pixels, nullptr);
    }
  }
}

// The direct one-to-one copy against the box arithmetic of the scaled copy, on random
// pictures of every depth (palette or not), channel formats, mirrored regions and
// destinations whose other bits must be kept. Equal formats (every destination bit the same
// bit of a source pixel of the same size) are copies of the rows; the forms that take a
// depth get it in most rounds, among them 5-5-5 that keeps the top bit and so is no copy.
TEST(ImageReaders, OneToOneCopyEqualsTheScaledCopy) {
  std::mt19937 rng(77);
  std::vector<uint8_t> palette(768);
  for (auto& b : palette) b = uint8_t(rng());
  const ImgChannel rgb565[3] = {{8, 16, 5, 11}, {8, 8, 6, 5}, {8, 0, 5, 0}};
  const ImgChannel rgb555[3] = {{5, 10, 5, 10}, {5, 5, 5, 5}, {5, 0, 5, 0}};
  const ImgChannel alpha8{8, 24, 8, 0}, grey4{8, 0, 4, 4}, red3{8, 16, 3, 13}, byte8{8, 0, 8, 0};
  const ImgChannel same565[3] = {{5, 11, 5, 11}, {6, 5, 6, 5}, {5, 0, 5, 0}};
  const ImgChannel bgr[3] = {{8, 0, 8, 0}, {8, 8, 8, 8}, {8, 16, 8, 16}};
  const ImgChannel bgra[4] = {{8, 0, 8, 0}, {8, 8, 8, 8}, {8, 16, 8, 16}, {8, 24, 8, 24}};
  struct Form {
    const ImgChannel* channels;
    int count, dstBytes;
    int depth;  // the source depth of equal formats, 0 for any
  };
  const Form forms[] = {{rgb565, 3, 2, 0},  {rgb555, 3, 2, 2}, {&alpha8, 1, 1, 0}, {&grey4, 1, 1, 0}, {&red3, 1, 2, 0},
                        {same565, 3, 2, 2}, {&byte8, 1, 1, 1}, {bgr, 3, 3, 3},     {bgra, 4, 4, 4}};
  for (int round = 0; round < 300; ++round) {
    const Form& f = forms[rng() % 9];
    const int bpp = f.depth && rng() % 4 != 0 ? f.depth : 1 + int(rng() % 4);
    const int w = 1 + int(rng() % 30), h = 1 + int(rng() % 20);
    std::vector<uint8_t> pixels(size_t(w * h * bpp));
    for (auto& b : pixels) b = uint8_t(rng());
    const ImgSource src{pixels.data(), w * bpp, bpp, bpp == 1 && rng() % 2 ? palette.data() : nullptr, w, h};
    const int rx = int(rng() % unsigned(w)), ry = int(rng() % unsigned(h));
    int rw = 1 + int(rng() % unsigned(w - rx)), rh = 1 + int(rng() % unsigned(h - ry));
    if (rng() % 2) rw = -rw;
    if (rng() % 2) rh = -rh;
    const int pitch = (std::abs(rw) + 3) * f.dstBytes;
    std::vector<uint8_t> out0(size_t(pitch * (std::abs(rh) + 2)));
    for (auto& b : out0) b = uint8_t(rng());
    std::vector<uint8_t> out1 = out0;
    const int dx = int(rng() % 3), dy = int(rng() % 3);
    const int dw = rng() % 2 ? -1 : std::abs(rw);  // the source width either way
    for (int pass = 0; pass < 2; ++pass) {
      g_imgConvertFast = pass == 1;
      ImgTarget t{pass == 0 ? out0.data() : out1.data(), dx, dy, f.dstBytes, pitch, dw, -1};
      ASSERT_EQ(imgConvert(src, ImgRegion{rx, ry, rw, rh}, t, f.channels, f.count), 0);
    }
    g_imgConvertFast = true;
    ASSERT_EQ(out0, out1) << "round " << round << " depth " << bpp;
  }
}

TEST(ImageReaders, DitherDiffusesTheError) {
  // One row of 24-bit pixels with the value 4 in every channel, reduced to 5 bits: a step is
  // 8, so 4 + 4 rounds up to 8 and the error alternates.
  std::vector<uint8_t> file = tgaHeader(0, 0, 2, 4, 1, 24, 0x20);
  for (int i = 0; i < 12; ++i) file.push_back(4);
  cTGAImage img;
  ASSERT_EQ(img.LoadFromMemory(copyToHeap(file), int(file.size())), 0);
  img.Dither(5, 5, 5);
  uint8_t* px = img.fileData + 18;
  // Row 0 runs from the last pixel to the first.
  EXPECT_EQ(px[9], 8);
  EXPECT_EQ(px[6], 0);
  EXPECT_EQ(px[3], 8);
  EXPECT_EQ(px[0], 0);
}

}  // namespace
