/*
 * Runs a match-three board of kSize by kSize cells, with types 0 to 5 and -1 for empty, beside
 * three flasks that collect types 0 to 2. Update is a state machine. kChecking removes runs,
 * undoes a swap that made none, refills, reshuffles when no move is left, and resizes the flask
 * pictures. kMoving slides cells to their corners and flying balls to the flasks, then returns to
 * kChecking. Input selects a cell and swaps with a neighbour by clicking or dragging; Swap only
 * sets swapPending and kMoving, so the match is judged after the animation. The game is won when
 * all three counts reach 25, and it closes 3 s later.
 */
#include "minigames/late/flask_match3.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/late/layout_ini.h"
#include "minigames/late/sprite_extender.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "world/trigger_system.h"

namespace {

constexpr const char* kFlaskDir = "data\\l5_3\\minigame02\\";
constexpr const char* kFlaskIni = "data\\l5_3\\minigame02\\cut.ini";

// An extender of a file of the folder with its destination at (x, y), the whole picture shown.
SpriteExtender* extender(const char* file, int x, int y) {
  // Each extender is heap-allocated and owned by the member it is stored in; ReleaseSprites
  // deletes it through dropFlask.
  SpriteExtender* e = new SpriteExtender((std::string(kFlaskDir) + file).c_str(), 0);
  e->homeX = x;
  e->homeY = y;
  e->PieceReset();
  return e;
}

// Nulls the pointer after deleting it, so a repeated release deletes nothing twice.
void dropFlask(SpriteExtender*& e) {
  delete e;
  e = nullptr;
}

// Does nothing when there is no trigger system.
void addFlaskEffect(float x, float y) {
  if (CTriggerSystem* world = g_TriggerSystem) {
    float at[2] = {x, y};
    int32_t box[4] = {0, 0, 68, 70};
    world->AddEffect("GET_EFFECT", at, box);
  }
}

// Moves (x, y) toward the target by step; true when it reaches it.
bool approach(float& x, float& y, float tx, float ty, float step) {
  float dx = tx - x, dy = ty - y;
  float d = std::sqrt(dx * dx + dy * dy);
  if (step >= d) {
    x = tx;
    y = ty;
    return true;
  }
  x += dx / d * step;
  y += dy / d * step;
  return false;
}

}  // namespace

CKolbyMatch3Minigame::CKolbyMatch3Minigame(const char* identifier) : CMinigame(identifier) {}

CKolbyMatch3Minigame::~CKolbyMatch3Minigame() {
  ReleaseSprites();
}

// Gives 0 to n - 1 for n > 0 from the top 15 bits; with n 6, the value 16384 gives 3.
int CKolbyMatch3Minigame::Rand(int n) {
  randState = randState * 214013u + 2531011u;
  return int((((randState >> 16) & 0x7FFFu) * uint32_t(n)) >> 15);
}

int CKolbyMatch3Minigame::Load() {
  rulesKey = "LEVEL5_3_MINIGAME02_RULES";
  hintNameKey = nullptr;
  // Clears the selection, the pending swap and the animation flags, so a reload starts idle.
  selCol = selRow = -1;
  fromCol = fromRow = toCol = toRow = -1;
  swapPending = matched = falling = dragging = 0;
  pauseTimer = winTimer = secondTimer = 0.0f;
  // One flight per collected type; flight k always carries type k.
  for (int k = 0; k < 3; ++k) {
    flights[k] = KolbaFlight{};
    flights[k].type = k;
    counts[k] = 0;
  }
  // Deviation: a second Load replaces the pictures rather than leaking them.
  ReleaseSprites();
  background = extender("back.jpg", 0, 0);
  selectionMark = extender("ball_a.tga", 0, 0);
  char section[32];
  for (int t = 0; t < 6; ++t) {
    strFormat(section, sizeof section, "ball%.2i", t + 1);
    const char* name = iniGetString(kFlaskIni, section, "name", "");
    // A ball type whose name is missing stays null, and Draw skips cells of that type.
    if (name && *name) balls[t] = extender(std::string(name).c_str(), 0, 0);
  }
  for (int k = 0; k < 3; ++k) {
    strFormat(section, sizeof section, "kolba%.2i", k + 1);
    const std::string name = iniGetString(kFlaskIni, section, "name", "");
    const std::string up = iniGetString(kFlaskIni, section, "nameup", "");
    const int x = lateIniCoord(kFlaskIni, section, "x"), y = lateIniCoord(kFlaskIni, section, "y");
    // A flask is created only when both names are present; Draw and UpdateFlaskDisplay skip a
    // flask that lacks either picture.
    if (name.empty() || up.empty()) continue;
    flasks[k] = extender(name.c_str(), x, y);
    // The top picture is placed 5 px right of and 20 px below the flask.
    flaskTops[k] = extender(up.c_str(), x + 5, y + 20);
  }
  // Deviation: the seed is rounded through 64 bits and wrapped; past 32 minutes the product no longer fits 32 bits.
  randState = uint32_t(int64_t(std::lrint(double(timerGetTime()) * 1123.0)));
  // Every cell starts at its own corner with a random type. Runs already on the start board are
  // removed by the first check and count toward the flasks.
  for (int c = 0; c < kSize; ++c) {
    for (int r = 0; r < kSize; ++r) {
      KolbaCell& cell = Cell(c, r);
      cell.type = Rand(6);
      cell.mark = 0;
      cell.x = CornerX(c);
      cell.y = CornerY(r);
      cell.column = c;
      cell.row = r;
    }
  }
  return 1;
}

int CKolbyMatch3Minigame::ReleaseSprites() {
  dropFlask(background);
  dropFlask(selectionMark);
  for (SpriteExtender*& b : balls) dropFlask(b);
  for (int k = 0; k < 3; ++k) {
    dropFlask(flasks[k]);
    dropFlask(flaskTops[k]);
  }
  return 1;
}

void CKolbyMatch3Minigame::Clear() {
  ReleaseSprites();
}

void CKolbyMatch3Minigame::Start() {
  state = kStarted;
  active = 1;
}

bool CKolbyMatch3Minigame::CellAt(int x, int y, int* c, int* r) {
  *c = *r = -1;
  if (x < 0 || y < 0) return false;
  // Cells are 69 by 75 px from the grid origin 66, 50; x 200 gives 134 / 69 = 1. Only the upper
  // bound is checked here.
  int col = (x - 66) / 69, row = (y - 50) / 75;
  if (col >= kSize || row >= kSize) return false;
  *c = col;
  *r = row;
  return true;
}

// Checks the three windows of three along each axis that contain the cell; an empty cell is never
// in a run.
bool CKolbyMatch3Minigame::InRun(int c, int r) const {
  const int t = Cell(c, r).type;
  if (t < 0) return false;
  auto same = [this, t](int cc, int rr) {
    return cc >= 0 && cc < kSize && rr >= 0 && rr < kSize && Cell(cc, rr).type == t;
  };
  // Along the column, then along the row: two before, one on each side, two after.
  if ((same(c, r - 2) && same(c, r - 1)) || (same(c, r - 1) && same(c, r + 1)) || (same(c, r + 1) && same(c, r + 2)))
    return true;
  return (same(c - 2, r) && same(c - 1, r)) || (same(c - 1, r) && same(c + 1, r)) || (same(c + 1, r) && same(c + 2, r));
}

// Tries every swap with each in-range neighbour, tests only the two swapped cells, and always
// swaps the types back before returning.
bool CKolbyMatch3Minigame::HasMove() {
  static const int kDirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (int c = 0; c < kSize; ++c) {
    for (int r = 0; r < kSize; ++r) {
      for (const auto& d : kDirs) {
        int c2 = c + d[0], r2 = r + d[1];
        if (c2 < 0 || c2 >= kSize || r2 < 0 || r2 >= kSize) continue;
        std::swap(Cell(c, r).type, Cell(c2, r2).type);
        bool run = InRun(c, r) || InRun(c2, r2);
        std::swap(Cell(c, r).type, Cell(c2, r2).type);
        if (run) return true;
      }
    }
  }
  return false;
}

void CKolbyMatch3Minigame::RemoveRuns() {
  bool any = false;
  bool inRun[kSize * kSize];
  for (int c = 0; c < kSize; ++c)
    for (int r = 0; r < kSize; ++r) any = (inRun[c * kSize + r] = InRun(c, r)) || any;
  if (!any) return;
  for (int i = 0; i < kSize * kSize; ++i) {
    if (inRun[i]) cells[i].mark = 255;
  }
  matched = 1;
  for (int c = 0; c < kSize; ++c) {
    for (int r = 0; r < kSize; ++r) {
      KolbaCell& cell = Cell(c, r);
      if (cell.mark != 255) continue;
      // Only types 0 to 2 count; types 3 to 5 vanish without points. Counts 1 to 24 restart that
      // type's single flight from this cell, and from the 25th removal on no ball flies.
      if (cell.type >= 0 && cell.type < 3) {
        const int t = cell.type;
        if (++counts[t] < 25) {
          KolbaFlight& f = flights[t];
          f.active = 0;
          f.flask = t;
          f.x = CornerX(c);
          f.y = CornerY(r);
        }
      }
      addFlaskEffect(cell.x + 34.0f, cell.y + 35.0f);
      mgPlaySoundPos("mg05_4_explose", cell.x + 34.0f, cell.y + 35.0f);
      cell.type = -1;
      cell.mark = -1;
      // falling makes kChecking pause before the board refills.
      falling = 1;
    }
  }
}

// One pass moves each gap down by a single row. A column of A, empty, empty, B becomes new, A,
// empty, B, so kChecking refills again while gaps remain.
void CKolbyMatch3Minigame::Refill() {
  for (int c = 0; c < kSize; ++c) {
    for (int r = kSize - 1; r >= 1; --r) {
      KolbaCell& cell = Cell(c, r);
      KolbaCell& above = Cell(c, r - 1);
      if (cell.type != -1) continue;
      // The drawn position comes along, so kMoving slides the ball down from its old spot.
      cell.type = above.type;
      cell.mark = above.mark;
      cell.x = above.x;
      cell.y = above.y;
      above.type = -1;
      above.mark = -1;
    }
    // A new top ball starts at y -18, above the board, and slides in.
    KolbaCell& top = Cell(c, 0);
    if (top.type == -1) {
      top.type = Rand(6);
      top.mark = 0;
      top.x = CornerX(c);
      top.y = -18.0f;
    }
  }
}

// Swaps content and drawn position but not column and row, so each ball animates from the other's
// spot to its own corner.
void CKolbyMatch3Minigame::Exchange(KolbaCell& a, KolbaCell& b) {
  std::swap(a.type, b.type);
  std::swap(a.mark, b.mark);
  std::swap(a.x, b.x);
  std::swap(a.y, b.y);
}

// Every cell is swapped with a random cell in a different column and a different row.
void CKolbyMatch3Minigame::Reshuffle() {
  for (int i = 0; i < kSize * kSize; ++i) {
    KolbaCell& cell = cells[i];
    int c, r;
    do {
      c = Rand(kSize);
    } while (c == cell.column);
    do {
      r = Rand(kSize);
    } while (r == cell.row);
    Exchange(cell, Cell(c, r));
  }
}

// True only for an orthogonal neighbour of the current selection; false when nothing is selected.
bool CKolbyMatch3Minigame::IsNeighbour(int c, int r) const {
  if (selCol < 0 || selRow < 0 || c < 0 || r < 0) return false;
  return std::abs(c - selCol) + std::abs(r - selRow) == 1;
}

// The swap is shown at once; swapPending lets kChecking swap back when no run appears. The
// selection is cleared so a drag cannot chain swaps.
void CKolbyMatch3Minigame::Swap(int c, int r, bool sounds) {
  swapPending = 1;
  fromCol = selCol;
  fromRow = selRow;
  toCol = c;
  toRow = r;
  Exchange(Cell(selCol, selRow), Cell(c, r));
  if (sounds) mgPlaySoundPos("mg05_4_turn", CornerX(c), CornerY(r));
  selCol = selRow = -1;
  state = kMoving;
  if (sounds) mgPlaySoundPos("mg05_4_push", CornerX(c), CornerY(r));
}

int CKolbyMatch3Minigame::OnKeyDown(uint32_t key, uint32_t packedPos) {
  if (won) CheckWinEffectDone();
  if (active) mgDropCarriedObject();
  // Input is ignored while pieces move.
  if (won || state == kMoving) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  dragging = 1;
  int c, r;
  const bool cell = CellAt(mouseX, mouseY, &c, &r);
  const float px = cell ? CornerX(c) : -1.0f, py = cell ? CornerY(r) : -1.0f;
  // Clicking the selected cell deselects it. Any other cell that is not a neighbour, or a click
  // off the board (where c and r are -1), becomes the new selection; a neighbour swaps.
  if (c == selCol && r == selRow) {
    selCol = selRow = -1;
    mgPlaySoundPos("mg05_4_push", px, py);
  } else if (!IsNeighbour(c, r)) {
    selCol = c;
    selRow = r;
    mgPlaySoundPos("mg05_4_push", px, py);
  } else {
    Swap(c, r, true);
  }
  return 1;
}

int CKolbyMatch3Minigame::OnMouseMove(uint32_t, uint32_t packedPos) {
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  int c, r;
  // Dragging onto a neighbour of the selection swaps silently.
  if (dragging && CellAt(mouseX, mouseY, &c, &r) && IsNeighbour(c, r)) Swap(c, r, false);
  return 1;
}

int CKolbyMatch3Minigame::OnKeyUp(uint32_t key, uint32_t packedPos) {
  if (won || state == kMoving) return 1;
  mouseX = mgPosX(packedPos);
  mouseY = mgPosY(packedPos);
  if (key == UI_KEY_MOUSE_LEFT) dragging = 0;
  return 1;
}

// A flight with active 0 is in the air, moving at 1000 px/s. Its target is x 498 + 48 * flask at a
// height that rises 12 px per count; flask 1 at count 10 aims at 546, 287. On arrival it becomes
// -1 and plays its effect.
bool CKolbyMatch3Minigame::MoveFlights(float dt) {
  bool moved = false;
  for (int k = 0; k < 3; ++k) {
    KolbaFlight& f = flights[k];
    if (f.active != 0) continue;
    const int flask = f.flask >= 0 && f.flask < 3 ? f.flask : k;
    const float tx = float(498 + 48 * flask), ty = float(407 - 12 * counts[flask]);
    const float dx = tx - f.x, dy = ty - f.y;
    if (std::sqrt(dx * dx + dy * dy) <= 1.0f) {
      f.active = -1;
      addFlaskEffect(f.x + 23.0f, f.y + 35.0f);
      mgPlaySoundPos("mg05_4_test_tube", f.x + 23.0f, f.y + 35.0f);
      continue;
    }
    approach(f.x, f.y, tx, ty, 1000.0f * dt);
    moved = true;
  }
  return moved;
}

void CKolbyMatch3Minigame::UpdateFlaskDisplay() {
  for (int k = 0; k < 3; ++k) {
    SpriteExtender* f = flasks[k];
    if (counts[k] > 25 || !f || !flaskTops[k] || !f->sprite) continue;
    const int h = f->sprite->height;
    // The flask shows its bottom counts * 16 + 50 rows; count 10 shows 210 rows, and y moves down
    // by the hidden part so the bottom stays put. Past 25 the last state is kept.
    int shown = counts[k] * 16 + 50;
    // Deviation: a picture lower than the level shows whole rather than reading above its top.
    if (shown > h) shown = h;
    f->srcY = h - shown;
    f->srcHeight = shown;
    f->height = shown;
    f->y = f->homeY + (h - shown);
  }
}

int CKolbyMatch3Minigame::Update(float dt) {
  switch (state) {
    // kStarted shows the rules on the next step and then enters kChecking.
    case kStarted:
      state = kRules;
      break;
    case kRules:
      mgShowText(rulesKey);
      state = kChecking;
      break;
    case kChecking: {
      winTimer = 0.0f;
      bool empty = false;
      for (const KolbaCell& c : cells) empty = empty || c.type == -1;
      // Runs are removed only outside the fall pause and with no empty cells.
      if (!falling) {
        if (!empty) RemoveRuns();
      } else {
        // During a fall pauseTimer grows here and in kMoving, and falling ends once it reaches 0.5
        // s.
        pauseTimer += dt;
        if (pauseTimer >= 0.5f) {
          pauseTimer = 0.0f;
          falling = 0;
        }
        state = kMoving;
      }
      // RemoveRuns above has already set matched if the swap made a run, so the swap is kept;
      // otherwise the two cells are swapped back and animate home.
      if (swapPending) {
        swapPending = 0;
        if (matched) {
          matched = 0;
        } else if (fromCol >= 0 && fromRow >= 0 && toCol >= 0 && toRow >= 0) {
          Exchange(Cell(fromCol, fromRow), Cell(toCol, toRow));
          state = kMoving;
        }
      }
      if (!falling) {
        empty = false;
        for (const KolbaCell& c : cells) empty = empty || c.type == -1;
        if (empty) {
          Refill();
          state = kMoving;
        }
        // Checked on each pass after the pause; empty cells never count toward a move.
        if (!HasMove()) {
          mgPlaySound("mg05_4_reset");
          Reshuffle();
        }
      }
      UpdateFlaskDisplay();
      if (counts[0] >= 25 && counts[1] >= 25 && counts[2] >= 25) state = kWon;
      break;
    }
    // Falls back to kChecking unless some ball moved this step.
    case kMoving: {
      state = kChecking;
      bool moved = false;
      if (falling) {
        pauseTimer += dt;
      } else {
        for (KolbaCell& c : cells) {
          if (c.type < 0) continue;
          const float tx = CornerX(c.column), ty = CornerY(c.row);
          const float dx = tx - c.x, dy = ty - c.y;
          // Balls within 1 px of their corner count as arrived.
          if (!(std::sqrt(dx * dx + dy * dy) > 1.0f)) continue;
          // Cells move at 600 px/s, and the drop sound plays on the step a ball lands.
          if (approach(c.x, c.y, tx, ty, 600.0f * dt)) mgPlaySoundPos("mg05_4_drop", tx, ty);
          moved = true;
        }
      }
      if (MoveFlights(dt)) moved = true;
      if (moved) state = kMoving;
      break;
    }
    case kBackToChecking:
      state = kChecking;
      break;
    // Win runs once. After 1 s the state moves to kClosing, which closes the game after 2 s more.
    case kWon:
      winTimer += dt;
      if (!won) {
        Win();
        won = 1;
      }
      secondTimer += dt;
      if (secondTimer >= 1.0f) {
        state = kClosing;
        secondTimer = 0.0f;
      }
      break;
    case kClosing:
      secondTimer += dt;
      if (secondTimer >= 2.0f) {
        active = 0;
        closed = 1;
        Close();
      }
      break;
    default:
      break;
  }
  UpdateEffect(dt);
  return 1;
}

int CKolbyMatch3Minigame::Draw(float alpha) {
  if (background) background->Draw(alpha);
  // Ball extenders are shared per type, so each is repositioned before every draw.
  for (const KolbaCell& c : cells) {
    if (c.type < 0 || c.type >= 6 || !balls[c.type]) continue;
    SpriteExtender* b = balls[c.type];
    b->homeX = int(c.x);
    b->homeY = int(c.y);
    b->PieceReset();
    b->Draw(alpha);
  }
  if (selCol >= 0 && selRow >= 0 && selectionMark) {
    selectionMark->homeX = int(CornerX(selCol));
    selectionMark->homeY = int(CornerY(selRow));
    selectionMark->PieceReset();
    selectionMark->Draw(alpha);
  }
  for (int k = 0; k < 3; ++k) {
    SpriteExtender* f = flasks[k];
    if (!f || !flaskTops[k]) continue;
    f->Draw(alpha);
    if (counts[k] > 24) {
      f->PieceReset();
      f->Draw(alpha);
    }
  }
  // Only flights still in the air are drawn, over the flasks.
  for (const KolbaFlight& f : flights) {
    if (f.active != 0 || f.type < 0 || f.type >= 6 || !balls[f.type]) continue;
    SpriteExtender* b = balls[f.type];
    b->homeX = int(f.x);
    b->homeY = int(f.y);
    b->PieceReset();
    b->Draw(alpha);
  }
  DrawEffect(alpha);
  return 1;
}
