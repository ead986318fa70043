/*
 * Runs the level-7 jigsaw. Load reads each piece's place and box from the layout ini, loads the
 * piece sprites and registers their hit masks, then builds one element for each sprite index from
 * 2 to pieceCount + 1 at a random tray spot and shuffles the store. Sprite 0 is the background and
 * sprite 1 the interface strip, so sprite index s maps to places and boxes entry s - 2. Input
 * works through hoverPiece and heldPiece: a left press picks up the topmost hit piece, the next
 * one drops it. Play wins once no loose piece remains, and Draw paints placed, then loose, then
 * held pieces.
 */
#include "minigames/framework/jigsaw.h"

#include <algorithm>
#include <cmath>

#include "graphics/gr.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "scene/interface_button.h"
#include "world/animation_mask.h"
#include "world/trigger_system.h"
#include "world/world_calls.h"

namespace {

// kJigsawNormal is the material for plain drawing of layers and pieces; kJigsawGlow is used only
// for the glow pass drawn over a piece.
constexpr sMaterial kJigsawNormal{4, 4, 1, 30};
constexpr sMaterial kJigsawGlow{2, 4, 1, 31};

// Piece numbers 1..22 fill the patterns, so piece 3 reads ini section "7_sp_03" and the files
// 7_sp_03.tga and 7_sp_03.raw.
constexpr JigsawFiles kPlasmatronFiles{
    22,
    "data\\l07\\mini_game\\7_mini_back.jpg",
    "data\\l07\\mini_game\\7_mini_interface.jpg",
    "data\\l07\\mini_game\\koord.ini",
    "7_sp_%02i",
    "data\\l07\\mini_game\\7_sp_%02i.tga",
    "data\\l07\\mini_game\\7_sp_%02i.raw",
};

// Scales alpha to a byte and clamps it: 0.5 gives 127, 1.2 gives 306 held at 255, and a negative
// alpha gives 0.
uint32_t alphaByte(float a) {
  int v = int(a * 255.0f);
  return uint32_t(std::clamp(v, 0, 255));
}

// Packs the alpha into the top byte with white in the three colour bytes.
uint32_t whiteWithAlpha(float a) { return (alphaByte(a) << 24) | 0x00FFFFFFu; }

// Copies the clamped level into all three colour bytes. The alpha is not clamped, so callers pass
// 0..255.
uint32_t grey(uint32_t alpha, int level) {
  uint32_t v = uint32_t(std::clamp(level, 0, 255));
  return (alpha << 24) | (v << 16) | (v << 8) | v;
}

}  // namespace

// The rotate button built here belongs to this object and is deleted by Clear. LoadJigsaw does not
// build a new one.
CMiniGamePlasmatronPuzzle::CMiniGamePlasmatronPuzzle(const char* identifierIn) : CStagedMinigame(identifierIn) {
  rulesKey = "LEVEL07_MINIGAME02_RULES";
  hintNameKey = "LEVEL07_MINIGAME02_HINT_NAME";
  pickupSound = "mg08_2_pickup";
  successSound = "mg08_2_set";
  failSound = "mg08_2_drop";
  rotateButton = new CInterfaceButton(3);
  fadeOutPastOne = 1;
  winTimerKept = 1;  // cleared by Load only
}

// The qualified call runs this class's Clear. The arrays that Clear leaves alone are then freed.
CMiniGamePlasmatronPuzzle::~CMiniGamePlasmatronPuzzle() {
  CMiniGamePlasmatronPuzzle::Clear();
  places.Free();
  boxes.Free();
  maskIndices.Free();
  sprites.Free();
}

// ---- Sprites, masks and sizes

CSprite* CMiniGamePlasmatronPuzzle::GetPieceSprite(int spriteIndex) const {
  if (spriteIndex < 0 || spriteIndex >= sprites.GetSize()) return nullptr;
  return sprites[spriteIndex];
}

// A maskIndices entry of -1 means no mask is registered for that sprite.
CAnimationMaskDesc* CMiniGamePlasmatronPuzzle::GetPieceMask(int spriteIndex) const {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || spriteIndex < 0 || spriteIndex >= maskIndices.GetSize()) return nullptr;
  int index = maskIndices[spriteIndex];
  return index < 0 ? nullptr : world->GetAnimationMask(index);
}

CMiniGamePuzzleElement* CMiniGamePlasmatronPuzzle::Piece(int index) const {
  if (index < 0 || index >= pieces.GetSize()) return nullptr;
  return pieces[index];
}

void CMiniGamePlasmatronPuzzle::ImageSize(int spriteIndex, float& w, float& h, float fallback) const {
  if (CSprite* s = GetPieceSprite(spriteIndex)) {
    w = float(s->width);
    h = float(s->height);
  } else {
    w = h = fallback;
  }
}

// Entries are offset by two for the background and strip sprites. Sprite 2 reads boxes[0].
void CMiniGamePlasmatronPuzzle::BoxSize(int spriteIndex, float& w, float& h, float fallback) const {
  int entry = spriteIndex - 2;
  if (entry >= 0 && entry < boxes.GetSize()) {
    w = boxes[entry].x;
    h = boxes[entry].y;
  } else {
    w = h = fallback;
  }
}

// Only grows. Sprites kept from an earlier Load stay in place, so LoadSpriteOnce skips them.
void CMiniGamePlasmatronPuzzle::GrowSpriteArrays(int n) {
  int oldSprites = sprites.GetSize();
  if (n > oldSprites) {
    sprites.SetSize(n);
    for (int i = oldSprites; i < n; ++i) sprites[i] = nullptr;
  }
  int oldMasks = maskIndices.GetSize();
  if (n > oldMasks) {
    maskIndices.SetSize(n);
    for (int i = oldMasks; i < n; ++i) maskIndices[i] = -1;
  }
}

// Returns null without loading for an index outside the array, so GrowSpriteArrays must run first.
CSprite* CMiniGamePlasmatronPuzzle::LoadSpriteOnce(int index, const char* file) {
  if (index < 0 || index >= sprites.GetSize()) return nullptr;
  if (!sprites[index]) {
    sprites[index] = grLoadSprite(file, nullptr, 0);
    // A picture that could not be read comes back empty: it counts as missing.
    if (sprites[index] && (sprites[index]->width <= 0 || sprites[index]->height <= 0)) {
      grReleaseSprite(sprites[index]);
      sprites[index] = nullptr;
    }
    if (!sprites[index]) logPrintf("jigsaw: cannot load picture %s\n", file);
  }
  return sprites[index];
}

void CMiniGamePlasmatronPuzzle::RegisterPieceMask(int spriteIndex, const char* maskFile) {
  CTriggerSystem* world = g_TriggerSystem;
  CSprite* sprite = GetPieceSprite(spriteIndex);
  // Does nothing when the piece sprite failed to load, because the mask is sized from the sprite.
  // It also does nothing when a mask is already registered.
  if (!world || !sprite || spriteIndex >= maskIndices.GetSize() || maskIndices[spriteIndex] >= 0) return;
  int index = world->FindMaskIndex(maskFile);
  // Looks up the world's mask by file name first, so a reload reuses the existing entry. Otherwise
  // it adds one sized like the sprite, even when the file is missing.
  if (index < 0) {
    if (!fileExists(maskFile)) logPrintf("jigsaw: hit mask %s is missing, the piece cannot be picked\n", maskFile);
    index = world->AddAnimationMask(maskFile, sprite->width, sprite->height, 1, 1000);
  }
  maskIndices[spriteIndex] = index;
}

void CMiniGamePlasmatronPuzzle::ShufflePieces(CRandom& random) {
  const int n = pieces.GetSize();
  for (int k = 0; k < 100; ++k) {
    // (r x n) >> 15 maps a 15-bit value onto 0..n-1. With n = 22 and r = 20000, 440000 >> 15 gives
    // 13. With n of 0 or 1, no swap can happen.
    int i = (random.randNext() * n) >> 15;
    int j = (random.randNext() * n) >> 15;
    if (i != j && i >= 0 && j >= 0 && i < n && j < n) std::swap(pieces[i], pieces[j]);
  }
}

// ---- Geometry

Point2f CMiniGamePlasmatronPuzzle::GetBoxCentre(int s, int t, float x, float y) {
  float iw, ih, bw, bh;
  ImageSize(s, iw, ih);
  BoxSize(s, bw, bh);
  return jigsawBoxCentre(jigsawTurnedSizes(iw, ih, bw, bh, t), x, y);
}

Point2f CMiniGamePlasmatronPuzzle::GetClampedSpriteCentre(int s, int t, float x, float y) {
  float iw, ih, bw, bh;
  ImageSize(s, iw, ih);
  BoxSize(s, bw, bh);
  return jigsawClampedCentre(jigsawTurnedSizes(iw, ih, bw, bh, t), x, y);
}

Point2f CMiniGamePlasmatronPuzzle::GetRandomTrayPosition(int s, int t) {
  float iw, ih, bw, bh;
  ImageSize(s, iw, ih);
  BoxSize(s, bw, bh);
  return jigsawTrayCentre(g_JigsawRandom, jigsawTurnedSizes(iw, ih, bw, bh, t));
}

// A placed piece never hits, so it cannot be picked up again. The mask's bounds are swapped for
// quarter turns, and the screen point is mapped back into unturned mask coordinates.
bool CMiniGamePlasmatronPuzzle::HitTestPiece(int pieceIndex, int x, int y) {
  CMiniGamePuzzleElement* p = Piece(pieceIndex);
  if (!p || p->state == JIGSAW_PIECE_PLACED) return false;
  CAnimationMaskDesc* mask = GetPieceMask(p->spriteIndex);
  if (!mask) return false;
  float w = float(mask->width), h = float(mask->height);
  if (p->rotation == 1 || p->rotation == 3) std::swap(w, h);
  const float l = p->x - w / 2, r = p->x + w / 2, t = p->y - h / 2, b = p->y + h / 2;
  const float fx = float(x), fy = float(y);
  if (fx < l || fx > r || fy < t || fy > b) return false;
  float mx, my;
  switch (p->rotation) {
    // For turn 1, the screen point (l, t) maps to mask (h, 0): mx = b - t. That is the unturned
    // mask's top-right corner.
    case 1:
      mx = b - fy;
      my = fx - l;
      break;
    // For turn 2, (l, t) maps to (w, h), the mask's bottom-right corner.
    case 2:
      mx = r - fx;
      my = b - fy;
      break;
    case 3:
      mx = fy - t;
      my = r - fx;
      break;
    default:
      mx = fx - l;
      my = fy - t;
      break;
  }
  return mask->HitTest(int(mx), int(my), 0) != 0;
}

// ---- Load and release

void CMiniGamePlasmatronPuzzle::ResetForLoad() {
  // Pieces and their stored positions go. Sprites and mask indices stay for LoadSpriteOnce and
  // RegisterPieceMask.
  stateTimer = fade = glowPhase = winTimer = 0.0f;
  state = kIdle;
  hoverPiece = heldPiece = -1;
  for (CMiniGamePuzzleElement*& p : pieces) {
    delete p;
    p = nullptr;
  }
  pieces.Free();
  places.Free();
  boxes.Free();
}

int CMiniGamePlasmatronPuzzle::LoadJigsaw(const JigsawFiles& files, void (*adjustTurn)(CMiniGamePuzzleElement*)) {
  // Reseeds from the clock, so tray spots and piece order differ on each Load.
  g_JigsawRandom.setSeed(uint32_t(int(timerGetTime())));
  ResetForLoad();
  pieceCount = files.pieceCount;
  GrowSpriteArrays(pieceCount + 2);
  LoadSpriteOnce(0, files.background);
  LoadSpriteOnce(1, files.interfaceStrip);
  // A missing layout only logs. Every place and box then reads as 0.
  if (!fileExists(files.layout)) logPrintf("jigsaw: layout %s is missing, every place reads as 0\n", files.layout);
  char section[64], name[260];
  // Piece n goes to sprite index n + 1 and to places and boxes entry n - 1.
  for (int n = 1; n <= pieceCount; ++n) {
    strFormat(section, sizeof section, files.sectionPattern, n);
    float x = float(iniGetInt(files.layout, section, "x", 0));
    float y = float(iniGetInt(files.layout, section, "y", 0));
    float w = float(iniGetInt(files.layout, section, "w", 0));
    float h = float(iniGetInt(files.layout, section, "h", 0));
    *places.At(places.GetSize()) = Point2f(x, y);
    *boxes.At(boxes.GetSize()) = Point2f(w, h);
    strFormat(name, sizeof name, files.imagePattern, n);
    LoadSpriteOnce(n + 1, name);
    strFormat(name, sizeof name, files.maskPattern, n);
    RegisterPieceMask(n + 1, name);
  }
  // Pieces are built after all sprites load because the tray spot depends on the sprite and box
  // sizes. ImageSize falls back to 100 by 100 for a missing sprite.
  for (int s = 2; s <= pieceCount + 1; ++s) {
    CMiniGamePuzzleElement* p = new CMiniGamePuzzleElement();
    // The turn is set before the tray spot is drawn, so the spot fits the turned box.
    if (adjustTurn) adjustTurn(p);
    p->spriteIndex = s;
    Point2f c = GetRandomTrayPosition(s, p->rotation);
    p->x = c.x;
    p->y = c.y;
    *pieces.At(pieces.GetSize()) = p;
  }
  // After the shuffle, a piece's index no longer matches its sprite. Code that needs the sprite
  // therefore uses spriteIndex.
  ShufflePieces(g_JigsawRandom);
  return 1;
}

int CMiniGamePlasmatronPuzzle::Load() { return LoadJigsaw(kPlasmatronFiles, nullptr); }

// Freeing maskIndices makes the next GrowSpriteArrays refill it with -1, so masks are registered
// again.
int CMiniGamePlasmatronPuzzle::ReleaseSprites() {
  for (CSprite*& s : sprites) {
    if (s) grReleaseSprite(s);
    s = nullptr;
  }
  maskIndices.Free();
  return 1;
}

// rotateButton stays null after this, and every use checks for that. places and boxes live on
// until the next Load or the destructor.
void CMiniGamePlasmatronPuzzle::Clear() {
  ReleaseSprites();
  delete rotateButton;
  rotateButton = nullptr;
  for (CMiniGamePuzzleElement*& p : pieces) {
    delete p;
    p = nullptr;
  }
  pieces.Free();
  hoverPiece = heldPiece = -1;
}

// ---- States

void CMiniGamePlasmatronPuzzle::SelectDefaultCursor() {
  if (wsHasCursor()) wsSetCursor(nullptr);
}

void CMiniGamePlasmatronPuzzle::ShowKeyText(const char* key) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !key) return;
  if (const char16_t* text = world->GetTextByName(key)) world->ShowMessage(text);
}

void CMiniGamePlasmatronPuzzle::Restart() {
  // Deviation: the rotate button is built hovered; opening the puzzle clears that, so no hint shows over nothing.
  if (rotateButton) rotateButton->hovered = rotateButton->hoveredNow = 0;
}

// Wraps the phase into 0..1 with one subtraction: 0.9 plus 0.3 gives 0.2.
void CMiniGamePlasmatronPuzzle::BeforeStage(float dt) {
  glowPhase += dt;
  if (glowPhase > 1.0f) glowPhase -= 1.0f;
}

// Counts pieces not yet placed. With an empty store the count is 0 and the win follows at once.
void CMiniGamePlasmatronPuzzle::Play(float dt) {
  int loose = 0;
  for (CMiniGamePuzzleElement* p : pieces) {
    if (p && p->state != JIGSAW_PIECE_PLACED) ++loose;
  }
  // won guards the win, so the effect and sound start only once.
  if (!won && loose == 0) {
    Win();
    CTriggerSystem* world = g_TriggerSystem;
    if (world && winEffect) {
      // The effect is centred in the rectangle 0..662 by 0..420, the area above y 420 where
      // DrawLayers puts the interface strip.
      const float pos[2] = {331.0f, 210.0f};
      const int32_t rect[4] = {0, 0, 662, 420};
      world->AddEffect(winEffect, pos, rect);
    }
    if (world && winSound) world->PlaySound(winSound);
    won = 1;
  }
  HoldWin(dt, 2.0f, 1.0f, true);
}

void CMiniGamePlasmatronPuzzle::AfterStage(float dt) {
  if (rotateButton) rotateButton->Update(dt);
}

// Places every piece unturned. places holds top-left corners while x and y are image centres, so
// half the sprite size is added. A piece without a sprite keeps its position.
void CMiniGamePlasmatronPuzzle::Solve() {
  hoverPiece = heldPiece = -1;
  for (CMiniGamePuzzleElement* p : pieces) {
    if (!p) continue;
    p->state = JIGSAW_PIECE_PLACED;
    p->rotation = 0;
    int entry = p->spriteIndex - 2;
    CSprite* s = GetPieceSprite(p->spriteIndex);
    if (s && entry >= 0 && entry < places.GetSize()) {
      p->x = places[entry].x + float(s->width) / 2;
      p->y = places[entry].y + float(s->height) / 2;
    }
  }
}

// ---- Input

void CMiniGamePlasmatronPuzzle::PlayJigsawSound(const char* name, float x, bool panned) const {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !name) return;
  if (panned) {
    world->PlaySoundPos(name, x, 0.0f);
  } else {
    world->PlaySound(name);
  }
}

// The effect rectangle is the piece's turned box around the box centre.
void CMiniGamePlasmatronPuzzle::AddPieceEffect(const char* name, const CMiniGamePuzzleElement* p) {
  CTriggerSystem* world = g_TriggerSystem;
  if (!world || !name || !p) return;
  float iw, ih, bw, bh;
  ImageSize(p->spriteIndex, iw, ih);
  BoxSize(p->spriteIndex, bw, bh);
  JigsawTurnedSizes z = jigsawTurnedSizes(iw, ih, bw, bh, p->rotation);
  Point2f c = GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y);
  const float pos[2] = {c.x, c.y};
  const int32_t rect[4] = {jigsawScreenInt(c.x - z.kw / 2), jigsawScreenInt(c.y - z.kh / 2),
                           jigsawScreenInt(c.x + z.kw / 2), jigsawScreenInt(c.y + z.kh / 2)};
  world->AddEffect(name, pos, rect);
}

int CMiniGamePlasmatronPuzzle::OnMouseMove(uint32_t flags, uint32_t packedPos) {
  const int x = packedX(packedPos), y = packedY(packedPos);
  const int before = hoverPiece;
  hoverPiece = -1;
  // The button's hover and press flags are cleared before the move is passed on, so the button
  // works them out fresh from this move.
  if (state == kPlaying && rotateButton) {
    rotateButton->hovered = 0;
    rotateButton->hoveredNow = 0;
    rotateButton->pressed = 0;
    rotateButton->OnMouseMove(int(flags), int(packedPos));
  }
  // While a piece is held it follows the cursor, clamped, and no hover search runs.
  if (CMiniGamePuzzleElement* held = Piece(heldPiece)) {
    Point2f c = GetClampedSpriteCentre(held->spriteIndex, held->rotation, float(x), float(y));
    held->x = c.x;
    held->y = c.y;
    return 1;
  }
  // Searches from the last piece down because DrawPieces paints loose pieces in array order. The
  // first hit is the topmost one drawn.
  for (int i = pieces.GetSize() - 1; i >= 0; --i) {
    if (HitTestPiece(i, x, y)) {
      hoverPiece = i;
      break;
    }
  }
  // The hover sound plays only when the hover moves onto a different piece.
  if (hoverPiece >= 0 && hoverPiece != before && hoverSound) PlayJigsawSound(hoverSound, float(x), true);
  return 1;
}

void CMiniGamePlasmatronPuzzle::TurnHeldPiece(int x, int y) {
  CMiniGamePuzzleElement* p = Piece(heldPiece);
  if (!p) return;
  // Cycles the turn 0, 1, 2, 3, 0. The piece is recentred because the box's place inside the image
  // changes with the turn.
  p->rotation = (p->rotation + 1) % 4;
  Point2f c = GetClampedSpriteCentre(p->spriteIndex, p->rotation, float(x), float(y));
  p->x = c.x;
  p->y = c.y;
  PlayJigsawSound(turnSound, float(x), true);
}

void CMiniGamePlasmatronPuzzle::PressPrologue() {
  CheckWinEffectDone();
  if (active && g_TriggerSystem) g_TriggerSystem->SetCarriedObject(nullptr);
}

int CMiniGamePlasmatronPuzzle::HandlePress(uint32_t key, uint32_t packedPos, const JigsawPressPanning& panning) {
  const int x = packedX(packedPos), y = packedY(packedPos);
  // The right button turns in any state and is checked before the playing test. TurnHeldPiece does
  // nothing when no piece is held.
  if (key == UI_KEY_MOUSE_RIGHT) {
    TurnHeldPiece(x, y);
    return 1;
  }
  hoverPiece = -1;
  if (state != kPlaying || key != UI_KEY_MOUSE_LEFT) return 1;
  CMiniGamePuzzleElement* held = Piece(heldPiece);
  if (!held) {
    for (int i = pieces.GetSize() - 1; i >= 0; --i) {
      if (!HitTestPiece(i, x, y)) continue;
      heldPiece = i;
      CMiniGamePuzzleElement* p = pieces[i];
      Point2f c = GetClampedSpriteCentre(p->spriteIndex, p->rotation, float(x), float(y));
      p->x = c.x;
      p->y = c.y;
      AddPieceEffect(pickupEffect, p);
      PlayJigsawSound(pickupSound, float(x), panning.pickup);
      break;
    }
    return 1;
  }
  // With a piece held, a press the rotate button accepts turns the piece instead of dropping it.
  if (rotateButton && rotateButton->OnMouseDown(int(key), int(packedPos))) {
    rotateButton->pressed = 0;
    TurnHeldPiece(x, y);
    return 1;
  }
  Point2f c = GetClampedSpriteCentre(held->spriteIndex, held->rotation, float(x), float(y));
  held->x = c.x;
  held->y = c.y;
  // A turned piece never snaps. It stays loose where it is dropped, with the fail sound.
  if (held->rotation != 0) {
    PlayJigsawSound(failSound, float(x), true);
  } else if (CSprite* s = GetPieceSprite(held->spriteIndex)) {
    const float hw = float(s->width) / 2, hh = float(s->height) / 2;
    const int entry = held->spriteIndex - 2;
    bool snapped = false;
    if (entry >= 0 && entry < places.GetSize()) {
      // Compares the piece's top-left corner with its place. Take place (100, 50), sprite 80 x 60
      // and centre (143, 84): the corner is (103, 54), dx 3 and dy 4 give 5, at most 10, so the
      // piece snaps to centre (140, 80).
      const float dx = held->x - hw - places[entry].x, dy = held->y - hh - places[entry].y;
      if (std::sqrt(dx * dx + dy * dy) <= snapDistance) {
        snapped = true;
        held->state = JIGSAW_PIECE_PLACED;
        held->x = places[entry].x + hw;
        held->y = places[entry].y + hh;
      }
    }
    AddPieceEffect(snapped ? successEffect : failEffect, held);
    PlayJigsawSound(snapped ? successSound : failSound, float(x), panning.unturnedDrop);
  }
  // The hold ends on every drop path, including the silent drop of a piece with no sprite.
  heldPiece = -1;
  return 1;
}

int CMiniGamePlasmatronPuzzle::OnKeyDown(uint32_t key, uint32_t packedPos) {
  PressPrologue();
  // The default panning pans both the pickup and the unturned-drop sounds by the cursor.
  return HandlePress(key, packedPos, JigsawPressPanning());
}

// ---- Drawing

void CMiniGamePlasmatronPuzzle::DrawLayers(float a, int bx, int by, int lx, int ly) {
  const uint32_t colour = whiteWithAlpha(a);
  if (CSprite* s = GetPieceSprite(0)) grDrawRegion(kJigsawNormal, bx, by, s->width, s->height, s, 0, 0, s->width, s->height, colour, 0);
  if (CSprite* s = GetPieceSprite(1)) grDrawRegion(kJigsawNormal, lx, ly, s->width, s->height, s, 0, 0, s->width, s->height, colour, 0);
}

void CMiniGamePlasmatronPuzzle::DrawRotateButton(float a) {
  if (!rotateButton) return;
  rotateButton->fade = a;
  rotateButton->Draw();
  rotateButton->DrawHint();
}

static void drawTurned(sMaterial m, const CMiniGamePuzzleElement* p, CSprite* s, uint32_t colour) {
  // Passes the piece's centre, truncated to integers, along with its turn.
  grDrawQuarterTurn(m, jigsawScreenInt(p->x), jigsawScreenInt(p->y), s->width, s->height, s, 0, 0, s->width, s->height, colour, 0, p->rotation);
}

void CMiniGamePlasmatronPuzzle::DrawPieces(float a) {
  const uint32_t ab = alphaByte(a);
  // Placed pieces brighten from level 100 at winTimer 0 to 255 at winTimer 1; 0.5 gives 177.
  const int level = winTimer > 1.0f ? 255 : std::min(255, int(winTimer * 155.0f + 100.0f));
  for (CMiniGamePuzzleElement* p : pieces) {
    CSprite* s = p ? GetPieceSprite(p->spriteIndex) : nullptr;
    if (!s || p->state != JIGSAW_PIECE_PLACED) continue;
    drawTurned(kJigsawNormal, p, s, grey(ab, level));
    if (winTimer > 1.0f) {
      // A triangle over winTimer 1..2 that peaks at 1.5: 1.25 gives f 0.5 and g 127. Past 2, f
      // goes negative and g is clamped to 0.
      float f = 2.0f * (winTimer - 1.0f);
      if (f > 1.0f) f = 2.0f - f;
      const int g = std::clamp(int(255.0f * f), 0, 255);
      drawTurned(kJigsawGlow, p, s, grey(uint32_t(g), g));
    }
  }
  // glowPhase 0, 0.5 and 1 give pulse 0, 1 and 0, so the hover glow rises to 0.7 and falls back.
  float pulse = 2.0f * glowPhase;
  if (pulse > 1.0f) pulse = 2.0f - pulse;
  const float hover = 0.7f * pulse;
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CMiniGamePuzzleElement* p = pieces[i];
    CSprite* s = p ? GetPieceSprite(p->spriteIndex) : nullptr;
    // The held piece is skipped here so that it is drawn last, on top.
    if (!s || p->state == JIGSAW_PIECE_PLACED || i == heldPiece) continue;
    drawTurned(kJigsawNormal, p, s, whiteWithAlpha(a));
    if (i == hoverPiece) drawTurned(kJigsawGlow, p, s, grey(255, int(255.0f * a * hover)));
  }
  if (CMiniGamePuzzleElement* p = Piece(heldPiece)) {
    if (CSprite* s = GetPieceSprite(p->spriteIndex)) {
      drawTurned(kJigsawNormal, p, s, whiteWithAlpha(a));
      drawTurned(kJigsawGlow, p, s, grey(255, int(255.0f * a * 0.7f)));
    }
  }
}

int CMiniGamePlasmatronPuzzle::Draw(float d) {
  // The stored fade scales the caller's alpha. The layers are skipped at 0, but DrawEffect still
  // runs.
  const float a = fade * d;
  if (a > 0.0f) {
    DrawLayers(a, 0, 0, 0, 420);
    DrawRotateButton(a);
    DrawPieces(a);
  }
  DrawEffect(a);
  return 1;
}
