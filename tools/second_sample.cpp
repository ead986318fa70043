// Writes the pictures of one second-batch minigame into the sample game:
//   data\l9\minigame1\   the memory cards: the table, the two card backs, the highlight and the
//                        twenty faces (ten habitats, ten animals): each habitat and its animal
//                        share a motif no other card shows
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "common/mg_content.h"
#include "platform/file.h"

namespace {

constexpr int kCardW = 90, kCardH = 110;

const char* const kFaces[20] = {"savanna", "ice",    "coral",    "nest",  "bamboo", "desert", "log",
                                "mountain", "hive",   "palm",     "monkey", "bird",  "elephant", "wbear",
                                "bee",      "goat",   "panda",    "camel", "fish",   "beaver"};
// The card each card pairs with in the game: habitats 0..9 with animals 10..19.
const int kPartner[20] = {12, 13, 18, 11, 16, 17, 19, 15, 14, 10, 9, 3, 0, 1, 8, 7, 4, 5, 2, 6};

// A card with a rounded look: a light border and a body in the given colour.
ContentPicture card(int r, int g, int b) {
  ContentPicture pic(kCardW, kCardH);
  for (int y = 0; y < kCardH; ++y)
    for (int x = 0; x < kCardW; ++x) {
      const bool border = x < 4 || y < 4 || x >= kCardW - 4 || y >= kCardH - 4;
      pic.set(x, y, border ? 230 : r, border ? 225 : g, border ? 210 : b);
    }
  return pic;
}

bool writeMemory() {
  const std::string dir = "data\\l9\\minigame1\\";
  bool ok = true;
  {
    // The table: dark wood with a faint diagonal grain.
    std::vector<uint8_t> rgb(800 * 600 * 3);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        uint8_t* p = &rgb[(size_t(y) * 800 + size_t(x)) * 3];
        p[0] = uint8_t(60 + (x + y) % 16);
        p[1] = 40;
        p[2] = 30;
      }
    const std::vector<uint8_t> bytes = contentEncodeJpeg(800, 600, 3, rgb, 90);
    ok = !bytes.empty() && fileWriteAll(contentPath(dir + "back.jpg").c_str(), bytes.data(), int(bytes.size())) >= 0 &&
         ok;
  }
  ok = card(40, 70, 140).save(dir + "rev1.tga") && ok;
  ok = card(140, 60, 50).save(dir + "rev2.tga") && ok;
  ContentPicture glow(kCardW, kCardH);
  for (int y = 0; y < kCardH; ++y)
    for (int x = 0; x < kCardW; ++x) {
      const bool edge = x < 6 || y < 6 || x >= kCardW - 6 || y >= kCardH - 6;
      glow.set(x, y, edge ? 120 : 30, edge ? 110 : 30, edge ? 60 : 20);
    }
  ok = glow.save(dir + "rev_add.tga") && ok;
  for (int i = 0; i < 20; ++i) {
    // A face: a pale card with a coloured disc, large on a habitat and small on an animal. A
    // habitat and the animal the game pairs it with share the disc's hue and a letter, which
    // no other card has.
    const int habitat = i < 10 ? i : kPartner[i];
    ContentPicture face = card(235, 230, 215);
    const double hue = habitat * 0.628;
    const int r = int(127 + 120 * std::sin(hue)), g = int(127 + 120 * std::sin(hue + 2.1)),
              b = int(127 + 120 * std::sin(hue + 4.2));
    const double radius = i < 10 ? 34.0 : 24.0;
    const char letter = char('A' + habitat);
    for (int y = 0; y < kCardH; ++y)
      for (int x = 0; x < kCardW; ++x) {
        if (std::hypot(x - 45.0, y - 55.0) < radius) face.set(x, y, r, g, b);
        // The letter in a 15 x 21 box below the disc's middle, dark on the disc.
        if (mgGlyphAt(letter, x - 38, y - 45, 3)) face.set(x, y, 20, 20, 30);
      }
    ok = face.save(dir + kFaces[i] + ".tga") && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tool_second_sample <sample folder>\n");
    return 2;
  }
  contentSetRoot(argv[1]);
  contentMakeDirs(contentPath("data\\l9\\minigame1"));
  if (!writeMemory()) {
    std::fprintf(stderr, "tool_second_sample: could not write the minigame pictures under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
