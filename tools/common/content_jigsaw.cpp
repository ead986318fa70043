#include "common/content_jigsaw.h"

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
    koord += "[" + numbered(paths.sectionPattern, n) + "]\nx=" + std::to_string(p.x) + "\ny=" + std::to_string(p.y) +
             "\nw=" + std::to_string(p.w) + "\nh=" + std::to_string(p.h) + "\n";
    if (!paths.imagePattern.empty())
      ok = contentShadeTga(numbered(paths.imagePattern, n), p.imageW, p.imageH,
                           [&](int x, int y, int& r, int& g, int& b, int& a) {
                             const uint32_t c = colour(n, x, y);
                             a = int(c >> 24), r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
                           }) && ok;
    if (!paths.maskPattern.empty()) {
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

bool contentWriteCutPicture(const JigsawDataPaths& paths, int left, int top, int w, int h, int columns, int rows,
                            int count, int margin, const std::function<uint32_t(int, int)>& picture) {
  const int boxW = w / columns, boxH = h / rows;
  std::vector<JigsawPieceData> pieces;
  for (int n = 0; n < count && n < columns * rows; ++n)
    pieces.push_back({left + (n % columns) * boxW, top + (n / columns) * boxH, boxW, boxH,
                      powerOfTwoAtLeast(boxW + margin), powerOfTwoAtLeast(boxH + margin)});
  const auto inBox = [=](int x, int y) { return x < boxW && y < boxH; };
  return contentWriteJigsawPieces(
      paths, pieces,
      [&](int n, int x, int y) -> uint32_t {
        if (!inBox(x, y)) return 0;
        return picture(((n - 1) % columns) * boxW + x, ((n - 1) / columns) * boxH + y) | 0xFF000000u;
      },
      [&](int, int x, int y) { return !inBox(x, y); });
}
