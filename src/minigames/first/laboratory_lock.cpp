/*
 * Runs the stair-piece lock on a board described by a LaboratoryLockLayout, which Setup copies
 * into the grid fields and whose layout_ pointer Draw and Load keep reading. Load reseeds
 * g_RandSeedA, deals a random turn to every cell and loads 19 pictures in a fixed index order that
 * the rest of the code relies on. A click on a cell starts a one-third-second quarter turn, and
 * Play finishes it and checks for every turn at 0 before calling Win. Draw shows each piece
 * rotated by its turn and fades the connectors between pieces in and out by ConnectorFactor.
 */
#include "minigames/first/laboratory_lock.h"

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "platform/strings.h"

// These are the screen points of the lamps that Draw lights additively once winTimer is above 0.
static const float kLamps1[][2] = {{134, 197}, {133, 285}, {353, 158}, {482, 241}, {308, 371}};

// This table holds 7 x 4 = 28 stair numbers, one per cell row by row, matching columns * rows of
// kLayout1.
static const int kStairs1[] = {
    9, 4,  1,  9,  2,  1,  4,  //
    6, 3,  10, 5,  4,  11, 5,  //
    5, 9,  8,  11, 12, 6,  6,  //
    3, 10, 7,  12, 3,  10, 2,
};

// kHLines1 has rows + 1 = 5 lines of 7 characters and kVRows1 has 4 lines of 8 characters, so that
// Setup can index them as it does.
static const char* const kHLines1[] = {"....X..", "XXXX.XX", "X..XXXX", "XX.XXXX", "...X..."};
static const char* const kVRows1[] = {"XX.XX.X.", "..XXX.XX", "XXX.X...", ".XXX.XX."};

// fixedCell 16 is column 2, row 2 (16 = 7 * 2 + 2). It is dealt turn 0 and cannot be clicked.
static const LaboratoryLockLayout kLayout1 = {
    .columns = 7,
    .rows = 4,
    .originX = 183.0f,
    .originY = 205.0f,
    .fixedCell = 16,
    .rulesKey = "LEVEL08_MINIGAME01_RULES",
    .hintNameKey = "LEVEL08_MINIGAME01_HINT_NAME",
    .panelFile = "data\\l8\\mini_game\\l8_indicatorpanel.tga",
    .panelX = 145.0f,
    .panelY = 170.0f,
    .lampCount = 5,
    .lamps = kLamps1,
    .stairs = kStairs1,
    .hLines = kHLines1,
    .vRows = kVRows1,
};

static constexpr int kPictureCount = 19;

CMinigameLaboratoryLock::CMinigameLaboratoryLock(const char* id) : CStagedMinigame(id) {
  Setup(kLayout1);
}

CMinigameLaboratoryLock::CMinigameLaboratoryLock(const char* id, const LaboratoryLockLayout& layout) : CStagedMinigame(id) {
  Setup(layout);
}

void CMinigameLaboratoryLock::Setup(const LaboratoryLockLayout& layout) {
  // Only a pointer is kept, so the layout must outlive the lock; both boards pass static tables.
  layout_ = &layout;
  playInput = 0;
  winTimerKept = 1;
  pickupEffect = nullptr;
  pickupSound = "mg07_1_turn";
  rulesKey = layout.rulesKey;
  hintNameKey = layout.hintNameKey;
  columns = layout.columns;
  rows = layout.rows;
  originX = layout.originX;
  originY = layout.originY;
  fixedCell = layout.fixedCell;
  kinds.SetSize(columns * rows);
  // Stair numbers 1 .. 12 become kinds 0 .. 11, and Draw adds 5 to reach sprites 5 .. 16, which
  // Load fills with l8_stairs1 .. 12.
  for (int i = 0; i < columns * rows; ++i) kinds[i] = layout.stairs[i] - 1;
  vConnectors.SetSize((columns + 1) * rows);
  for (int r = 0; r < rows; ++r) {
    // 18 and 17 are the indices Load gives the two tail pictures (files[18] and files[17]). -1
    // marks a gap with no connector.
    for (int c = 0; c <= columns; ++c) vConnectors[(columns + 1) * r + c] = layout.vRows[r][c] == 'X' ? 18 : -1;
  }
  hConnectors.SetSize((rows + 1) * columns);
  for (int l = 0; l <= rows; ++l) {
    for (int c = 0; c < columns; ++c) hConnectors[columns * l + c] = layout.hLines[l][c] == 'X' ? 17 : -1;
  }
}

CMinigameLaboratoryLock::~CMinigameLaboratoryLock() {
  ReleaseSprites();
  turns.Free();
  kinds.Free();
  vConnectors.Free();
  hConnectors.Free();
  sprites.Free();
}

void CMinigameLaboratoryLock::GetCellPos(int column, int row, float* x, float* y) const {
  *x = originX + pitchX * float(column);
  *y = originY + pitchY * float(row);
}

// Example with pitch 44 and cell 42: originX + 43 falls in column 0 but lies past its 42 px width,
// so it is in the gap and returns -1. originX + 50 falls in cell 1.
int CMinigameLaboratoryLock::CellAt(int x, int y) const {
  float fx = float(x), fy = float(y);
  if (fx < originX || fx >= originX + float(columns) * pitchX) return -1;
  if (fy < originY || fy >= originY + float(rows) * pitchY) return -1;
  // Rows are divided by the same integer step as columns.
  int step = int(pitchX);
  if (step <= 0) return -1;
  int column = int(fx - originX) / step;
  int row = int(fy - originY) / step;
  if (column >= columns || row >= rows) return -1;
  if (fx >= originX + float(column) * pitchX + cellWidth) return -1;
  if (fy >= originY + float(row) * pitchY + cellHeight) return -1;
  int cell = columns * row + column;
  return cell == fixedCell ? -1 : cell;
}

CSprite* CMinigameLaboratoryLock::GetSprite(int i) const {
  return mgSprite(sprites, i);
}

void CMinigameLaboratoryLock::DealTurns() {
  int n = columns * rows;
  turns.SetSize(n);
  int zeros = 0;
  for (int i = 0; i < n; ++i) {
    int turn = g_RandSeedA.randInt(4);
    if (turn == 0) {
      ++zeros;
      // The first two zeros are drawn again; later ones stay.
      if (zeros < 3) turn = 1 + g_RandSeedA.randInt(3);
    }
    turns[i] = turn;
  }
  // The fixed cell is forced to 0 after the draw, so it never needs turning.
  if (fixedCell >= 0 && fixedCell < n) turns[fixedCell] = 0;
}

// Zeroing every turn lets the next Play that is not turning see a solved board and win.
void CMinigameLaboratoryLock::Solve() {
  hoveredCell = -1;
  turningCell = -1;
  turnProgress = 0.0f;
  turning = 0;
  for (int i = 0; i < turns.GetSize(); ++i) turns[i] = 0;
}

int CMinigameLaboratoryLock::OnMouseMove(uint32_t, uint32_t pos) {
  hoveredCell = -1;
  if (!won && state == kPlaying) hoveredCell = CellAt(mgPosX(pos), mgPosY(pos));
  return 1;
}

int CMinigameLaboratoryLock::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  hoveredCell = -1;
  if (active) mgDropCarriedObject();
  // Only one piece turns at a time; a click during a turn is dropped rather than queued.
  if (won || state != kPlaying || key != UI_KEY_MOUSE_LEFT || turning) return 1;
  int cell = CellAt(mgPosX(pos), mgPosY(pos));
  if (cell < 0) return 1;
  turnProgress = 0.0f;
  turningCell = cell;
  turning = 1;
  mgPlaySound(pickupSound);
  return 1;
}

void CMinigameLaboratoryLock::Restart() {
  turning = 0;
}

// A turn runs only while playing.
void CMinigameLaboratoryLock::BeforeStage(float) {
  if (state != kPlaying) turning = 0;
}

void CMinigameLaboratoryLock::Play(float dt) {
  if (turning) {
    // A quarter turn takes 1/3 s. Only when it ends does turns change, wrapping 3 back to 0.
    turnProgress += 3.0f * dt;
    if (turnProgress >= 1.0f) {
      turning = 0;
      if (turningCell >= 0 && turningCell < turns.GetSize()) turns[turningCell] = (turns[turningCell] + 1) % 4;
    }
  } else if (!won && turns.GetSize() > 0) {
    bool solved = true;
    for (int i = 0; i < turns.GetSize(); ++i) solved = solved && turns[i] == 0;
    if (solved) {
      Win();
      won = 1;
    }
  }
  HoldWin(dt, 2.0f, 1.0f, true);
}

// A neighbour of -1 lies outside the board and is ignored, so a connector on the edge depends on
// its single cell alone. turns must hold every cell, which Draw checks before calling this.
float CMinigameLaboratoryLock::ConnectorFactor(int cellA, int cellB) const {
  int cells[2] = {cellA, cellB};
  int moving = turning ? turningCell : -1;
  bool allZero = true;
  bool touchesTurning = false;
  int notZero = -1, notZeroCount = 0;
  for (int c : cells) {
    if (c < 0) continue;
    if (turns[c] != 0) {
      allZero = false;
      notZero = c;
      ++notZeroCount;
    }
    if (c == moving) touchesTurning = true;
  }
  // When both cells are at 0 the connector is fully shown. If one of them is turning away from 0,
  // the connector fades out as 1 - turnProgress.
  if (allZero) return touchesTurning ? 1.0f - turnProgress : 1.0f;
  // When the only misaligned neighbour is turning from 3 to 0, the connector fades in with
  // turnProgress; every other mix returns -1 and is skipped.
  if (notZeroCount == 1 && notZero == moving && turns[notZero] == 3) return turnProgress;
  return -1.0f;
}

int CMinigameLaboratoryLock::Draw(float alpha) {
  float a = fade * alpha;
  if (a > 0.0f) {
    mgDrawBackdrop(GetSprite(0), GetSprite(1), a, -140, 5);
    if (CSprite* s = GetSprite(2)) mgDrawOwn(MG_BLEND, s, int(layout_->panelX), int(layout_->panelY), mgWhite(a));
    // The hover frame shows only at full opacity, so it does not appear while the minigame fades
    // in or out.
    if (!won && state == kPlaying && hoveredCell >= 0 && a >= 1.0f) {
      if (CSprite* s = GetSprite(4)) {
        float x, y;
        GetCellPos(hoveredCell % columns, hoveredCell / columns, &x, &y);
        mgDraw(MG_BLEND, s, int(x), int(y), int(cellWidth), int(cellHeight), mgWhite(a));
      }
    }
    if (winTimer > 0.0f) {
      // The lamps brighten over the first second of winTimer and then stay fully lit.
      float f = winTimer < 1.0f ? winTimer : 1.0f;
      if (CSprite* s = GetSprite(3)) {
        for (int i = 0; i < layout_->lampCount; ++i) {
          mgDrawOwn(MG_ADD, s, int(layout_->lamps[i][0]), int(layout_->lamps[i][1]), mgGrey4(a * 255.0f * f));
        }
      }
    }
    // This guard keeps kinds and turns from being read past the dealt turns if Draw runs before
    // Load has dealt them.
    int cellCount = turns.GetSize() < columns * rows ? turns.GetSize() : columns * rows;
    for (int c = 0; c < columns; ++c) {
      for (int r = 0; r < rows; ++r) {
        int cell = columns * r + c;
        if (cell >= cellCount) continue;
        CSprite* s = GetSprite(kinds[cell] + 5);
        if (!s) continue;
        int cx = int(originX + pitchX * float(c) + cellWidth / 2.0f);
        int cy = int(originY + pitchY * float(r) + cellHeight / 2.0f);
        float f = 1.0f;
        bool moving = turning && cell == turningCell;
        if (moving) f = 1.0f - turnProgress;
        // The turning piece cross-fades from its current quarter turn to the next one, and the two
        // opacities always add up to a.
        grDrawQuarterTurn(MG_BLEND, cx, cy, 64, 64, s, 0, 0, s->width, s->height, mgWhiteByte(a * 255.0f * f), 0,
                          turns[cell]);
        if (moving) {
          grDrawQuarterTurn(MG_BLEND, cx, cy, 64, 64, s, 0, 0, s->width, s->height,
                            mgWhiteByte(a * 255.0f * turnProgress), 0, (turns[cell] + 1) % 4);
        }
      }
    }
    // Connectors need every cell's turn, because ConnectorFactor reads both neighbours.
    if (cellCount == columns * rows) {
      for (int c = 0; c < columns; ++c) {
        for (int l = 0; l <= rows; ++l) {
          CSprite* s = GetSprite(hConnectors[columns * l + c]);
          if (!s) continue;
          float g = ConnectorFactor(l > 0 ? columns * (l - 1) + c : -1, l < rows ? columns * l + c : -1);
          if (g < 0.0f) continue;
          int x = int(originX + pitchX * float(c));
          int y = int(originY + pitchY * float(l) - (pitchY - cellHeight));
          mgDraw(MG_BLEND, s, x, y, s->width, int(pitchY - cellHeight), mgWhiteByte(a * 255.0f * g));
        }
      }
      for (int gap = 0; gap <= columns; ++gap) {
        for (int r = 0; r < rows; ++r) {
          CSprite* s = GetSprite(vConnectors[(columns + 1) * r + gap]);
          if (!s) continue;
          float g = ConnectorFactor(gap > 0 ? columns * r + gap - 1 : -1, gap < columns ? columns * r + gap : -1);
          if (g < 0.0f) continue;
          // Vertical gap g sits just left of column g, so gap = columns lies right of the last
          // column.
          int x = int(originX + pitchX * float(gap) - (pitchX - cellWidth));
          int y = int(originY + pitchY * float(r));
          mgDraw(MG_BLEND, s, x, y, int(pitchX - cellWidth), s->height, mgWhiteByte(a * 255.0f * g));
        }
      }
    }
  }
  DrawEffect(a);
  return 1;
}

void CMinigameLaboratoryLock::Clear() {
  ReleaseSprites();
}

int CMinigameLaboratoryLock::Load() {
  // Every load reseeds and deals a new scramble, so a replay starts from a different board.
  randSeedAFromClock();
  DealTurns();
  const char* files[kPictureCount];
  static const char* const kFixed[] = {"data\\black01.tga", "data\\minigame_glow.jpg", nullptr,
                                       "data\\l8\\mini_game\\l8_light_add.tga", "data\\l8\\mini_game\\l8_selected.tga"};
  // The formatted stair names are kept in static buffers shared by every lock instance.
  static char stairNames[12][64];
  for (int i = 0; i < 5; ++i) files[i] = kFixed[i];
  // Only slot 2 differs between boards; the other fixed slots keep the indices that Draw uses,
  // such as 3 for the lamp light and 4 for the selection.
  files[2] = layout_->panelFile;
  for (int k = 0; k < 12; ++k) {
    strFormat(stairNames[k], sizeof stairNames[k], "data\\l8\\mini_game\\l8_stairs%i.tga", k + 1);
    files[5 + k] = stairNames[k];
  }
  // Slots 17 and 18 must match the connector codes Setup stores, 17 for horizontal lines and 18
  // for vertical gaps.
  files[17] = "data\\l8\\mini_game\\l8_stairs_tail_v.tga";
  files[18] = "data\\l8\\mini_game\\l8_stairs_tail_h.tga";
  mgLoadSprites(sprites, files, kPictureCount);
  return 1;
}

int CMinigameLaboratoryLock::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
