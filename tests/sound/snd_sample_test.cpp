/*
 * Checks against the built sample game. Its sound and music scripts are loaded into a sound layer
 * with no device output and no thread. Every scripted sound, and a list of names the engine plays,
 * must resolve to sounds that are loaded and can start. Each music slot must stream output that is
 * audible but not clipped. The tests skip when the game's files are not found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "sound/music_manager.h"
#include "sound/snd.h"

namespace {

// The sample game's scripts load every sound with a playable file, and the names the
// engine plays are all there.
class SampleSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // GAME_SAMPLE_DIR overrides the folder set at build time. Both sound.ini and one known effect
    // must be readable, or the test is skipped.
    const char* dir = std::getenv("GAME_SAMPLE_DIR");
    if (!dir || !*dir) dir = SOUND_TEST_SAMPLE_DIR;
    if (!dir || !*dir || access((std::string(dir) + "/data/sound.ini").c_str(), R_OK) != 0 ||
        access((std::string(dir) + "/data/snd/fx/menu_click.wav").c_str(), R_OK) != 0) {
      GTEST_SKIP() << "sample game not built in " << dir;
    }
    // The scripts name files by relative path, so the working folder is moved into the game and
    // restored in TearDown.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    ASSERT_EQ(chdir(dir), 0);
    logClose();
    iniCacheFree();
    // Ticks come from the static ticks_, which the music test advances by hand.
    hostSetTickSource([] { return ticks_; });
    timerInit();
    SndInitOptions options;
    options.hostAudio = false;
    options.thread = false;
    sndInitWith(options);
    sndLoadScriptFile("data\\sound.ini");
    sndLoadScriptFile("data\\music.ini");
  }
  void TearDown() override {
    // oldCwd_ is still empty when SetUp skipped before changing folder, and then there is nothing
    // to undo.
    if (oldCwd_.empty()) return;
    musicStop();
    sndUnloadScriptFile("data\\sound.ini");
    sndUnloadScriptFile("data\\music.ini");
    sndDone();
    hostSetTickSource(nullptr);
    iniCacheFree();
    logClose();
    ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
  }
  std::string oldCwd_;
  static inline uint32_t ticks_ = 5000;
};

TEST_F(SampleSounds, EveryScriptedSoundHasAPlayableFile) {
  const char* scripts[] = {"data\\sound.ini", "data\\music.ini"};
  int sounds = 0;
  for (const char* ini : scripts) {
    // iniGetSectionNames writes names separated by nul characters and ended by an empty one, which
    // the loop walks. The main section holds defaults and is not a sound.
    std::vector<char> names(32768, 0);
    iniGetSectionNames(ini, names.data(), int(names.size()));
    for (const char* s = names.data(); *s; s += std::strlen(s) + 1) {
      if (StrCmpNoCase(s, "main") == 0) continue;
      SndSound* t = sndFindByName(s);
      ASSERT_NE(t, nullptr) << s;
      for (int v = 0; v < t->VoiceCount(); ++v) EXPECT_NE(t->voices[v].buffer, nullptr) << s << " voice " << v;
      // Only the first voice is checked for a non-zero maxvolume.
      EXPECT_GT(t->voices[0].maxVolume, 0.0f) << s;
      ++sounds;
    }
  }
  EXPECT_GT(sounds, 150);
  const char* played[] = {"object_found", "menu_click", "menu_toggle", "help_activate", "help_found",
                          "inventory_pickup", "inventory_drop", "inventory_success", "bottom_panel_toggle",
                          "bottom_panel_launch", "task_object_appear", "task_object_drop", "diary_open",
                          "letter_open", "levelup", "penalty", "object_found_fail", "mobile_object_drop",
                          "mg01_1_key_catch", "mg18_1_key7", "mg01_3_gear6", "ambient_bar", "ambient_cop"};
  for (const char* name : played) {
    SndSound* s = sndPlaySound(name, 0);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(sndIsPlaying(s)) << name;
    sndStop(s);
  }
}

// Each slot runs 30 steps of 100 ms, which is 3 s in all. Each step advances the clock, mixes 4410
// frames (100 ms at 44100 Hz) and refills the stream. The peak must be above 2000 and below full
// scale, 32767. musicFadeOut(0) stops the slot at once before the next one starts.
TEST_F(SampleSounds, MusicSlotsStreamWithoutClipping) {
  const char* slots[] = {"menu_slot", "ingame_slot", "detective_slot", "minigame_fast_slot", "success_slot"};
  for (const char* slot : slots) {
    musicPlay(slot, 0, 0, nullptr);
    SndSound* m = musicCurrent();
    ASSERT_NE(m, nullptr) << slot;
    EXPECT_NE(m->Voice().reader, nullptr) << slot;
    EXPECT_GT(sndGetLength(m), 4.0f) << slot;
    int peak = 0;
    std::vector<int16_t> out(4410 * 2);
    for (int pass = 0; pass < 30; ++pass) {
      ticks_ += 100;
      sndMixFrames(out.data(), 4410);
      sndUpdateStreams(0);
      for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    }
    EXPECT_GT(peak, 2000) << slot;
    EXPECT_LT(peak, 32767) << slot;
    musicFadeOut(0);
  }
}

}  // namespace
