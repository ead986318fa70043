// Internal state and helpers shared by the graphics sources.
#pragma once

#include <cstdint>

#include "graphics/gr.h"
#include "graphics/image.h"

constexpr int IMG_SIDE_LIMIT = IMG_MAX_SIDE;

extern CSpriteExt* g_grRenderTarget;

int grRegistryAdd(CSpriteExt* sprite);
void grRegistryRemove(CSpriteExt* sprite);
void grRegistryFree();

// Message box with OK, as the loaders show their problems.
void grMessage(const char* text, const char* caption);

// The frame that time selects: ((time mod frame time) x frame count) / frame time; frame 0
// when the frame time is 0 or the result falls outside the frames.
int grFrameForTime(const CSpriteExt* sprite, int time);

// Material reduction: false when nothing is to be drawn; otherwise m is reduced.
bool grClassifyAlpha(sMaterial& m, uint32_t colour, const CSpriteExt* source);

// Shows the unknown-material message box.
void grUnknownMaterial(sMaterial m);
