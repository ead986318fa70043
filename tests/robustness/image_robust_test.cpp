// Damaged pictures (TGA of every stored kind, JPEG) through the image readers and the sprite
// loader: each load fails with the file named in the log, or gives a picture whose every
// pixel can be converted and drawn.
#include <cstdio>
#include <cstring>
#include <memory>

#include "graphics/gr.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "robust_fixture.h"

namespace {

// A hand-made TGA: header, optional 256-entry palette, then the pixel bytes as given.
Bytes tgaFile(int type, int bpp, int w, int h, const Bytes& body, bool palette = false) {
  Bytes b(18, 0);
  b[1] = palette ? 1 : 0;
  b[2] = uint8_t(type);
  if (palette) {
    b[5] = 0; b[6] = 1;  // 256 entries
    b[7] = 24;
  }
  b[12] = uint8_t(w); b[13] = uint8_t(w >> 8);
  b[14] = uint8_t(h); b[15] = uint8_t(h >> 8);
  b[16] = uint8_t(bpp);
  b[17] = 0x20;
  if (palette)
    for (int i = 0; i < 256 * 3; ++i) b.push_back(uint8_t(i * 7));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes rleBody(int pixels, int bytesPerPixel) {
  Bytes b;
  for (int done = 0; done < pixels;) {
    const int run = pixels - done < 5 ? pixels - done : 5;
    if ((done / 5) % 2) {
      b.push_back(uint8_t(0x80 | (run - 1)));
      for (int k = 0; k < bytesPerPixel; ++k) b.push_back(uint8_t(done * 13 + k));
    } else {
      b.push_back(uint8_t(run - 1));
      for (int p = 0; p < run * bytesPerPixel; ++p) b.push_back(uint8_t(p * 31 + done));
    }
    done += run;
  }
  return b;
}

struct PictureSource {
  const char* name;      // file name the loaders open
  const char* sample;    // sample file, or null for a made one
  std::function<Bytes()> make;
  uint32_t seed;
};

// Converts every pixel of a loaded picture into 16-bit and 8-bit buffers of its size.
void convertAll(cFileImage& img) {
  ASSERT_GT(img.width, 0);
  ASSERT_GT(img.height, 0);
  ASSERT_LE(img.width, IMG_MAX_SIDE);
  ASSERT_LE(img.height, IMG_MAX_SIDE);
  std::vector<uint8_t> rgb(size_t(img.width) * img.height * 2), a(size_t(img.width) * img.height);
  ImgRegion all{0, 0, img.width, img.height};
  ImgTarget t16{rgb.data(), 0, 0, 2, img.width * 2, -1, -1};
  ImgTarget t8{a.data(), 0, 0, 1, img.width, -1, -1};
  img.ConvertRegionRGB(all, t16, IMG_RGB565);
  img.ConvertRegionAlpha(all, t8, 8, 0);
  img.ConvertRegionChannel(all, t8, 8, 0);
  ImgRegion mirrored{0, 0, -img.width, -img.height};
  img.ConvertRegionRGB(mirrored, t16, IMG_RGB565);
}

void PrintTo(const PictureSource& s, std::ostream* os) { *os << s.name; }

class PictureRobustTest : public RobustTest, public ::testing::WithParamInterface<PictureSource> {};

TEST_P(PictureRobustTest, DamagedCopiesFailCleanlyOrConvertAndDraw) {
  const PictureSource& src = GetParam();
  const Bytes original = src.sample ? sampleBytes(src.sample) : src.make();
  ROBUST_NEED(original, src.sample);
  DamagePlan plan;
  plan.seed = src.seed;
  plan.truncations = original.size() <= 600 ? 600 : 120;
  plan.fieldOffsets = {0, 2, 5, 8, 10, 12, 14, 16};
  bool originalLoads = false;
  {
    put(src.name, original);
    std::unique_ptr<cFileImage> img(imgOpenByExtension(src.name));
    originalLoads = img && img->Load(src.name) == 0;
  }
  const bool hasBase = copySample("data/pictures/ball.tga");
  if (hasBase) std::rename(dir.file("data/pictures/ball.tga").c_str(), dir.file("base.tga").c_str());
  int failed = 0, loaded = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    put(src.name, c.bytes);
    std::unique_ptr<cFileImage> img(imgOpenByExtension(src.name));
    ASSERT_NE(img, nullptr);
    if (img->Load(src.name) == 0) {
      ++loaded;
      convertAll(*img);
      if (::testing::Test::HasFatalFailure()) return;
    } else {
      ++failed;
      ASSERT_NE(img->lastError, nullptr);
    }
    img.reset();
    // The sprite loader over the same file, drawn whole and in part onto the screen.
    CSprite* s = grLoadSprite(src.name, nullptr, 1);
    if (s) {
      grDrawSprite(10, 10, s, 0);
      grDrawPart(-5, -5, 40, 40, s, 3, 3, 0);
      grDrawScaled(0, 0, 17, 9, s, 0, 0, s->width, s->height, 0);
      grReleaseSprite(s);
    }
    // The same file as the alpha plane of a sound picture of the sample.
    if (hasBase) {
      CSprite* b = grLoadSprite("base.tga", src.name, 1);
      if (b) {
        grDrawSprite(100, 100, b, 0);
        grReleaseSprite(b);
      }
    }
    const std::string log = takeLog();
    if (!s) {
      EXPECT_NE(log.find(src.name), std::string::npos) << "no log line names the file";
    }
  }
  // Run-length pictures are refused whole; the others load while undamaged enough.
  if (originalLoads) {
    EXPECT_GT(loaded, 0);
  }
  EXPECT_GT(failed, 0);
}

const Bytes kRgb24 = [] {
  Bytes b;
  for (int i = 0; i < 16 * 3; ++i) b.push_back(uint8_t(i * 5));
  return b;
}();

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRobustTest,
    ::testing::Values(
        PictureSource{"p32.tga", "data/fx/Part_small4.tga", nullptr, 11},
        PictureSource{"p24.tga", "data/pictures/ball.tga", nullptr, 12},
        PictureSource{"p8.tga", "data/pictures/_ball.tga", nullptr, 13},
        PictureSource{"rle24.tga", nullptr, [] { return tgaFile(10, 24, 4, 4, rleBody(16, 3)); }, 14},
        PictureSource{"rle32.tga", nullptr, [] { return tgaFile(10, 32, 5, 3, rleBody(15, 4)); }, 15},
        PictureSource{"pal.tga", nullptr, [] { return tgaFile(1, 8, 4, 4, Bytes(16, 9), true); }, 16},
        PictureSource{"raw24.tga", nullptr, [] { return tgaFile(2, 24, 4, 4, kRgb24); }, 17},
        PictureSource{"grey.tga", nullptr, [] { return tgaFile(3, 8, 4, 4, Bytes(16, 200)); }, 18},
        PictureSource{"card.jpg", "data/pictures/card.jpg", nullptr, 19},
        PictureSource{"glow.jpg", "data/minigame_glow.jpg", nullptr, 20}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == '.') ch = '_';
      return n;
    });

}  // namespace
