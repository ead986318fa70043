/*
 * Writes shader-drawn pictures, raw files and a bitmap font below the content root. Every picture
 * writer runs the shader once per pixel in row order, with r, g and b at 0 and a at 255, so a
 * shader that never touches a gives an opaque pixel. TGA pictures go through ContentPicture and
 * contentSaveTga, and JPEG pictures go through a packed RGB buffer and contentEncodeJpeg. Each
 * writer creates the parent folders of its target before it writes.
 */
#include "common/content_shade.h"

#include <vector>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "graphics/gr_debugfont.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace {

// The match is case-sensitive, so a name ending in ".JPG" is not taken for JPEG.
bool hasSuffix(const std::string& s, const char* suffix) {
  const std::string x(suffix);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Resolves relative below the content root. fileWriteAll counts as failed only on a negative
// result, and size is narrowed to int.
bool writeBytes(const std::string& relative, const void* data, size_t size) {
  const std::string path = contentPath(relative);
  contentMakeParentDirs(path);
  return fileWriteAll(path.c_str(), data, int(size)) >= 0;
}

}  // namespace

namespace {

// path is already a full path here. set limits each channel to 0..255, and the rows are stored
// top-down in 32 bits.
bool shadeTgaAt(const std::string& path, int w, int h, const ContentShader& shade) {
  ContentPicture pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, a = 255;
      shade(x, y, r, g, b, a);
      pic.set(x, y, r, g, b, a);
    }
  contentMakeParentDirs(path);
  return contentSaveTga(path, pic.px, 32, w, h);
}

bool shadeJpegAt(const std::string& path, int w, int h, const ContentShader& shade, int quality = 90) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, a = 255;
      shade(x, y, r, g, b, a);
      uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      // A raw byte buffer has no limiting of its own, so the channels are clamped here. The
      // shader's a is computed but dropped.
      p[0] = uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
      p[1] = uint8_t(g < 0 ? 0 : g > 255 ? 255 : g);
      p[2] = uint8_t(b < 0 ? 0 : b > 255 ? 255 : b);
    }
  const std::vector<uint8_t> bytes = contentEncodeJpeg(w, h, 3, rgb, quality);
  contentMakeParentDirs(path);
  // An empty encoder result fails without creating a file, although the folders already exist by
  // then.
  return !bytes.empty() && fileWriteAll(path.c_str(), bytes.data(), int(bytes.size())) >= 0;
}

}  // namespace

bool contentShadeFile(const std::string& path, int w, int h, const ContentShader& shade, int jpegQuality) {
  // Any name not ending in ".jpg" becomes a TGA, whatever its suffix, ".jpeg" included.
  return hasSuffix(path, ".jpg") ? shadeJpegAt(path, w, h, shade, jpegQuality) : shadeTgaAt(path, w, h, shade);
}

bool contentShadeTga(const std::string& relative, int w, int h, const ContentShader& shade) {
  return shadeTgaAt(contentPath(relative), w, h, shade);
}

bool contentShadeJpeg(const std::string& relative, int w, int h, const ContentShader& shade) {
  return shadeJpegAt(contentPath(relative), w, h, shade);
}

bool contentShadeAlpha(const std::string& relative, int w, int h, const ContentShader& shade) {
  // Only the shader's a is kept, clamped to 0..255, in an 8-bit top-down TGA; r, g and b are
  // ignored.
  std::vector<uint8_t> grey(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = 0, g = 0, b = 0, a = 255;
      shade(x, y, r, g, b, a);
      grey[size_t(y) * size_t(w) + size_t(x)] = uint8_t(a < 0 ? 0 : a > 255 ? 255 : a);
    }
  const std::string path = contentPath(relative);
  contentMakeParentDirs(path);
  return contentSaveTga(path, grey, 8, w, h);
}

bool contentWriteFile(const std::string& relative, const std::string& bytes) {
  return writeBytes(relative, bytes.data(), bytes.size());
}

bool contentWriteDebugFont(const std::string& image, const std::string& alpha, int cellW, int cellH, int scale) {
  const int perRow = 16, first = 33, last = 126;
  // Printable ASCII 33..126 is 94 glyphs in rows of 16, so (126 - 33 + 16) / 16 = 6 rows. The
  // picture is 16 cells wide and 6 tall, with the last row partly empty.
  const int rows = (last - first + perRow) / perRow;
  const int w = cellW * perRow, h = cellH * rows;
  std::vector<uint8_t> cover(size_t(w) * h, 0);
  char line[64];
  // The metrics begin with a line of 0, the cell height and the glyph count (94).
  strFormat(line, sizeof line, "0 %d %d\n", cellH, last - first + 1);
  std::string metrics = line;
  // Centres the 5-column glyph, scaled by scale, in its cell. With cellW 16 and scale 2, left is
  // (16 - 10) / 2 = 3.
  const int left = (cellW - 5 * scale) / 2, top = (cellH - GR_DEBUG_FONT_ROWS * scale + 1) / 2;
  for (int code = first; code <= last; ++code) {
    const int i = code - first, cx = (i % perRow) * cellW, cy = (i / perRow) * cellH;
    if (const uint8_t* g = grDebugGlyph((unsigned char)code)) {
      for (int r = 0; r < GR_DEBUG_FONT_ROWS; ++r)
        for (int c = 0; c < 5; ++c)
          if (g[r] & (0x10 >> c))
            for (int yy = -1; yy <= scale; ++yy)
              for (int xx = -1; xx <= scale; ++xx) {
                const int x = cx + left + c * scale + xx, y = cy + top + r * scale + yy;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const bool core = xx >= 0 && xx < scale && yy >= 0 && yy < scale;
                uint8_t& v = cover[size_t(y) * w + x];
                const uint8_t want = core ? 255 : 96;
                if (v < want) v = want;
              }
    }
    // One line is written per code even when the glyph is missing, which leaves that cell empty.
    strFormat(line, sizeof line, "%d %d %d 0 %d 1\n", code, cx, cy, cellW - 1);
    metrics += line;
  }
  std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
  // Any coverage, soft ring included, becomes full white, so the shape lives in the alpha picture
  // alone.
  for (size_t k = 0; k < cover.size(); ++k) rgb[k * 3] = rgb[k * 3 + 1] = rgb[k * 3 + 2] = cover[k] ? 255 : 0;
  bool ok;
  if (hasSuffix(image, ".jpg")) {
    const std::vector<uint8_t> jpeg = contentEncodeJpeg(w, h, 3, rgb, 92);
    ok = !jpeg.empty() && writeBytes(image, jpeg.data(), jpeg.size());
  } else {
    contentMakeParentDirs(contentPath(image));
    ok = contentSaveTga(contentPath(image), rgb, 24, w, h);
  }
  contentMakeParentDirs(contentPath(alpha));
  // ok is placed after each write so that all three files are attempted even when one fails.
  ok = contentSaveTga(contentPath(alpha), cover, 8, w, h) && ok;
  // Drops the image name's last four characters, its extension, to make the ".fh" name. The
  // metrics go below the content root like the image.
  const std::string fh = image.substr(0, image.size() - 4) + ".fh";
  return writeBytes(fh, metrics.data(), metrics.size()) && ok;
}
