// Loads a picture the way the game does (a sprite by name, also as another picture's alpha)
// and draws it.
#pragma once

#include <cstddef>
#include <cstdint>

void fuzzPicture(const char* name, const uint8_t* data, size_t size);
