/*
 * Runs the fifteen-tile board as a small state machine. Load deals a shuffled board and loads the
 * pictures, Start begins the fade in, and Update advances fading, sliding and swapping and detects
 * the solved board. Mouse moves only record which brick is under the pointer and, in swap mode,
 * which neighbour goes with it. A click acts on that record through Move, which changes the board
 * at once and leaves Update to animate the brick from its old cell to its new one. Draw reads the
 * same shared fields, so the hover, partner and moving values must stay consistent between these
 * calls.
 */
#include "minigames/second/barley_break.h"

#include <cmath>
#include <string>

#include "graphics/sprite.h"
#include "minigames/first/mg_util.h"
#include "minigames/second/rand_seed_b.h"
#include "platform/strings.h"
#include "world/trigger_system.h"

namespace {

// Used for the pulsing bar and button highlights; kBarleyAdd below serves the hovered brick and
// the win flash.
constexpr sMaterial kBarleyGlow{1, 4, 1, 31};
constexpr sMaterial kBarleyAdd{4, 4, 1, 31};

// Picture names for the eight objects shown at objectPlaces once the board is solved, in the same
// order as those places.
const char* const kObjectFiles[8] = {"flowers", "record", "ring", "ball", "anchor", "globe", "teapot", "telephone"};

// Edges are included, unlike the strict test in OnMouseMove, so a click exactly on the border
// hovers nothing yet still plays the failure sound.
bool insideBoard(int x, int y) { return x >= 164 && x <= 512 && y >= 159 && y <= 503; }

// Draws the picture scaled by s about the centre (cx, cy).
void drawScaledAbout(sMaterial m, CSprite* s, float cx, float cy, float scale, uint32_t colour) {
  if (!s) return;
  // Drawing from the centre minus half the scaled size keeps the picture centred at any scale; for
  // example, a 100 wide button at scale 5 spans 500 pixels around cx.
  int w = int(float(s->width) * scale), h = int(float(s->height) * scale);
  grDrawRegion(m, int(cx - float(w) * 0.5f), int(cy - float(h) * 0.5f), w, h, s, 0, 0, s->width, s->height, colour,
               0);
}

}  // namespace

// Active from construction; won, closed and input stay off until the game ends in Close.
CMinigameBarleyBreak::CMinigameBarleyBreak(const char* id) : CMinigame(id) {
  active = 1;
  won = closed = inputEnabled = 0;
}

CMinigameBarleyBreak::~CMinigameBarleyBreak() {
  ReleaseSprites();
  sprites.Free();
}

// Brick v belongs at column (v - 1) % 4 and row (v - 1) / 4, with the gap (0) in the bottom-right
// corner; for example, cell (1, 2) must hold 10.
bool CMinigameBarleyBreak::IsSolved() const {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      int want = (c == 3 && r == 3) ? 0 : c + 1 + 4 * r;
      if (CellValue(c, r) != want) return false;
    }
  return true;
}

// Writes the solved layout directly, with no animation or state change; Update's own solved test
// starts the win once the state is playing.
void CMinigameBarleyBreak::Solve() {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) Cell(c, r) = (c == 3 && r == 3) ? 0 : c + 1 + 4 * r;
}

// Update and Draw do nothing until this leaves the idle state.
void CMinigameBarleyBreak::Start() {
  state = kFadingIn;
  stateTimer = 0.0f;
}

void CMinigameBarleyBreak::Close() {
  won = 1;
  active = inputEnabled = 0;
  closed = 1;
}

// Records the animation in pixel coordinates first, then exchanges the two cells' values, so from
// this call on the board already holds the result and only the picture lags behind. movingFirst
// and movingSecond hold brick values, not cells, which is how Draw knows to skip those bricks in
// its grid pass.
void CMinigameBarleyBreak::Move(int aCol, int aRow, int bCol, int bRow) {
  state = kMoving;
  stateTimer = 0.0f;
  movingFirst = CellValue(aCol, aRow);
  firstFrom[0] = CellLeft(aCol);
  firstFrom[1] = CellTop(aRow);
  firstTo[0] = CellLeft(bCol);
  firstTo[1] = CellTop(bRow);
  firstAt[0] = float(firstFrom[0]);
  firstAt[1] = float(firstFrom[1]);
  // In slide mode cell b is the gap, so only one brick travels, and -1 marks that no second one
  // does.
  if (!swapMode) {
    movingSecond = -1;
    mgPlaySound("mg03_1_move");
  } else {
    // In swap mode the partner brick takes the opposite path, from b back to a.
    movingSecond = CellValue(bCol, bRow);
    secondFrom[0] = firstTo[0];
    secondFrom[1] = firstTo[1];
    secondTo[0] = firstFrom[0];
    secondTo[1] = firstFrom[1];
    secondAt[0] = float(secondFrom[0]);
    secondAt[1] = float(secondFrom[1]);
    mgPlaySound("mg03_1_swap");
  }
  int v = CellValue(aCol, aRow);
  Cell(aCol, aRow) = CellValue(bCol, bRow);
  Cell(bCol, bRow) = v;
}

int CMinigameBarleyBreak::OnMouseMove(uint32_t, uint32_t pos) {
  if (state != kPlaying) return 0;
  int x = mgPosX(pos), y = mgPosY(pos);
  if (!(164 < x && x < 512 && 159 < y && y < 503)) {
    hoverCol = hoverRow = -1;
    return 0;
  }
  // Cells are 87 wide and 86 high; for example, (300, 250) gives column 136 / 87 = 1 and row 91 /
  // 86 = 1. The gap itself is never hovered.
  int col = (x - 164) / 87, row = (y - 159) / 86;
  if (col > 3 || row > 3 || CellValue(col, row) == 0) {
    hoverCol = hoverRow = -1;
    return 0;
  }
  hoverCol = col;
  hoverRow = row;
  // A brick stays hovered only when the gap sits directly above, right of, below or left of it; a
  // diagonal gap does not count.
  if (!swapMode) {
    arrowX = arrowY = -1000;
    bool gapNear = (row > 0 && CellValue(col, row - 1) == 0) || (col < 3 && CellValue(col + 1, row) == 0) ||
                   (row < 3 && CellValue(col, row + 1) == 0) || (col > 0 && CellValue(col - 1, row) == 0);
    if (!gapNear) hoverCol = hoverRow = -1;
    return 0;
  }
  // Midpoints of the hovered cell's top, bottom, left and right edges; the one nearest the pointer
  // picks the neighbour to swap with and where the arrow is drawn. For column 1, row 2 the top
  // midpoint is (294.5, 331).
  const float mx[4] = {164.0f + 87.0f * (float(col) + 0.5f), 164.0f + 87.0f * (float(col) + 0.5f),
                       float(164 + 87 * col), float(164 + 87 * (col + 1))};
  const float my[4] = {float(159 + 86 * row), float(159 + 86 * (row + 1)), 159.0f + 86.0f * (float(row) + 0.5f),
                       159.0f + 86.0f * (float(row) + 0.5f)};
  const int dc[4] = {0, 0, -1, 1}, dr[4] = {-1, 1, 0, 0};
  int best = 0;
  float bestD = 0.0f;
  for (int e = 0; e < 4; ++e) {
    float dx = float(x) - mx[e], dy = float(y) - my[e];
    float d = sqrtf(dx * dx + dy * dy);
    // The strict comparison keeps the earlier edge on a tie, in the order top, bottom, left,
    // right.
    if (e == 0 || d < bestD) {
      best = e;
      bestD = d;
    }
  }
  partnerCol = col + dc[best];
  partnerRow = row + dr[best];
  arrowX = int(mx[best]);
  arrowY = int(my[best]);
  // A neighbour off the board drops the hover as well; a gap neighbour only drops the partner, so
  // the brick stays lit but no swap can be made.
  if (partnerCol < 0 || partnerCol > 3 || partnerRow < 0 || partnerRow > 3) {
    partnerCol = partnerRow = -1;
    hoverCol = hoverRow = -1;
  } else if (CellValue(partnerCol, partnerRow) == 0) {
    partnerCol = partnerRow = -1;
  }
  return 0;
}

int CMinigameBarleyBreak::OnKeyDown(uint32_t, uint32_t pos) {
  // Runs on every click, before the state test.
  CheckWinEffectDone();
  if (state != kPlaying) return 0;
  int x = mgPosX(pos), y = mgPosY(pos);
  if (hoverCol < 0) {
    if (insideBoard(x, y)) mgPlaySound("object_found_fail");
  } else if (!swapMode) {
    // The search order is up, right, down, left; with a single gap at most one neighbour
    // qualifies.
    const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
      int c = hoverCol + dc[k], r = hoverRow + dr[k];
      if (c < 0 || c > 3 || r < 0 || r > 3 || CellValue(c, r) != 0) continue;
      Move(hoverCol, hoverRow, c, r);
      break;
    }
  } else if (partnerCol >= 0) {
    Move(hoverCol, hoverRow, partnerCol, partnerRow);
    swapMode = 0;
    partnerCol = partnerRow = -1;
    charge = 0.0f;
  }
  // Hover is cleared after every click, so the pointer must move again before the next brick is
  // lit.
  hoverCol = hoverRow = -1;
  CSprite* button = mgSprite(sprites, kButton);
  // The button is tested after the board, so the click that turns on swap mode cannot also perform
  // a swap.
  if (charge >= 1.0f && button && x >= 550 && x <= 550 + button->width && y >= 507 && y <= 507 + button->height) {
    swapMode = 1;
    charge = 0.0f;
    mgAddEffect("GET_EFFECT", 550.0f + float(button->width) * 0.5f, 507.0f + float(button->height) * 0.5f, 550, 507,
              550 + button->width, 507 + button->height);
    mgPlaySound("mg03_1_bonus_activate");
  }
  return 0;
}

int CMinigameBarleyBreak::Update(float dt) {
  if (state == kIdle) return 1;
  UpdateEffect(dt);
  pulse += 6.0f * dt;
  // Keeps the pulse phase within about one sine cycle (2π).
  if (pulse >= 6.283f) pulse = 0.0f;
  int frameTime = grSpriteGetFrameTime(mgSprite(sprites, kArrows));
  // Deviation: without the arrows picture (frame time 0) the arrow stands still rather than divide by zero.
  arrowTime = frameTime > 0 ? int(float(arrowTime) + dt * 1000.0f) % frameTime : 0;
  // The meter fills at 0.05 per second, so it is full 20 seconds after emptying. It does not fill
  // while a brick moves or while swap mode is on.
  if (state == kPlaying && !swapMode && charge < 1.0f) {
    charge += 0.05f * dt;
    // The first sound plays once as the meter passes 0.98 and the second once when the meter is
    // clamped at 1, after which the outer test stops any further filling.
    if (charge < 0.98f) {
      bonusReady = 0;
    } else if (!bonusReady) {
      mgPlaySound("mg03_1_bonus_appear1");
      bonusReady = 1;
    }
    if (charge > 1.0f) {
      charge = 1.0f;
      mgPlaySound("mg03_1_bonus_appear2");
    }
  }
  // Tested only in the playing state, so a winning slide finishes its animation before the win
  // begins.
  if (state == kPlaying && IsSolved()) {
    state = kWon;
    stateTimer = 0.0f;
    for (const auto& p : objectPlaces)
      mgAddEffect("GET_EFFECT", float(p[0] + 35), float(p[1] + 35), p[0], p[1], p[0] + 70, p[1] + 70);
    Win();
  }
  stateTimer += dt;
  switch (state) {
    case kFadingIn:
      // The fade rises linearly from 0 to 1 over fadeInTime, and the rules appear only once the
      // fade is complete.
      if (stateTimer < fadeInTime) {
        fade = stateTimer / fadeInTime;
      } else {
        state = kPlaying;
        stateTimer = 0.0f;
        fade = 1.0f;
        ShowRules();
      }
      break;
    case kWon:
      fade = 1.0f;
      if (stateTimer >= winTime) {
        state = kFadingOut;
        stateTimer = 0.0f;
      }
      break;
    case kFadingOut:
      if (stateTimer < fadeOutTime) {
        fade = 1.0f - stateTimer / fadeOutTime;
      } else {
        fade = 0.0f;
        Close();
      }
      break;
    case kPlaying:
      fade = 1.0f;
      break;
    case kMoving: {
      fade = 1.0f;
      if (movingSecond < 0) {
        float t = stateTimer / slideTime;
        if (t > 1.0f) t = 1.0f;
        for (int i = 0; i < 2; ++i) firstAt[i] = float(firstFrom[i]) + float(firstTo[i] - firstFrom[i]) * t;
      } else {
        float t = stateTimer / swapTime;
        if (t > 1.0f) t = 1.0f;
        // A quadratic Bezier whose control point is the midpoint pushed sideways by (dy, dx).
        // Swapping (164, 159) with (251, 159): the first brick has dx 87, so its control point is
        // (207.5, 246) and it arcs below. The second has dx -87, control point (207.5, 72), and
        // arcs above, so the two bricks pass each other.
        auto bezier = [t](const int32_t* from, const int32_t* to, float* at) {
          float dx = float(to[0] - from[0]), dy = float(to[1] - from[1]);
          float p1x = (float(from[0]) + float(to[0])) * 0.5f + dy, p1y = (float(from[1]) + float(to[1])) * 0.5f + dx;
          float u = 1.0f - t;
          at[0] = u * u * float(from[0]) + 2.0f * t * u * p1x + t * t * float(to[0]);
          at[1] = u * u * float(from[1]) + 2.0f * t * u * p1y + t * t * float(to[1]);
        };
        bezier(firstFrom, firstTo, firstAt);
        bezier(secondFrom, secondTo, secondAt);
      }
      // When the time is up, the bricks return to Draw's grid pass and play resumes.
      if (stateTimer >= (movingSecond < 0 ? slideTime : swapTime)) {
        movingFirst = movingSecond = -1;
        stateTimer = 0.0f;
        state = kPlaying;
      }
      break;
    }
    default:
      break;
  }
  return 1;
}

int CMinigameBarleyBreak::Draw(float alpha) {
  if (state == kIdle) return 1;
  if (fade == 1.0f) inputEnabled = 0;
  float A = fade * alpha * 255.0f;
  uint32_t white = mgWhiteByte(A);
  CSprite* background = mgSprite(sprites, kBackground);
  mgDrawOwn(MG_PLAIN, background, 0, 0, white);
  // Brightness of the pulsing highlights, swinging between 0 and 128 with the sine of pulse.
  float glowLevel = (sinf(pulse) + 1.0f) * 0.5f * 128.0f * fade * alpha;
  if (CSprite* bar = mgSprite(sprites, kBar)) {
    CSprite* target = grGetRenderTarget();
    int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    if (target) grGetClipRect(target, cx1, cy1, cx2, cy2);
    // Clips to the filled part of the meter: with charge 0.5 and a 300 wide bar, only x 159 .. 309
    // is drawn. The previous clip rectangle is restored afterwards.
    if (target) grSetClipRect(target, 159, 0, uint16_t(159 + int(charge * float(bar->width))), 600);
    mgDrawOwn(MG_PLAIN, bar, 159, 552, white);
    int g = mgByte(glowLevel);
    mgDrawOwn(kBarleyGlow, mgSprite(sprites, kBarHighlight), 159, 552, mgArgb(255, g, g, g));
    if (target) grSetClipRect(target, uint16_t(cx1), uint16_t(cy1), uint16_t(cx2), uint16_t(cy2));
  }
  // A brick in its home cell is drawn opaque and any other is blended grey; the digit is centred
  // on the brick, and lit adds the highlight.
  auto drawBrick = [&](int value, int left, int top, bool home, bool lit) {
    mgDrawOwn(home ? MG_PLAIN : MG_BLEND, mgSprite(sprites, kBrick), left, top,
              home ? white : mgArgb(mgByte(A), 200, 200, 200));
    if (CSprite* d = mgSprite(sprites, kDigits + value - 1)) {
      mgDrawOwn(MG_PLAIN, d, int(float(left) + 40.5f - float(d->width) * 0.5f), 43 + top - d->height / 2, white);
    }
    if (lit) mgDrawOwn(kBarleyAdd, mgSprite(sprites, kBrickHighlight), left, top, mgGrey4(A));
  };
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      int v = CellValue(c, r);
      // Skips the gap and the bricks in flight; those are drawn afterwards at their animated
      // positions.
      if (v <= 0 || v > 15 || v == movingFirst || v == movingSecond) continue;
      bool home = (v - 1) % 4 == c && (v - 1) / 4 == r;
      bool lit = (c == hoverCol && r == hoverRow) || (c == partnerCol && r == partnerRow);
      drawBrick(v, CellLeft(c), CellTop(r), home, lit);
    }
  for (int m = 0; m < 2; ++m) {
    int v = m == 0 ? movingFirst : movingSecond;
    if (v <= 0 || v > 15) continue;
    const float* at = m == 0 ? firstAt : secondAt;
    const int32_t* to = m == 0 ? firstTo : secondTo;
    // Home is judged by the destination cell; for example, a brick heading to (251, 245) is in
    // column 1, row 1, which is home for brick 6.
    int c = (to[0] - 164) / 87, r = (to[1] - 159) / 86;
    drawBrick(v, int(at[0]), int(at[1]), (v - 1) % 4 == c && (v - 1) / 4 == r, false);
  }
  if (state == kWon || state == kFadingOut) {
    for (int i = 0; i < 8; ++i) mgDrawOwn(MG_PLAIN, mgSprite(sprites, kObjects + i), objectPlaces[i][0], objectPlaces[i][1], white);
  }
  if (swapMode && hoverCol >= 0 && partnerCol >= 0) {
    if (CSprite* arrows = mgSprite(sprites, kArrows))
      mgDrawOwn(MG_PLAIN, arrows, arrowX - arrows->width / 2, arrowY - arrows->height / 2, white, arrowTime);
  }
  CSprite* button = mgSprite(sprites, kButton);
  // The button zooms in as the meter goes from 0.98 to 1: k rises from 0 to 1 while the scale
  // drops from 5 to 1 and the opacity rises. At the fill rate this takes 0.4 seconds.
  if (charge >= 0.98f && !swapMode && button) {
    float k = (charge - 0.98f) * 50.0f;
    if (k > 1.0f) k = 1.0f;
    float s = 5.0f - 4.0f * k;
    float cx = 550.0f + float(button->width) / 2.0f, cy = 507.0f + float(button->height) / 2.0f;
    drawScaledAbout(MG_PLAIN, button, cx, cy, s, mgWhiteByte(A * k));
    int g = mgByte(glowLevel * k);
    drawScaledAbout(kBarleyGlow, mgSprite(sprites, kButtonHighlight), cx, cy, s, mgArgb(255, g, g, g));
  }
  if (state == kWon) {
    // Nothing flashes for the first 0.8 seconds. After that the brightness 2g rises to full at f =
    // 0.5, which is 2.65 seconds into the win with winTime 4.5, and then falls again.
    float f = (stateTimer - 0.8f) / (winTime - 0.8f);
    float g = f < 0.0f ? 0.0f : (f <= 0.5f ? f : 1.0f - f);
    int v = mgByte(2.0f * g * alpha * fade * 255.0f);
    mgDrawOwn(kBarleyAdd, background, 0, 0, mgArgb(255, v, v, v));
  }
  DrawEffect(alpha);
  return 1;
}

int CMinigameBarleyBreak::Load() {
  fadeInTime = fadeOutTime = 1.2f;
  winTime = 4.5f;
  slideTime = 0.1f;
  swapTime = 0.5f;
  rulesKey = "LEVEL03_MINIGAME01_RULES";
  hintNameKey = "LEVEL03_MINIGAME01_HINT_NAME";
  wonTextKey = "LEVEL03_MINIGAME01_WIN";
  charge = 0.0f;
  stateTimer = 0.0f;
  pulse = 0.0f;
  // Starts from the solved board and exchanges 20 random pairs of cells, so the gap can land
  // anywhere.
  Solve();
  for (int i = 0; i < 20; ++i) {
    int c1 = (g_RandSeedB.randNext() * 4) >> 15;
    int c2 = (g_RandSeedB.randNext() * 4) >> 15;
    int r1 = (g_RandSeedB.randNext() * 4) >> 15;
    int r2 = (g_RandSeedB.randNext() * 4) >> 15;
    int v = Cell(c1, r1);
    Cell(c1, r1) = Cell(c2, r2);
    Cell(c2, r2) = v;
  }
  // Moves the gap to the bottom-right corner: the first zero cell takes the corner's brick, and
  // then the corner is emptied.
  for (int& cell : board) {
    if (cell == 0) {
      cell = Cell(3, 3);
      break;
    }
  }
  Cell(3, 3) = 0;
  std::string files[kSpriteCount];
  const std::string dir = "data/l3/minigame01/";
  files[kBackground] = dir + "background.jpg";
  files[kBrick] = dir + "brick.tga";
  files[kBrickHighlight] = dir + "brick_over_add.tga";
  files[kBar] = dir + "bar.tga";
  files[kBarHighlight] = dir + "bar_add.tga";
  files[kButton] = dir + "button.tga";
  files[kButtonHighlight] = dir + "button_add.tga";
  files[kArrows] = dir + "arrows.tga";
  for (int d = 1; d <= 15; ++d) files[kDigits + d - 1] = dir + "digit_" + std::to_string(d) + ".tga";
  for (int i = 0; i < 8; ++i) files[kObjects + i] = dir + kObjectFiles[i] + ".tga";
  // The names point into files, which lives until Load returns, long enough for mgLoadSprites to
  // read them.
  const char* names[kSpriteCount];
  for (int i = 0; i < kSpriteCount; ++i) names[i] = files[i].c_str();
  // The frame setup is applied only when this call brings the arrows picture in, not when it was
  // already loaded.
  bool arrowsNew = !mgSprite(sprites, kArrows);
  mgLoadSprites(sprites, names, kSpriteCount);
  if (arrowsNew && mgSprite(sprites, kArrows)) grSpriteSetFrames(mgSprite(sprites, kArrows), 750, 4);
  arrowTime = 0;
  arrowX = arrowY = -1000;
  hoverCol = hoverRow = partnerCol = partnerRow = -1;
  movingFirst = movingSecond = -1;
  swapMode = bonusReady = 0;
  return 1;
}

int CMinigameBarleyBreak::ReleaseSprites() {
  mgReleaseSprites(sprites);
  return 1;
}
