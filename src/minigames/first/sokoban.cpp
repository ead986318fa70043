/*
 * Runs a sliding-block puzzle on a 7 x 7 grid with three missing cells. Load builds the cells in
 * column-major order and the ten pieces from kPieces, and marks each piece's solution cells. A
 * click selects a piece, and a click on one of its arrows calls MoveObject. MoveObject finds how
 * far the piece can slide and sets a target, which AfterStage animates before it checks Solved.
 * BeforeStage recomputes the free flags every step from the pieces' logical cells, and CanMove,
 * MoveObject and the arrows read those flags. Input is ignored while any piece is sliding.
 */
#include "minigames/first/sokoban.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"

// Index 0 is the backdrop and 1 to 4 are the arrows in direction order, so an arrow is sprite 1 +
// direction. Index 5 is the zone tile, and 6 to 15 are the piece pictures that PieceDef::sprite
// refers to.
static const char* const kSokobanFiles[16] = {
    "data\\l6\\minigame1\\back.jpg",
    "data\\l6\\minigame1\\Arrow_up_n.tga",
    "data\\l6\\minigame1\\Arrow_right_n.tga",
    "data\\l6\\minigame1\\Arrow_down_n.tga",
    "data\\l6\\minigame1\\Arrow_left_n.tga",
    "data\\l6\\minigame1\\Tile.tga",
    "data\\l6\\minigame1\\Box_1.tga",
    "data\\l6\\minigame1\\Box_2.tga",
    "data\\l6\\minigame1\\Box_3.tga",
    "data\\l6\\minigame1\\Box_4.tga",
    "data\\l6\\minigame1\\Container_horizont_01.tga",
    "data\\l6\\minigame1\\Container_horizont_02.tga",
    "data\\l6\\minigame1\\Container_horizont_03.tga",
    "data\\l6\\minigame1\\Container_vertic_01.tga",
    "data\\l6\\minigame1\\Container_vertic_02.tga",
    "data\\l6\\minigame1\\Container_vertic_03.tga",
};

namespace {

// Gives one piece's starting layout. sprite indexes kSokobanFiles, width and height are in cells,
// and column, row is the top-left cell. Unused solution entries hold -1, -1, which GetCell
// rejects.
struct PieceDef {
  int sprite, width, height, column, row;
  int solution[2][2];  // the solution cells; the first holds the piece's mark
};

// Piece i of this table becomes pieces[i], and Solved compares that index i with the solutionPiece
// of the piece's top-left cell. For example, piece 1 is a 2 x 1 container that starts at (0, 6)
// and whose left end must reach (0, 3).
const PieceDef kPieces[10] = {
    {9, 1, 1, 2, 6, {{1, 4}, {-1, -1}}}, {12, 2, 1, 0, 6, {{0, 3}, {1, 3}}},  {6, 1, 1, 6, 4, {{0, 6}, {-1, -1}}},
    {15, 1, 2, 6, 5, {{6, 0}, {6, 1}}},  {10, 2, 1, 3, 5, {{3, 2}, {4, 2}}},  {8, 1, 1, 3, 6, {{4, 6}, {-1, -1}}},
    {11, 2, 1, 1, 5, {{1, 0}, {2, 0}}},  {7, 1, 1, 4, 6, {{5, 5}, {-1, -1}}}, {14, 1, 2, 5, 5, {{6, 5}, {6, 6}}},
    {13, 1, 2, 0, 4, {{4, 3}, {4, 4}}},
};

// These are the column, row pairs of the cells that Load leaves null; for example, (3, 1) is cell
// index 3 * 7 + 1 = 22.
const int kHoles[3][2] = {{0, 2}, {3, 1}, {5, 3}};

// Cell offsets of the side of a w x h piece at (c, r) shifted d cells in the direction: the
// i-th cell along the side.
void SideCell(int direction, int c, int r, int w, int h, int d, int i, int& col, int& row) {
  // The side cells form a line d cells beyond the piece's edge, as long as the piece's width (up,
  // down) or height (left, right). Example: a 2 x 1 piece at (1, 5) moving right with d = 1 gives
  // col = 1 + 2 - 1 + 1 = 3 and row = 5.
  switch (direction) {
    case 0:
      col = c + i, row = r - d;
      break;
    case 1:
      col = c + w - 1 + d, row = r + i;
      break;
    case 2:
      col = c + i, row = r + h - 1 + d;
      break;
    default:
      col = c - d, row = r + i;
      break;
  }
}

}  // namespace

CMinigameSokoban::CMinigameSokoban(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL06_MINIGAME01_RULES";
  hintNameKey = "LEVEL06_MINIGAME01_HINT_NAME";
  winTimerKept = 1;
}

CMinigameSokoban::~CMinigameSokoban() {
  Clear();
  cells.Free();
  pieces.Free();
  sprites.Free();
}

Point2f CMinigameSokoban::GetCellPos(int column, int row) const {
  return Point2f(originX + float(cellWidth * column), originY + float(cellHeight * row));
}

CSokobanFieldDesc* CMinigameSokoban::GetCell(int column, int row) const {
  if (column < 0 || column >= columns || row < 0 || row >= rows) return nullptr;
  // Cells are stored column-major, so (column, row) maps to column * rows + row. The bounds check
  // before it keeps row 7 from wrapping into the next column.
  int i = column * rows + row;
  return (i < 0 || i >= cells.GetSize()) ? nullptr : cells[i];
}

CSokobanObject* CMinigameSokoban::GetObjectAt(int i) const {
  return (i < 0 || i >= pieces.GetSize()) ? nullptr : pieces[i];
}

void CMinigameSokoban::UpdateFreeCells() {
  // Every cell is reset to free first, so a piece that has moved away releases its old cells.
  for (CSokobanFieldDesc* c : cells)
    if (c) c->free = 1;
  // This uses column and row, which only change when a slide ends, so a sliding piece keeps
  // blocking its start cells until it arrives.
  for (CSokobanObject* p : pieces) {
    for (int c = p->column; c < p->column + p->width; ++c)
      for (int r = p->row; r < p->row + p->height; ++r)
        if (CSokobanFieldDesc* cell = GetCell(c, r)) cell->free = 0;
  }
}

bool CMinigameSokoban::CanMove(int piece, int direction) const {
  const CSokobanObject* p = GetObjectAt(piece);
  if (!p) return false;
  if (direction < 0 || direction > 3) return true;
  int n = (direction == 0 || direction == 2) ? p->width : p->height;
  // Only the line of cells directly beside the moving edge is checked (d = 1). A hole or the grid
  // edge blocks the move just as another piece does.
  for (int i = 0; i < n; ++i) {
    int c, r;
    SideCell(direction, p->column, p->row, p->width, p->height, 1, i, c, r);
    const CSokobanFieldDesc* cell = GetCell(c, r);
    if (!cell || !cell->free) return false;
  }
  return true;
}

Point2f CMinigameSokoban::Centre(const CSokobanObject& p) const {
  return Point2f(p.x + float(cellWidth * p.width) / 2.0f, p.y + float(cellHeight * p.height) / 2.0f);
}

void CMinigameSokoban::MoveObject(int piece, int direction) {
  CSokobanObject* p = GetObjectAt(piece);
  if (!p || direction < 0 || direction > 3) return;
  int limit = (direction == 0 || direction == 2) ? rows : columns;
  int n = (direction == 0 || direction == 2) ? p->width : p->height;
  int steps = 0;
  // The loop tries distances 1 to limit - 1 (6 on this grid), keeps the last distance at which the
  // whole side line was free, and stops at the first blocked one. Example: a 1 x 1 piece at (2, 6)
  // moving up, with (2, 5) and (2, 4) free and (2, 3) occupied, gets steps = 2.
  for (int d = 1; d < limit; ++d) {
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      int c, r;
      SideCell(direction, p->column, p->row, p->width, p->height, d, i, c, r);
      const CSokobanFieldDesc* cell = GetCell(c, r);
      ok = cell && cell->free;
    }
    if (!ok) break;
    steps = d;
  }
  // steps can be 0. The target then equals the current cell, and AfterStage ends the slide on its
  // next step.
  static const int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
  p->targetColumn = p->column + kDx[direction] * steps;
  p->targetRow = p->row + kDy[direction] * steps;
  // moving blocks input through AnySliding until AfterStage sets it back to 0.
  p->moving = 1;
  Point2f c = Centre(*p);
  mgPlaySoundPos("mg06_2_move", c.x, c.y);
}

bool CMinigameSokoban::ArrowBox(int direction, int& x, int& y, int& w, int& h) const {
  const CSokobanObject* p = GetObjectAt(selected);
  CSprite* s = mgSprite(sprites, 1 + direction);
  // An arrow shows only when CanMove allows at least one step, so a click on a shown arrow moves
  // the piece at least one cell.
  if (!p || !s || direction < 0 || direction > 3 || !CanMove(selected, direction)) return false;
  w = s->width;
  h = s->height;
  int W = cellWidth * p->width, H = cellHeight * p->height;
  // Up and down arrows are centred on the piece's width and placed just above or below it. Left
  // and right arrows are centred on its height and placed just outside its side. (W - w) / 2 is
  // integer division, so an odd difference rounds toward zero.
  switch (direction) {
    case 0:
      x = int(p->x + float((W - w) / 2)), y = int(p->y - float(h));
      break;
    case 1:
      x = int(p->x + float(W)), y = int(p->y + float(H - h) * 0.5f);
      break;
    case 2:
      x = int(p->x + float((W - w) / 2)), y = int(p->y + float(H));
      break;
    default:
      x = int(p->x - float(w)), y = int(p->y + float(H - h) * 0.5f);
      break;
  }
  return true;
}

int CMinigameSokoban::ArrowAt(int px, int py) const {
  for (int d = 0; d < 4; ++d) {
    int x, y, w, h;
    // Boxes are half-open and directions are tried from 0 to 3, so the first matching arrow wins.
    if (ArrowBox(d, x, y, w, h) && x <= px && px < x + w && y <= py && py < y + h) return d;
  }
  return -1;
}

int CMinigameSokoban::PieceAt(int px, int py) const {
  float fx = float(px), fy = float(py);
  for (int i = 0; i < pieces.GetSize(); ++i) {
    const CSokobanObject* p = pieces[i];
    // Hit testing uses the drawn screen position x, y rather than the cell, and pieces are tried
    // in index order.
    if (p->x <= fx && fx < p->x + float(cellWidth * p->width) && p->y <= fy &&
        fy < p->y + float(cellHeight * p->height))
      return i;
  }
  return -1;
}

bool CMinigameSokoban::AnySliding() const {
  for (const CSokobanObject* p : pieces)
    if (p->moving) return true;
  return false;
}

bool CMinigameSokoban::Solved() const {
  for (int i = 0; i < pieces.GetSize(); ++i) {
    const CSokobanFieldDesc* cell = GetCell(pieces[i]->column, pieces[i]->row);
    // Only the top-left cell is compared, because Load writes solutionPiece only for each piece's
    // first solution cell. A hole, an unmarked cell or another piece's mark fails the check.
    if (!cell || cell->solutionPiece != i) return false;
  }
  return true;
}

void CMinigameSokoban::Solve() {
  // After Solve places the pieces, AfterStage sees every piece on its mark and calls Win.
  if (state != kPlaying || won) return;
  for (int i = 0; i < cells.GetSize(); ++i) {
    CSokobanFieldDesc* cell = cells[i];
    // Cells without a solution mark keep solutionPiece -1, for which GetObjectAt returns null.
    CSokobanObject* p = cell ? GetObjectAt(cell->solutionPiece) : nullptr;
    if (!p) continue;
    // i / rows and i % rows invert the column-major index; for example, cell 45 gives column 6,
    // row 3.
    p->column = i / rows;
    p->row = i % rows;
    p->moving = 0;
    Point2f pos = GetCellPos(p->column, p->row);
    p->x = pos.x;
    p->y = pos.y;
  }
}

int CMinigameSokoban::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  // Only a left click while playing, with nothing sliding and no win yet, does anything; every
  // path returns 1.
  if (state != kPlaying || AnySliding() || won || key != UI_KEY_MOUSE_LEFT) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  hovered = hoveredArrow = -1;
  // Arrows are tested before pieces, so an arrow lying over another piece takes the click.
  int arrow = selected >= 0 ? ArrowAt(px, py) : -1;
  if (arrow >= 0) {
    MoveObject(selected, arrow);
    selected = -1;
  } else {
    // A click on empty space sets selected to -1, which deselects the piece.
    selected = PieceAt(px, py);
    if (CSokobanObject* p = GetObjectAt(selected)) {
      Point2f c = Centre(*p);
      mgPlaySoundPos("mg06_2_select", c.x, c.y);
    }
  }
  hovered = hoveredArrow = -1;
  return 1;
}

int CMinigameSokoban::OnMouseMove(uint32_t, uint32_t pos) {
  // before lets the toggle sound play only when the pointer enters a different piece, not on every
  // move.
  int before = hovered;
  hovered = hoveredArrow = -1;
  if (state != kPlaying || AnySliding() || won) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  // While a piece is selected, its arrows take priority over pieces under the pointer.
  if (selected >= 0) hoveredArrow = ArrowAt(px, py);
  if (hoveredArrow < 0) {
    hovered = PieceAt(px, py);
    if (hovered >= 0 && hovered != before) {
      Point2f c = Centre(*pieces[hovered]);
      mgPlaySoundPos("mg04_1_toggle", c.x, c.y);
    }
  }
  return 1;
}

void CMinigameSokoban::Restart() {
  busy = 0;
}

void CMinigameSokoban::BeforeStage(float dt) {
  pulse += dt;
  // Subtracting 1 keeps pulse in [0, 1) for the glows in Draw.
  if (pulse >= 1.0f) pulse -= 1.0f;
  // Free flags are rebuilt every step, so they follow pieces that finished sliding in AfterStage.
  UpdateFreeCells();
  if (state != kPlaying) busy = 0;
}

void CMinigameSokoban::AfterStage(float dt) {
  if (state != kPlaying) return;
  busy = 0;
  // Pieces slide at 600 pixels per second. At dt = 0.02 a step is 12 pixels, so crossing one
  // 59-pixel cell takes five steps.
  const float step = 600.0f * dt;
  for (CSokobanObject* p : pieces) {
    if (!p->moving) continue;
    busy = 1;
    Point2f target = GetCellPos(p->targetColumn, p->targetRow);
    bool arrived;
    // Only one axis moves, chosen by whether column or row differs from the target; MoveObject
    // changes at most one of them.
    if (p->targetColumn != p->column) {
      if (target.x > p->x) {
        p->x += step;
        arrived = p->x >= target.x;
      } else {
        p->x -= step;
        arrived = p->x <= target.x;
      }
    } else if (p->targetRow != p->row) {
      if (target.y > p->y) {
        p->y += step;
        arrived = p->y >= target.y;
      } else {
        p->y -= step;
        arrived = p->y <= target.y;
      }
    } else {
      arrived = true;
    }
    // Overshoot is removed by snapping to the target cell's position before the logical cell is
    // updated.
    if (arrived) {
      p->x = target.x;
      p->y = target.y;
      p->column = p->targetColumn;
      p->row = p->targetRow;
      p->moving = 0;
      Point2f c = Centre(*p);
      mgPlaySoundPos("mg06_2_stop", c.x, c.y);
    }
  }
  // The win check waits for every slide to end, and it fires only once because won is set here.
  if (!AnySliding() && !won && Solved()) {
    winTimer = 0.0f;
    won = 1;
    Win();
  }
}

void CMinigameSokoban::Play(float dt) {
  HoldWin(dt, 2.0f);
}

int CMinigameSokoban::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    mgDrawOwn(MG_BLEND, mgSprite(sprites, 0), 0, 0, mgWhite(a));
    float p = mgTriangle(pulse);
    // With a piece selected, every cell whose zonePiece is that piece is lit, which shows both
    // cells of a two-cell solution.
    if (selected >= 0) {
      CSprite* tile = mgSprite(sprites, 5);
      for (int i = 0; i < cells.GetSize(); ++i) {
        if (!cells[i] || cells[i]->zonePiece != selected) continue;
        Point2f pos = GetCellPos(i / rows, i % rows);
        mgDrawOwn(MG_ADD, tile, int(pos.x), int(pos.y), mgGlow(255.0f * a * p));
      }
    }
    for (int i = 0; i < pieces.GetSize(); ++i) {
      // The selected piece is skipped here and drawn last, on top of the others and with its
      // arrows.
      if (i == selected) continue;
      const CSokobanObject* o = pieces[i];
      CSprite* s = mgSprite(sprites, o->sprite);
      int x = int(o->x), y = int(o->y);
      mgDrawOwn(MG_BLEND, s, x, y, mgWhite(a));
      const CSokobanFieldDesc* cell = GetCell(o->column, o->row);
      if (i == hovered) {
        mgDrawOwn(MG_ADD, s, x, y, mgGlow(255.0f * a * p));
      } else if (!o->moving && cell && cell->solutionPiece == i) {
        mgDrawOwn(MG_ADD, s, x, y, mgGlow(255.0f * a * 0.7f));
      }
      // After the win, a flash runs on every unselected piece while winTimer is between 0 and 2.
      if (winTimer > 0.0f && winTimer < 2.0f) mgDrawOwn(MG_ADD, s, x, y, mgGlow(255.0f * a * mgTriangle(winTimer * 0.5f)));
    }
    if (const CSokobanObject* o = GetObjectAt(selected)) {
      CSprite* s = mgSprite(sprites, o->sprite);
      mgDrawOwn(MG_BLEND, s, int(o->x), int(o->y), mgWhite(a));
      mgDrawOwn(MG_ADD, s, int(o->x), int(o->y), mgGlow(255.0f * a));
      for (int d = 0; d < 4; ++d) {
        int x, y, w, h;
        if (!ArrowBox(d, x, y, w, h)) continue;
        mgDrawOwn(MG_BLEND, mgSprite(sprites, 1 + d), x, y, mgWhite(a));
        if (d == hoveredArrow) mgDrawOwn(MG_ADD, mgSprite(sprites, 1 + d), x, y, mgGlow(255.0f * a));
      }
    }
  }
  DrawEffect(a);
  return 1;
}

void CMinigameSokoban::DeleteBoard() {
  // Hole entries are null, and deleting null does nothing.
  for (CSokobanFieldDesc* c : cells) delete c;
  for (CSokobanObject* p : pieces) delete p;
  cells.Free();
  pieces.Free();
}

void CMinigameSokoban::Clear() {
  ReleaseSprites();
  DeleteBoard();
}

// Load can run again on a built board, because DeleteBoard frees the old cells and pieces first.
int CMinigameSokoban::Load() {
  randSeedAFromClock();
  pulse = 0.0f;
  DeleteBoard();
  selected = hovered = hoveredArrow = -1;
  winTimer = 0.0f;
  busy = 0;
  mgLoadSprites(sprites, kSokobanFiles, 16);
  columns = rows = 7;
  cells.SetSize(columns * rows);
  for (int i = 0; i < columns * rows; ++i) {
    bool hole = false;
    for (const auto& h : kHoles) hole = hole || (i == h[0] * rows + h[1]);
    // A hole stays a null entry, which GetCell returns as null and which UpdateFreeCells and Draw
    // skip.
    cells[i] = hole ? nullptr : new CSokobanFieldDesc();
  }
  pieces.SetSize(10);
  for (int i = 0; i < 10; ++i) {
    const PieceDef& d = kPieces[i];
    CSokobanObject* p = new CSokobanObject();
    p->sprite = d.sprite;
    p->width = d.width;
    p->height = d.height;
    p->column = d.column;
    p->row = d.row;
    Point2f pos = GetCellPos(d.column, d.row);
    p->x = pos.x;
    p->y = pos.y;
    pieces[i] = p;
    // Both solution cells get zonePiece for the highlight, but only the first gets solutionPiece,
    // which Solved and Solve use.
    for (int k = 0; k < 2; ++k) {
      CSokobanFieldDesc* cell = GetCell(d.solution[k][0], d.solution[k][1]);
      if (!cell) continue;
      if (k == 0) cell->solutionPiece = i;
      cell->zonePiece = i;
    }
  }
  return 1;
}

int CMinigameSokoban::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
