// The main() of every test program: headless SDL drivers and the folders tests read, unless
// the environment already names them.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("GAME_TEST_SOURCE_DIR", GAME_DEFAULT_SOURCE_DIR, 0);
  setenv("GAME_SAMPLE_DIR", GAME_DEFAULT_SAMPLE_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
