// The sprite object: an RGB565 image with an optional 8-bit alpha plane, split into frames
// stacked vertically. Callers hold the CSprite base part as the handle; the gr API converts
// between the handle and the full object.
#pragma once

#include <cstdint>

constexpr int SPRITE_NAME_SIZE = 128;

// Pixel memory that stands in for an off-screen 16-bit surface: an owned RGB565 buffer.
// A sprite with a surface exposes its pixels only while locked (grLockSurface).
struct GrSurface {
  uint16_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
};

struct CSprite {
  int16_t width = 0;
  int16_t height = 0;  // height of one frame
  char name[SPRITE_NAME_SIZE] = {};
  char file[SPRITE_NAME_SIZE] = {};
  char alphaFile[SPRITE_NAME_SIZE] = {};
};

// Flag bit 0: the image holds key pixels (value 0) drawn as transparent. Bits 1 and up hold
// the reference count times 2.
constexpr uint32_t SPRITE_FLAG_KEY = 1;

class CSpriteExt : public CSprite {
 public:
  CSpriteExt() = default;
  virtual ~CSpriteExt();
  CSpriteExt(const CSpriteExt&) = delete;
  CSpriteExt& operator=(const CSpriteExt&) = delete;

  // (Re)loads the sprite from its file; problems are reported by message boxes.
  void Load();
  // Unlocks and frees the surface, the pixel buffer and the alpha plane.
  void Release();
  // Loads the alpha file into the alpha plane.
  void LoadAlphaImage();

  uint16_t frameTime = 1;  // length of one animation cycle in milliseconds
  int16_t clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;  // right and bottom exclusive
  uint16_t pitch = 0;                                       // bytes per pixel row
  uint16_t frameCount = 1;
  uint32_t flags = 3;  // key flag set, one reference

  uint16_t* pixels = nullptr;  // the locked surface's bits, or the owned buffer
  uint8_t* alpha = nullptr;    // owned, width x height x frameCount bytes, or null
  uint16_t* palette = nullptr; // 256 RGB565 colours; source pixels are then 8-bit indices
  GrSurface* surface = nullptr;

  // True when pixels point into an owned buffer (sprites without a surface).
  bool ownsPixels = false;
  // Set once the log has said that this sprite cannot be turned cleanly.
  bool turnSizeLogged = false;
};

// Handle conversions; null stays null.
inline CSpriteExt* grSpriteObject(CSprite* s) { return s ? static_cast<CSpriteExt*>(s) : nullptr; }
inline CSprite* grSpriteHandle(CSpriteExt* s) { return s ? static_cast<CSprite*>(s) : nullptr; }
