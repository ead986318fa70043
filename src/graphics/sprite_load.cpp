// Loading a sprite from its image file and its separate alpha image.
#include <cstring>

#include "graphics/gr.h"
#include "graphics/gr_internal.h"
#include "graphics/image.h"
#include "host/host_sys.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/strings.h"

namespace {

// Returns whether part occurs anywhere in text, ignoring case in text only, so part must be given
// in lower case: "PIC.JPG" matches ".jpg" but "pic.jpg" does not match ".JPG". An empty part
// matches any non-empty text, but not an empty one, because the outer loop never runs.
bool containsNoCase(const char* text, const char* part) {
  size_t n = std::strlen(part);
  for (const char* p = text; *p; ++p) {
    size_t i = 0;
    while (i < n && p[i]) {
      char c = p[i];
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
      if (c != part[i]) break;
      ++i;
    }
    if (i == n) return true;
  }
  return false;
}

// The surface holds every frame stacked, so it is frameCount times one frame's height tall. It is
// locked at once because the converters below write through pixels, which points at the locked
// bits.
void createSurface(CSpriteExt* s) {
  s->surface = grCreateSurface(s->width, int(s->frameCount) * s->height, 0x800);
  grLockSurface(s);
}

}  // namespace

void grMessage(const char* text, const char* caption) { hostMessageBox(text, caption, HOST_MB_OK); }

CSpriteExt::~CSpriteExt() { Release(); }

// The surface is unlocked before it is freed, so pixels never points into freed bits. An owned
// buffer is freed only when ownsPixels says so; otherwise pixels belonged to the surface.
void CSpriteExt::Release() {
  grUnlockSurface(this);
  if (surface) {
    grFreeSurface(surface);
    surface = nullptr;
  }
  if (ownsPixels) memFree(pixels);
  ownsPixels = false;
  pixels = nullptr;
  memFree(alpha);
  alpha = nullptr;
}

// The key flag is cleared first and set again only if the frame scan finds a key pixel. A sprite
// without a file becomes a blank surface of its current size, clipped to one frame.
void CSpriteExt::Load() {
  Release();
  flags &= ~SPRITE_FLAG_KEY;
  if (!file[0]) {
    clipX1 = clipY1 = 0;
    clipX2 = width;
    clipY2 = height;
    createSurface(this);
    return;
  }
  uint8_t* data = nullptr;
  int size = fileReadAll(file, &data);
  // When the file cannot be read, the sprite keeps the size it already had and gets a blank
  // surface of that size, if the size is positive. Otherwise it stays empty and the message at the
  // end reports it.
  if (size <= 0 || !data) {
    if (width > 0 && height > 0) createSurface(this);
  } else {
    cFileImage* image = imgOpenByExtension(file);
    if (!image) {
      memFree(data);
      grMessage(file, "unknown file format");
      // The sprite stays empty; nothing of an earlier load is left for the blitters to read.
      width = height = 0;
      clipX1 = clipY1 = clipX2 = clipY2 = 0;
      return;
    }
    if (image->LoadFromMemory(data, size) != 0) {
      logPrintf("Image %s was not loaded: %s\n", file, image->lastError ? image->lastError : "read error");
      grMessage(file, "JPEG have progressive package");
    }
    // Negative image sizes are taken as their magnitude, so a height of -64 gives a 64-row sprite.
    int w = image->width < 0 ? -image->width : image->width;
    int h = image->height < 0 ? -image->height : image->height;
    width = int16_t(w);
    height = int16_t(h);
    frameCount = uint16_t(image->frameCount > 0 ? image->frameCount : 1);
    frameTime = uint16_t(image->framePeriod ? image->framePeriod : 1);
    if (width > 0) {
      const size_t total = size_t(width) * size_t(height) * frameCount;
      // A 32-bit image gets an owned RGB565 buffer with a 2-byte-per-pixel pitch and a zeroed
      // alpha plane of the same pixel count. Other depths are converted into a locked surface.
      if (image->bitsPerPixel == 32) {
        alpha = static_cast<uint8_t*>(memAlloc(total));
        std::memset(alpha, 0, total);
        pitch = uint16_t(2 * width);
        pixels = static_cast<uint16_t*>(memAlloc(total * 2));
        std::memset(pixels, 0, total * 2);
        ownsPixels = true;
      } else {
        createSurface(this);
      }
      // JPEG files are never scanned for key pixels, so their black pixels stay opaque.
      const bool isJpeg = containsNoCase(file, ".jpg");
      for (int i = 0; i < frameCount; ++i) {
        int rowOffset = (image->framePeriod / frameCount) * i;
        ImgRegion region{0, rowOffset, width, height};
        // Frame i is written starting at row i times the frame height, so the frames end up
        // stacked in the buffer.
        ImgTarget out{reinterpret_cast<uint8_t*>(pixels), 0, i * height, 2, pitch, -1, -1};
        image->ConvertRegionRGB(region, out, IMG_RGB565);
        if (alpha) {
          ImgTarget a{alpha, 0, i * height, 1, width, -1, -1};
          image->ConvertRegionAlpha(region, a, 8, 0);
        } else if (!isJpeg) {
          const uint8_t* base = reinterpret_cast<const uint8_t*>(pixels);
          // The scan stops at the first zero pixel in any frame. The outer loop's condition ends
          // it once the flag is set, and the break ends the row.
          for (int y = 0; y < height && !(flags & SPRITE_FLAG_KEY); ++y) {
            const uint16_t* row = reinterpret_cast<const uint16_t*>(base + size_t(i * height + y) * pitch);
            for (int x = 0; x < width; ++x)
              if (row[x] == 0) {
                flags |= SPRITE_FLAG_KEY;
                break;
              }
          }
        }
      }
    }
    delete image;
  }
  // A separate alpha file is read only when the image itself supplied no alpha plane.
  if (alphaFile[0] && !alpha) LoadAlphaImage();
  clipX1 = clipY1 = 0;
  clipX2 = width;
  clipY2 = height;
  if (width == 0) grMessage(file, "file not found");
}

// A format other than 8-bit grey is reported but still read. A size that differs from the sprite's
// is logged and the alpha plane is left null.
void CSpriteExt::LoadAlphaImage() {
  cFileImage* image = imgOpenByExtension(alphaFile);
  if (!image) return;
  if (image->Load(alphaFile) != 0) {
    delete image;
    return;
  }
  if (image->bitsPerPixel != 8 || !image->HasNoColourMap())
    grMessage(alphaFile, "Error : alpha format must be gray scale");
  int w = image->width < 0 ? -image->width : image->width;
  int h = image->height < 0 ? -image->height : image->height;
  int count = image->frameCount > 0 ? image->frameCount : 1;
  grLockSurface(this);
  // Deviation: an alpha image of another size (or without an image) is ignored with a log line, not read out of bounds.
  // (The plane is indexed with the image's size.)
  if ((!pixels && !surface) || w != width || h != height || h == 0) {
    logPrintf("Alpha image %s ignored: its size %dx%d differs from %s (%dx%d)\n", alphaFile, w, h, file, width,
              height * frameCount);
    delete image;
    return;
  }
  // The frame count, frame time and frame height are taken from the alpha image, which has already
  // been checked to have the sprite's frame size.
  frameTime = uint16_t(image->framePeriod ? image->framePeriod : 1);
  frameCount = uint16_t(count);
  height = int16_t(h);
  const size_t total = size_t(width) * size_t(height) * frameCount;
  alpha = static_cast<uint8_t*>(memAlloc(total));
  std::memset(alpha, 0, total);
  for (int i = 0; i < frameCount; ++i) {
    int rowOffset = (image->framePeriod / frameCount) * i;
    ImgRegion region{0, rowOffset, width, height};
    ImgTarget a{alpha, 0, i * height, 1, width, -1, -1};
    image->ConvertRegionAlpha(region, a, 8, 0);
  }
  delete image;
}
