// Writes the sample game's catalogue content: the generated textures of data\texture_list.csv
// (an animated sparkle strip and the black fade picture) and the raw hit masks of the sample
// pictures. The global texts of data\text_list.csv are in the text source data\translation.ini.
//   data\textures\sparkle.tga   32 x 128: 4 frames of 32 x 32 stacked vertically
//   data\textures\fade.tga      32 x 32 black
//   data\masks\ball.msk         64 x 64 x 1: the ball of data\pictures\ball.tga (a soft edge
//                               of value 10 around a solid disc of 200)
//   data\masks\sparkle.msk      32 x 32 x 4: one solid square per frame, moving right
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "platform/file.h"

namespace {

bool saveTga(const char* relative, const std::vector<uint8_t>& topDownBgra, int w, int h) {
  return contentSaveTga(contentPath(relative), topDownBgra, 32, w, h);
}

bool writeTextures() {
  // Sparkle: a star of four rays that turns a little in each frame.
  const int n = 32, frames = 4;
  std::vector<uint8_t> px(size_t(n) * n * frames * 4, 0);
  for (int f = 0; f < frames; ++f) {
    const double turn = f * 0.39;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const double dx = x - 15.5, dy = y - 15.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double a = std::atan2(dy, dx) + turn;
        const double ray = std::pow(std::fabs(std::cos(2.0 * a)), 8.0);
        double v = (1.0 - r / 16.0) * (0.35 + 0.65 * ray);
        if (v < 0) v = 0;
        uint8_t* p = &px[((size_t(f) * n + y) * n + x) * 4];
        p[0] = uint8_t(180 + 75 * v);
        p[1] = uint8_t(220 + 35 * v);
        p[2] = 255;
        p[3] = uint8_t(255 * (v > 1 ? 1 : v));
      }
    }
  }
  bool ok = saveTga("data\\textures\\sparkle.tga", px, n, n * frames);
  std::vector<uint8_t> black(size_t(32) * 32 * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  ok = saveTga("data\\textures\\fade.tga", black, 32, 32) && ok;
  return ok;
}

bool writeMasks() {
  std::vector<uint8_t> ball(64 * 64, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double dx = x - 31.5, dy = y - 31.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      ball[size_t(y) * 64 + x] = r < 28.0 ? 200 : (r < 31.0 ? 10 : 0);
    }
  }
  bool ok = fileWriteAll(contentPath("data\\masks\\ball.msk").c_str(), ball.data(), int(ball.size())) >= 0;
  std::vector<uint8_t> sparkle(32 * 32 * 4, 0);
  for (int f = 0; f < 4; ++f)
    for (int y = 12; y < 20; ++y)
      for (int x = f * 8; x < f * 8 + 8; ++x) sparkle[(size_t(f) * 32 + y) * 32 + x] = 255;
  ok = fileWriteAll(contentPath("data\\masks\\sparkle.msk").c_str(), sparkle.data(), int(sparkle.size())) >= 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_cat_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\textures"));
  contentMakeDirs(contentPath("data\\masks"));
  if (!(writeTextures() && writeMasks())) {
    std::fprintf(stderr, "tool_cat_sample: could not write the sample catalogue content under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
