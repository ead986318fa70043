// Writes the pictures and the big font of the visual effects:
//   data\fx\star_1.tga .. star_3.tga    16 x 16 four-ray stars (catalogue textures 36 .. 38)
//   data\fx\glow.tga                    64 x 64 soft glow of the pick burst (texture 39)
//   data\fx\hint_star.tga               24 x 24, 8 frames: the turning hint star (texture 55)
//   data\fx\brush.tga                   134 x 142, 8 frames: the sweeping brush (texture 57)
//   data\fx\sparkle.tga                 32 x 32, 6 frames: the highlight sparkle (texture 133)
//   data\fx\star_glow_add.tga           48 x 48 glow behind a letter of the win texts
//   data\fx\Part_small2.tga .. 4.tga    small sparks of the win texts
//   data\l14\minigame1\ball_1 .. 6.tga  48 x 48 shaded balls of the match-three effect
//   data\font\bigfont2.jpg, _bigfont2.tga, bigfont2.fh
//                                       the big font of the win and lost texts (28-pixel
//                                       lines, the debug glyphs tripled with a soft edge)
// Pictures drawn additively without their alpha plane are black where they are transparent.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "common/content_shade.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace {

constexpr double kPi = 3.14159265358979;

double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Sets a pixel whose colour is scaled by its coverage (black where transparent).
void setPremultiplied(ContentPicture& p, int x, int y, int r, int g, int b, double cover) {
  const double c = clamp01(cover);
  p.set(x, y, int(r * c), int(g * c), int(b * c), int(255 * c));
}

// A star of four rays turned by `turn`, with a bright core.
double starCover(double dx, double dy, double radius, double turn) {
  const double d = std::sqrt(dx * dx + dy * dy) / radius;
  const double a = std::atan2(dy, dx) + turn;
  const double ray = std::pow(std::fabs(std::cos(2.0 * a)), 12.0);
  return clamp01((1.0 - d) * (0.25 + 0.75 * ray) * 1.6 + clamp01(0.35 - d) * 2.0);
}

bool writeStars() {
  const int colours[3][3] = {{255, 214, 120}, {255, 255, 255}, {170, 210, 255}};
  bool ok = true;
  for (int k = 0; k < 3; ++k) {
    ContentPicture p(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        setPremultiplied(p, x, y, colours[k][0], colours[k][1], colours[k][2],
                         starCover(x - 7.5, y - 7.5, 8.0, k * 0.3));
    char name[64];
    strFormat(name, sizeof name, "data\\fx\\star_%d.tga", k + 1);
    ok = p.save(name) && ok;
  }
  return ok;
}

bool writeGlow(const char* file, int size, int r, int g, int b, bool premultiplied) {
  ContentPicture p(size, size);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (size / 2.0);
      const double cover = std::pow(clamp01(1.0 - d), 2.0);
      if (premultiplied)
        setPremultiplied(p, x, y, r, g, b, cover);
      else
        p.set(x, y, r, g, b, int(255 * cover));
    }
  return p.save(file);
}

bool writeAnimatedStar(const char* file, int size, int frames, int r, int g, int b) {
  ContentPicture p(size, size * frames);
  const double c = (size - 1) / 2.0;
  for (int f = 0; f < frames; ++f) {
    const double turn = f * kPi / 2.0 / frames;
    const double pulse = 0.75 + 0.25 * std::sin(2.0 * kPi * f / frames);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        setPremultiplied(p, x, f * size + y, r, g, b, starCover(x - c, y - c, size / 2.0 * pulse, turn));
  }
  return p.save(file);
}

bool writeSparks() {
  const int sizes[3] = {8, 6, 4};
  bool ok = true;
  for (int k = 0; k < 3; ++k) {
    char name[64];
    strFormat(name, sizeof name, "data\\fx\\Part_small%d.tga", k + 2);
    ok = writeGlow(name, sizes[k], 255, 240 - 30 * k, 180 - 40 * k, false) && ok;
  }
  return ok;
}

// A brush: a wooden handle and a fan of bristles that sweeps left and right over the frames.
bool writeBrush() {
  const int w = 134, h = 142, frames = 8;
  ContentPicture p(w, h * frames);
  for (int f = 0; f < frames; ++f) {
    const double sweep = 0.45 * std::sin(2.0 * kPi * f / frames);
    const double px = 67.0, py = 20.0;  // the handle's top
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Coordinates turned about the handle's top.
        const double dx = x - px, dy = y - py;
        const double u = dx * std::cos(sweep) + dy * std::sin(sweep);
        const double v = -dx * std::sin(sweep) + dy * std::cos(sweep);
        if (v >= 0.0 && v < 70.0 && std::fabs(u) < 5.0) {
          p.set(x, f * h + y, 150, 95, 45, 255);
        } else if (v >= 70.0 && v < 112.0) {
          const double half = 10.0 + (v - 70.0) * 0.6;
          if (std::fabs(u) < half) {
            const bool stripe = (int(u + 100.0) / 3) % 2 == 0;
            const double edge = clamp01((half - std::fabs(u)) / 3.0) * clamp01((112.0 - v) / 4.0);
            p.set(x, f * h + y, stripe ? 225 : 190, stripe ? 190 : 160, 90, int(255 * edge));
          }
        }
      }
  }
  return p.save("data\\fx\\brush.tga");
}

bool writeBalls() {
  const int colours[6][3] = {{220, 40, 40}, {40, 190, 60}, {50, 90, 230}, {235, 200, 40}, {190, 60, 200}, {40, 200, 210}};
  bool ok = true;
  for (int k = 0; k < 6; ++k) {
    ContentPicture p(48, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const double dx = x - 23.5, dy = y - 23.5;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > 23.0) continue;
        const double light = clamp01(1.0 - std::sqrt((dx + 8) * (dx + 8) + (dy + 8) * (dy + 8)) / 40.0);
        const double shade = 0.55 + 0.45 * light;
        const int hi = int(120 * std::pow(light, 6.0));
        p.set(x, y, int(colours[k][0] * shade) + hi, int(colours[k][1] * shade) + hi, int(colours[k][2] * shade) + hi,
              int(255 * clamp01(23.0 - d)));
      }
    char name[64];
    strFormat(name, sizeof name, "data\\l14\\minigame1\\ball_%d.tga", k + 1);
    ok = p.save(name) && ok;
  }
  return ok;
}

// The big font: printable ASCII, the 5 x 7 debug glyphs tripled in 20 x 28 cells with a one
// pixel soft edge in the alpha image; white glyphs in a JPEG.
bool writeBigFont() {
  return contentWriteDebugFont("data\\font\\bigfont2.jpg", "data\\font\\_bigfont2.tga", 20, 28, 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_fx_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  for (const char* dir : {"data\\fx", "data\\font", "data\\l14\\minigame1"}) contentMakeDirs(contentPath(dir));
  const bool ok = writeStars() && writeGlow("data\\fx\\glow.tga", 64, 255, 240, 200, true) &&
                  writeAnimatedStar("data\\fx\\hint_star.tga", 24, 8, 220, 210, 255) && writeBrush() &&
                  writeAnimatedStar("data\\fx\\sparkle.tga", 32, 6, 255, 250, 220) &&
                  writeGlow("data\\fx\\star_glow_add.tga", 48, 255, 230, 160, false) && writeSparks() &&
                  writeBalls() && writeBigFont();
  if (!ok) {
    std::fprintf(stderr, "tool_fx_sample: could not write the effect pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
