// The fuzz targets, each one's entry renamed to fuzz_<name> in the replay program.
#pragma once

#include <cstddef>
#include <cstdint>

#define FUZZ_TARGETS(X) \
  X(ini) X(settings) X(csv) X(tga) X(jpeg) X(wav) X(ogg) X(design) X(progress) X(anm) X(font) X(mask) \
  X(menu) X(soundscript) X(minigame)

#define FUZZ_DECLARE(name) extern "C" int fuzz_##name(const uint8_t* data, size_t size);
FUZZ_TARGETS(FUZZ_DECLARE)
#undef FUZZ_DECLARE
