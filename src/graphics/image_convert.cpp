// Region conversion with box averaging, and error-diffusion dithering.
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "graphics/image.h"

namespace {

// A source pixel of B bytes as the 32-bit value the channels are taken from.
template <int B>
inline uint32_t fetchPixel(const ImgSource& s, const uint8_t* p) {
  if constexpr (B == 1) {
    if (s.palette) {
      const uint8_t* e = s.palette + size_t(*p) * 3;
      return uint32_t(e[0]) | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16;
    }
    return *p;
  } else if constexpr (B == 2) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
  } else if constexpr (B == 3) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  } else {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
}

uint32_t fetch(const ImgSource& s, const uint8_t* row, int column) {
  const uint8_t* p = row + size_t(column) * size_t(s.bytesPerPixel);
  switch (s.bytesPerPixel) {
    case 1:
      return fetchPixel<1>(s, p);
    case 2:
      return fetchPixel<2>(s, p);
    case 3:
      return fetchPixel<3>(s, p);
    default:
      return fetchPixel<4>(s, p);
  }
}

uint32_t readDest(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

void writeDest(uint8_t* p, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The box [first, end) of source positions covered by destination position i.
inline void box(int64_t step, int i, int& first, int& count) {
  int a = int((step * i) >> 16);
  int b = int((step * (i + 1)) >> 16);
  first = a;
  count = b > a ? b - a : 1;
}

// One channel of the one-to-one copy: with a box of one pixel the scaled formula
// ((v << (8 - srcBits)) * 0x10000) >> (24 - dstBits) is (v << (24 - srcBits)) >> (24 - dstBits).
struct UnitChannel {
  int srcShift;
  uint32_t srcMask;
  int widen, narrow, dstShift;
};

// The region copied one to one (destination size = source size) with S source and D
// destination bytes per pixel and N channels: the bytes of the scaled copy without its box
// arithmetic.
template <int S, int D, int N>
void convertOneToOne(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
                     uint32_t keepMask) {
  UnitChannel ch[N];
  for (int c = 0; c < N; ++c)
    ch[c] = UnitChannel{channels[c].srcShift, (1u << channels[c].srcBits) - 1, 24 - channels[c].srcBits,
                        24 - channels[c].dstBits, channels[c].dstShift};
  // When the channels fill every destination bit, the destination need not be read.
  const uint32_t kept = keepMask & (D == 1 ? 0xFFu : 0xFFFFu);
  const int w = std::abs(region.width), h = std::abs(region.height);
  // One row with the direction and the reading of the destination fixed at compile time: the
  // forward rows that overwrite (the pictures as loaded) step by a constant and test nothing.
  auto row = [&](const uint8_t* in, uint8_t* out, auto step, auto readsDest) {
    for (int i = 0; i < w; ++i) {
      const uint32_t p = fetchPixel<S>(src, in + int64_t(i) * int64_t(step));
      uint32_t value = 0;
      if constexpr (readsDest)
        value = (D == 1 ? uint32_t(out[i * D]) : uint32_t(out[i * D]) | uint32_t(out[i * D + 1]) << 8) & kept;
      for (int c = 0; c < N; ++c)
        value |= (((p >> ch[c].srcShift) & ch[c].srcMask) << ch[c].widen >> ch[c].narrow) << ch[c].dstShift;
      if constexpr (D == 1) {
        out[i] = uint8_t(value);
      } else {
        const uint16_t word = uint16_t(value);  // little-endian, as the bytes of the scaled copy
        std::memcpy(out + i * 2, &word, 2);
      }
    }
  };
  using Forward = std::integral_constant<int, S>;
  for (int j = 0; j < h; ++j) {
    const int sy = region.height < 0 ? region.y + h - 1 - j : region.y + j;
    const int sx = region.width < 0 ? region.x + w - 1 : region.x;
    const uint8_t* in = src.data + int64_t(sy) * src.rowBytes + int64_t(sx) * S;
    uint8_t* out = dst.base + int64_t(dst.y + j) * dst.pitch + int64_t(dst.x) * D;
    if (region.width < 0)
      row(in, out, -S, std::true_type{});
    else if (kept)
      row(in, out, Forward{}, std::true_type{});
    else
      row(in, out, Forward{}, std::false_type{});
  }
}

template <int D, int N>
bool convertOneToOne(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
                     uint32_t keepMask) {
  switch (src.bytesPerPixel) {
    case 1:
      convertOneToOne<1, D, N>(src, region, dst, channels, keepMask);
      return true;
    case 2:
      convertOneToOne<2, D, N>(src, region, dst, channels, keepMask);
      return true;
    case 3:
      convertOneToOne<3, D, N>(src, region, dst, channels, keepMask);
      return true;
    case 4:
      convertOneToOne<4, D, N>(src, region, dst, channels, keepMask);
      return true;
    default:
      return false;
  }
}

// Equal formats: when every destination bit is the same bit of a source pixel of the same
// size (no palette), each row of a region read left to right is a copy of its bytes.
bool copyRows(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
              int channelCount, uint32_t keepMask) {
  const int bytes = src.bytesPerPixel;
  if (bytes != dst.bytesPerPixel || region.width < 0 || (bytes == 1 && src.palette)) return false;
  const uint32_t destBits = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
  if (keepMask & destBits) return false;
  for (int c = 0; c < channelCount; ++c)
    if (channels[c].srcBits != channels[c].dstBits || channels[c].srcShift != channels[c].dstShift) return false;
  const int h = std::abs(region.height);
  const size_t rowBytes = size_t(region.width) * size_t(bytes);
  for (int j = 0; j < h; ++j) {
    const int sy = region.height < 0 ? region.y + h - 1 - j : region.y + j;
    // memmove: a caller may convert a picture into its own buffer.
    std::memmove(dst.base + int64_t(dst.y + j) * dst.pitch + int64_t(dst.x) * bytes,
                 src.data + int64_t(sy) * src.rowBytes + int64_t(region.x) * bytes, rowBytes);
  }
  return true;
}

// The one-to-one copies of the loaders (RGB into 16-bit pixels, one channel into bytes or
// 16-bit pixels, equal formats of any depth); false for the other forms.
bool convertOneToOne(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
                     int channelCount, uint32_t keepMask) {
  for (int c = 0; c < channelCount; ++c)
    if (channels[c].srcBits < 1 || channels[c].srcBits > 8 || channels[c].dstBits < 1 || channels[c].dstBits > 8)
      return false;
  if (copyRows(src, region, dst, channels, channelCount, keepMask)) return true;
  if (dst.bytesPerPixel == 2 && channelCount == 3) return convertOneToOne<2, 3>(src, region, dst, channels, keepMask);
  if (dst.bytesPerPixel == 2 && channelCount == 1) return convertOneToOne<2, 1>(src, region, dst, channels, keepMask);
  if (dst.bytesPerPixel == 1 && channelCount == 1) return convertOneToOne<1, 1>(src, region, dst, channels, keepMask);
  return false;
}

}  // namespace

bool g_imgConvertFast = true;

int imgConvert(const ImgSource& src, const ImgRegion& region, const ImgTarget& dst, const ImgChannel* channels,
               int channelCount) {
  if (!src.data || !dst.base || dst.bytesPerPixel < 1 || dst.bytesPerPixel > 4) return -1;
  const int absW = std::abs(region.width), absH = std::abs(region.height);
  // A region outside the image converts nothing (the fixed-offset reads would leave the file).
  if (region.x < 0 || region.y < 0 || int64_t(region.x) + absW > src.width || int64_t(region.y) + absH > src.height)
    return -1;
  const int dw = dst.width < 0 ? absW : dst.width;
  const int dh = dst.height < 0 ? absH : dst.height;
  if (absW == 0 || absH == 0 || dw == 0 || dh == 0) return 0;
  const int64_t stepX = (int64_t(absW) << 16) / dw;
  const int64_t stepY = (int64_t(absH) << 16) / dh;

  uint32_t keepMask = 0;
  for (int c = 0; c < channelCount; ++c) keepMask |= ((1u << channels[c].dstBits) - 1) << channels[c].dstShift;
  keepMask = ~keepMask;
  if (g_imgConvertFast && dw == absW && dh == absH &&
      convertOneToOne(src, region, dst, channels, channelCount, keepMask))
    return 0;

  for (int j = 0; j < dh; ++j) {
    int rowFirst, rowCount;
    box(stepY, j, rowFirst, rowCount);
    if (rowFirst + rowCount > absH) rowCount = absH - rowFirst;
    uint8_t* out = dst.base + int64_t(dst.y + j) * dst.pitch + int64_t(dst.x) * dst.bytesPerPixel;
    for (int i = 0; i < dw; ++i) {
      int colFirst, colCount;
      box(stepX, i, colFirst, colCount);
      if (colFirst + colCount > absW) colCount = absW - colFirst;
      uint64_t sums[4] = {0, 0, 0, 0};
      for (int r = rowFirst; r < rowFirst + rowCount; ++r) {
        int sy = region.height < 0 ? region.y + absH - 1 - r : region.y + r;
        const uint8_t* row = src.data + int64_t(sy) * src.rowBytes;
        for (int k = colFirst; k < colFirst + colCount; ++k) {
          int sx = region.width < 0 ? region.x + absW - 1 - k : region.x + k;
          uint32_t p = fetch(src, row, sx);
          for (int c = 0; c < channelCount; ++c) {
            const ImgChannel& ch = channels[c];
            uint32_t v = (p >> ch.srcShift) & ((1u << ch.srcBits) - 1);
            sums[c] += v << (8 - ch.srcBits);
          }
        }
      }
      const uint64_t n = uint64_t(rowCount) * uint64_t(colCount);
      const uint64_t scale = 0x10000 / n;
      uint8_t* o = out + int64_t(i) * dst.bytesPerPixel;
      uint32_t value = readDest(o, dst.bytesPerPixel) & keepMask;
      for (int c = 0; c < channelCount; ++c) {
        const ImgChannel& ch = channels[c];
        uint32_t v = uint32_t((sums[c] * scale) >> (24 - ch.dstBits));
        value |= v << ch.dstShift;
      }
      writeDest(o, dst.bytesPerPixel, value);
    }
  }
  return 0;
}

void imgDitherRows(uint8_t* pixels, int width, int height, int bytesPerPixel, const int* channelBits) {
  if (!pixels) return;
  int err[3] = {0, 0, 0};
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + size_t(y) * size_t(width) * size_t(bytesPerPixel);
    const bool backward = (y % 2) == 0;
    for (int n = 0; n < width; ++n) {
      int x = backward ? width - 1 - n : n;
      uint8_t* p = row + size_t(x) * size_t(bytesPerPixel);
      for (int c = 0; c < 3; ++c) {
        int bits = channelBits[c];
        if (bits <= 0 || bits > 8) continue;
        int stepSize = 1 << (8 - bits);
        int mask = ~(stepSize - 1);
        int half = stepSize / 2;
        int value = p[c];
        int v = (value + err[c] + half) & mask;
        if (v > 255) {
          p[c] = 255;
          err[c] += value - 255;
        } else if (v >= 0) {
          p[c] = uint8_t(v);
          err[c] += value - v;
        } else {
          p[c] = 0;
          err[c] += value;
        }
      }
    }
  }
}
