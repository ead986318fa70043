// The built-in debug font of grDrawText: 5x7 glyphs advancing 8 pixels.
#pragma once

#include <cstdint>

constexpr int GR_DEBUG_FONT_ADVANCE = 8;
constexpr int GR_DEBUG_FONT_ROWS = 7;

// The seven rows of a glyph (bit 4 leftmost), or null for a code without a glyph (drawn
// as a space).
const uint8_t* grDebugGlyph(unsigned char code);
