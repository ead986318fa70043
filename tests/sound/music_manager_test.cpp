/*
 * Tests how CMusicManager turns requested music types into tracks, cross-fades, pauses and silence
 * on top of the sound library. Setup writes one WAV per slot, each holding a constant sample
 * level, plus a music.ini with the pause range and the slot files, loads that script, and only
 * then calls Init to build the type table. Run stands in for the game loop: in 25 ms steps it
 * advances the fake clock, mixes about 25 ms of frames, lets the stream refill run and calls
 * Update. Tests then read which slot is current or queued, which level the mixer outputs, or
 * whether anything plays. TearDown clears the manager before the fixture shuts the sound library
 * down.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "snd_fixtures.h"
#include "sound/music_manager.h"
#include "sound/snd.h"

namespace {

// The order fixes each slot's sample level, 100 * (index + 1): menu_slot is 100, ingame_slot 200,
// success_slot 700.
const char* kSlots[] = {"menu_slot",    "ingame_slot",  "ingame_lab_slot", "detective_slot", "minigame_slow_slot",
                        "minigame_fast_slot", "success_slot", "nursery_slot", "comics1_slot", "comics3_slot",
                        "comics4_slot"};

class MusicManagerTest : public SoundFixture {
 protected:
  // Every slot is a track (0.5 s unless told) of its own level (100, 200, ...).
  void Setup(int pause1, int pause2, int frames = 22050) {
    // pause1 and pause2 are written in seconds; the manager holds them in milliseconds, so 2 reads
    // back as 2000. The default 22050 frames at 44100 Hz makes each track 0.5 s.
    std::string ini = "[main]\npause1=" + std::to_string(pause1) + "\npause2=" + std::to_string(pause2) +
                      "\nmode=1\nmaxvolume=1\n";
    for (size_t i = 0; i < sizeof kSlots / sizeof *kSlots; ++i) {
      std::string file = std::string(kSlots[i]) + ".wav";
      // Each file is stereo at 44100 Hz; the fourth slot, detective_slot, is filled with the
      // constant 400.
      writeWav(Path(file), 44100, 2, frames, int16_t(100 * (i + 1)));
      ini += std::string("[") + kSlots[i] + "]\nname=" + file + "\n";
    }
    writeFile(Path("data/music.ini"), ini);
    sndLoadScriptFile("data\\music.ini");
    mgr.Init();
  }
  // Logic steps of 25 ms with the mixer and the sound thread's refill (every 100 ms)
  // running alongside.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 25) {
      Tick(25);
      // 25 ms at 44100 Hz is 1102.5 frames, so pulling 1102 and 1103 in turn keeps the mixer in
      // step with the clock on average.
      Pull(1102 + (step_++ & 1));
      // Called as the sound thread on every step; per the thread's 100 ms interval the refill
      // itself only acts on every fourth step.
      sndUpdateStreams(1);
      mgr.Update(25);
    }
  }
  std::string Current() {
    SndSound* s = musicCurrent();
    return s ? s->name : "";
  }
  // Runs until the music stops (or the limit); answers the ms run.
  int RunWhilePlaying(int limit) {
    // Counts in 25 ms steps, so the answer overshoots the true moment by up to one step, and it is
    // capped at the limit.
    int t = 0;
    while (musicIsPlaying() && t < limit) {
      Run(25);
      t += 25;
    }
    return t;
  }
  int RunWhileSilent(int limit) {
    int t = 0;
    while (!musicIsPlaying() && t < limit) {
      Run(25);
      t += 25;
    }
    return t;
  }
  void TearDown() override {
    // Cleared while the library is still up; SoundFixture::TearDown then stops the music and calls
    // sndDone.
    mgr.Clear();
    SoundFixture::TearDown();
  }

  CMusicManager mgr;
  int step_ = 0;
};

// Types run from 0 to 13, and indexes outside that answer null. IsInterruptible(n) tells whether
// type n may cut this type short: type 13 yields to every type, while types 6 and 7 do not yield
// to themselves.
TEST_F(MusicManagerTest, BuildsTheFourteenTypes) {
  Setup(0, 0);
  ASSERT_EQ(mgr.types.count, 14);
  EXPECT_EQ(mgr.GetTypeDesc(14), nullptr);
  EXPECT_EQ(mgr.GetTypeDesc(-1), nullptr);
  EXPECT_TRUE(mgr.GetTypeDesc(0)->silent);
  EXPECT_STREQ(mgr.GetTypeDesc(7)->slot, "detective_slot");
  EXPECT_TRUE(mgr.GetTypeDesc(8)->once && mgr.GetTypeDesc(8)->noCrossFade);
  EXPECT_TRUE(mgr.GetTypeDesc(3)->randomAlternative && mgr.GetTypeDesc(3)->pause);
  EXPECT_EQ(mgr.GetTypeDesc(4)->alternativeType, 2);
  EXPECT_TRUE(mgr.GetTypeDesc(2)->IsInterruptible(1));
  EXPECT_FALSE(mgr.GetTypeDesc(5)->IsInterruptible(2));
  EXPECT_TRUE(mgr.GetTypeDesc(6)->IsInterruptible(5));
  EXPECT_FALSE(mgr.GetTypeDesc(6)->IsInterruptible(6));
  EXPECT_FALSE(mgr.GetTypeDesc(7)->IsInterruptible(7));
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(mgr.GetTypeDesc(13)->IsInterruptible(i));
}

TEST_F(MusicManagerTest, ARequestCutsShortOnlyTheTypesOnItsList) {
  // Tracks last 2 s here, so no track ends during the shorter waits and only the request rules
  // decide what plays.
  Setup(0, 0, 44100 * 2);
  mgr.SetMusicType(1);
  Run(25);
  EXPECT_EQ(Current(), "menu_slot");
  Run(200);
  // The new slot first shows as queued; after 1200 ms of cross-fade it has become the current
  // sound.
  mgr.SetMusicType(2);  // 1 is on 2's list: at once, cross-faded
  Run(25);
  EXPECT_EQ(mgr.currentType, 2);
  ASSERT_NE(musicQueued(), nullptr);
  EXPECT_STREQ(musicQueued()->name, "ingame_slot");
  Run(1200);
  EXPECT_EQ(Current(), "ingame_slot");
  mgr.SetMusicType(5);  // 2 is not on 5's list: waits for the track to end
  Run(100);
  EXPECT_EQ(mgr.currentType, 2);
  EXPECT_EQ(Current(), "ingame_slot");
  // Type 5 waits until ingame_slot has ended; one more step lets Update start the waiting type.
  RunWhilePlaying(2000);
  Run(25);
  EXPECT_EQ(mgr.currentType, 5);
  EXPECT_EQ(Current(), "minigame_slow_slot");
  EXPECT_TRUE(musicIsPlaying());
}

TEST_F(MusicManagerTest, PauseTypesWaitARandomPauseBetweenTracks) {
  // Pauses between tracks are drawn between 1000 and 3000 ms. The extra 50 ms in the upper bound
  // covers the 25 ms step rounding at both ends of the silence.
  Setup(1, 3);
  mgr.SetMusicType(2);
  Run(25);
  for (int track = 0; track < 3; ++track) {
    ASSERT_TRUE(musicIsPlaying()) << track;
    EXPECT_EQ(Current(), "ingame_slot");
    RunWhilePlaying(3000);
    // The step that saw the end already counted 25 ms of the pause.
    int silence = RunWhileSilent(5000) + 25;
    EXPECT_GE(silence, 1000) << track;
    EXPECT_LE(silence, 3000 + 50) << track;
  }
}

TEST_F(MusicManagerTest, APauseRangeBelowItsStartIsExactlyTheStart) {
  // With pause2 below pause1 there is no range to draw from, and the countdown is set to pause1
  // exactly. One 25 ms step of slack is allowed for the step counting.
  Setup(2, 1);
  EXPECT_EQ(mgr.pause1, 2000);
  EXPECT_EQ(mgr.pause2, 1000);
  EXPECT_EQ(mgr.pauseCountdown, 2000);
  mgr.SetMusicType(2);
  Run(25);
  RunWhilePlaying(3000);
  int silence = RunWhileSilent(5000) + 25;
  EXPECT_GE(silence, 2000);
  EXPECT_LE(silence, 2025);
}

TEST_F(MusicManagerTest, TheLabTypeAlternatesWithTheInGameSlot) {
  Setup(0, 0);
  mgr.SetMusicType(3);
  std::set<std::string> heard;
  // 1000 steps of 25 ms are 25 s, about fifty 0.5 s tracks, which is enough for both slots to be
  // drawn while currentType stays at 3.
  for (int i = 0; i < 40 * 25; ++i) {
    Run(25);
    if (musicIsPlaying()) heard.insert(Current());
  }
  EXPECT_TRUE(heard.count("ingame_lab_slot"));
  EXPECT_TRUE(heard.count("ingame_slot"));
  EXPECT_EQ(mgr.currentType, 3);
}

TEST_F(MusicManagerTest, OnceTypesPlayOneTrackThenStaySilent) {
  struct Row {
    int type;
    const char* slot;
  } rows[] = {{8, "success_slot"}, {9, "menu_slot"}};
  Setup(0, 0);
  for (const Row& r : rows) {
    mgr.SetMusicType(r.type);
    Run(25);
    EXPECT_EQ(Current(), r.slot) << r.type;
    EXPECT_TRUE(musicIsPlaying());
    RunWhilePlaying(3000);
    Run(3000);
    EXPECT_FALSE(musicIsPlaying()) << r.type;
    EXPECT_EQ(mgr.currentType, r.type);
  }
}

TEST_F(MusicManagerTest, SilenceFadesOutOverASecondAndMenuMusicFadesBackIn) {
  // Tracks last 3 s, so the fade to silence, which ends within 900 to 1300 ms, runs out before the
  // track would end by itself.
  Setup(0, 0, 44100 * 3);
  mgr.SetMusicType(1);
  Run(300);
  mgr.SetMusicType(0);
  Run(25);
  EXPECT_EQ(mgr.fading, 1);
  EXPECT_TRUE(musicIsPlaying());
  int t = RunWhilePlaying(3000);
  EXPECT_GE(t, 900);
  EXPECT_LE(t, 1300);
  Run(500);
  EXPECT_FALSE(musicIsPlaying());
  mgr.SetMusicType(1);
  Run(25);
  EXPECT_EQ(Current(), "menu_slot");
  EXPECT_EQ(sndGetFadeMode(musicCurrent()), 3);
  // With fade mode 3 the first mixed frames are close to 0 instead of the slot's level of 100.
  EXPECT_LT(Pull(4)[0], 50);  // starts from silence
}

TEST_F(MusicManagerTest, TheLastRequestInsideACrossFadeIsWhatPlaysAfterIt) {
  struct Row {
    const char* label;
    int first, second, last;  // the types asked for, the last one 200 ms after the second
    const char* slot;         // what plays afterwards (none: silence)
    int16_t level;
  } rows[] = {
      {"level, menu and back to the level", 2, 1, 2, "ingame_slot", 200},
      {"menu, level and back to the menu", 1, 2, 1, "menu_slot", 100},
      {"menu, level, then silence", 1, 2, 0, nullptr, 0},
  };
  // Tracks last 4 s so none ends within a row. The final mixed level shows which slot won: 200 for
  // ingame_slot, 100 for menu_slot and 0 for silence.
  Setup(0, 0, 44100 * 4);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    mgr.SetMusicType(r.first);
    Run(1500);  // past the fade-in
    mgr.SetMusicType(r.second);
    Run(200);
    ASSERT_NE(musicQueued(), nullptr);  // the cross-fade runs
    mgr.SetMusicType(r.last);
    Run(2500);
    EXPECT_EQ(mgr.currentType, r.last);
    EXPECT_EQ(musicQueued(), nullptr);
    if (r.slot) {
      EXPECT_EQ(Current(), r.slot);
      EXPECT_TRUE(musicIsPlaying());
    } else {
      EXPECT_FALSE(musicIsPlaying());
    }
    EXPECT_EQ(Pull(4)[0], r.level);
    // A hard stop plus one step puts the manager back at type 0 with no music, so each row starts
    // from the same state.
    mgr.Stop(1);
    Run(25);
  }
}

TEST_F(MusicManagerTest, StopFadesOrCutsTheMusic) {
  Setup(0, 0);
  mgr.SetMusicType(10);
  Run(100);
  // Stop(0) sets currentType to 0 at once but keeps the track playing under a timed fade that ends
  // on its timer.
  mgr.Stop(0);
  EXPECT_EQ(mgr.currentType, 0);
  EXPECT_TRUE(musicIsPlaying());
  EXPECT_EQ(sndGetFadeMode(musicCurrent()), SND_FADE_TIMED | SND_FADE_FINISH_TIMER);
  mgr.SetMusicType(10);
  Run(100);
  Run(1500);
  EXPECT_TRUE(musicIsPlaying());
  // Stop(1) cuts the music at once and resets both the current and the requested type.
  mgr.Stop(1);
  EXPECT_FALSE(musicIsPlaying());
  EXPECT_EQ(mgr.currentType, 0);
  EXPECT_EQ(mgr.requestedType, 0);
}

TEST_F(MusicManagerTest, ACustomTrackLoadsFirstAndPlaysWhenSetAnew) {
  Setup(0, 0);
  writeWav(Path("amb.wav"), 44100, 2, 4410, 50);
  // The file is 4410 frames, 0.1 s, so hearing it after 1000 ms shows it loops. The first request
  // only loads it, and a later request with the same name, after an empty name, starts it in the
  // sound group.
  mgr.SetTrack("amb.wav");
  Run(25);
  EXPECT_EQ(mgr.customSound, nullptr);  // the first request only loads the file
  Run(100);
  EXPECT_EQ(mgr.customSound, nullptr);
  mgr.SetTrack("");
  Run(25);
  EXPECT_EQ(mgr.playingCustomTrack, nullptr);
  mgr.SetTrack("amb.wav");
  Run(25);
  ASSERT_NE(mgr.customSound, nullptr);
  EXPECT_EQ(mgr.customSound->Group(), SND_GROUP_SOUND);
  Run(1000);  // looped
  EXPECT_TRUE(sndIsPlaying(mgr.customSound));
  // A null name drops the custom sound, and the mixer output then falls to 0.
  mgr.SetTrack(nullptr);
  Run(25);
  EXPECT_EQ(mgr.customSound, nullptr);
  EXPECT_EQ(Pull(4)[0], 0);
}

TEST(MusicManagerGlobal, TheStaticManagerIsRegistered) {
  // The global points at one registered instance rather than at any manager a test creates, and it
  // holds no types because nothing has called Init.
  ASSERT_NE(g_MusicManager, nullptr);
  CMusicManager other;
  EXPECT_NE(g_MusicManager, &other);
  EXPECT_EQ(g_MusicManager->types.count, 0);  // nothing until Init
}

}  // namespace
