/*
 * Runs a tile-swap blueprint puzzle. tiles[cell] holds the number of the tile shown in that cell,
 * and a cell is in place when the two match. Load shuffles the tiles so none starts home and fills
 * the 18 picture slots. Clicks pick two misplaced cells, and Play trades their tiles after a
 * half-second arc that Draw animates with GetSwapPositions. Play then adds effects and sounds for
 * tiles that land home and wins once every cell holds its own tile.
 */
#include "minigames/framework/blueprint.h"

#include <algorithm>
#include <cmath>

#include "graphics/gr.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

// Random source used only by the shuffle in Load, reseeded there from the timer.
CRandom g_BlueprintRandom;

namespace {

constexpr sMaterial kBlueprintNormal{4, 4, 1, 30};
constexpr sMaterial kBlueprintGlow{2, 4, 1, 31};
// Picture slots: 0 the black backdrop, 1 the glow, 2..13 the tile pictures addressed as tile + 2,
// 14 the hover frame, 15 the selection frame, 16 the grid background and 17 the border strip.
constexpr int kSpriteCount = 18;
constexpr float kTwoPi = 6.28318530717958647692f;

// Truncates, then clamps into a colour byte; e.g. 300.7 gives 255 and -3 gives 0.
uint32_t channel(float v) { return uint32_t(std::clamp(int(v), 0, 255)); }

// Packs four bytes as alpha, red, green, blue; each part must already be in 0..255.
uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

void drawWhole(sMaterial m, CSprite* s, int x, int y, uint32_t colour) {
  if (s) grDrawRegion(m, x, y, s->width, s->height, s, 0, 0, s->width, s->height, colour, 0);
}

void drawStretched(sMaterial m, CSprite* s, int x, int y, int w, int h, uint32_t colour) {
  if (s) grDrawRegion(m, x, y, w, h, s, 0, 0, s->width, s->height, colour, 0);
}

}  // namespace

// Angle in radians, 0 to 2 pi, counter-clockwise, with y flipped for screen coordinates; e.g. (0,
// -1), straight up on screen, gives pi / 2, and (0, 1) gives 3 pi / 2. A zero vector gives pi / 2.
float VectorAngle(float x, float y) {
  float vx = x, vy = -y;
  const float len = std::sqrt(vx * vx + vy * vy);
  if (len > 0.00001f) {
    vx /= len;
    vy /= len;
  }
  float a = std::acos(std::clamp(vx, -1.0f, 1.0f));
  if (vy < 0.0f) a = kTwoPi - a;
  return a;
}

CMinigamePlasmatronBlueprint::CMinigamePlasmatronBlueprint(const char* identifierIn) : CStagedMinigame(identifierIn) {
  playInput = 0;
  fadeInPastOne = 1;
  fadeOutPastOne = 1;
  winTimerKept = 1;
  rulesKey = "LEVEL07_MINIGAME01_RULES";
  hintNameKey = "LEVEL07_MINIGAME01_HINT_NAME";
  pickupSound = "mg07_3_push";
}

CMinigamePlasmatronBlueprint::~CMinigamePlasmatronBlueprint() {
  CMinigamePlasmatronBlueprint::ReleaseSprites();
  tiles.Free();
  sprites.Free();
}

CSprite* CMinigamePlasmatronBlueprint::GetSprite(int index) const {
  if (index < 0 || index >= sprites.GetSize()) return nullptr;
  return sprites[index];
}

// Top-left corner of a cell in screen pixels.
Point2f CMinigamePlasmatronBlueprint::GetCellPosition(int column, int row) const {
  return Point2f(originX + cellWidth * float(column), originY + cellHeight * float(row));
}

// Cells are numbered row by row: cell = row * columns + column.
Point2f CMinigamePlasmatronBlueprint::GetCellPosition(int cell) const {
  return GetCellPosition(cell % columns, cell / columns);
}

// Half-open grid bounds; outside them the result is -1, inside it is the row-major cell number.
int CMinigamePlasmatronBlueprint::CellAt(int x, int y) const {
  const float fx = float(x), fy = float(y);
  if (fx < originX || fx >= originX + float(columns) * cellWidth) return -1;
  if (fy < originY || fy >= originY + float(rows) * cellHeight) return -1;
  const int column = int(fx - originX) / int(cellWidth);
  const int row = int(fy - originY) / int(cellHeight);
  return row * columns + column;
}

bool CMinigamePlasmatronBlueprint::InPlace(int cell) const { return ValidCell(cell) && tiles[cell] == cell; }

// ---- Load and release

int CMinigamePlasmatronBlueprint::Load() {
  // Every Load reshuffles, so restarting gives a new arrangement.
  g_BlueprintRandom.setSeed(uint32_t(int(timerGetTime())));
  const int n = columns * rows;
  tiles.SetSize(n);
  for (int i = 0; i < n; ++i) tiles[i] = i;
  // No exchange moves a tile into its own cell, and every cell starts one, so no tile starts
  // in its own cell.
  for (int i = 0; i < n; ++i) {
    int j;
    do {
      // The random value is scaled by n and 15 bits are dropped to get an index; the rejections
      // keep tile i from landing in cell i and keep both of the tiles traded from being sent home.
      j = (g_BlueprintRandom.randNext() * n) >> 15;
    } while (j == i || tiles[j] == i || tiles[i] == j);
    std::swap(tiles[i], tiles[j]);
  }
  // The array only grows; slots already filled keep their pictures and only empty slots are loaded
  // below.
  const int old = sprites.GetSize();
  if (old < kSpriteCount) {
    sprites.SetSize(kSpriteCount);
    for (int i = old; i < kSpriteCount; ++i) sprites[i] = nullptr;
  }
  char name[128];
  for (int i = 0; i < kSpriteCount; ++i) {
    if (sprites[i]) continue;
    if (i == 0) {
      strCopyN(name, "data\\black01.tga", sizeof name);
    } else if (i == 1) {
      strCopyN(name, "data\\minigame_glow.jpg", sizeof name);
    } else if (i <= 13) {
      // Slots 2..13 load the numbered tile pictures 01..12; e.g. slot 2 reads l07_blueprint01.jpg.
      strFormat(name, sizeof name, "data\\l07\\blueprint\\l07_blueprint%02i.jpg", i - 1);
    } else if (i == 14) {
      strCopyN(name, "data\\l07\\blueprint\\l07_blueprint_sel01.jpg", sizeof name);
    } else if (i == 15) {
      strCopyN(name, "data\\l07\\blueprint\\l07_blueprint_sel02.jpg", sizeof name);
    } else if (i == 16) {
      strCopyN(name, "data\\l07\\blueprint\\l07_blueprint_back01.jpg", sizeof name);
    } else {
      strCopyN(name, "data\\l07\\blueprint\\l07_blueprint_frame01.jpg", sizeof name);
    }
    sprites[i] = grLoadSprite(name, nullptr, 0);
    // A picture that could not be read comes back empty: it counts as missing.
    if (sprites[i] && (sprites[i]->width <= 0 || sprites[i]->height <= 0)) {
      grReleaseSprite(sprites[i]);
      sprites[i] = nullptr;
    }
    if (!sprites[i]) logPrintf("blueprint: cannot load picture %s\n", name);
  }
  return 1;
}

// Every slot is nulled after release, so a later Load reloads all 18.
int CMinigamePlasmatronBlueprint::ReleaseSprites() {
  for (CSprite*& s : sprites) {
    if (s) grReleaseSprite(s);
    s = nullptr;
  }
  return 1;
}

void CMinigamePlasmatronBlueprint::Clear() { ReleaseSprites(); }

// ---- States

void CMinigamePlasmatronBlueprint::Solve() {
  swapTo = swapFrom = -1;
  swapTime = 0.0f;
  swapping = 0;
  for (int i = 0; i < tiles.GetSize(); ++i) tiles[i] = i;
}

// The effect is centred on the cell and bounded by the cell's rectangle.
void CMinigamePlasmatronBlueprint::AddCellEffect(const char* name, int cell) const {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !name || !ValidCell(cell)) return;
  const Point2f p = GetCellPosition(cell);
  const float pos[2] = {p.x + cellWidth / 2, p.y + cellHeight / 2};
  const int32_t rect[4] = {int32_t(p.x), int32_t(p.y), int32_t(p.x + cellWidth), int32_t(p.y + cellHeight)};
  world->AddEffect(name, pos, rect);
}

// Only the horizontal position is passed; the vertical one is always 0.
void CMinigamePlasmatronBlueprint::PlaySoundAt(const char* name, int x) const {
  if (g_TriggerSystem && name) g_TriggerSystem->PlaySoundPos(name, float(x), 0.0f);
}

void CMinigamePlasmatronBlueprint::Restart() {
  swapping = 0;
}

// A swap runs only while playing.
void CMinigamePlasmatronBlueprint::BeforeStage(float) {
  if (state != kPlaying) swapping = 0;
}

// A swap lasts half a second (swapTime gains 2 per second), and the tiles array changes only when
// it ends, so Draw animates from the old arrangement. Each of the two cells that now holds its own
// tile gets the success effect, but the sound plays once. The win test runs only between swaps,
// and HoldWin runs every frame.
void CMinigamePlasmatronBlueprint::Play(float dt) {
  CTriggerSystem* world = g_TriggerSystem;
  if (swapping) {
    swapTime += 2.0f * dt;
    if (swapTime >= 1.0f) {
      swapTime = 0.0f;
      swapping = 0;
      int placed = 0;
      if (ValidCell(swapFrom) && ValidCell(swapTo)) {
        std::swap(tiles[swapFrom], tiles[swapTo]);
        for (int cell : {swapFrom, swapTo}) {
          if (tiles[cell] != cell) continue;
          ++placed;
          AddCellEffect(successEffect, cell);
        }
      }
      swapFrom = swapTo = -1;
      if (placed && successSound && world) world->PlaySound(successSound);
    }
  } else if (!won) {
    bool all = true;
    for (int i = 0; i < tiles.GetSize(); ++i) all = all && tiles[i] == i;
    if (all) {
      Win();
      if (world && winEffect) {
        const float w = float(columns) * cellWidth, h = float(rows) * cellHeight;
        const float pos[2] = {originX + w / 2, originY + h / 2};
        const int32_t rect[4] = {int32_t(originX), int32_t(originY), int32_t(originX + w), int32_t(originY + h)};
        world->AddEffect(winEffect, pos, rect);
      }
      if (world && winSound) world->PlaySound(winSound);
      won = 1;
    }
  }
  HoldWin(dt, 2.0f, 1.0f, true);
}

// ---- Input

void CMinigamePlasmatronBlueprint::ClearFixedSelection() {
  if (InPlace(selectedCell)) selectedCell = -1;
  if (InPlace(hoverCell)) hoverCell = -1;
}

// The toggle sound plays only on entering a new misplaced cell other than the selected one;
// in-place cells were already cleared just above, so they stay silent.
int CMinigamePlasmatronBlueprint::OnMouseMove(uint32_t, uint32_t packedPos) {
  const int x = packedX(packedPos), y = packedY(packedPos);
  const int before = hoverCell;
  hoverCell = -1;
  if (state == kPlaying) hoverCell = CellAt(x, y);
  ClearFixedSelection();
  if (ValidCell(hoverCell) && hoverCell != before && hoverCell != selectedCell) PlaySoundAt("mg07_3_toggle", x);
  return 1;
}

// Left clicks while playing and not swapping. An outside or in-place cell clears the selection, a
// first misplaced cell selects, the same cell again deselects, and any other misplaced cell starts
// a swap. Clicks during a swap are ignored.
int CMinigamePlasmatronBlueprint::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  hoverCell = -1;
  if (active && g_TriggerSystem) g_TriggerSystem->SetCarriedObject(nullptr);
  const int x = packedX(packedPos), y = packedY(packedPos);
  if (state == kPlaying && key == UI_KEY_MOUSE_LEFT && !swapping) {
    const int cell = CellAt(x, y);
    if (!ValidCell(cell) || InPlace(cell)) {
      selectedCell = hoverCell = -1;
    } else if (selectedCell < 0) {
      selectedCell = cell;
      AddCellEffect(pickupEffect, cell);
      PlaySoundAt(pickupSound, x);
    } else if (cell == selectedCell) {
      selectedCell = -1;
    } else {
      // The second-clicked cell is swapTo and the first swapFrom; Draw moves tiles[swapTo] along
      // the first path.
      swapTo = cell;
      swapFrom = selectedCell;
      swapTime = 0.0f;
      swapping = 1;
      selectedCell = hoverCell = -1;
      AddCellEffect(pickupEffect, cell);
      PlaySoundAt(pickupSound, x);
      PlaySoundAt("mg07_3_turn", x);
    }
  }
  ClearFixedSelection();
  return 1;
}

// ---- Drawing

bool CMinigamePlasmatronBlueprint::GetSwapPositions(Point2f& fromSwapTo, Point2f& fromSwapFrom) const {
  if (!ValidCell(swapFrom) || !ValidCell(swapTo)) return false;
  const Point2f p = GetCellPosition(swapTo), q = GetCellPosition(swapFrom);
  fromSwapTo = p;
  fromSwapFrom = q;
  const Point2f chord = q - p;
  const float length = std::sqrt(chord.x * chord.x + chord.y * chord.y);
  const float half = length / 2;
  const float r = std::sqrt((cellWidth / 2) * (cellWidth / 2) + (cellHeight / 2) * (cellHeight / 2));
  if (length <= 0.00001f || r <= 0.00001f) return false;
  const bool near = r >= half;
  const float s = near ? half : r;
  const float radius = (s * s + half * half) / (2 * s);
  // The chord turned a quarter turn, as a unit vector.
  const Point2f normal(chord.y / length, -chord.x / length);
  const Point2f mid((p.x + q.x) / 2, (p.y + q.y) / 2);
  const Point2f centre = mid + normal * (radius - s);
  float ap = VectorAngle(p.x - centre.x, p.y - centre.y);
  float aq = VectorAngle(q.x - centre.x, q.y - centre.y);
  // When the two angles are more than half a turn apart, the smaller one is raised by a full turn
  // so the interpolation takes the shorter way round.
  if (std::fabs(ap - aq) > kTwoPi / 2) {
    if (ap < aq) {
      ap += kTwoPi;
    } else {
      aq += kTwoPi;
    }
  }
  // The sine is subtracted because VectorAngle measures with y pointing up.
  auto at = [&](float angle) { return Point2f(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)); };
  // The first tile starts at swapTo's corner and reaches swapFrom's as swapTime goes from 0 to 1.
  fromSwapTo = at(ap + (aq - ap) * swapTime);
  if (near) {
    // Near tiles circle about each other: the second goes round the other half.
    const float end = aq > ap ? ap + kTwoPi : ap - kTwoPi;
    fromSwapFrom = at(aq + (end - aq) * swapTime);
  } else {
    // Far apart, the second tile runs the same arc backwards, from swapFrom to swapTo.
    fromSwapFrom = at(ap + (aq - ap) * (1.0f - swapTime));
  }
  return true;
}

// Backdrop at half alpha, the glow stretched five by four, the grid background only once fully
// faded in, then a 3-pixel border strip on each side of the grid. When the scene is fully faded
// out, only effects are drawn.
int CMinigamePlasmatronBlueprint::Draw(float d) {
  const float a = fade * d;
  if (a <= 0.0f) {
    DrawEffect(a);
    return 1;
  }
  const uint32_t ab = channel(255.0f * a);
  const uint32_t white = argb(ab, 255, 255, 255);
  drawStretched(kBlueprintNormal, GetSprite(0), 0, 0, 800, 600, argb(channel(127.5f * a), 255, 255, 255));
  if (CSprite* glow = GetSprite(1)) {
    drawStretched(kBlueprintGlow, glow, -140, -100, glow->width * 5, glow->height * 4, argb(ab, ab, ab, ab));
  }
  const int gx = int(originX), gy = int(originY);
  const int gw = int(float(columns) * cellWidth), gh = int(float(rows) * cellHeight);
  if (a >= 1.0f) drawStretched(kBlueprintNormal, GetSprite(16), gx, gy, gw, gh, 0xFFFFFFFFu);
  if (CSprite* frame = GetSprite(17)) {
    drawStretched(kBlueprintNormal, frame, gx - 3, gy - 3, gw + 6, 3, white);
    drawStretched(kBlueprintNormal, frame, gx - 3, gy + gh, gw + 6, 3, white);
    drawStretched(kBlueprintNormal, frame, gx - 3, gy, 3, gh, white);
    drawStretched(kBlueprintNormal, frame, gx + gw, gy, 3, gh, white);
  }
  // Win flash: it is negative, and so clamps to 0, until winTimer passes 1. It then rises to full
  // at 1.5 and falls back by 2; e.g. winTimer 1.25 gives 0.5, a glow byte of 127.
  float flash = 2.0f * (winTimer - 1.0f);
  if (flash > 1.0f) flash = 2.0f - flash;
  const uint32_t g = channel(255.0f * flash);
  for (int cell = 0; cell < tiles.GetSize(); ++cell) {
    // The two swapping cells are left out here and drawn in motion below.
    if (cell == swapFrom || cell == swapTo) continue;
    CSprite* s = GetSprite(tiles[cell] + 2);
    const Point2f p = GetCellPosition(cell);
    uint32_t colour = white;
    // In-place tiles are tinted (155, 150, 150) at winTimer 0, warming to white at 1; after that
    // they get the flash glow instead.
    if (InPlace(cell) && winTimer <= 1.0f) {
      colour = argb(ab, channel(155.0f + 100.0f * winTimer), channel(150.0f + 100.0f * winTimer),
                    channel(150.0f + 100.0f * winTimer));
    }
    drawWhole(kBlueprintNormal, s, int(p.x), int(p.y), colour);
    if (InPlace(cell) && winTimer > 1.0f) drawWhole(kBlueprintGlow, s, int(p.x), int(p.y), argb(g, g, g, g));
  }
  // Selection frames and the moving pair show only before the win timer starts.
  if (winTimer <= 0.0f) {
    if (!swapping) {
      // Frames may be larger than a cell; the offset centres them on it.
      const float dx = (frameWidth - cellWidth) / 2, dy = (frameHeight - cellHeight) / 2;
      if (ValidCell(selectedCell) && !InPlace(selectedCell)) {
        const Point2f p = GetCellPosition(selectedCell);
        drawStretched(kBlueprintNormal, GetSprite(15), int(p.x - dx), int(p.y - dy), int(frameWidth), int(frameHeight), white);
      }
      if (ValidCell(hoverCell) && hoverCell != selectedCell && !InPlace(hoverCell)) {
        const Point2f p = GetCellPosition(hoverCell);
        drawStretched(kBlueprintNormal, GetSprite(14), int(p.x - dx), int(p.y - dy), int(frameWidth), int(frameHeight), white);
      }
    } else {
      Point2f first, second;
      // Without an arc, each moving tile is drawn at its starting cell.
      if (!GetSwapPositions(first, second)) {
        first = ValidCell(swapTo) ? GetCellPosition(swapTo) : Point2f();
        second = ValidCell(swapFrom) ? GetCellPosition(swapFrom) : Point2f();
      }
      if (ValidCell(swapTo)) drawWhole(kBlueprintNormal, GetSprite(tiles[swapTo] + 2), int(first.x), int(first.y), white);
      if (ValidCell(swapFrom)) drawWhole(kBlueprintNormal, GetSprite(tiles[swapFrom] + 2), int(second.x), int(second.y), white);
    }
  }
  DrawEffect(a);
  return 1;
}
