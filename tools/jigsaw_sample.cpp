// Writes the sample game's level-7 jigsaw (the Plasmatron puzzle) into data\l07\mini_game\:
//   7_mini_back.jpg        662 x 420 board with the outline where the picture assembles and
//                          the picture's faint guide inside it
//   7_mini_interface.jpg   662 x 180 strip under the board (the tray)
//   7_sp_01 .. 7_sp_22     the pieces: a 440 x 200 picture at (111, 110) cut into 11 x 2
//                          boxes of 40 x 100; each image (64 x 128, .tga) is its box with
//                          transparent pixels right and below, with its hit mask (.raw)
//   koord.ini              section "7_sp_%02i" per piece: x, y of the image corner when in
//                          place, w, h of the box
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_jigsaw.h"
#include "common/content_paths.h"
#include "common/content_picture.h"
#include "common/mg_content.h"
#include "platform/file.h"

namespace {

constexpr int kBoardW = 662, kBoardH = 420;
constexpr int kPictureX = 111, kPictureY = 110, kPictureW = 440, kPictureH = 200;
constexpr int kColumns = 11, kRows = 2, kMargin = 4;

// The assembled picture: a glowing device on a gradient.
void picturePixel(int x, int y, int& r, int& g, int& b) {
  const double dx = x - kPictureW / 2.0, dy = y - kPictureH / 2.0;
  const double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 70.0);
  r = 40 + x * 150 / kPictureW;
  g = 60 + y * 120 / kPictureH;
  b = 150;
  if (ring < 8.0) r = g = b = 240 - int(ring * 10);
  if (std::fabs(dy) < 6 && std::fabs(dx) < 150) r = 250, g = 200, b = 60;
  // A row of lamps along the top and of dials along the bottom, each of its own colour (the
  // dials' needles each at their own angle), so that every piece shows what sets it apart.
  const int column = x / 40, cx = column * 40 + 20;
  if (std::hypot(x - cx, y - 22) < 11) {
    const ContentRgb c = mgHue(column);
    r = c.r, g = c.g, b = c.b;
  }
  const double ex = x - cx, ey = y - 176.0;
  if (std::hypot(ex, ey) < 13) {
    const ContentRgb c = mgHue(column * 5 + 3);
    r = c.r, g = c.g, b = c.b;
    const double angle = -2.6 + column * 0.48;  // needle from the dial's centre
    const double along = ex * std::cos(angle) + ey * std::sin(angle), across = -ex * std::sin(angle) + ey * std::cos(angle);
    if (along > 0 && std::fabs(across) < 1.6) r = g = b = 20;
  }
}

bool writeJpeg(const char* relative, int w, int h, const std::vector<uint8_t>& rgb) {
  const std::vector<uint8_t> bytes = contentEncodeJpeg(w, h, 3, rgb, 90);
  return !bytes.empty() && fileWriteAll(contentPath(relative).c_str(), bytes.data(), int(bytes.size())) >= 0;
}

bool writeBoard() {
  std::vector<uint8_t> rgb(size_t(kBoardW) * kBoardH * 3);
  for (int y = 0; y < kBoardH; ++y) {
    for (int x = 0; x < kBoardW; ++x) {
      uint8_t* p = &rgb[(size_t(y) * kBoardW + x) * 3];
      const bool grid = x % 32 == 0 || y % 32 == 0;
      const bool side = (x == kPictureX - 1 || x == kPictureX + kPictureW) && y >= kPictureY - 1 &&
                        y <= kPictureY + kPictureH;
      const bool edge = (y == kPictureY - 1 || y == kPictureY + kPictureH) && x >= kPictureX - 1 &&
                        x <= kPictureX + kPictureW;
      const bool outline = side || edge;
      p[0] = outline ? 200 : grid ? 30 : 16;
      p[1] = outline ? 200 : grid ? 50 : 24;
      p[2] = outline ? 220 : grid ? 90 : 48;
      // The assembled picture faint where it assembles, as the other jigsaws' boards show it.
      if (x >= kPictureX && x < kPictureX + kPictureW && y >= kPictureY && y < kPictureY + kPictureH) {
        int r, g, b;
        picturePixel(x - kPictureX, y - kPictureY, r, g, b);
        contentBoardGuide(r, g, b);
        p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b);
      }
    }
  }
  bool ok = writeJpeg("data\\l07\\mini_game\\7_mini_back.jpg", kBoardW, kBoardH, rgb);
  const int stripH = 180;
  std::vector<uint8_t> strip(size_t(kBoardW) * stripH * 3);
  for (int y = 0; y < stripH; ++y) {
    for (int x = 0; x < kBoardW; ++x) {
      uint8_t* p = &strip[(size_t(y) * kBoardW + x) * 3];
      const bool tray = x >= 23 && x < 631 && y >= 20 && y < 162;
      p[0] = tray ? 60 : 35;
      p[1] = tray ? 50 : 30;
      p[2] = tray ? 40 : 28;
    }
  }
  return writeJpeg("data\\l07\\mini_game\\7_mini_interface.jpg", kBoardW, stripH, strip) && ok;
}

bool writePieces() {
  const JigsawDataPaths paths{"", "", "data\\l07\\mini_game\\koord.ini", "7_sp_%02i", "data\\l07\\mini_game\\7_sp_%02i.tga",
                              "data\\l07\\mini_game\\7_sp_%02i.raw"};
  return contentWriteCutPicture(paths, kPictureX, kPictureY, kPictureW, kPictureH, kColumns, kRows, kColumns * kRows,
                                kMargin, [](int x, int y) {
                                  int r, g, b;
                                  picturePixel(x, y, r, g, b);
                                  return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
                                });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_jigsaw_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\l07\\mini_game"));
  if (!(writeBoard() && writePieces())) {
    std::fprintf(stderr, "tool_jigsaw_sample: could not write the level-7 jigsaw under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
