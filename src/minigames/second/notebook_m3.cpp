/*
 * Runs a match-three game on a square board of heap-allocated balls, toward the six letters of a
 * word. A left press selects a cell and moving the pointer onto a neighbour swaps the two; Update
 * drops balls into gaps, spawns new ones at the top, slides them to their cells, removes runs of
 * three or more, swaps back a swap that made none, and reshuffles when no move is left. Each
 * removed ball raises progressTarget, progress creeps after it, and each time it passes 1 a letter
 * flies to its slot; six letters win and start the closing fade. board, mode and the selection and
 * swap fields are shared by input, Update and Draw.
 */
#include "minigames/second/notebook_m3.h"

#include <cmath>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"
#include "world/trigger_system.h"

namespace {

// 0 background, 1 bar, 2..7 balls, 8..12 large letters, 13..17 small letters, 18 star,
// 19 corner, 20 round.
const char* const kNotebookFiles[CMinigameNotebookM3::kSprites] = {
    "background.jpg", "progressbar.tga", "ball_1.tga", "ball_2.tga", "ball_3.tga", "ball_4.tga", "ball_5.tga",
    "ball_6.tga",     "M2.tga",          "A2.tga",     "R2.tga",     "Z2.tga",     "O2.tga",     "M1.tga",
    "A1.tga",         "R1.tga",          "Z1.tga",     "O1.tga",     "star.tga",   "corner.tga", "round.tga",
};
// The word M, A, R, Z, A, O as indices into the five letter pictures.
const int kWord[6] = {0, 1, 2, 3, 1, 4};

constexpr sMaterial kCorner{2, 2, 1, 30};

// Keeps a column or row index in 0..5.
int clamp5(int v) { return v < 0 ? 0 : (v > 5 ? 5 : v); }

// Multiplies the generator's value by six and keeps the bits above the fifteenth, giving a column,
// row or ball type index.
int randSix() { return (g_RandSeedB.randNext() * 6) >> 15; }

}  // namespace

CMinigameNotebookM3::CMinigameNotebookM3(const char* id) : CMinigame(id) {
  inputEnabled = 1;
  helpEnabled = 1;
}

CMinigameNotebookM3::~CMinigameNotebookM3() {
  ReleaseSprites();
  DeleteBalls();
}

// Each slot is set null after deletion, so the destructor's call after ReleaseSprites finds an
// empty board.
void CMinigameNotebookM3::DeleteBalls() {
  for (NotebookCell*& c : board) {
    delete c;
    c = nullptr;
  }
}

// The first ball picture's size is used for every type; CentreY(-1) is the spawn point one pitch
// above the top row.
float CMinigameNotebookM3::CentreX(int col) const {
  int w = sprites[2] ? sprites[2]->width : 0;
  return float(col * kPitch + w / 2 + 158);
}

float CMinigameNotebookM3::CentreY(int row) const {
  int h = sprites[2] ? sprites[2]->height : 0;
  return float(row * kPitch + h / 2 + 61);
}

// Six letters make the next Update clear the board, win and close.
void CMinigameNotebookM3::Solve() {
  lettersEarned = 6;
  progress = 1.0f;
}

void CMinigameNotebookM3::Start() {
  ShowRules();
  closed = 0;
  active = 1;
}

// Only switches the mode; Update counts closeTimer down to zero before marking the game closed,
// and Draw fades out over that time.
void CMinigameNotebookM3::Close() { mode = kClosing; }

// Integer division truncates toward zero, so a point less than one pitch left of or above the grid
// still gives 0; callers clamp the result.
void CMinigameNotebookM3::CellUnder(int x, int y, int& col, int& row) const {
  col = (x - 158) / kPitch;
  row = (y - 61) / kPitch;
}

// Slots and the balls' own col and row fields swap, but the pixel positions stay, so Update slides
// each ball to its new cell.
void CMinigameNotebookM3::Exchange(int c1, int r1, int c2, int r2) {
  NotebookCell* a = Get(c1, r1);
  NotebookCell* b = Get(c2, r2);
  At(c1, r1) = b;
  At(c2, r2) = a;
  if (a && b) {
    std::swap(a->col, b->col);
    std::swap(a->row, b->row);
  } else {
    if (a) a->col = c2, a->row = r2;
    if (b) b->col = c1, b->row = r1;
  }
}

// Acts only on a still board with a selection. The pointer's cell is clamped to the selection's
// neighbours and then to the board, and only a one-step horizontal or vertical move swaps; a
// diagonal or the selected cell itself does nothing. The from and to cells are kept so Update can
// swap back.
int CMinigameNotebookM3::OnMouseMove(uint32_t, uint32_t pos) {
  if (mode != kStill || selCol < 0) return 1;
  int x = mgPosX(pos), y = mgPosY(pos);
  int col, row;
  CellUnder(x, y, col, row);
  col = col < selCol - 1 ? selCol - 1 : (col > selCol + 1 ? selCol + 1 : col);
  row = row < selRow - 1 ? selRow - 1 : (row > selRow + 1 ? selRow + 1 : row);
  col = clamp5(col);
  row = clamp5(row);
  int dc = std::abs(col - selCol), dr = std::abs(row - selRow);
  if (dc + dr != 1) return 1;
  mgPlaySoundPos("mg14_1_rotate", float(x), float(y));
  swapPending = 1;
  swapFromCol = selCol;
  swapFromRow = selRow;
  swapToCol = col;
  swapToRow = row;
  mode = kMoving;
  Exchange(selCol, selRow, col, row);
  selCol = selRow = -1;
  return 1;
}

int CMinigameNotebookM3::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  if (key == UI_KEY_MOUSE_LEFT) {
    int x = mgPosX(pos), y = mgPosY(pos);
    // A press outside the board selects the nearest edge cell because of the clamp.
    if (mode == kStill && selCol < 0) {
      int col, row;
      CellUnder(x, y, col, row);
      selCol = clamp5(col);
      selRow = clamp5(row);
      mgPlaySoundPos("mg14_1_push", float(x), float(y));
    }
    return 1;
  }
  if (key == UI_KEY_MOUSE_RIGHT) {
    selCol = selRow = -1;
    return 1;
  }
  return 0;
}

// Looks for three equal types down or across from each ball; empty slots never match.
bool CMinigameNotebookM3::HasRun() const {
  for (int c = 0; c < kSize; ++c)
    for (int r = 0; r < kSize; ++r) {
      const NotebookCell* a = Get(c, r);
      if (!a) continue;
      if (r + 2 < kSize && Get(c, r + 1) && Get(c, r + 2) && Get(c, r + 1)->type == a->type &&
          Get(c, r + 2)->type == a->type)
        return true;
      if (c + 2 < kSize && Get(c + 1, r) && Get(c + 2, r) && Get(c + 1, r)->type == a->type &&
          Get(c + 2, r)->type == a->type)
        return true;
    }
  return false;
}

// Tries each swap with the right and lower neighbour.
bool CMinigameNotebookM3::HasMove() {
  // Trial swaps exchange only the board pointers; the balls' own cell fields stay.
  auto trial = [this](int c1, int r1, int c2, int r2) {
    std::swap(At(c1, r1), At(c2, r2));
    bool run = HasRun();
    std::swap(At(c1, r1), At(c2, r2));
    return run;
  };
  for (int c = 0; c < kSize; ++c)
    for (int r = 0; r < kSize; ++r) {
      if (c + 1 < kSize && trial(c, r, c + 1, r)) return true;
      if (r + 1 < kSize && trial(c, r, c, r + 1)) return true;
    }
  return false;
}

// Each slot is exchanged with a random slot differing in both column and row. No move is
// guaranteed; once the balls land, Update tests again and shuffles again if needed.
void CMinigameNotebookM3::Reshuffle() {
  mgPlaySound("mg14_1_reset");
  for (int i = 0; i < kSize * kSize; ++i) {
    int c = i / kSize, r = i % kSize;
    int nc = randSix();
    while (nc == c) nc = randSix();
    int nr = randSix();
    while (nr == r) nr = randSix();
    Exchange(c, r, nc, nr);
  }
}

// Runs are all marked before any ball is deleted, so a ball in both a row and a column run is
// removed once. Each removed ball adds 0.04 to the target: a run of three adds 0.12, and 25 balls
// fill the bar once.
int CMinigameNotebookM3::RemoveRuns() {
  bool marked[kSize * kSize] = {};
  for (int c = 0; c < kSize; ++c)
    for (int r = 0; r < kSize; ++r) {
      const NotebookCell* a = Get(c, r);
      if (!a) continue;
      int n = 1;
      while (r + n < kSize && Get(c, r + n) && Get(c, r + n)->type == a->type) ++n;
      if (n >= 3)
        for (int k = 0; k < n; ++k) marked[c * kSize + r + k] = true;
      n = 1;
      while (c + n < kSize && Get(c + n, r) && Get(c + n, r)->type == a->type) ++n;
      if (n >= 3)
        for (int k = 0; k < n; ++k) marked[(c + k) * kSize + r] = true;
    }
  int barH = sprites[1] ? sprites[1]->height : 0;
  int removed = 0;
  for (int i = 0; i < kSize * kSize; ++i) {
    if (!marked[i] || !board[i]) continue;
    NotebookCell* b = board[i];
    mgAddEffect("GET_EFFECT", b->x, b->y, 0, 0, 70, 70);
    mgPlaySoundPos("mg14_1_explose", b->x, b->y);
    mgAddEffect("L14MG1_EFFECT", float(b->type), b->y, int(b->x), int(b->y), 117,
              int(80.0f + (1.0f - progress) * float(barH)));
    delete b;
    board[i] = nullptr;
    progressTarget += 0.04f;
    ++removed;
  }
  return removed;
}

// Order matters: the closing countdown stops everything else, the win check clears the board, then
// letters, progress, falling and moving balls, and only a still board is tested for moves and
// runs.
int CMinigameNotebookM3::Update(float dt) {
  UpdateEffect(dt);
  if (!active) return 1;
  if (mode == kClosing) {
    inputEnabled = 0;
    closeTimer -= dt;
    if (closeTimer < 0.0f) {
      closeTimer = 0.0f;
      closed = 1;
      active = 0;
    }
    return 1;
  }
  if (lettersEarned >= 6) {
    for (NotebookCell*& b : board) {
      if (!b) continue;
      mgAddEffect("GET_EFFECT", b->x, b->y, 0, 0, 70, 70);
      delete b;
      b = nullptr;
    }
    progress = 1.0f;
    Win();
    won = 1;
    Close();
    return 1;
  }
  // While no letter is pending, the round shows the six letters in turn, every 0.1 seconds at
  // progress 0 and every 0.5 at progress 1; a pending letter is counted at the next tick.
  letterTimer += dt;
  if (letterTimer > letterInterval) {
    if (letterPending) {
      mgPlaySound("mg14_1_letter");
      ++lettersEarned;
      letterPending = 0;
    }
    letterIndex = (letterIndex + 1) % 6;
    letterInterval = progress * 0.4f + 0.1f;
    letterTimer = 0.0f;
  }
  if (progressTarget > progress) {
    // Progress rises 0.2 per second, so a run of three (0.12) takes 0.6 seconds to show.
    progress += dt * 0.2f;
    if (progress > progressTarget) progress = progressTarget;
  }
  // Progress can pass 1 only when the target has; both drop by 1 so the surplus carries over, for
  // example 1.08 leaves 0.08. The round then holds the next letter of the word for one second
  // while it flies.
  if (progress > 1.0f) {
    letterIndex = lettersEarned;
    letterPending = 1;
    progressTarget -= 1.0f;
    progress -= 1.0f;
    letterInterval = 1.0f;
    letterTimer = 0.0f;
  }
  // The board counts as still only when no slot is empty and no ball is off its cell.
  mode = kStill;
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      // Rows are scanned from the top, so a gap moving up is filled on a later frame; a gap with
      // nothing above spawns a ball one pitch above the board unless another ball in that column
      // is still within one pitch of that point.
      if (!Get(c, r)) {
        mode = kMoving;
        int above = r - 1;
        while (above >= 0 && !Get(c, above)) --above;
        if (above >= 0) {
          NotebookCell* b = Get(c, above);
          At(c, above) = nullptr;
          b->col = c;
          b->row = r;
          At(c, r) = b;
        } else {
          float sx = CentreX(c), sy = CentreY(-1);
          bool blocked = false;
          for (int rr = 0; rr < kSize; ++rr) {
            const NotebookCell* b = Get(c, rr);
            if (b && sqrtf((b->x - sx) * (b->x - sx) + (b->y - sy) * (b->y - sy)) < float(kPitch)) blocked = true;
          }
          if (!blocked) {
            NotebookCell* b = new NotebookCell;
            b->type = randSix() + 1;
            b->x = sx;
            b->y = sy;
            b->col = c;
            b->row = r;
            At(c, r) = b;
          }
        }
      }
      NotebookCell* b = Get(c, r);
      if (!b) continue;
      float tx = CentreX(b->col), ty = CentreY(b->row);
      float dx = tx - b->x, dy = ty - b->y;
      float d = sqrtf(dx * dx + dy * dy);
      // Balls move 300 pixels per second and snap into place once the remaining step reaches them;
      // within one pixel a ball counts as arrived.
      if (d > 1.0f) {
        mode = kMoving;
        float step = 300.0f * dt;
        if (d <= step) {
          b->x = tx;
          b->y = ty;
          mgPlaySoundPos("mg14_1_drop", tx, ty);
        } else {
          b->x += dx / d * step;
          b->y += dy / d * step;
        }
      }
    }
  if (mode == kStill && !HasMove()) Reshuffle();
  int removed = mode == kStill ? RemoveRuns() : 0;
  // The swap is judged once its balls have landed: before that no match test has run.
  if (swapPending && removed == 0 && mode != kStill) return 1;
  // A swap that removed nothing is swapped back; one that made a run is kept.
  if (swapPending) {
    swapPending = 0;
    if (removed == 0) {
      mode = kMoving;
      Exchange(swapFromCol, swapFromRow, swapToCol, swapToRow);
    }
  }
  return 1;
}

int CMinigameNotebookM3::Draw(float alpha) {
  // Load sets closeTimer to 4.5, so drawing is at full strength until the closing countdown fades
  // it out.
  float f = closeTimer / 4.5f * alpha;
  uint32_t white = mgWhiteByte(f * 255.0f);
  mgDrawOwn(MG_PLAIN, sprites[0], 0, 0, white);
  CSprite* target = grGetRenderTarget();
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  if (target) grGetClipRect(target, cx1, cy1, cx2, cy2);
  auto restore = [&]() {
    if (target) grSetClipRect(target, uint16_t(cx1), uint16_t(cy1), uint16_t(cx2), uint16_t(cy2));
  };
  int barH = sprites[1] ? sprites[1]->height : 0;
  if (CSprite* bar = sprites[1]) {
    if (target)
      grSetClipRect(target, 91, uint16_t(117 + int((1.0f - progress) * float(barH))), uint16_t(91 + bar->width),
                    uint16_t(117 + barH));
    mgDrawOwn(MG_PLAIN, bar, 91, 117, white);
    restore();
  }
  // Clipping to the grid hides balls spawned above it until they slide in.
  if (target) grSetClipRect(target, 158, 61, uint16_t(158 + kSize * kPitch), uint16_t(61 + kSize * kPitch));
  for (const NotebookCell* b : board) {
    if (!b || b->type < 1 || b->type > 6) continue;
    CSprite* s = sprites[1 + b->type];
    if (s) mgDrawOwn(MG_PLAIN, s, int(b->x) - s->width / 2, int(b->y) - s->height / 2, white);
  }
  restore();
  if (selCol >= 0 && sprites[19]) {
    CSprite* c = sprites[19];
    int l = 158 + selCol * kPitch, t = 61 + selRow * kPitch, w = c->width, h = c->height;
    // One corner picture marks all four corners of the selected cell, the other three drawn with
    // negated width, height or both.
    grDrawRegion(kCorner, l, t, w, h, c, 0, 0, w, h, white, 0);
    grDrawRegion(kCorner, l + kPitch - w, t, -w, h, c, 0, 0, w, h, white, 0);
    grDrawRegion(kCorner, l, t + kPitch - h, w, -h, c, 0, 0, w, h, white, 0);
    grDrawRegion(kCorner, l + kPitch - w, t + kPitch - h, -w, -h, c, 0, 0, w, h, white, 0);
  }
  for (int k = 1; k <= 6; ++k)
    mgDrawOwn(MG_PLAIN, k <= lettersEarned ? sprites[8 + kWord[k - 1]] : sprites[18], 230 + 45 * (k - 1), 495, white);
  if (lettersEarned < 6) {
    float px = 103.0f, py = 89.0f + (1.0f - progress) * float(barH);
    if (CSprite* round = sprites[20])
      mgDrawOwn(MG_PLAIN, round, int(px) - round->width / 2, int(py) - round->height / 2, white);
    CSprite* letter = sprites[13 + kWord[letterIndex % 6]];
    if (letter) {
      if (!letterPending) {
        mgDrawOwn(MG_BLEND, letter, int(px) - letter->width / 2, int(py) - letter->height / 2, white);
      } else {
        float t = letterInterval > 0.0f ? letterTimer / letterInterval : 1.0f;
        if (t > 1.0f) t = 1.0f;
        float u = 1.0f - t;
        // A pending letter follows a quadratic curve from the round at (103, 89), pulled toward
        // (550, 159), to beside its slot at y 519, shrinking to 45 percent and fading as it goes.
        float x = 103.0f * u * u + 1100.0f * t * u + float(245 + 45 * lettersEarned) * t * t;
        float y = 80.0f * u * u + 300.0f * t * u + 510.0f * t * t + 9.0f;
        float scale = 1.0f - 0.55f * t;
        int w = int(float(letter->width) * scale), h = int(float(letter->height) * scale);
        grDrawRegion(MG_BLEND, int(x - float(w) * 0.5f), int(y - float(h) * 0.5f), w, h, letter, 0, 0, letter->width,
                     letter->height, mgWhiteByte(f * 255.0f * (1.0f - t)), 0);
      }
    }
  }
  DrawEffect(alpha);
  return 1;
}

int CMinigameNotebookM3::Load() {
  // Sprites already loaded are kept, so a won and closed game still has its pictures.
  for (int i = 0; i < kSprites; ++i) {
    if (sprites[i]) continue;
    std::string path = std::string("data/l14/minigame1/") + kNotebookFiles[i];
    sprites[i] = grLoadSprite(path.c_str());
  }
  // Deviation: a game won and closed keeps its state when its level is activated again; only its pictures load.
  if (won && closed) return 1;
  won = 0;
  mode = kStill;
  rulesKey = "LEVEL14_MINIGAME01_RULES";
  hintNameKey = "LEVEL14_MINIGAME01_HINT_NAME";
  progress = progressTarget = 0.0f;
  lettersEarned = letterIndex = 0;
  letterInterval = letterTimer = 0.0f;
  letterPending = swapPending = 0;
  selCol = selRow = -1;
  // The board starts empty; Update fills it by spawning, and runs in that fill are removed and
  // counted like any other.
  DeleteBalls();
  closeTimer = 4.5f;
  return 1;
}

int CMinigameNotebookM3::ReleaseSprites() {
  // Clears the balls as well, so the board is rebuilt after the next Load.
  CheckWinEffectDone();
  for (CSprite*& s : sprites) {
    if (s) grReleaseSprite(s);
    s = nullptr;
  }
  DeleteBalls();
  letterInterval = 0.0f;
  letterIndex = 0;
  return 1;
}
