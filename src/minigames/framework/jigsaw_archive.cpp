/*
 * Runs the police archive game, in which 25 cards are carried from a tray into places on a board.
 * Load reads each place's top-left and box size from the layout file and loads the back, the
 * interface strip, 25 icon sprites (indices 2 to 26) and five folder sprites (27 to 31). It then
 * lays the cards in random tray spots, except four that start fixed in their own places. A card's
 * rotation field holds the index of the place it lies in, or -1 when it lies in none, and
 * JIGSAW_PIECE_PLACED marks a card fixed in its own place. OnMouseMove and OnKeyDown carry, snap
 * and drop cards on that data; Draw paints placed cards, then tray cards, then the held card.
 */
#include "minigames/framework/jigsaw_archive.h"

#include <algorithm>
#include <cmath>

#include "graphics/gr.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "world/trigger_system.h"

namespace {

// Material for a card's normal pass; kArchiveGlow is drawn over it on the same spot when the card
// glows.
constexpr sMaterial kArchiveNormal{4, 4, 1, 30};
constexpr sMaterial kArchiveGlow{2, 4, 1, 31};
// The number of cards, places and layout sections; card n uses icon sprite n + 1.
constexpr int kCards = 25;
// Folder sprites follow the icons at 27 to 31, which is why Load grows the sprite arrays to 32.
constexpr int kFirstFolder = 27;
constexpr const char* kLayout = "data\\l5\\minigame2\\koord.ini";
// Played when a held card is let go over the tray without snapping into a place.
constexpr const char* kDropSound = "mg04_2_drop";
// Cards 1, 8, 15 and 17 start in their own places.
constexpr bool startsPlaced(int i) { return i == 0 || i == 7 || i == 14 || i == 16; }

// Truncates and clamps a float to a colour byte: 300.7 gives 255, -3 gives 0 and 127.9 gives 127.
uint32_t archiveByte(float v) { return uint32_t(std::clamp(int(v), 0, 255)); }
// Packs alpha and one grey level into ARGB; for example, alpha 255 with level 128 gives
// 0xFF808080.
uint32_t greyColour(uint32_t alpha, uint32_t level) { return (alpha << 24) | (level << 16) | (level << 8) | level; }

}  // namespace

CMinigamePoliceArchive::CMinigamePoliceArchive(const char* identifierIn) : CMiniGamePlasmatronPuzzle(identifierIn) {
  pickupSound = "mg04_2_pickup";
  successSound = "mg04_2_success";
  failSound = "mg04_2_fail";
  // OnKeyDown snaps a dropped card into a place whose top-left lies within this many pixels of the
  // card's top-left.
  snapDistance = 30.0f;
  wonTextKey = "";
  rulesKey = "LEVEL05_MINIGAME02_RULES";
  hintNameKey = "LEVEL05_MINIGAME02_HINT_NAME";
}

CMinigamePoliceArchive::~CMinigamePoliceArchive() { CMiniGamePlasmatronPuzzle::Clear(); }

// Indices 0 and 1 are the back and the interface strip, so they have no folder. Icons cycle
// through the five folders by (spriteIndex - 2) % 5: sprite 2 and sprite 7 both use 27, and sprite
// 6 uses 31.
CSprite* CMinigamePoliceArchive::GetFolderSprite(int spriteIndex) const {
  if (spriteIndex < 2) return nullptr;
  return GetPieceSprite(kFirstFolder + (spriteIndex - 2) % 5);
}

// Uses the folder's size as the image (100 x 100 when the folder is missing) and BoxSize for the
// box, and hands t on as the turn.
JigsawTurnedSizes CMinigamePoliceArchive::CardSizes(int s, int t) const {
  float fw = 100.0f, fh = 100.0f, bw, bh;
  if (CSprite* f = GetFolderSprite(s)) {
    fw = float(f->width);
    fh = float(f->height);
  }
  BoxSize(s, bw, bh);
  return jigsawTurnedSizes(fw, fh, bw, bh, t);
}

Point2f CMinigamePoliceArchive::GetBoxCentre(int s, int t, float x, float y) {
  return jigsawBoxCentre(CardSizes(s, t), x, y);
}

Point2f CMinigamePoliceArchive::GetClampedSpriteCentre(int s, int t, float x, float y) {
  return jigsawClampedCentre(CardSizes(s, t), x, y);
}

// Picks a random spot in the tray with g_JigsawRandom for a card of this size.
Point2f CMinigamePoliceArchive::GetRandomTrayPosition(int s, int t) {
  return jigsawTrayCentre(g_JigsawRandom, CardSizes(s, t));
}

// Hits inside the folder rectangle centred on the card, edges included; a 96 x 66 folder at (200,
// 300) takes x 152 to 248 and y 267 to 333. Cards fixed in their own place never hit, so they
// cannot be picked up.
bool CMinigamePoliceArchive::HitTestPiece(int pieceIndex, int x, int y) {
  CMiniGamePuzzleElement* p = Piece(pieceIndex);
  if (!p || p->state == JIGSAW_PIECE_PLACED) return false;
  CSprite* f = GetFolderSprite(p->spriteIndex);
  if (!f) return false;
  const float hw = float(f->width) / 2, hh = float(f->height) / 2;
  const float fx = float(x), fy = float(y);
  return p->x - hw <= fx && fx <= p->x + hw && p->y - hh <= fy && fy <= p->y + hh;
}

// Pass 0 looks only at cards lying in a place (rotation >= 0) and pass 1 only at the others, each
// from the highest index down. A card in a place therefore wins over a tray card under it.
int CMinigamePoliceArchive::FindCardAt(int x, int y) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = pieces.GetSize() - 1; i >= 0; --i) {
      const CMiniGamePuzzleElement* p = pieces[i];
      if (!p || (pass == 0) != (p->rotation >= 0)) continue;
      if (HitTestPiece(i, x, y)) return i;
    }
  }
  return -1;
}

int CMinigamePoliceArchive::Load() {
  // Seeding from the clock makes tray spots and the shuffle differ on each run.
  g_JigsawRandom.setSeed(uint32_t(int(timerGetTime())));
  ResetForLoad();
  pieceCount = kCards;
  GrowSpriteArrays(32);
  LoadSpriteOnce(0, "data\\l5\\minigame2\\5_mg2_back.jpg");
  LoadSpriteOnce(1, "data\\l07\\mini_game\\7_mini_interface.jpg");
  // A missing layout only logs: iniGetInt then returns its default of 0, so every place is (0, 0)
  // with a 0 x 0 box.
  if (!fileExists(kLayout)) logPrintf("archive: layout %s is missing, every place reads as 0\n", kLayout);
  char section[32], name[128];
  // Places and boxes are appended in card order, so places[n - 1] belongs to card n, and Solve and
  // OnKeyDown rely on that.
  for (int n = 1; n <= kCards; ++n) {
    strFormat(section, sizeof section, "5_mg2_ico-%i", n);
    const float x = float(iniGetInt(kLayout, section, "x", 0));
    const float y = float(iniGetInt(kLayout, section, "y", 0));
    const float w = float(iniGetInt(kLayout, section, "w", 0));
    const float h = float(iniGetInt(kLayout, section, "h", 0));
    *places.At(places.GetSize()) = Point2f(x, y);
    *boxes.At(boxes.GetSize()) = Point2f(w, h);
    strFormat(name, sizeof name, "data\\l5\\minigame2\\5_mg2_ico-%i.tga", n);
    LoadSpriteOnce(n + 1, name);
  }
  for (int k = 1; k <= 5; ++k) {
    strFormat(name, sizeof name, "data\\l5\\minigame2\\5_mg2_folder-%i.tga", k);
    LoadSpriteOnce(kFirstFolder + k - 1, name);
  }
  for (int i = 0; i < kCards; ++i) {
    CMiniGamePuzzleElement* p = new CMiniGamePuzzleElement();
    p->spriteIndex = i + 2;
    // The tray spot is drawn before the place state below is set, so every card consumes random
    // draws in the same order.
    Point2f c = GetRandomTrayPosition(i + 2, p->rotation);
    p->x = c.x;
    p->y = c.y;
    // -1 means the card lies in no place.
    p->rotation = -1;
    // Fixed start cards are centred on their place: place (100, 50) with a 96 x 66 folder gives
    // centre (148, 83).
    if (startsPlaced(i)) {
      float fw = 100.0f, fh = 100.0f;
      if (CSprite* f = GetFolderSprite(i + 2)) {
        fw = float(f->width);
        fh = float(f->height);
      }
      p->rotation = i;
      p->state = JIGSAW_PIECE_PLACED;
      p->x = places[i].x + fw / 2;
      p->y = places[i].y + fh / 2;
    }
    *pieces.At(pieces.GetSize()) = p;
  }
  ShufflePieces(g_JigsawRandom);
  return 1;
}

// Clears the held and hovered card, then fixes every card in its own place (sprite index - 2). A
// card is only moved when that index is a known place.
void CMinigamePoliceArchive::Solve() {
  heldPiece = hoverPiece = -1;
  for (CMiniGamePuzzleElement* p : pieces) {
    if (!p) continue;
    const int own = p->spriteIndex - 2;
    p->state = JIGSAW_PIECE_PLACED;
    p->rotation = own;
    float fw = 100.0f, fh = 100.0f;
    if (CSprite* f = GetFolderSprite(p->spriteIndex)) {
      fw = float(f->width);
      fh = float(f->height);
    }
    if (own >= 0 && own < places.GetSize()) {
      p->x = places[own].x + fw / 2;
      p->y = places[own].y + fh / 2;
    }
  }
}

// Hover is cleared on every move; while a card is held it follows the cursor, clamped, and nothing
// is hovered.
int CMinigamePoliceArchive::OnMouseMove(uint32_t, uint32_t packedPos) {
  hoverPiece = -1;
  if (state != kPlaying) return 1;
  const int x = packedX(packedPos), y = packedY(packedPos);
  if (CMiniGamePuzzleElement* held = Piece(heldPiece)) {
    Point2f c = GetClampedSpriteCentre(held->spriteIndex, held->rotation, float(x), float(y));
    held->x = c.x;
    held->y = c.y;
    return 1;
  }
  hoverPiece = FindCardAt(x, y);
  return 1;
}

int CMinigamePoliceArchive::OnKeyDown(uint32_t key, uint32_t packedPos) {
  CheckWinEffectDone();
  if (active && g_TriggerSystem) g_TriggerSystem->SetCarriedObject(nullptr);
  hoverPiece = -1;
  // Only a left press while playing picks up or drops; other keys still clear the hover and the
  // carried object.
  if (key != UI_KEY_MOUSE_LEFT || state != kPlaying) return 1;
  const int x = packedX(packedPos), y = packedY(packedPos);
  CMiniGamePuzzleElement* held = Piece(heldPiece);
  // With nothing held, pressing a card takes it out of its place (rotation -1), which frees the
  // place for the taken check below.
  if (!held) {
    const int i = FindCardAt(x, y);
    if (i < 0) return 1;
    heldPiece = i;
    CMiniGamePuzzleElement* p = pieces[i];
    p->rotation = -1;
    Point2f c = GetClampedSpriteCentre(p->spriteIndex, p->rotation, float(x), float(y));
    p->x = c.x;
    p->y = c.y;
    PlayJigsawSound(pickupSound, GetBoxCentre(p->spriteIndex, p->rotation, p->x, p->y).x, true);
    return 1;
  }
  Point2f c = GetClampedSpriteCentre(held->spriteIndex, held->rotation, float(x), float(y));
  held->x = c.x;
  held->y = c.y;
  const char* sound = nullptr;
  if (CSprite* f = GetFolderSprite(held->spriteIndex)) {
    const float hw = float(f->width) / 2, hh = float(f->height) / 2;
    // Compares the folder's top-left with each place's top-left. For example, top-left (112, 70)
    // against place (100, 60) gives a distance of about 15.6, which is within 30, so the card
    // snaps.
    const float tx = held->x - hw, ty = held->y - hh;
    for (int j = 0; j < places.GetSize(); ++j) {
      const float dx = tx - places[j].x, dy = ty - places[j].y;
      if (std::sqrt(dx * dx + dy * dy) > snapDistance) continue;
      bool taken = false;
      // The held card has rotation -1 since pickup, so only other cards can occupy place j.
      for (const CMiniGamePuzzleElement* other : pieces) taken = taken || (other && other->rotation == j);
      if (taken) continue;
      // Any free place in range takes the card, the lowest index first; only its own place fixes
      // it, and a wrong place plays the fail sound.
      const bool own = j == held->spriteIndex - 2;
      if (own) held->state = JIGSAW_PIECE_PLACED;
      held->x = places[j].x + hw;
      held->y = places[j].y + hh;
      held->rotation = j;
      heldPiece = -1;
      sound = own ? successSound : failSound;
      break;
    }
  }
  // With no snap, a press below y 470 lets the card go in the tray; elsewhere the card stays held
  // and no sound plays.
  if (!sound && heldPiece >= 0 && y > 470) {
    heldPiece = -1;
    sound = kDropSound;
  }
  if (sound) PlayJigsawSound(sound, GetBoxCentre(held->spriteIndex, held->rotation, held->x, held->y).x, true);
  return 1;
}

void CMinigamePoliceArchive::DrawCard(const CMiniGamePuzzleElement* card, uint32_t colour, uint32_t glowColour,
                                      bool glow) {
  CSprite* folder = GetFolderSprite(card->spriteIndex);
  CSprite* icon = GetPieceSprite(card->spriteIndex);
  // Without a folder, the icon is still positioned as if the folder were 96 x 66.
  const int hw = folder ? folder->width / 2 : 48, hh = folder ? folder->height / 2 : 33;
  const int left = jigsawScreenInt(card->x) - hw, top = jigsawScreenInt(card->y) - hh;
  if (folder) {
    grDrawRegion(kArchiveNormal, left, top, folder->width, folder->height, folder, 0, 0, folder->width, folder->height, colour, 0);
    if (glow) {
      grDrawRegion(kArchiveGlow, left, top, folder->width, folder->height, folder, 0, 0, folder->width, folder->height,
                   glowColour, 0);
    }
  }
  if (icon) {
    // The icon sits 19 pixels right and 4 pixels down from the folder's top-left.
    grDrawRegion(kArchiveNormal, left + 19, top + 4, icon->width, icon->height, icon, 0, 0, icon->width, icon->height, colour, 0);
    if (glow) {
      grDrawRegion(kArchiveGlow, left + 19, top + 4, icon->width, icon->height, icon, 0, 0, icon->width, icon->height,
                   glowColour, 0);
    }
  }
}

int CMinigamePoliceArchive::Draw(float d) {
  const float a = fade * d;
  if (a > 0.0f) {
    DrawLayers(a, 0, 0, 0, 420);
    const uint32_t ab = archiveByte(a * 255.0f);
    const uint32_t white = greyColour(ab, 255);
    // Folds glowPhase into a triangle: 0.25 and 0.75 both give q 0.5, and 0.5 gives the peak of 1.
    float q = 2.0f * glowPhase;
    if (q > 1.0f) q = 2.0f - q;
    const uint32_t hover = archiveByte(255.0f * a * (0.7f * q));
    const uint32_t hoverColour = greyColour(255, hover);
    // The card lying in each place.
    const CMiniGamePuzzleElement* inPlace[30] = {};
    for (const CMiniGamePuzzleElement* p : pieces) {
      if (p && p->rotation >= 0 && p->rotation < 30) inPlace[p->rotation] = p;
    }
    const CMiniGamePuzzleElement* hovered = Piece(hoverPiece);
    const CMiniGamePuzzleElement* held = Piece(heldPiece);
    for (const CMiniGamePuzzleElement* p : inPlace) {
      if (!p) continue;
      if (p->state == JIGSAW_PIECE_PLACED) {
        // Fixed cards brighten from 100 to 255 during the first second of winTimer; at 0.5 the
        // level is 177. From 1 on they flash, and g peaks at winTimer 1.5 (f 1) and is 127 at 1.25
        // and at 1.75.
        const uint32_t level = winTimer <= 1.0f ? archiveByte(100.0f + 155.0f * winTimer) : 255;
        bool flash = winTimer >= 1.0f;
        float f = 2.0f * (winTimer - 1.0f);
        if (f > 1.0f) f = 2.0f - f;
        const uint32_t g = archiveByte(f * 255.0f);
        DrawCard(p, greyColour(ab, level), greyColour(g, g), flash);
      } else {
        DrawCard(p, white, hoverColour, p == hovered);
      }
    }
    // Tray cards follow in piece order, so later ones cover earlier ones; the held card is skipped
    // here and drawn last on top with a steady glow.
    for (const CMiniGamePuzzleElement* p : pieces) {
      if (!p || p->rotation != -1 || p == held) continue;
      DrawCard(p, white, hoverColour, p == hovered);
    }
    if (held && held->state != JIGSAW_PIECE_PLACED) DrawCard(held, white, greyColour(255, archiveByte(255.0f * a * 0.7f)), true);
  }
  // The effect is drawn even when the game itself is fully faded out.
  DrawEffect(a);
  return 1;
}
