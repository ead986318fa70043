/*
 * Runs the safe-door puzzle. Load lays out the sockets, the tray points where tokens start and the
 * kind each socket needs, and creates one token record per socket. A left click lifts the topmost
 * free token under the cursor, and the next click seats it in a free socket within snap distance.
 * Play notices when every token is seated and runs a short timed check: any wrong tokens glide
 * home, otherwise the game is won. Input is refused while a check or a glide runs, so those two
 * phases never overlap with carrying.
 */
#include "minigames/first/sudoku_safe.h"

#include <cmath>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/first/rand_seed.h"
#include "minigames/framework/jigsaw_piece.h"

// Picture slots: 0 the backdrop, 1 the strip drawn at y 420, 2 to 5 the token pictures addressed
// as 2 + kind, and 6 to 8 the knob pictures drawn at 406, 110 by Draw.
static const char* const kSafeFiles[9] = {
    "data\\l1\\minigame2\\1_mg_back.jpg", "data\\l07\\mini_game\\7_mini_interface.jpg",
    "data\\l1\\minigame2\\1_mg_f1.tga",   "data\\l1\\minigame2\\1_mg_f2.tga",
    "data\\l1\\minigame2\\1_mg_f3.tga",   "data\\l1\\minigame2\\1_mg_f4.tga",
    "data\\l1\\minigame2\\1_mg_r1.tga",   "data\\l1\\minigame2\\1_mg_r2.tga",
    "data\\l1\\minigame2\\1_mg_r3.tga",
};

// Socket centres, indexed by socket number; socket numbers are what a seated token stores.
static const float kSockets[CMinigameSudokuSafe::kTokens][2] = {
    {285, 165}, {188, 259}, {189, 165}, {113, 259}, {286, 333}, {114, 165},
    {188, 333}, {361, 259}, {286, 259}, {360, 165}, {189, 91},
};
// Socket i needs kind kRequired[i], and Load gives token i that same kind, so the tray holds
// exactly the kinds the sockets ask for (two of kind 0, three each of kinds 1, 2 and 3) and token
// i fits socket i.
static const int kRequired[CMinigameSudokuSafe::kTokens] = {2, 3, 0, 1, 2, 3, 1, 0, 3, 1, 2};

CMinigameSudokuSafe::CMinigameSudokuSafe(const char* id) : CStagedMinigame(id) {
  rulesKey = "LEVEL01_MINIGAME02_RULES";
  hintNameKey = "LEVEL01_MINIGAME02_HINT_NAME";
}

// Clear releases the pictures and deletes the token records before the arrays themselves are
// freed.
CMinigameSudokuSafe::~CMinigameSudokuSafe() {
  Clear();
  required.Free();
  sockets.Free();
  homes.Free();
  tokens.Free();
  sprites.Free();
}

CSprite* CMinigameSudokuSafe::GetSprite(int i) const {
  return mgSprite(sprites, i);
}

int CMinigameSudokuSafe::Kind(int t) const {
  return tokens[t]->spriteIndex;
}
int CMinigameSudokuSafe::Socket(int t) const {
  return tokens[t]->rotation;
}

// Point test against the token's picture box; e.g. a 40 x 40 picture centred at (100, 200) is hit
// for x in 80..120 and y in 180..220. A token in the JIGSAW_PIECE_PLACED state, or one whose
// picture failed to load, is never hit.
bool CMinigameSudokuSafe::HitToken(int t, int px, int py) const {
  if (t < 0 || t >= tokens.GetSize()) return false;
  const CMiniGamePuzzleElement* e = tokens[t];
  CSprite* s = GetSprite(2 + e->spriteIndex);
  if (e->state == JIGSAW_PIECE_PLACED || !s) return false;
  float hw = float(s->width) / 2.0f, hh = float(s->height) / 2.0f;
  float fx = float(px), fy = float(py);
  return e->x - hw <= fx && fx <= e->x + hw && e->y - hh <= fy && fy <= e->y + hh;
}

// Scans from the last index down, so where tokens overlap the one with the higher index is picked.
int CMinigameSudokuSafe::TopTokenAt(int px, int py) const {
  for (int t = tokens.GetSize() - 1; t >= 0; --t)
    if (HitToken(t, px, py)) return t;
  return -1;
}

// An unseated token (socket -1) never counts as wrong, so the test means seated in a socket that
// asks for another kind.
bool CMinigameSudokuSafe::WronglySeated(int t) const {
  int s = Socket(t);
  return s >= 0 && s < required.GetSize() && required[s] != Kind(t);
}

// The knob sound is chosen now from the current seating; the real verdict is taken again in Play
// when checkTimer reaches 1.
void CMinigameSudokuSafe::StartCheck() {
  checking = 1;
  checkTimer = 0.0f;
  bool right = true;
  for (int t = 0; t < tokens.GetSize(); ++t) right = right && !WronglySeated(t);
  mgPlaySound(right ? "mg01_2_item_knob" : "mg01_2_item_knob_fail");
}

// Seats token t in socket t, which is right by construction because token t's kind is
// kRequired[t]. Nothing is won here: the check started below makes Play declare the win once its
// timer runs out.
void CMinigameSudokuSafe::Solve() {
  if (state != kPlaying || won) return;
  hovered = held = -1;
  for (int t = 0; t < tokens.GetSize() && t < sockets.GetSize(); ++t) {
    tokens[t]->rotation = t;
    tokens[t]->x = sockets[t].x;
    tokens[t]->y = sockets[t].y;
  }
  // Deviation: Solve ends a glide home under way, which would carry the seated tokens off again.
  returning = 0;
  // A check already under way is left to finish; its verdict is read from the new positions when
  // its timer ends.
  if (!checking) StartCheck();
}

// A held token follows the cursor with its centre on it; otherwise only the hovered token is
// recomputed.
int CMinigameSudokuSafe::OnMouseMove(uint32_t, uint32_t pos) {
  if (!InputAllowed()) return 1;
  hovered = -1;
  int px = mgPosX(pos), py = mgPosY(pos);
  if (held >= 0) {
    tokens[held]->x = float(px);
    tokens[held]->y = float(py);
  } else {
    hovered = TopTokenAt(px, py);
  }
  return 1;
}

// First click lifts a token; second click tries to seat it. Sockets are tried in index order and
// the first one within snapDistance that no other token holds wins. If none qualifies, the token
// stays held at the cursor, so a click in empty space does not drop it.
int CMinigameSudokuSafe::OnKeyDown(uint32_t key, uint32_t pos) {
  CheckWinEffectDone();
  // While active, any carried object is dropped on every key, before the input gate below.
  if (active) mgDropCarriedObject();
  if (!InputAllowed()) return 1;
  hovered = -1;
  if (key != UI_KEY_MOUSE_LEFT) return 1;
  int px = mgPosX(pos), py = mgPosY(pos);
  if (held < 0) {
    int t = TopTokenAt(px, py);
    if (t < 0) return 1;
    held = t;
    // Lifting a seated token frees its socket, so the all-seated test in Play fails until it is
    // put back.
    tokens[t]->rotation = -1;
    tokens[t]->x = float(px);
    tokens[t]->y = float(py);
    mgPlaySoundPos(pickupName, tokens[t]->x, tokens[t]->y);
    return 1;
  }
  CMiniGamePuzzleElement* h = tokens[held];
  h->x = float(px);
  h->y = float(py);
  for (int s = 0; s < sockets.GetSize(); ++s) {
    float dx = sockets[s].x - h->x, dy = sockets[s].y - h->y;
    // Euclidean distance to the socket centre; with snapDistance 25 a click 20 pixels from a free
    // socket seats the token there.
    if (std::sqrt(dx * dx + dy * dy) > snapDistance) continue;
    bool taken = false;
    // The held token is excluded, though its socket is already -1 from being lifted.
    for (int t = 0; t < tokens.GetSize(); ++t) taken = taken || (t != held && Socket(t) == s);
    if (taken) continue;
    h->x = sockets[s].x;
    h->y = sockets[s].y;
    h->rotation = s;
    held = -1;
    mgPlaySoundPos(slotName, h->x, h->y);
    break;
  }
  return 1;
}

// A 0..1 cycle timer advanced before each stage; it wraps by subtracting 1 so the fraction carries
// over.
void CMinigameSudokuSafe::BeforeStage(float dt) {
  pulse += dt;
  if (pulse >= 1.0f) pulse -= 1.0f;
}

// Until the win: seat all, check for about a third of a second (checkTimer runs at 3 per second),
// then either win or glide the wrong tokens home over one second. After the win only HoldWin runs.
void CMinigameSudokuSafe::Play(float dt) {
  if (!won) {
    // An empty token list never counts as all seated.
    bool allSeated = tokens.GetSize() > 0;
    for (int t = 0; t < tokens.GetSize(); ++t) allSeated = allSeated && Socket(t) >= 0;
    // The returning guard matters: during the glide the wrong tokens still hold their sockets, so
    // without it a new check would start at once.
    if (allSeated && !checking && !returning) StartCheck();
    if (checking) {
      checkTimer += 3.0f * dt;
      if (checkTimer >= 1.0f) {
        checkTimer = 0.0f;
        checking = 0;
        bool wrong = false;
        for (int t = 0; t < tokens.GetSize(); ++t) wrong = wrong || WronglySeated(t);
        if (wrong) {
          returning = 1;
          returnTimer = 0.0f;
        } else {
          Win();
          won = 1;
        }
      }
    }
    if (returning) {
      returnTimer += dt;
      if (returnTimer > 1.0f) returnTimer = 1.0f;
      for (int t = 0; t < tokens.GetSize(); ++t) {
        if (!WronglySeated(t)) continue;
        // Wrong tokens keep their socket number until the glide ends, so the start point stays
        // their socket; e.g. at returnTimer 0.5 a token is halfway between socket and home.
        Point2f from = sockets[Socket(t)], to = homes[t];
        tokens[t]->x = from.x + returnTimer * (to.x - from.x);
        tokens[t]->y = from.y + returnTimer * (to.y - from.y);
      }
      if (returnTimer >= 1.0f) {
        returning = 0;
        mgShowText("LEVEL01_MINIGAME02_LOST");
        // Only now are the wrong tokens unseated and snapped exactly home, which also makes them
        // free to pick up again.
        for (int t = 0; t < tokens.GetSize(); ++t) {
          if (!WronglySeated(t)) continue;
          tokens[t]->rotation = -1;
          tokens[t]->x = homes[t].x;
          tokens[t]->y = homes[t].y;
        }
      }
    }
  } else {
    HoldWin(dt, 1.0f, 1.0f, true);
  }
}

// Pass 0 draws the correctly seated tokens and pass 1 the unseated and wrongly seated ones over
// them. The held token comes last, with a glow at 70 percent. Hover and the running win timer add
// a glow over the plain picture.
int CMinigameSudokuSafe::Draw(float alpha) {
  float a = alpha * fade;
  if (a > 0.0f) {
    uint32_t white = mgWhite(a);
    mgDrawOwn(MG_BLEND, GetSprite(0), 0, 0, white);
    mgDrawOwn(MG_BLEND, GetSprite(1), 0, 420, white);
    auto drawToken = [&](int t, sMaterial m, uint32_t colour) {
      CSprite* s = GetSprite(2 + Kind(t));
      if (!s) return;
      const CMiniGamePuzzleElement* e = tokens[t];
      mgDrawOwn(m, s, int(e->x - float(s->width) / 2.0f), int(e->y - float(s->height) / 2.0f), colour);
    };
    for (int pass = 0; pass < 2; ++pass) {
      for (int t = 0; t < tokens.GetSize(); ++t) {
        if (t == held) continue;
        bool rightlySeated = Socket(t) >= 0 && !WronglySeated(t);
        if (rightlySeated != (pass == 0)) continue;
        drawToken(t, MG_BLEND, white);
        if (t == hovered || winTimer > 0.0f) drawToken(t, MG_ADD, mgGlow(a * 255.0f));
      }
    }
    if (held >= 0 && held < tokens.GetSize()) {
      drawToken(held, MG_BLEND, white);
      drawToken(held, MG_ADD, mgGlow(a * 255.0f * 0.7f));
    }
    // The knob picture's alpha is a cubed, and it follows the check timer: it ramps in over
    // 0..0.35, holds to 0.65 and ramps out by 1; e.g. checkTimer 0.175 gives f = 0.5.
    float a3 = a * a * a;
    if (checkTimer > 0.0f) {
      float t = checkTimer, f;
      if (t < 0.35f) {
        f = t / 0.35f;
      } else if (t <= 0.65f) {
        f = 1.0f;
      } else if (t < 1.0f) {
        f = (1.0f - t) / 0.35f;
      } else {
        f = 0.0f;
      }
      mgDrawOwn(MG_BLEND, GetSprite(8), 406, 110, mgWhite(a3 * f));
    }
    // Win cross-fade: picture 7 fades in over the first 0.15 and is dropped after 0.3, while
    // picture 6 fades in from 0.15 to 0.3 and then stays.
    if (winTimer > 0.0f) {
      float t = winTimer;
      if (t <= 0.3f) mgDrawOwn(MG_BLEND, GetSprite(7), 406, 110, mgWhite(a3 * (t < 0.15f ? t / 0.15f : 1.0f)));
      if (t >= 0.15f)
        mgDrawOwn(MG_BLEND, GetSprite(6), 406, 110, mgWhite(a3 * (t <= 0.3f ? (t - 0.15f) / 0.15f : 1.0f)));
    }
  }
  // Effects are drawn even when the scene is fully faded out.
  DrawEffect(a);
  return 1;
}

// The token records are owned here and deleted before the pointer array is freed.
void CMinigameSudokuSafe::DeleteTokens() {
  for (CMiniGamePuzzleElement* t : tokens) delete t;
  tokens.Free();
}

void CMinigameSudokuSafe::Clear() {
  ReleaseSprites();
  DeleteTokens();
}

// Resets all phase state and rebuilds every array from the tables. Tray homes run left to right at
// x = 84 + 47 i, alternating rows at y 485 and 540; e.g. token 3 starts at (225, 540).
int CMinigameSudokuSafe::Load() {
  randSeedAFromClock();
  checking = returning = 0;
  checkTimer = returnTimer = winTimer = pulse = 0.0f;
  hovered = held = -1;
  DeleteTokens();
  sockets.Free();
  homes.Free();
  required.Free();
  tokenCount = kTokens;
  mgLoadSprites(sprites, kSafeFiles, 9);
  sockets.SetSize(kTokens);
  homes.SetSize(kTokens);
  required.SetSize(kTokens);
  tokens.SetSize(kTokens);
  snapDistance = 25.0f;
  for (int i = 0; i < kTokens; ++i) {
    sockets[i] = Point2f(kSockets[i][0], kSockets[i][1]);
    required[i] = kRequired[i];
    homes[i] = Point2f(float(84 + 47 * i), i % 2 == 0 ? 485.0f : 540.0f);
  }
  for (int i = 0; i < kTokens; ++i) {
    // Each token takes kind required[i] and starts unseated at its home.
    CMiniGamePuzzleElement* t = new CMiniGamePuzzleElement();
    t->spriteIndex = required[i];
    t->scale = 1.0f;
    t->x = homes[i].x;
    t->y = homes[i].y;
    t->rotation = -1;
    tokens[i] = t;
  }
  return 1;
}

// Releases the pictures only; the token records are left to DeleteTokens.
int CMinigameSudokuSafe::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
