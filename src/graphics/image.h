// Image file readers: the whole file in memory, its size and depth, and conversion of any
// rectangle into a caller's packed pixel buffer (scaling and mirroring on the way). TGA files
// can also be written. JPEG decoding uses libjpeg.
#pragma once

#include <cstdint>

// Deviation: largest accepted side of an image; larger headers are refused before allocating.
constexpr int IMG_MAX_SIDE = 16384;
// Deviation: JPEG pictures beyond this many pixels are refused from the header, before decoding.
// Largest accepted JPEG picture in pixels (well above any picture of an 800x600 game) and the
// memory the JPEG decoder may use (a progressive picture of that size in full colour fits).
constexpr int64_t IMG_MAX_PIXELS = 4096 * 4096;
constexpr long IMG_JPEG_MEMORY_LIMIT = 128L * 1024 * 1024;

// Source rectangle; a negative width reads columns right to left, a negative height rows
// bottom to top.
struct ImgRegion {
  int x, y, width, height;
};

// Destination: base address, position, bytes per pixel (1, 2, 3 or 4), pitch and, for
// scaling, the destination size (negative: the source size).
struct ImgTarget {
  uint8_t* base;
  int x, y;
  int bytesPerPixel;
  int pitch;
  int width, height;
};

// Bit count and shift of each destination channel (RGB565: 5, 6, 5 at 11, 5, 0).
struct ImgRGBFormat {
  int rBits, gBits, bBits;
  int rShift, gShift, bShift;
};
constexpr ImgRGBFormat IMG_RGB565{5, 6, 5, 11, 5, 0};

class cFileImage {
 public:
  cFileImage() = default;
  virtual ~cFileImage() = default;
  cFileImage(const cFileImage&) = delete;
  cFileImage& operator=(const cFileImage&) = delete;

  // Reads the whole file; 1 when it cannot be read, else the result of LoadFromMemory.
  virtual int Load(const char* path);
  // Takes ownership of data (allocated with memAlloc); 0 on success, non-zero on failure.
  virtual int LoadFromMemory(uint8_t* data, int size);
  virtual int Save(const char* path, const void* pixels, int bpp, int width, int height);
  virtual void Free();
  virtual int CopyRows(void* dest, int ignored, int pitch);
  virtual const uint8_t* GetPalette();
  virtual int ConvertRegionPalette(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt);
  virtual int ConvertRegionAlpha(const ImgRegion& src, const ImgTarget& dst, int bits, int shift);
  virtual int ConvertRegionRGB(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt);
  virtual void Dither(int rBits, int gBits, int bBits);
  virtual int HasNoColourMap();
  virtual int HasBlackPaletteEntry();
  virtual int ConvertRegionChannel(const ImgRegion& src, const ImgTarget& dst, int bits, int shift);

  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int frameCount = 1;
  int framePeriod = 0;
  // Why the last load failed (for the caller's log line); null when it did not.
  const char* lastError = nullptr;
};

class cTGAImage : public cFileImage {
 public:
  cTGAImage();
  ~cTGAImage() override;

  int LoadFromMemory(uint8_t* data, int size) override;
  int Save(const char* path, const void* pixels, int bpp, int width, int height) override;
  void Free() override;
  int CopyRows(void* dest, int ignored, int pitch) override;
  const uint8_t* GetPalette() override;
  int ConvertRegionPalette(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) override;
  int ConvertRegionAlpha(const ImgRegion& src, const ImgTarget& dst, int bits, int shift) override;
  int ConvertRegionRGB(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) override;
  void Dither(int rBits, int gBits, int bBits) override;
  int HasNoColourMap() override;
  int HasBlackPaletteEntry() override;

  uint8_t* fileData = nullptr;
  int fileSize = 0;
  uint8_t header[12] = {};  // id length, colour-map type, image type, colour-map spec, origins
  uint8_t descriptor = 8;

 private:
  uint8_t* pixelData();
  bool regionRows(const ImgRegion& src, ImgRegion& out);
};

class cJPGImage : public cFileImage {
 public:
  ~cJPGImage() override;

  int LoadFromMemory(uint8_t* data, int size) override;
  void Free() override;
  int ConvertRegionRGB(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) override;
  void Dither(int rBits, int gBits, int bBits) override;
  int ConvertRegionChannel(const ImgRegion& src, const ImgTarget& dst, int bits, int shift) override;

  uint8_t* pixels = nullptr;
  uint8_t* source = nullptr;
  int rowBytes = 0;
};

// A new, empty reader chosen by the name: ".tga" anywhere gives a TGA reader, else ".jpg" a
// JPEG reader, else null (A-Z compared without case).
cFileImage* imgOpenByExtension(const char* name);

// The shared conversion of Algorithms "scaled copy": source pixels are fetched as 32-bit
// values, every channel is extracted by (pixel >> shift) & ((1 << bits) - 1), widened to 8
// bits, box-averaged and packed at its destination shift; other destination bits are kept.
struct ImgChannel {
  int srcBits, srcShift, dstBits, dstShift;
};
struct ImgSource {
  const uint8_t* data;      // first byte of the image's row 0
  int rowBytes;             // bytes per source row
  int bytesPerPixel;        // 1 (palette or grey), 2, 3 or 4
  const uint8_t* palette;   // for 1-byte pixels: 256 B, G, R entries (null: the byte itself)
  int width, height;        // image size, for the bounds check
};
int imgConvert(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
               int channelCount);
// Whether imgConvert copies one-to-one regions by its direct loop (default) or through the
// box sums like a scaled copy; tests switch it to compare the two.
extern bool g_imgConvertFast;
void imgDitherRows(uint8_t* pixels, int width, int height, int bytesPerPixel, const int* channelBits);
