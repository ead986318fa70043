// Sprite operations offered by the gr API: mirroring, grey conversion, and loading or
// releasing the sprites that an ini file names.
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/gr_internal.h"
#include "platform/ini.h"
#include "platform/strings.h"

// Negative x mirrors each row left to right; negative y swaps rows top to bottom. Both can be
// applied in one call. Only the rows of the first frame are touched, because h is one frame's
// height. The alpha plane is swapped in step, using width as its row length.
void grSpriteFlip(CSprite* handle, int x, int y) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  grLockSurface(s);
  if (!s->pixels || s->palette) return;
  const int w = s->width, h = s->height;
  auto px = [s](int cx, int cy) -> uint16_t& {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s->pixels) + int64_t(cy) * s->pitch)[cx];
  };
  if (x < 0) {
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w / 2; ++c) {
        std::swap(px(c, r), px(w - 1 - c, r));
        if (s->alpha) std::swap(s->alpha[int64_t(r) * w + c], s->alpha[int64_t(r) * w + (w - 1 - c)]);
      }
  }
  if (y < 0) {
    for (int r = 0; r < h / 2; ++r)
      for (int c = 0; c < w; ++c) {
        std::swap(px(c, r), px(c, h - 1 - r));
        if (s->alpha) std::swap(s->alpha[int64_t(r) * w + c], s->alpha[int64_t(h - 1 - r) * w + c]);
      }
  }
}

// Rows are counted over all stacked frames, with endRow exclusive and both ends clamped. Palette
// sprites are left alone, because their pixels are indices.
void grSpriteToGray(CSprite* handle, int firstRow, int endRow) {
  CSpriteExt* s = grSpriteObject(handle);
  if (!s) return;
  grLockSurface(s);
  if (!s->pixels || s->palette) return;
  const int rows = int(s->height) * s->frameCount;
  if (firstRow < 0) firstRow = 0;
  if (endRow > rows) endRow = rows;
  for (int r = firstRow; r < endRow; ++r) {
    uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s->pixels) + int64_t(r) * s->pitch);
    for (int c = 0; c < s->width; ++c) {
      const uint32_t p = row[c];
      // Each channel is widened to 8 bits and the three are averaged. Pure red 0xF800 gives 248 /
      // 3 = 82, which is written back as red 10, green 20 and blue 10.
      const uint32_t g = (((p >> 8) & 0xF8) + ((p >> 3) & 0xFC) + (p & 0x1F) * 8) / 3;
      row[c] = uint16_t((g >> 3) << 11 | (g >> 2) << 5 | (g >> 3));
    }
  }
}

namespace {

// The ini call fills the buffer with names, each ending in a zero, and the list ends at an empty
// name. The loop splits them until it reaches that empty name or the end of the 32768-byte buffer.
std::vector<std::string> sectionNames(const char* iniFile) {
  std::vector<char> buffer(32768, 0);
  iniGetSectionNames(iniFile, buffer.data(), int(buffer.size()));
  std::vector<std::string> names;
  for (size_t i = 0; i < buffer.size() && buffer[i];) {
    std::string name(&buffer[i]);
    i += name.size() + 1;
    names.push_back(name);
  }
  return names;
}

}  // namespace

// Each section becomes one registered sprite, or a font when its font key is non-zero. Sections
// whose name, file or alpha name would not fit the 128-byte fields are skipped. Frames are set
// only when both length and time are non-zero.
void grCacheSprites(const char* iniFile) {
  if (!iniFile) return;
  for (const std::string& section : sectionNames(iniFile)) {
    const std::string file = iniGetString(iniFile, section.c_str(), "name", "");
    const std::string alphaFile = iniGetString(iniFile, section.c_str(), "alpha", "");
    const int font = iniGetInt(iniFile, section.c_str(), "font", 0);
    if (section.size() >= SPRITE_NAME_SIZE || file.size() >= SPRITE_NAME_SIZE || alphaFile.size() >= SPRITE_NAME_SIZE)
      continue;
    CSpriteExt* sprite = font ? new CGraphFont() : new CSpriteExt();
    grRegisterSprite(sprite, alphaFile.c_str(), file.c_str(), section.c_str());
    if (font) static_cast<CGraphFont*>(sprite)->Load();
    const int length = iniGetInt(iniFile, section.c_str(), "length", 0);
    const int time = iniGetInt(iniFile, section.c_str(), "time", 0);
    if (length != 0 && time != 0) grSpriteSetFrames(grSpriteHandle(sprite), uint16_t(time), length);
  }
}

// Drops one reference for each section name that is found, so a sprite also held elsewhere stays
// loaded.
void grUncacheSprites(const char* iniFile) {
  if (!iniFile) return;
  for (const std::string& section : sectionNames(iniFile)) {
    if (CSpriteExt* s = grFindSprite(section.c_str())) grReleaseSprite(grSpriteHandle(s));
  }
}
