/*
 * Turns a picture into jigsaw data. The box builders split the picture into pieces.
 * contentWriteCutBoxes sizes each piece image and supplies per-pixel colour and hole callbacks.
 * contentWriteJigsawPieces numbers the pieces from 1, writes each image and mask, and saves the
 * collected layout last. contentBoardGuide stands apart: it darkens one board pixel into a guide
 * colour.
 */
#include "common/content_jigsaw.h"

#include <algorithm>

#include "common/content_paths.h"
#include "common/content_picture.h"
#include "common/content_shade.h"
#include "platform/strings.h"

namespace {

std::string numbered(const std::string& pattern, int n) {
  char buf[256];
  strFormat(buf, sizeof buf, pattern.c_str(), n);
  return buf;
}

// The smallest power of two of at least n: turned pieces are drawn through the triangle
// path, which addresses texels with masks that hold only for such sizes.
int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

bool contentWriteJigsawPieces(const JigsawDataPaths& paths, const std::vector<JigsawPieceData>& pieces,
                              const std::function<uint32_t(int, int, int)>& colour,
                              const std::function<bool(int, int, int)>& hole) {
  bool ok = true;
  std::string koord;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int n = int(i) + 1;
    const JigsawPieceData& p = pieces[i];
    // Sections go into the layout text in piece order. A failed image or mask only clears ok, so
    // every later file is still attempted.
    koord += "[" + numbered(paths.sectionPattern, n) + "]\nx=" + std::to_string(p.x) + "\ny=" + std::to_string(p.y) +
             "\nw=" + std::to_string(p.w) + "\nh=" + std::to_string(p.h) + "\n";
    if (!paths.imagePattern.empty())
      ok = contentShadeTga(numbered(paths.imagePattern, n), p.imageW, p.imageH,
                           [&](int x, int y, int& r, int& g, int& b, int& a) {
                             const uint32_t c = colour(n, x, y);
                             // Unpacks 0xAARRGGBB: 0xFF204060 gives a=255, r=32, g=64, b=96.
                             a = int(c >> 24), r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                           }) && ok;
    if (!paths.maskPattern.empty()) {
      // One byte per pixel, row by row. Without a hole callback, every pixel is solid (200).
      std::string mask(size_t(p.imageW) * size_t(p.imageH), '\0');
      for (int y = 0; y < p.imageH; ++y)
        for (int x = 0; x < p.imageW; ++x)
          mask[size_t(y) * size_t(p.imageW) + size_t(x)] = (hole && hole(n, x, y)) ? 0 : char(200);
      ok = contentWriteFile(numbered(paths.maskPattern, n), mask) && ok;
    }
  }
  if (!paths.layout.empty()) ok = contentWriteFile(paths.layout, koord) && ok;
  return ok;
}

bool contentWriteCutBoxes(const JigsawDataPaths& paths, int left, int top, const std::vector<JigsawBox>& boxes,
                          int margin, const std::function<uint32_t(int, int)>& picture) {
  std::vector<JigsawPieceData> pieces;
  for (const JigsawBox& b : boxes)
    pieces.push_back({left + b.x, top + b.y, b.w, b.h, powerOfTwoAtLeast(b.w + margin), powerOfTwoAtLeast(b.h + margin)});
  const auto inBox = [&](int n, int x, int y) { return x < boxes[size_t(n - 1)].w && y < boxes[size_t(n - 1)].h; };
  return contentWriteJigsawPieces(
      paths, pieces,
      [&](int n, int x, int y) -> uint32_t {
        // Pixels beyond the box get colour 0 (alpha 0) and are holes in the mask. Inside the box,
        // the picture's colour is forced opaque.
        if (!inBox(n, x, y)) return 0;
        return picture(boxes[size_t(n - 1)].x + x, boxes[size_t(n - 1)].y + y) | 0xFF000000u;
      },
      [&](int n, int x, int y) { return !inBox(n, x, y); });
}

std::vector<JigsawBox> contentGridBoxes(int w, int h, int columns, int rows, int count) {
  // Integer division drops the remainder. Only a last piece lying in the last row is widened to
  // the right edge: w 100 over 3 columns gives 33-wide boxes and a last one 100 - 66 = 34 wide.
  const int boxW = w / columns, boxH = h / rows;
  std::vector<JigsawBox> boxes;
  for (int n = 0; n < count && n < columns * rows; ++n) {
    JigsawBox b{(n % columns) * boxW, (n / columns) * boxH, boxW, boxH};
    if (n + 1 == count && n / columns + 1 == rows) b.w = w - b.x;
    boxes.push_back(b);
  }
  return boxes;
}

std::vector<JigsawBox> contentBlockBoxes(int columns, int rows, int unit, int bigBlocks) {
  std::vector<char> taken(size_t(columns) * size_t(rows), 0);
  std::vector<JigsawBox> boxes;
  // Blocks start on even cells, one row pair at a time, until bigBlocks are placed. An odd last
  // row or column never joins a block.
  for (int by = 0; by + 1 < rows; by += 2)
    for (int bx = 0; bx + 1 < columns && int(boxes.size()) < bigBlocks; bx += 2) {
      boxes.push_back({bx * unit, by * unit, 2 * unit, 2 * unit});
      for (int k = 0; k < 4; ++k) taken[size_t(by + k / 2) * size_t(columns) + size_t(bx + k % 2)] = 1;
    }
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x)
      if (!taken[size_t(y) * size_t(columns) + size_t(x)]) boxes.push_back({x * unit, y * unit, unit, unit});
  // Blocks and single cells are pushed in two passes, so the sort restores row-by-row numbering.
  // With 3 x 3 cells and one block, the block is piece 1 and the cell right of it is piece 2.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const JigsawBox& a, const JigsawBox& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return boxes;
}

bool contentWriteCutPicture(const JigsawDataPaths& paths, int left, int top, int w, int h, int columns, int rows,
                            int count, int margin, const std::function<uint32_t(int, int)>& picture) {
  return contentWriteCutBoxes(paths, left, top, contentGridBoxes(w, h, columns, rows, count), margin, picture);
}

void contentBoardGuide(int& r, int& g, int& b) {
  // Luminance uses weights of 30/59/11 percent, and each channel keeps 3/10 of its distance from
  // it around a dark base. Pure red gives lum 76, v 21, and (74, 0, 0) after clamping.
  const int lum = (r * 30 + g * 59 + b * 11) / 100, v = 12 + lum / 8;
  const auto guide = [&](int c) { return std::clamp(v + (c - lum) * 3 / 10, 0, 255); };
  r = guide(r), g = guide(g), b = guide(b);
}
