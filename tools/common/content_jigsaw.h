// Jigsaw data as the jigsaw engine reads it: a layout ini with one section per piece (the
// place of the piece's image corner and its box), the piece images and their hit masks.
#pragma once

#include <functional>
#include <string>
#include <vector>

// One piece: its place and box in the layout and its image size.
struct JigsawPieceData {
  int x, y, w, h;
  int imageW, imageH;
};

// Where a jigsaw's data goes (data paths below the content root); the patterns take the
// piece number (1-based).
struct JigsawDataPaths {
  std::string background;
  std::string interfaceStrip;
  std::string layout;
  std::string sectionPattern;
  std::string imagePattern;
  std::string maskPattern;
};

// Writes the layout, each piece image (32-bit TGA, colour(n, x, y) as 0xAARRGGBB) and each
// mask (200 where the piece is solid, 0 where hole(n, x, y) says so). Background and strip
// are not written here. Returns false when a file could not be written.
bool contentWriteJigsawPieces(const JigsawDataPaths& paths, const std::vector<JigsawPieceData>& pieces,
                              const std::function<uint32_t(int, int, int)>& colour,
                              const std::function<bool(int, int, int)>& hole = nullptr);

// One piece's box inside a cut picture.
struct JigsawBox {
  int x, y, w, h;
};

// A picture of w x h at (left, top) on the board cut into the given boxes (relative to the
// picture), one piece each, numbered in their order. Piece images carry at least margin
// transparent pixels right and below, filled up to power-of-two sizes (turned pieces are
// drawn with the triangle path, which needs them). picture(x, y) gives the colour
// (0xAARRGGBB) of a picture pixel.
bool contentWriteCutBoxes(const JigsawDataPaths& paths, int left, int top, const std::vector<JigsawBox>& boxes,
                          int margin, const std::function<uint32_t(int, int)>& picture);

// The boxes of a w x h picture cut into columns x rows, numbered row by row: the first
// count - 1 boxes are one piece each and the last piece takes the rest of its row, so every
// pixel of the picture lies in exactly one piece whatever the piece count.
std::vector<JigsawBox> contentGridBoxes(int w, int h, int columns, int rows, int count);

// The boxes of a picture of columns x rows square cells of unit pixels: the first bigBlocks
// blocks of 2 x 2 cells (row by row over the even part of the grid) are one piece each, every
// other cell is a piece of its own; numbered by their top-left corners, row by row. Pieces of
// two sizes but square, so a piece placed for one turn and drawn in another keeps its box.
std::vector<JigsawBox> contentBlockBoxes(int columns, int rows, int unit, int bigBlocks);

// contentWriteCutBoxes over contentGridBoxes.
bool contentWriteCutPicture(const JigsawDataPaths& paths, int left, int top, int w, int h, int columns, int rows,
                            int count, int margin, const std::function<uint32_t(int, int)>& picture);

// A jigsaw board's faint guide for a picture pixel r, g, b: dark, so that a placed piece,
// which the game draws at 100/255 of its colours, still stands out from the empty cells round
// it, yet in the pixel's own hue, so that pieces of one brightness are matched by colour.
void contentBoardGuide(int& r, int& g, int& b);
