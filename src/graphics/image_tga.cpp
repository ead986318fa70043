// TGA reader and writer: uncompressed 8-bit (colour-mapped or grey), 16-bit x1r5g5b5,
// 24-bit BGR and 32-bit BGRA images, rows top-down or bottom-up.
#include <cstring>

#include "graphics/image.h"
#include "platform/binio.h"
#include "platform/file.h"
#include "platform/memory.h"

namespace {

constexpr int TGA_HEADER = 18;
// Whenever the colour-map type byte is non-zero, the map is taken as 256 entries of three bytes,
// placed right after the header.
constexpr int TGA_COLOUR_MAP = 768;

// Built on the first call; entry i is (i, i, i), so grey 8-bit images go through the same palette
// path as colour-mapped ones.
const uint8_t* greyPalette() {
  static uint8_t table[768];
  static bool ready = false;
  if (!ready) {
    for (int i = 0; i < 256; ++i) table[i * 3] = table[i * 3 + 1] = table[i * 3 + 2] = uint8_t(i);
    ready = true;
  }
  return table;
}

}  // namespace

// Save copies header, so a reader that never loaded writes this image type byte.
cTGAImage::cTGAImage() { header[2] = 2; }

cTGAImage::~cTGAImage() { Free(); }

// Width, height and depth are left as they are; LoadFromMemory clears them itself.
void cTGAImage::Free() {
  memFree(fileData);
  fileData = nullptr;
  fileSize = 0;
}

uint8_t* cTGAImage::pixelData() {
  if (!fileData) return nullptr;
  return fileData + TGA_HEADER + (header[1] > 0 ? TGA_COLOUR_MAP : 0);
}

// The buffer is owned from the first line on, so each fail below frees it.
int cTGAImage::LoadFromMemory(uint8_t* data, int size) {
  Free();
  width = height = bitsPerPixel = 0;
  lastError = nullptr;
  fileData = data;
  fileSize = size;
  // Every header value is checked against the bytes present before anything reads pixels.
  auto fail = [this](const char* why) {
    lastError = why;
    Free();
    width = height = bitsPerPixel = 0;
    return 1;
  };
  if (!data || size < TGA_HEADER) return fail("truncated header");
  std::memcpy(header, data, 12);
  int w = binLoad16(data + 12);
  int h = binLoad16(data + 14);
  int bpp = data[16];
  descriptor = data[17];
  // Bit 8 of the image type marks run-length data.
  if (header[2] & 8) return fail("run-length images are not supported");
  if (TGA_HEADER + int(header[0]) > size) return fail("id field beyond the end of the file");
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return fail("unsupported bits per pixel");
  if (w <= 0 || h <= 0) return fail("zero width or height");
  if (w > IMG_MAX_SIDE || h > IMG_MAX_SIDE) return fail("image too large");
  int64_t offset = TGA_HEADER + (header[1] > 0 ? TGA_COLOUR_MAP : 0);
  if (offset > size) return fail("colour map beyond the end of the file");
  // In 64 bits, so 16384 x 16384 x 4 cannot overflow. For example, 640 x 480 at 16 bits needs 18 +
  // 614400 bytes.
  if (offset + int64_t(w) * h * (bpp / 8) > size) return fail("truncated pixel data");
  width = w;
  height = h;
  bitsPerPixel = bpp;
  return 0;
}

// A negative height asks for top-down rows (descriptor 0x20); otherwise the loaded descriptor is
// written. 640 x 480 at 24 bits writes 921600 pixel bytes after the header.
int cTGAImage::Save(const char* path, const void* pixels, int bpp, int w, int h) {
  uint8_t desc = descriptor;
  if (h < 0) {
    desc = 0x20;
    h = -h;
  }
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 1;
  // Width and height are 16-bit header fields.
  if (w < 0 || w > 0xFFFF || h > 0xFFFF) return 1;
  const int64_t pixelBytes = int64_t(bpp) * w * h / 8;
  uint8_t head[TGA_HEADER];
  std::memcpy(head, header, 12);
  head[12] = uint8_t(w);
  head[13] = uint8_t(w >> 8);
  head[14] = uint8_t(h);
  head[15] = uint8_t(h >> 8);
  head[16] = uint8_t(bpp);
  head[17] = desc;
  FileHandle f = fileOpen(path, 2);
  if (!f) return 1;
  bool ok = fileWrite(f, head, TGA_HEADER) == TGA_HEADER;
  // Writing a colour map is not supported; a stored colour-map type would misplace the pixels.
  if (ok && pixelBytes > 0) ok = fileWrite(f, pixels, int(pixelBytes)) == int(pixelBytes);
  fileClose(f);
  // A failed write is reported (the writer used to answer success in any case).
  return ok ? 0 : 1;
}

// With descriptor bit 0x20 the file rows are top-down and keep their order; otherwise row r lands
// at height - 1 - r. Each row copies width bytes, one per pixel, while the source steps by its
// full row.
int cTGAImage::CopyRows(void* dest, int, int pitch) {
  uint8_t* src = pixelData();
  if (!src || !dest) return -1;
  const int rowBytes = width * (bitsPerPixel / 8);
  for (int r = 0; r < height; ++r) {
    int to = (descriptor & 0x20) ? r : height - 1 - r;
    std::memcpy(static_cast<uint8_t*>(dest) + int64_t(to) * pitch, src + int64_t(r) * rowBytes, size_t(width));
  }
  return 0;
}

// Never null: the file's map, else the grey table.
const uint8_t* cTGAImage::GetPalette() {
  if (fileData && header[1] > 0) return fileData + TGA_HEADER;
  return greyPalette();
}

// Bottom-up files flip the region. With height 100, y 10 and height 20, the result is y 70 and
// height -20: imgConvert reads file rows 89 down to 70, which are picture rows 10 to 29.
bool cTGAImage::regionRows(const ImgRegion& src, ImgRegion& out) {
  out = src;
  if (!(descriptor & 0x20)) {
    int absH = src.height < 0 ? -src.height : src.height;
    out.y = height - src.y - absH;
    out.height = -src.height;
  }
  return pixelData() != nullptr;
}

int cTGAImage::ConvertRegionRGB(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) {
  ImgRegion r;
  if (!regionRows(src, r)) return -1;
  ImgSource s{pixelData(), width * (bitsPerPixel / 8), bitsPerPixel / 8, nullptr, width, height};
  if (bitsPerPixel == 16) {
    ImgChannel ch[3] = {{5, 10, fmt.rBits, fmt.rShift}, {5, 5, fmt.gBits, fmt.gShift}, {5, 0, fmt.bBits, fmt.bShift}};
    return imgConvert(s, r, dst, ch, 3);
  }
  // fetchPixel puts the first entry byte at bit 0, and entries and 24/32-bit pixels are both B, G,
  // R bytes, so red sits at bit 16.
  if (bitsPerPixel == 8) s.palette = GetPalette();
  ImgChannel ch[3] = {{8, 16, fmt.rBits, fmt.rShift}, {8, 8, fmt.gBits, fmt.gShift}, {8, 0, fmt.bBits, fmt.bShift}};
  return imgConvert(s, r, dst, ch, 3);
}

int cTGAImage::ConvertRegionPalette(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) {
  if (bitsPerPixel != 8) return -1;
  return ConvertRegionRGB(src, dst, fmt);
}

// The channel is the fourth byte of 32-bit pixels, the first byte of 24-bit ones, and the third
// palette byte (shift 16) of 8-bit ones.
int cTGAImage::ConvertRegionAlpha(const ImgRegion& src, const ImgTarget& dst, int bits, int shift) {
  ImgRegion r;
  if (!regionRows(src, r)) return -1;
  ImgSource s{pixelData(), width * (bitsPerPixel / 8), bitsPerPixel / 8, nullptr, width, height};
  ImgChannel ch{8, 0, bits, shift};
  switch (bitsPerPixel) {
    case 32:
      ch.srcShift = 24;
      break;
    case 24:
      ch.srcShift = 0;
      break;
    case 8:
      s.palette = GetPalette();
      ch.srcShift = 16;
      break;
    default:
      return -1;
  }
  return imgConvert(s, r, dst, &ch, 1);
}

void cTGAImage::Dither(int rBits, int gBits, int bBits) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return;
  // imgDitherRows treats bytes 0 to 2 as its channels, so the bits go in file order; a 32-bit
  // pixel's fourth byte is left alone.
  const int bits[3] = {bBits, gBits, rBits};  // bytes B, G, R
  imgDitherRows(pixelData(), width, height, bitsPerPixel / 8, bits);
}

int cTGAImage::HasNoColourMap() { return (header[1] & 1) == 0 ? 1 : 0; }

// Only entries that some pixel uses count: the scan answers 1 at the first pixel whose entry is
// (0, 0, 0).
int cTGAImage::HasBlackPaletteEntry() {
  if (bitsPerPixel != 8 || !pixelData()) return 0;
  const uint8_t* pal = GetPalette();
  const uint8_t* p = pixelData();
  const int64_t n = int64_t(width) * height;
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* e = pal + size_t(p[i]) * 3;
    if (e[0] == 0 && e[1] == 0 && e[2] == 0) return 1;
  }
  return 0;
}
