// Opens a sound file by name as the sound system does, reads it to its end, then loops
// across its end; and loads and plays it through the mixer (no audio device, no thread).
#pragma once

#include <cstddef>
#include <cstdint>

void fuzzSoundFile(const char* name, const uint8_t* data, size_t size);
