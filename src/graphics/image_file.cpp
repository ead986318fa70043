// The reader base (every operation unsupported) and the choice of reader by file name.
#include <cstring>

#include "graphics/image.h"
#include "platform/file.h"
#include "platform/memory.h"

// The file is read whole and, when it has any bytes, its buffer passes to LoadFromMemory, which
// owns it from then on, even when that call fails. An empty or unreadable file answers 1 without
// calling it.
int cFileImage::Load(const char* path) {
  uint8_t* data = nullptr;
  int size = fileReadAll(path, &data);
  if (size <= 0 || !data) {
    lastError = "cannot read the file";
    return 1;
  }
  return LoadFromMemory(data, size);
}

// The base reader knows no format: it frees the buffer it was handed, so a Load through it does
// not leak, and answers -1.
int cFileImage::LoadFromMemory(uint8_t* data, int) {
  memFree(data);
  return -1;
}
int cFileImage::Save(const char*, const void*, int, int, int) { return -1; }
void cFileImage::Free() {}
int cFileImage::CopyRows(void*, int, int) { return -1; }
const uint8_t* cFileImage::GetPalette() { return nullptr; }
int cFileImage::ConvertRegionPalette(const ImgRegion&, const ImgTarget&, const ImgRGBFormat&) { return -1; }
int cFileImage::ConvertRegionAlpha(const ImgRegion&, const ImgTarget&, int, int) { return -1; }
int cFileImage::ConvertRegionRGB(const ImgRegion&, const ImgTarget&, const ImgRGBFormat&) { return -1; }
void cFileImage::Dither(int, int, int) {}
int cFileImage::HasNoColourMap() { return 0; }
int cFileImage::HasBlackPaletteEntry() { return 0; }
int cFileImage::ConvertRegionChannel(const ImgRegion&, const ImgTarget&, int, int) { return -1; }

cFileImage* imgOpenByExtension(const char* name) {
  if (!name) return nullptr;
  size_t n = std::strlen(name);
  char* lower = new char[n + 1];
  // The loop runs to i == n so the terminating null is copied too, making lower a valid string for
  // strstr.
  for (size_t i = 0; i <= n; ++i) {
    char c = name[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  cFileImage* image = nullptr;
  // ".tga" is tested first, so "a.tga.jpg" gives a TGA reader.
  if (std::strstr(lower, ".tga"))
    image = new cTGAImage();
  else if (std::strstr(lower, ".jpg"))
    image = new cJPGImage();
  delete[] lower;
  return image;
}
