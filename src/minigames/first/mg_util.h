// Small helpers the minigames of this batch share: colour words from an opacity, the two
// materials they draw with, picture tables loaded lazily, and world calls that do nothing
// without a current world.
#pragma once

#include <cstdint>

#include "graphics/gr.h"
#include "platform/array.h"

struct CSprite;

constexpr sMaterial MG_BLEND{4, 4, 1, 30};
constexpr sMaterial MG_ADD{2, 4, 1, 31};
// The picture's own colours through its alpha plane.
constexpr sMaterial MG_PLAIN{4, 2, 1, 30};

constexpr float MG_PI = 3.14159265358979f;

// A byte from a value 0 .. 255 (truncated toward zero, clamped to 0 .. 255).
int mgByte(float v);
// White with the alpha byte of opacity x 255.
uint32_t mgWhite(float opacity);
// White with the alpha byte of a value already on the 0 .. 255 scale.
uint32_t mgWhiteByte(float value);
// All four bytes equal to the value (0 .. 255).
uint32_t mgGrey4(float value);
uint32_t mgArgb(int a, int r, int g, int b);
// Opaque grey of a value 0 .. 255 (mgByte).
uint32_t mgGlow(float v);
// The triangle curve of a phase 0 .. 1: up from 0 to 1 at the half, back down to 0.
float mgTriangle(float t);

// Grows the table to n entries (new ones null) and loads each null entry from its file
// (no alpha file, no reload). files[i] may be null to leave entry i empty.
void mgLoadSprites(CArray<CSprite*>& sprites, const char* const* files, int n);
// Releases every loaded picture and nulls its entry; the table keeps its size.
void mgReleaseSprites(CArray<CSprite*>& sprites);
// Releases the picture (when loaded) and nulls the handle.
void mgRelease(CSprite*& s);
// Entry i, null outside the table.
CSprite* mgSprite(const CArray<CSprite*>& sprites, int i);
// The whole picture at (x, y) in the given size.
void mgDraw(sMaterial m, CSprite* s, int x, int y, int w, int h, uint32_t colour, int time = 0);
// The whole picture at its own size.
void mgDrawOwn(sMaterial m, CSprite* s, int x, int y, uint32_t colour, int time = 0);

// The dimmed scene behind a board: the black picture over the whole screen at half the opacity,
// then the glow picture added at (glowX, -100), glowWidths of its widths wide and four heights
// high. Either picture may be missing.
void mgDrawBackdrop(CSprite* black, CSprite* glow, float a, int glowX, int glowWidths);

// The opening of a game that fades in by itself: active, no input yet, neither won nor
// closed, opening from a zero timer and opacity.
template <class Game>
void mgBeginFadeIn(Game& mg) {
  mg.stateTimer = 0.0f;
  mg.opacity = 0.0f;
  mg.active = 1;
  mg.inputEnabled = 0;
  mg.won = 0;
  mg.closed = 0;
  mg.state = Game::kOpening;
}
// Playing goes to closing from a zero timer; other states stay.
template <class Game>
void mgBeginClosing(Game& mg) {
  if (mg.state != Game::kPlaying) return;
  mg.state = Game::kClosing;
  mg.stateTimer = 0.0f;
}

// World calls, skipped without a current world.
void mgPlaySound(const char* name);
void mgPlaySoundPos(const char* name, float x, float y);
// The text of the key in a bubble.
void mgShowText(const char* key);
void mgDropCarriedObject();
// A world effect by name at (x, y) in the box left, top, right, bottom.
void mgAddEffect(const char* name, float x, float y, int l, int t, int r, int b);
// Selects the default cursor when the cursor manager exists.
void mgDefaultCursor();

// Signed coordinates of a packed position (x low, y high 16 bits).
inline int mgPosX(uint32_t packed) {
  return int(int16_t(uint16_t(packed & 0xFFFFu)));
}
inline int mgPosY(uint32_t packed) {
  return int(int16_t(uint16_t(packed >> 16)));
}
