/*
 * Tests the core sound library: when a file is held as one static buffer or streamed through a
 * ring, how fades advance and finish, how a stream ends and rewinds, how voices switch, how group
 * volume combines with a sound's own volume, and what happens with no audio device. Each sound is
 * first registered as a template through LoadTemplate. Tests then drive it by hand: advance the
 * fake clock, mix frames and call sndUpdateStreams, usually through the fixture's 100 ms Pass.
 * Results are read back from the device buffer as volume, pan, frequency, position or size, with
 * volume 0 meaning full and -10000 the floor.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/host_audio.h"
#include "platform/log.h"
#include "snd_fixtures.h"
#include "sound/snd.h"
#include "sound/snd_mixer.h"

namespace {

class SndCore : public SoundFixture {
 protected:
  // Loads a file as a template (the first sndLoad only loads) and answers it.
  SndSound* LoadTemplate(const std::string& file, int group) {
    // The first sndLoad of a file is expected to answer null while it registers the template, so
    // the template has to be fetched by name.
    EXPECT_EQ(sndLoad(file.c_str(), group), nullptr);
    return sndFindByName(file.c_str());
  }
  int BufferVolume(SndSound* s) { return sndGetDevice()->GetVolume(s->Voice().buffer); }
};

// Mono 8-bit at 22050 Hz, one byte per frame, so a file of n bytes lasts n / 22050 s; 128 is the
// midpoint of unsigned 8-bit samples.
std::vector<unsigned char> wav8(int bytes) {
  WavSpec s;
  s.channels = 1;
  s.bits = 8;
  s.rate = 22050;
  s.data.assign(size_t(bytes), 128);
  return wavBytes(s);
}

// 0x100000 bytes is the limit for a static buffer: at exactly that size the buffer matches the
// data and has no reader. One byte more streams through a ring of SND_RING_BYTES, prefilled with
// min(bytes, ring) bytes. Music streams even at 1000 bytes, the third group stays static, and only
// streamed sounds report a length.
TEST_F(SndCore, StaticUpToOneMebibyteStreamedBeyondAndMusicAlwaysStreams) {
  struct Row {
    const char* file;
    int bytes;
    int group;
    bool streams;
  } rows[] = {
      {"exact.wav", 0x100000, SND_GROUP_SOUND, false},
      {"onemore.wav", 0x100001, SND_GROUP_SOUND, true},
      {"small_music.wav", 1000, SND_GROUP_MUSIC, true},
      {"small_third.wav", 1000, SND_GROUP_THIRD, false},
  };
  for (const Row& r : rows) {
    writeFile(Path(r.file), wav8(r.bytes));
    SndSound* s = LoadTemplate(r.file, r.group);
    ASSERT_NE(s, nullptr) << r.file;
    SndVoice& v = s->Voice();
    ASSERT_NE(v.buffer, nullptr) << r.file;
    EXPECT_EQ(v.reader != nullptr, r.streams) << r.file;
    EXPECT_EQ(sndGetDevice()->GetSize(v.buffer), r.streams ? SND_RING_BYTES : r.bytes) << r.file;
    EXPECT_EQ(v.written, r.streams ? std::min(r.bytes, SND_RING_BYTES) : 0) << r.file;
    EXPECT_FLOAT_EQ(sndGetLength(s), r.streams ? float(r.bytes) / 22050.0f : 0.0f) << r.file;
  }
}

// Counts how often a fade's finish callback runs.
int g_fadeCalls = 0;
void countFade(SndSound*) { ++g_fadeCalls; }

TEST_F(SndCore, TimedFadeReachesZeroOnTheTenthPassWithSpaceAndFinishesOnTheEleventh) {
  writeWav(Path("long.wav"), 44100, 2, 44100 * 3, 1000);
  SndSound* s = LoadTemplate("long.wav", SND_GROUP_MUSIC);
  ASSERT_NE(s, nullptr);
  sndPlay(s, 1);
  g_fadeCalls = 0;
  // A timed fade starts from full volume, 0, and counts fadeTimer down from 1000 in steps of 100.
  sndFadeTo(s, SND_FADE_TIMED | SND_FADE_FINISH_TIMER, countFade);
  EXPECT_EQ(BufferVolume(s), 0);
  // Passes a different time apart, each with some of the ring played.
  const int ticks[] = {100, 60, 500, 100, 250, 80, 100, 1000, 55, 100};
  const int frames[] = {4410, 300, 20000, 4410, 9000, 2000, 4410, 30000, 100, 4410};
  // Each pass that finds free ring space takes 100 off the timer, whether 55 ms or 1000 ms has
  // passed. After pass k + 1 the volume is (900 - 100k) / 1000; for example, after the fifth pass
  // it is 500 / 1000 = 0.5.
  for (int k = 0; k < 10; ++k) {
    Tick(ticks[k]);
    Pull(frames[k]);
    sndUpdateStreams(0);
    EXPECT_EQ(BufferVolume(s), sndVolumeToDb(float(900 - 100 * k) / 1000.0f)) << "pass " << k + 1;
    EXPECT_EQ(g_fadeCalls, 0);
    // A second caller within 50 ms (100 ms for the thread), and a pass without free
    // space, change nothing.
    Tick(20);
    sndUpdateStreams(0);
    Tick(60);
    sndUpdateStreams(1);
    // 180 ms after the pass both intervals have elapsed, but nothing has been mixed since, so
    // there is no free space and the timer still holds.
    Tick(100);
    sndUpdateStreams(0);
    EXPECT_EQ(s->fadeTimer, 900 - 100 * k);
  }
  EXPECT_EQ(BufferVolume(s), -10000);
  // The eleventh pass finishes the fade: the callback runs once, the fade mode clears and the
  // sound's own volume returns, while the track keeps playing.
  Pass();
  EXPECT_EQ(g_fadeCalls, 1);
  EXPECT_EQ(sndGetFadeMode(s), 0);
  EXPECT_EQ(BufferVolume(s), 0);  // the sound's own volume again
  Pass();
  EXPECT_EQ(g_fadeCalls, 1);
  EXPECT_TRUE(sndIsPlaying(s));
}

TEST_F(SndCore, AFadingTrackPausedAndResumedGoesOnAtItsVolumeThere) {
  // 3 s: a fade-in over the first second, a fade-out over the last.
  writeWav(Path("long.wav"), 44100, 2, 44100 * 3, 1000);
  SndSound* s = LoadTemplate("long.wav", SND_GROUP_MUSIC);
  ASSERT_NE(s, nullptr);
  // With the fade-in over the first second and the fade-out over the last, the volume rises
  // linearly from the minimum. At 0.5 s it is 0.5; from 1 s to 2 s it is full; at 2.5 s it is 0.5
  // again.
  sndFadeTo(s, SND_FADE_IN | SND_FADE_OUT_END, nullptr);
  sndPlay(s, 0);
  EXPECT_EQ(BufferVolume(s), -10000);  // from the top: the minimum
  struct Step {
    const char* label;
    int passes;  // 100 ms each
    float volume;
  } steps[] = {
      {"0.5 s, fading in", 5, 0.5f},
      {"1.5 s, the fade-in done", 10, 1.0f},
      {"2.5 s, fading out", 10, 0.5f},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.label);
    for (int i = 0; i < st.passes; ++i) Pass();
    EXPECT_EQ(BufferVolume(s), sndVolumeToDb(st.volume));
    // Pausing and resuming keeps both the buffer volume and the fade mode.
    sndPauseAll(0);
    EXPECT_FALSE(sndIsPlaying(s));
    sndPauseAll(1);
    EXPECT_TRUE(sndIsPlaying(s));
    EXPECT_EQ(BufferVolume(s), sndVolumeToDb(st.volume));
    EXPECT_EQ(sndGetFadeMode(s), SND_FADE_IN | SND_FADE_OUT_END);
  }
}

TEST_F(SndCore, FadesDoNotActOnStaticSoundsExceptTheImmediateFadeInStart) {
  writeWav(Path("fx.wav"), 44100, 2, 44100, 1000);
  SndSound* s = LoadTemplate("fx.wav", SND_GROUP_SOUND);
  ASSERT_NE(s, nullptr);
  // A 1 s file at 44100 Hz stereo is well under the static limit, so there is no reader.
  ASSERT_EQ(s->Voice().reader, nullptr);
  sndPlay(s, 1);
  g_fadeCalls = 0;
  sndFadeTo(s, SND_FADE_TIMED | SND_FADE_FINISH_TIMER, countFade);
  // Fifteen passes leave a static sound's volume untouched and never finish its timed fade.
  for (int i = 0; i < 15; ++i) Pass();
  EXPECT_EQ(BufferVolume(s), 0);
  EXPECT_EQ(g_fadeCalls, 0);
  sndFadeTo(s, SND_FADE_IN, nullptr);  // the minimum volume at once
  EXPECT_EQ(BufferVolume(s), -10000);
  Pass();
  EXPECT_EQ(BufferVolume(s), -10000);
}

TEST_F(SndCore, NonLoopingStreamPlaysAllItsDataThenSilenceStopsAndIsRewound) {
  // 1.5 ring lengths of data: the end is written a pass before it is played.
  const int frames = 50000;
  // 50000 stereo 16-bit frames fill 200000 bytes. Only the left samples, at even indexes, are
  // checked against 1200.
  writeWav(Path("tune.wav"), 44100, 2, frames, 1200);
  SndSound* s = LoadTemplate("tune.wav", SND_GROUP_MUSIC);
  ASSERT_NE(s, nullptr);
  sndPlay(s, 0);
  std::vector<int16_t> heard;
  int passes = 0;
  while (sndIsPlaying(s) && passes < 40) {
    auto out = Pass();
    heard.insert(heard.end(), out.begin(), out.end());
    ++passes;
  }
  EXPECT_FALSE(sndIsPlaying(s));
  ASSERT_GE(heard.size(), size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) ASSERT_EQ(heard[size_t(2 * i)], 1200) << "frame " << i;
  for (size_t i = size_t(frames) * 2; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
  // The stream stops no more than one 4410-frame pass after its data ends.
  EXPECT_LE(heard.size(), size_t(frames) * 2 + 4410 * 2);  // stopped on the pass after the end
  // Rewound and primed again: the next play starts from the top.
  EXPECT_EQ(s->Voice().written, SND_RING_BYTES);
  EXPECT_EQ(sndGetDevice()->GetPosition(s->Voice().buffer), 0);
  sndPlay(s, 0);
  EXPECT_EQ(Pull(10)[0], 1200);
}

TEST_F(SndCore, VoicesSwitchAtRandomEachTimeTheDataEnds) {
  // Each file is 8820 frames, 0.2 s, at levels 1000, 2000 and 3000.
  for (int i = 0; i < 3; ++i) writeWav(Path(numbered("v", i, ".wav")), 44100, 2, 8820, int16_t(1000 * (i + 1)));
  // The script section lists three files under one sound with looping on, so it becomes a single
  // sound with three streamed voices.
  writeFile(Path("data/snd.ini"), "[var]\nname0=v0.wav\nname1=v1.wav\nname2=v2.wav\nmode=1\nloop=1\nmaxvolume=1\n");
  sndLoadScriptFile("data\\snd.ini");
  SndSound* s = sndFindByName("var");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->VoiceCount(), 3);
  for (int i = 0; i < 3; ++i) ASSERT_NE(s->voices[i].reader, nullptr);
  sndPlay(s, 1);
  std::set<int> voices, levels;
  // Sixty passes are 6 s, about thirty ends of data, which gives the random choice room to reach
  // every voice; the sound keeps playing throughout.
  for (int i = 0; i < 60; ++i) {
    auto out = Pass();
    voices.insert(s->VoiceIndex());
    for (size_t k = 0; k < out.size(); k += 2) levels.insert(out[k]);
    EXPECT_TRUE(sndIsPlaying(s)) << i;
  }
  EXPECT_EQ(voices.size(), 3u);
  EXPECT_TRUE(levels.count(1000) && levels.count(2000) && levels.count(3000));
}

TEST_F(SndCore, GroupVolumeIsReappliedToEverySoundOfTheGroupAtOnce) {
  writeWav(Path("m.wav"), 44100, 2, 4410, 1000);
  writeWav(Path("s.wav"), 44100, 2, 4410, 1000);
  SndSound* m = LoadTemplate("m.wav", SND_GROUP_MUSIC);
  SndSound* e = LoadTemplate("s.wav", SND_GROUP_SOUND);
  ASSERT_TRUE(m && e);
  // A sound volume of 0.5 maps to -512 on the buffer.
  sndSetVolume(m, 0.5f);
  EXPECT_EQ(BufferVolume(m), -512);
  // The group's master volume multiplies into every music sound: 0.5 * 0.5 = 0.25. Sounds of other
  // groups keep their level, and sndGetVolume still answers the sound's own 0.5.
  sndSetMasterVolume(0.5f, SND_GROUP_MUSIC);
  EXPECT_EQ(BufferVolume(m), sndVolumeToDb(0.25f));
  EXPECT_EQ(BufferVolume(e), 0);
  EXPECT_NEAR(sndGetVolume(m), 0.5f, 0.01f);
  // Master volumes are clamped to the range 0 to 1: 3.0 becomes 1.0, which gives back -512, and
  // -1.0 becomes 0, which gives -10000.
  sndSetMasterVolume(3.0f, SND_GROUP_MUSIC);
  EXPECT_FLOAT_EQ(sndGetMasterVolume(SND_GROUP_MUSIC), 1.0f);
  EXPECT_EQ(BufferVolume(m), -512);
  sndSetMasterVolume(-1.0f, SND_GROUP_SOUND);
  EXPECT_FLOAT_EQ(sndGetMasterVolume(SND_GROUP_SOUND), 0.0f);
  EXPECT_EQ(BufferVolume(e), -10000);
}

// Two finish callbacks: one deletes the sound directly, and one releases it and then collects.
void deleteSelf(SndSound* s) { sndDelete(s); }
void releaseAndCollect(SndSound* s) {
  sndRelease(s);
  sndCollect();
}

TEST_F(SndCore, DeleteRequestedDuringItsRefillHappensWhenTheRefillEnds) {
  writeWav(Path("a.wav"), 44100, 2, 44100 * 2, 1000);
  const SndFadeCallback callbacks[] = {deleteSelf, releaseAndCollect};
  for (SndFadeCallback cb : callbacks) {
    SndSound* tmpl = sndFindByName("a.wav");
    if (!tmpl) tmpl = LoadTemplate("a.wav", SND_GROUP_MUSIC);
    // With the template already registered, sndLoad answers a new instance, listed exactly once.
    // On the second round the template is found by name instead of being loaded again.
    SndSound* s = sndLoad("a.wav", SND_GROUP_MUSIC);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s, tmpl);
    int before = 0;
    for (int i = 0; i < sndListCount(); ++i) before += sndListAt(i) == s;
    EXPECT_EQ(before, 1);
    sndPlay(s, 1);
    sndFadeTo(s, SND_FADE_FINISH_END | SND_FADE_FINISH_TIMER, cb);
    // A timer of 0 makes the next pass's refill finish the fade and run the callback inside it.
    // After the pass the instance is gone from the list and the device plays nothing.
    s->fadeTimer = 0;  // finishes on the next pass
    Pass();
    for (int i = 0; i < sndListCount(); ++i) EXPECT_NE(sndListAt(i), s);
    EXPECT_EQ(sndGetDevice()->PlayingCount(), 0);
  }
}

TEST_F(SndCore, PauseAllPausesPlayingSoundsAndResumesThem) {
  writeWav(Path("a.wav"), 44100, 2, 44100, 1000);
  writeWav(Path("b.wav"), 44100, 2, 44100, 500);
  SndSound* a = LoadTemplate("a.wav", SND_GROUP_SOUND);
  SndSound* b = LoadTemplate("b.wav", SND_GROUP_MUSIC);
  // a loops and b plays once, as the flags checked after resuming show.
  sndPlay(a, 1);
  sndPlay(b, 0);
  Pull(100);
  sndPauseAll(0);
  EXPECT_FALSE(sndIsPlaying(a));
  EXPECT_FALSE(sndIsPlaying(b));
  EXPECT_TRUE(a->flags & SND_F_PAUSED);
  EXPECT_EQ(Pull(10)[0], 0);
  sndPauseAll(1);
  EXPECT_TRUE(sndIsPlaying(a) && sndIsPlaying(b));
  EXPECT_FALSE(a->flags & SND_F_PAUSED);
  EXPECT_TRUE(a->flags & SND_F_LOOP);
  EXPECT_FALSE(b->flags & SND_F_LOOP);
  // After resuming, both constant levels mix again: 1000 + 500 = 1500.
  EXPECT_EQ(Pull(10)[0], 1500);
  // Stopping the music group stops only b.
  sndStopGroup(SND_GROUP_MUSIC);
  EXPECT_TRUE(sndIsPlaying(a));
  EXPECT_FALSE(sndIsPlaying(b));
}

TEST_F(SndCore, NullSoundsAreIgnoredEverywhere) {
  sndPlay(nullptr, 1);
  sndStop(nullptr);
  sndPause(nullptr);
  sndSetVolume(nullptr, 1.0f);
  sndSetPan(nullptr, 1.0f);
  sndSetFrequency(nullptr, 1.0f);
  // The value 12 is only a fade mode passed to a null sound. With no sound, the volume reads as
  // 1.0 and the fade mode as 0.
  sndFadeTo(nullptr, 12, nullptr);
  sndDelete(nullptr);
  sndRelease(nullptr);
  EXPECT_FALSE(sndIsPlaying(nullptr));
  EXPECT_FLOAT_EQ(sndGetVolume(nullptr), 1.0f);
  EXPECT_EQ(sndGetFadeMode(nullptr), 0);
  EXPECT_EQ(sndLoad(nullptr, 0), nullptr);
  EXPECT_EQ(sndLoad("", 0), nullptr);
}

TEST_F(SndCore, PanAndFrequencyReachTheBuffer) {
  writeWav(Path("a.wav"), 44100, 2, 4410, 1000);
  SndSound* s = LoadTemplate("a.wav", SND_GROUP_SOUND);
  s->Voice().pan = 0.5f;
  // The pan is clamped to the range -1 to 1 and scaled by the voice pan: 1 * 0.5 gives 512 on the
  // buffer, and -1 * 0.5 gives -512.
  sndSetPan(s, 2.0f);  // clamped to 1: pan = voice pan
  EXPECT_EQ(sndGetDevice()->GetPan(s->Voice().buffer), 512);
  sndSetPan(s, -1.0f);
  EXPECT_EQ(sndGetDevice()->GetPan(s->Voice().buffer), -512);
  struct Row {
    float f;
    int hz;
  } rows[] = {{1.0f, 44100}, {0.5f, 22050}, {0.0f, 100}, {10.0f, 100000}, {0.75f, 33075}};
  for (const Row& r : rows) {
    sndSetFrequency(s, r.f);
    EXPECT_EQ(sndGetDevice()->GetFrequency(s->Voice().buffer), r.hz) << r.f;
  }
}

TEST_F(SndCore, DebugDumpListsTheSounds) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  LoadTemplate("a.wav", SND_GROUP_MUSIC);
  sndDBGOut();
  // The log is closed before gerr.log is read back.
  logClose();
  std::string log = readFile(Path("gerr.log"));
  EXPECT_NE(log.find("--------------- sndDBGOut() - START -------------\n"), std::string::npos);
  EXPECT_NE(log.find("SoundLib[0]: MUSIC name=a.wav bQuant=0 bAuto=0 IsPlay=0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("--------------- sndDBGOut() - FINISH -------------\n"), std::string::npos);
}

TEST_F(SndCore, StartUpWithoutAnyAudioDeviceLeavesSoundOffAndTheGameRunsOn) {
  sndDone();
  hostAudioSetUnavailable(true);
  sndInit(nullptr);
  hostAudioSetUnavailable(false);
  EXPECT_FALSE(sndIsAvailable());
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  // Without a device the first call answers null. The second answers a registered sound with no
  // buffer, which never plays, and music and the mixer stay silent.
  EXPECT_EQ(sndPlaySound("a.wav", 0), nullptr);
  SndSound* s = sndPlaySound("a.wav", 0);  // registered without a buffer: silent
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Voice().buffer, nullptr);
  EXPECT_FALSE(sndIsPlaying(s));
  sndUpdateStreams(0);
  musicPlay("a.wav", 3, 0, nullptr);
  EXPECT_FALSE(musicIsPlaying());
  EXPECT_EQ(Pull(4)[0], 0);
}

TEST_F(SndCore, StartUpOpensTheAudioDevice) {
  sndDone();
  sndInit(nullptr);
  EXPECT_TRUE(sndIsAvailable());
  // A normal start opens the host device, which reports a non-empty driver name. sndDone closes it
  // again.
  EXPECT_TRUE(hostAudioIsOpen());
  EXPECT_STRNE(hostAudioDriver(), "");
  sndDone();
  EXPECT_FALSE(hostAudioIsOpen());
  EXPECT_FALSE(sndIsAvailable());
}

}  // namespace

namespace {

TEST_F(SndCore, TheListReusesTheFirstFreeSlotAndGrowsPastItsFirstRoom) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  SndSound* t = LoadTemplate("a.wav", SND_GROUP_SOUND);
  std::vector<SndSound*> made;
  // 450 instances plus the template make 451 entries.
  for (int i = 0; i < 450; ++i) made.push_back(sndLoad("a.wav", SND_GROUP_SOUND));
  EXPECT_EQ(sndListCount(), 451);
  EXPECT_EQ(sndListAt(0), t);
  EXPECT_EQ(sndListAt(450), made.back());
  // Deletion leaves null holes and does not shrink the count. The next load takes the lowest hole,
  // index 6, where made[5] was.
  sndDelete(made[10]);
  sndDelete(made[5]);
  EXPECT_EQ(sndListAt(6), nullptr);
  EXPECT_EQ(sndListCount(), 451);  // deleting leaves a hole
  SndSound* again = sndLoad("a.wav", SND_GROUP_SOUND);
  EXPECT_EQ(sndListAt(6), again);
  // Name lookup ignores case and returns the template at slot 0 before any later instance.
  EXPECT_EQ(sndFindByName("A.WAV"), t);  // the template comes first
  for (SndSound* s : made) {
    if (s != made[10] && s != made[5]) sndDelete(s);
  }
}

}  // namespace
