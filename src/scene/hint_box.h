// The framed hint box of the HUD buttons and the task panel: catalogue textures 1 (left cap),
// 2 (stretched middle) and 3 (right cap) around a text in catalogue font 0 scaled to at most
// 20 pixels of line height, black on the frame.
#pragma once

// Draws the box centred horizontally on cx with its top at top (before truncation), kept
// inside 0 .. rightLimit. alpha 0..1. Returns 1 when it was drawn (a world, the text and
// texture 1 exist).
int DrawHintBox(const char16_t* text, float cx, float top, float rightLimit, float alpha);
// Left edge of a box of text width textW between caps of width capW centred on cx, kept
// inside 0 .. rightLimit (before truncation).
float HintBoxLeft(float cx, float textW, int capW, float rightLimit);
// Height of the box's left cap (texture 1), 0 when missing.
int HintBoxCapHeight();

#include <cstdint>

#include "graphics/gr.h"

struct CSprite;

// The two material sets of the HUD: colour alpha scales the sprite, or all four channels
// are given pre-multiplied (glows and highlights).
constexpr sMaterial HUD_MATERIAL_ALPHA{4, 4, 1, 30};
constexpr sMaterial HUD_MATERIAL_ADD{2, 4, 1, 31};

// White with alpha trunc(a x 255), a clamped to 0..1.
uint32_t hudWhite(float a);
// Every channel of the colour multiplied by f (truncated).
uint32_t hudScaleAll(uint32_t colour, float f);
// Only the alpha of the colour multiplied by f (truncated).
uint32_t hudScaleAlpha(uint32_t colour, float f);
// The whole picture of catalogue texture i scaled into (x, y, w, h); nothing when the index
// or its sprite is missing. Returns the sprite drawn or null.
CSprite* hudDrawTexture(int i, int x, int y, int w, int h, sMaterial m, uint32_t colour, int time = 0);
