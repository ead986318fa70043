// The tga reader over any bytes, through the sprite loader.
#include "picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzPicture("p.tga", data, size);
  return 0;
}
