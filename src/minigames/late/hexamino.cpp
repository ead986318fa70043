/*
 * Runs the packing puzzle. Load builds sixteen figures from a constant table, turns each shape
 * string into a cell mask, and lists them all in order, which is both the draw stack and the pick
 * stack. A left click with nothing held picks the topmost figure under the mouse and takes it off
 * the stack and off the board. The next click drops it: above y 431 it snaps into board cells if
 * it fits, and otherwise it stays in the tray where it was released. Play wins once every board
 * cell carries a figure.
 */
#include "minigames/late/hexamino.h"

#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"

namespace {

// One figure: its sprite file, its tray position, the grab offset from the sprite corner, the
// anchor cell, its size in cells, and its shape.
struct FigureRow {
  const char* file;
  int x, y, grabX, grabY, anchorCol, anchorRow, w, h;
  const char* shape;  // rows top to bottom, separated by '/'
};

// Each shape string must have w columns and h rows, at most 5 x 4, to fit the HexaminoFigure mask.
// The cells of all sixteen shapes add up to 60, the 10 x 6 board exactly. The last three rows
// share one grey sprite.
constexpr FigureRow kFigureRows[16] = {
    {"f_blue01.tga", 21, 431, 75, 75, 1, 1, 2, 3, "##/##/.#"},
    {"f_blue02.tga", 132, 435, 75, 25, 1, 0, 4, 2, "####/#..."},
    {"f_blue03.tga", 571, 442, 25, 75, 0, 1, 1, 3, "#/#/#"},
    {"f_grn01.tga", 46, 475, 25, 25, 0, 0, 1, 2, "#/#"},
    {"f_grn02.tga", 172, 445, 35, 35, 0, 0, 2, 2, "##/##"},
    {"f_grn03.tga", 226, 447, 75, 75, 1, 1, 3, 3, "..#/###/..#"},
    {"f_orng01.tga", 93, 491, 75, 25, 1, 0, 3, 2, "###/.#."},
    {"f_orng02.tga", 135, 487, 125, 75, 2, 1, 5, 2, "#.#../#####"},
    {"f_orng03.tga", 362, 440, 25, 75, 0, 1, 2, 3, "##/#./##"},
    {"f_pnk01.tga", 150, 490, 75, 25, 1, 0, 3, 1, "###"},
    {"f_pnk02.tga", 401, 435, 125, 75, 2, 1, 3, 3, "###/..#/..#"},
    {"f_ylw01.tga", 352, 489, 75, 25, 1, 0, 3, 2, "###/..#"},
    {"f_ylw02.tga", 430, 460, 75, 25, 1, 0, 4, 2, "####/#..."},
    {"f_gry.tga", 95, 435, 25, 25, 0, 0, 1, 1, "#"},
    {"f_gry.tga", 282, 491, 25, 25, 0, 0, 1, 1, "#"},
    {"f_gry.tga", 523, 493, 25, 25, 0, 0, 1, 1, "#"},
};

// Sprite entry of each figure: 2 .. 15 in table order, "f_gry.tga" loaded once.
int spriteOf(int f) {
  return f < 13 ? 2 + f : 15;
}

}  // namespace

CMinigameHexamino::CMinigameHexamino(const char* identifier) : CStagedMinigame(identifier) {
  rulesKey = "LEVEL02_4_MINIGAME02_RULES";
  hintNameKey = "LEVEL02_4_MINIGAME02_HINT_NAME";
  for (int32_t& c : board) c = -1;
}

CMinigameHexamino::~CMinigameHexamino() {
  ReleaseSprites();
  sprites.SetSize(0);
  order.Free();
}

int CMinigameHexamino::Load() {
  std::string files[16];
  const char* names[16];
  const std::string dir = "data\\l2_4\\minigame02\\";
  files[0] = dir + "back.jpg";
  files[1] = dir + "bottom.jpg";
  // Sprite layout: 0 is the background, 1 the tray, 2 .. 14 the first thirteen figure files and 15
  // the shared grey file, as spriteOf expects.
  for (int f = 0; f < 13; ++f) files[2 + f] = dir + kFigureRows[f].file;
  files[15] = dir + "f_gry.tga";
  for (int i = 0; i < 16; ++i) names[i] = files[i].c_str();
  mgLoadSprites(sprites, names, 16);

  order.count = 0;
  for (int f = 0; f < kFigures; ++f) {
    // Load can run on slots that still hold figures, so the old figure is deleted first to keep
    // one figure per slot.
    delete figures[f];
    HexaminoFigure* fig = new HexaminoFigure;
    const FigureRow& row = kFigureRows[f];
    fig->x = row.x;
    fig->y = row.y;
    fig->grabX = row.grabX;
    fig->grabY = row.grabY;
    fig->anchorCol = row.anchorCol;
    fig->anchorRow = row.anchorRow;
    fig->width = row.w;
    fig->height = row.h;
    fig->sprite = mgSprite(sprites, spriteOf(f));
    // '#' sets a cell, '.' only advances the column, and '/' starts the next row; the cell (c, r)
    // is stored at c x 4 + r. For "###/.#." this sets (0,0), (1,0), (2,0) and (1,1).
    int c = 0, r = 0;
    for (const char* p = row.shape; *p; ++p) {
      if (*p == '/') {
        ++r;
        c = 0;
        continue;
      }
      if (*p == '#') fig->shape[c * 4 + r] = 1;
      ++c;
    }
    figures[f] = fig;
    // Figures added later are drawn on top and are found first by FigureAt.
    order.Add(f);
  }
  for (int32_t& cell : board) cell = -1;
  held = -1;
  return 1;
}

int CMinigameHexamino::ReleaseSprites() {
  mgReleaseSprites(sprites);
  for (HexaminoFigure*& f : figures) {
    delete f;
    f = nullptr;
  }
  // The figures are gone: nothing can stay held or listed.
  order.count = 0;
  held = -1;
  return 1;
}

void CMinigameHexamino::Clear() {
  ReleaseSprites();
}

int CMinigameHexamino::OnMouseMove(uint32_t, uint32_t packedPos) {
  if (!won) {
    mouseX = mgPosX(packedPos);
    mouseY = mgPosY(packedPos);
  }
  return 1;
}

bool CMinigameHexamino::CellAt(int x, int y, int* col, int* row) {
  if (x < 0 || y < 0) return false;
  // Cells are 50 px squares and the board's top-left corner is at (80, 65). For example, (235,
  // 180) gives column 3, row 2.
  int c = (x - 80) / 50, r = (y - 65) / 50;
  if (c > kCols || r > kRows) return false;
  *col = c;
  *row = r;
  return true;
}

bool CMinigameHexamino::Fits(int f, int col, int row) const {
  const HexaminoFigure* fig = figures[f];
  if (!fig) return false;
  // The anchor cell goes on (col, row), so the figure's top-left cell lies anchorCol columns to
  // the left and anchorRow rows up. Every set cell must land inside the board on an empty cell
  // (-1); the board is stored column by column, at col x kRows + row.
  int left = col - fig->anchorCol, top = row - fig->anchorRow;
  if (left < 0 || left + fig->width > kCols || top < 0 || top + fig->height > kRows) return false;
  for (int c = 0; c < fig->width; ++c) {
    for (int r = 0; r < fig->height; ++r) {
      if (fig->Square(c, r) && board[(left + c) * kRows + top + r] != -1) return false;
    }
  }
  return true;
}

int CMinigameHexamino::FigureAt(int x, int y) const {
  // Walks from the end of order, so the figure drawn last wins. A point counts only on a set cell
  // of the shape, not on the empty rest of the sprite.
  for (int i = order.count - 1; i >= 0; --i) {
    int f = order[i];
    const HexaminoFigure* fig = figures[f];
    if (!fig || !fig->sprite) continue;
    int dx = x - fig->x, dy = y - fig->y;
    if (dx <= 0 || dy <= 0 || dx >= fig->sprite->width || dy >= fig->sprite->height) continue;
    if (fig->Square(dx / 50, dy / 50)) return f;
  }
  return -1;
}

int CMinigameHexamino::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (won || key != UI_KEY_MOUSE_LEFT) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  if (held < 0) {
    int f = FigureAt(mouseX, mouseY);
    if (f < 0) return 1;
    mgPlaySoundPos("mg21_1_pickup", float(mouseX), float(mouseY));
    held = f;
    // The held figure leaves order and its board cells are cleared. It is then neither drawn in
    // the stack nor counted toward covering the board.
    for (int i = 0; i < order.count; ++i) {
      if (order[i] == f) {
        order.RemoveAt(i);
        break;
      }
    }
    for (int32_t& cell : board) {
      if (cell == f) cell = -1;
    }
    return 1;
  }
  HexaminoFigure* fig = figures[held];
  if (!fig) {
    held = -1;
    return 1;
  }
  // Above the tray (y < 431) the drop must snap to a fitting cell; if it doesn't, the click is
  // ignored and the figure stays held. In the tray the figure lands where it was released.
  if (mouseY < 431) {
    int col, row;
    if (!CellAt(mouseX, mouseY, &col, &row) || !Fits(held, col, row)) return 1;
    int left = col - fig->anchorCol, top = row - fig->anchorRow;
    // Snapped position: the board origin plus 50 px per cell. For example, left 2 and top 1 gives
    // (180, 115).
    fig->x = 80 + 50 * left;
    fig->y = 65 + 50 * top;
    for (int c = 0; c < fig->width; ++c) {
      for (int r = 0; r < fig->height; ++r) {
        if (fig->Square(c, r)) board[(left + c) * kRows + top + r] = held;
      }
    }
  } else {
    fig->x = mouseX - fig->grabX;
    fig->y = mouseY - fig->grabY;
  }
  // The figure is added back at the end of order, so a dropped figure lies on top.
  order.Add(held);
  held = -1;
  mgPlaySoundPos("mg21_1_set", float(mouseX), float(mouseY));
  return 1;
}

void CMinigameHexamino::Play(float dt) {
  if (!won) {
    bool full = true;
    // The board is full only when no cell is -1; Win runs once, guarded by won.
    for (int32_t cell : board) full = full && cell != -1;
    if (full) {
      Win();
      won = 1;
      winTimer = 0.0f;
    }
  }
  HoldWin(dt, 1.0f);
}

int CMinigameHexamino::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    uint32_t c = mgWhite(a);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, c);
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 1), 0, 420, c);
    for (int i = 0; i < order.count; ++i) {
      if (const HexaminoFigure* fig = figures[order[i]]) mgDrawOwn(MG_BLEND, fig->sprite, fig->x, fig->y, c);
    }
    // The held figure is drawn last, over every placed one, at the mouse minus its grab offset.
    if (held >= 0 && figures[held]) {
      HexaminoFigure* fig = figures[held];
      fig->x = mouseX;
      fig->y = mouseY;
      mgDrawOwn(MG_BLEND, fig->sprite, mouseX - fig->grabX, mouseY - fig->grabY, c);
    }
  }
  DrawEffect(a);
  return 1;
}
