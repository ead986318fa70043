/*
 * Keeps one process-wide list of the sounds the animation code asks to play, so tests can draw and
 * then check which sound names played and with what pan.
 */
#include "anim_fixture.h"

// A function-local static, so every test in the process shares this one list; recordSounds empties
// it before each test that checks sounds.
std::vector<PlayedSound>& playedSounds() {
  static std::vector<PlayedSound> played;
  return played;
}

static void recorder(const char* name, float pan) { playedSounds().push_back({name, pan}); }

// Call this before any drawing whose sounds are checked. Tests that call it hand the hook back
// with animSetSoundPlayer(nullptr) when they finish.
void recordSounds() {
  playedSounds().clear();
  animSetSoundPlayer(recorder);
}
