/*
 * Tests of the sound scripts and of the music tracks on SoundFixture, whose clock and mixing the
 * tests drive. SndScript writes data/sound.ini into the fixture's folder and loads it under the
 * backslash name the engine uses. Sounds are then looked up as templates by section name, played
 * as instances and heard through Pull. MusicTracks adds three WAV tracks and a music script, and
 * advances time with Pass so cross-fades can be timed in 100 ms refills.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/host_sys.h"
#include "snd_fixtures.h"
#include "sound/snd.h"
#include "sound/snd_mixer.h"

namespace {

class SndScript : public SoundFixture {
 protected:
  void Script(const std::string& text) {
    writeFile(Path("data/sound.ini"), text);
    sndLoadScriptFile("data\\sound.ini");
  }
  // The device volume of the instance's buffer, in hundredths of a decibel.
  int BufferVolume(SndSound* s) { return sndGetDevice()->GetVolume(s->Voice().buffer); }
};

// plain has only a name, so maxvolume and loop come from [main]. own sets each key itself: mode=1
// puts it in the music group, which streams from a reader, and r=7 is stored squared as radius2
// 49. Lookup ignores case, and [main] itself is not a sound.
TEST_F(SndScript, KeysComeFromTheSectionThenMainThenTheDefault) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  Script(
      "[main]\nmaxvolume=0.5\nloop=1\n"
      "[plain]\nname=a.wav\n"
      "[own]\nname=a.wav\nmaxvolume=1\nminvolume=0.25\nloop=0\nonce=1\nmode=1\npan=0.5\nr=7\nminfrq=0.5\nmaxfrq=2\n"
      "[nofrq]\nname=a.wav\nminfrq=0.3\n");
  SndSound* plain = sndFindByName("PLAIN");
  SndSound* own = sndFindByName("own");
  SndSound* nofrq = sndFindByName("nofrq");
  ASSERT_TRUE(plain && own && nofrq);
  EXPECT_FLOAT_EQ(plain->Voice().maxVolume, 0.5f);
  EXPECT_TRUE(plain->flags & SND_F_LOOP);
  EXPECT_EQ(plain->Group(), SND_GROUP_SOUND);
  EXPECT_FLOAT_EQ(own->Voice().maxVolume, 1.0f);
  EXPECT_FLOAT_EQ(own->Voice().minVolume, 0.25f);
  EXPECT_FALSE(own->flags & SND_F_LOOP);
  EXPECT_TRUE(own->flags & SND_F_ONCE);
  EXPECT_EQ(own->Group(), SND_GROUP_MUSIC);
  EXPECT_NE(own->Voice().reader, nullptr);  // music streams
  EXPECT_FLOAT_EQ(own->Voice().pan, 0.5f);
  EXPECT_EQ(own->Voice().radius2, 49);
  EXPECT_FLOAT_EQ(own->Voice().minFreq, 0.5f);
  EXPECT_FLOAT_EQ(own->Voice().maxFreq, 2.0f);
  EXPECT_FLOAT_EQ(nofrq->Voice().minFreq, 1.0f);  // maxfrq 0: both factors 1
  EXPECT_FLOAT_EQ(nofrq->Voice().maxFreq, 1.0f);
  EXPECT_EQ(sndFindByName("main"), nullptr);
}

// With no maxvolume anywhere the level is 0, which maps to the -10000 floor, so the mixer outputs
// silence.
TEST_F(SndScript, MissingMaxVolumePlaysAtVolumeZero) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  Script("[quiet]\nname=a.wav\n");
  SndSound* s = sndPlaySound("quiet", 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(BufferVolume(s), -10000);
  EXPECT_EQ(Pull(4)[0], 0);
}

// Values above 1 are held to 1, with one message box for each clamped key.
TEST_F(SndScript, OutOfRangeValuesAreClampedWithAWarning) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  int boxes = hostMessageBoxCount();
  Script("[loud]\nname=a.wav\nmaxvolume=3\npan=2\n");
  SndSound* s = sndFindByName("loud");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->Voice().maxVolume, 1.0f);
  EXPECT_FLOAT_EQ(s->Voice().pan, 1.0f);
  EXPECT_EQ(hostMessageBoxCount(), boxes + 2);
}

// Empty name and name0 give one voice with no file and no buffer. Playing it still returns an
// instance, but that instance never plays.
TEST_F(SndScript, EmptyNamesGiveASilentOneVoiceVariant) {
  Script("[nothing]\nname=\nname0=\nmaxvolume=1\n");
  SndSound* s = sndFindByName("nothing");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->VoiceCount(), 1);
  EXPECT_EQ(s->Voice().file[0], 0);
  EXPECT_EQ(s->Voice().buffer, nullptr);
  SndSound* i = sndPlaySound("nothing", 0);
  ASSERT_NE(i, nullptr);
  EXPECT_FALSE(sndIsPlaying(i));
}

// Voice i holds a constant sample of 100 × (i + 1), so the first pulled sample shows which voice
// played. If each pick were uniform, 30 plays would miss one of three voices with a chance of
// about 3 × (2/3)^30, roughly 1.6 in 100000.
TEST_F(SndScript, AVariantSoundPicksAFileAtRandomForEachInstance) {
  for (int i = 0; i < 3; ++i) writeWav(Path(numbered("v", i, ".wav")), 44100, 2, 441, int16_t(100 * (i + 1)));
  Script("[var]\nname0=v0.wav\nname1=v1.wav\nname2=v2.wav\nname4=never.wav\nmaxvolume=1\n");
  SndSound* t = sndFindByName("var");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->VoiceCount(), 3);  // stops at the first empty name
  std::set<int> picked, heard;
  for (int k = 0; k < 30; ++k) {
    SndSound* s = sndPlaySound("var", 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->VoiceCount(), 3);
    picked.insert(s->VoiceIndex());
    heard.insert(Pull(1)[0]);
    sndStop(s);
  }
  EXPECT_EQ(picked.size(), 3u);
  EXPECT_TRUE(heard.count(100) && heard.count(200) && heard.count(300));
}

// A file name with no script entry is loaded as a template by the first request, which returns
// nullptr, and can then be found by name ignoring case. The second request plays a new instance
// marked SND_F_AUTO. A name that is not a file, or a file whose extension has no reader, plays
// nothing and loads nothing.
TEST_F(SndScript, AnUnknownFileIsLoadedByTheFirstRequestAndPlayedByTheNext) {
  writeWav(Path("sfx.wav"), 44100, 2, 4410, 900);
  EXPECT_EQ(sndPlaySound("sfx.wav", 0), nullptr);
  SndSound* t = sndFindByName("SFX.WAV");
  ASSERT_NE(t, nullptr);
  SndSound* s = sndPlaySound("sfx.wav", 0);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s, t);
  EXPECT_TRUE(sndIsPlaying(s));
  EXPECT_TRUE(s->flags & SND_F_AUTO);
  EXPECT_EQ(Pull(1)[0], 900);
  EXPECT_EQ(sndPlaySound("unknown_name", 0), nullptr);
  EXPECT_EQ(sndPlaySound("music.mp3", 0), nullptr);
  EXPECT_EQ(sndFindByName("music.mp3"), nullptr);
}

// A once sound plays its template rather than a new instance and refuses a second start while
// playing. It can start again once its 4410 frames have been pulled.
TEST_F(SndScript, AOnceSoundIsNotStartedAgainWhilePlaying) {
  writeWav(Path("a.wav"), 44100, 2, 4410, 1000);
  Script("[one]\nname=a.wav\nonce=1\nmaxvolume=1\n");
  SndSound* t = sndFindByName("one");
  SndSound* s = sndPlaySound("one", 0);
  EXPECT_EQ(s, t);  // the template itself
  EXPECT_FALSE(s->flags & SND_F_AUTO);
  EXPECT_EQ(sndPlaySound("one", 0), nullptr);
  Pull(5000);  // ends
  EXPECT_EQ(sndPlaySound("one", 0), t);
}

// Played by name at volume 0.5, which is -512 hundredths of a decibel, the first sample is 1000 ×
// 10^(-512/2000) = 554. Frame 500 lies past the sound's 441 frames, so it is silent. Once stopped,
// the instance is removed from the list by sndCollect.
TEST_F(SndScript, SoundsPlayedByNameNeverLoopAndAreCollectedOnceStopped) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  Script("[looped]\nname=a.wav\nloop=1\nmaxvolume=1\n");
  SndSound* s = sndPlaySound3("looped", 0, 0.5f, 0.0f, -1.0f);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->flags & SND_F_LOOP);  // started with loop 0
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  auto out = Pull(600);
  EXPECT_EQ(out[0], 554);  // -512 hundredths of a decibel
  EXPECT_EQ(out[2 * 500], 0);
  EXPECT_FALSE(sndIsPlaying(s));
  int live = 0;
  for (int i = 0; i < sndListCount(); ++i) live += sndListAt(i) != nullptr;
  sndCollect();
  int after = 0;
  for (int i = 0; i < sndListCount(); ++i) after += sndListAt(i) != nullptr;
  EXPECT_EQ(after, live - 1);
  // The key reaches a new instance's loop bit, which sndPlay with -1 keeps.
  SndSound* k = sndLoad("looped", 0);
  EXPECT_TRUE(k->flags & SND_F_LOOP);
  // With loop taken from the key, the 441 frames wrap and the sound is still playing after 600.
  sndPlay(k, -1);
  Pull(600);
  EXPECT_TRUE(sndIsPlaying(k));
}

// A group master volume of 0.005 makes plays in that group return nullptr. They add nothing to the
// list and load no template for the file.
TEST_F(SndScript, AQuietGroupPlaysNothingAndLoadsNothing) {
  writeWav(Path("fx.wav"), 44100, 2, 441, 1000);
  sndSetMasterVolume(0.005f, SND_GROUP_SOUND);
  int count = sndListCount();
  EXPECT_EQ(sndPlaySound("fx.wav", SND_GROUP_SOUND), nullptr);
  EXPECT_EQ(sndPlaySound("fx.wav", SND_GROUP_SOUND), nullptr);
  EXPECT_EQ(sndListCount(), count);
  EXPECT_EQ(sndFindByName("fx.wav"), nullptr);
}

// The instance has ended and may be collected. Stopping and then releasing it must not leave it
// anywhere in the list.
TEST_F(SndScript, ReleasingAStoppedAutoSoundDoesNotTouchItAfterItIsFreed) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  Script("[a]\nname=a.wav\nmaxvolume=1\n");
  SndSound* s = sndPlaySound("a", 0);
  ASSERT_NE(s, nullptr);
  Pull(1000);  // ended: collectable
  sndStop(s);
  sndRelease(s);  // the game's stop-sound call: stop, then release
  for (int i = 0; i < sndListCount(); ++i) EXPECT_NE(sndListAt(i), s);
}

// Sections named through name and through name0 are both removed with their script.
TEST_F(SndScript, UnloadingAScriptDeletesItsSounds) {
  writeWav(Path("a.wav"), 44100, 2, 441, 1000);
  Script("[a]\nname=a.wav\n[b]\nname0=a.wav\n");
  ASSERT_TRUE(sndFindByName("a") && sndFindByName("b"));
  sndUnloadScriptFile("data\\sound.ini");
  EXPECT_EQ(sndFindByName("a"), nullptr);
  EXPECT_EQ(sndFindByName("b"), nullptr);
}

// A WAV that fails to open still yields a template with no buffer, whose instances never play. A
// valid Ogg in the same script still plays.
TEST_F(SndScript, ABadFileGivesASilentTemplate) {
  writeFile(Path("broken.wav"), "RIFF....WAVEjunk");
  writeOgg(Path("ok.ogg"), 22050, 1, 0.1, 440.0);
  Script("[broken]\nname=broken.wav\nmaxvolume=1\n[ok]\nname=ok.ogg\nmaxvolume=1\n");
  SndSound* b = sndFindByName("broken");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Voice().buffer, nullptr);
  SndSound* i = sndPlaySound("broken", 0);
  ASSERT_NE(i, nullptr);
  EXPECT_FALSE(sndIsPlaying(i));
  SndSound* o = sndPlaySound("ok", 0);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(sndIsPlaying(o));
}

// ---- Music tracks ----

class MusicTracks : public SndScript {
 protected:
  // Tracks a and b last 3 s at levels 1000 and 2000, and c lasts 0.5 s at 3000. [main] puts every
  // slot in the music group at full volume.
  void SetUp() override {
    SndScript::SetUp();
    writeWav(Path("a.wav"), 44100, 2, 44100 * 3, 1000);
    writeWav(Path("b.wav"), 44100, 2, 44100 * 3, 2000);
    writeWav(Path("c.wav"), 44100, 2, 44100 / 2, 3000);
    writeFile(Path("data/music.ini"),
              "[main]\nmode=1\nmaxvolume=1\n[slot_a]\nname=a.wav\n[slot_b]\nname=b.wav\n[slot_c]\nname=c.wav\n");
    sndLoadScriptFile("data\\music.ini");
  }
};

// Asking again for the current name, in any letter case, keeps the same instance and queues
// nothing.
TEST_F(MusicTracks, PlayingTheCurrentNameAgainDoesNothing) {
  musicPlay("slot_a", 3, 0, nullptr);
  SndSound* a = musicCurrent();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(musicIsPlaying());
  EXPECT_EQ(sndGetFadeMode(a), 3);
  Pass();
  musicPlay("SLOT_A", 3, 0, nullptr);
  EXPECT_EQ(musicCurrent(), a);
  EXPECT_EQ(musicQueued(), nullptr);
}

// After 1.5 s, slot_b is queued and a gets a timed fade with a finishing timer. a stays current
// through 10 passes, one second. The 11th pass swaps in b, which then fades in from near silence
// toward its 2000.
TEST_F(MusicTracks, AnotherNameCrossFadesOverOneSecond) {
  musicPlay("slot_a", 3, 0, nullptr);
  SndSound* a = musicCurrent();
  for (int i = 0; i < 15; ++i) Pass();  // past the fade-in
  musicPlay("slot_b", 3, 0, nullptr);
  ASSERT_NE(musicQueued(), nullptr);
  EXPECT_EQ(musicCurrent(), a);
  EXPECT_EQ(sndGetFadeMode(a), SND_FADE_TIMED | SND_FADE_FINISH_TIMER);
  for (int i = 0; i < 10; ++i) {
    Pass();
    EXPECT_EQ(musicCurrent(), a) << i;
  }
  Pass();
  SndSound* b = musicCurrent();
  ASSERT_NE(b, a);
  EXPECT_STREQ(b->name, "slot_b");
  EXPECT_EQ(musicQueued(), nullptr);
  EXPECT_TRUE(sndIsPlaying(b));
  EXPECT_EQ(sndGetFadeMode(b), 3);
  auto out = Pull(10);
  EXPECT_LT(out[0], 200);  // fading in from silence
  for (int i = 0; i < 5; ++i) Pass();
  out = Pull(10);
  EXPECT_GT(out[0], 200);
  EXPECT_LT(out[0], 2000);
}

// For each row, slot_a is brought to a known point, with its device volume checked against the
// row, and sometimes with another request in flight, before slot_b is asked for. The request must
// not mute a, and each refill must lower it. Where silentAfter is set, a reaches 0 on that pass
// and slot_b takes over on the next.
TEST_F(MusicTracks, ACrossFadeFromATrackFadingInOrOutFallsFromItsLevel) {
  struct Row {
    const char* label;
    int passes;       // 100 ms each before the cross-fade
    float volume;     // the track's volume there
    int silentAfter;  // passes of the cross-fade until the track is silent; 0: it ends first
    const char* earlier = nullptr;  // a track asked for first, its cross-fade running for
    int earlierPasses = 0;          // these passes before slot_b is asked for
  } rows[] = {
      {"half-way into its fade-in", 5, 0.5f, 10},
      {"in its fade-out at the end", 24, 0.6f, 0},
      {"part-way through a cross-fade to another track", 12, 1.0f, 10, "slot_c", 4},
      {"half-way into its fade-in, asked twice before a refill", 5, 0.5f, 10, "slot_c", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    musicPlay("slot_a", 3, 0, nullptr);
    SndSound* a = musicCurrent();
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < r.passes; ++i) Pass();
    EXPECT_EQ(BufferVolume(a), sndVolumeToDb(r.volume));
    if (r.earlier) {
      musicPlay(r.earlier, 3, 0, nullptr);
      for (int i = 0; i < r.earlierPasses; ++i) Pass();
    }
    int level = Pull(1)[0];
    EXPECT_GT(level, 100);
    musicPlay("slot_b", 3, 0, nullptr);
    EXPECT_EQ(Pull(1)[0], level);  // not muted
    // Every refill of the cross-fade lowers the track from where it was, never louder.
    int pass = 0;
    while (musicCurrent() == a && sndIsPlaying(a)) {
      Pass();
      ++pass;
      if (musicCurrent() != a) break;
      int now = Pull(1)[0];
      EXPECT_LT(now, level) << "pass " << pass;
      level = now;
      if (pass == r.silentAfter) {
        EXPECT_EQ(level, 0);
      }
    }
    if (r.silentAfter) {
      EXPECT_EQ(pass, r.silentAfter + 1);  // the timing of the cross-fade stays
    }
    ASSERT_NE(musicCurrent(), nullptr);
    EXPECT_STREQ(musicCurrent()->name, "slot_b");
    // Stopping clears the music so the next row starts from nothing.
    musicStop();
  }
}

// c has 0.3 s left when slot_b is asked for, so it ends inside the one-second cross-fade. Its end
// must start the queued b with its own fade mode.
TEST_F(MusicTracks, ATrackEndingDuringTheCrossFadeStartsTheQueuedTrack) {
  musicPlay("slot_c", 3, 0, nullptr);  // half a second long
  SndSound* c = musicCurrent();
  ASSERT_NE(c, nullptr);
  Pass();
  Pass();
  musicPlay("slot_b", 3, 0, nullptr);
  ASSERT_NE(musicQueued(), nullptr);
  for (int i = 0; i < 6; ++i) Pass();  // c ends before the cross-fade's second is over
  SndSound* b = musicCurrent();
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->name, "slot_b");
  EXPECT_EQ(musicQueued(), nullptr);
  EXPECT_TRUE(musicIsPlaying());
  EXPECT_EQ(sndGetFadeMode(b), 3);
}

// Mode 2 replaces the track at once, and b is heard at its full 2000 on the first frame.
TEST_F(MusicTracks, WithoutCrossFadeTheTrackSwitchesAtOnce) {
  musicPlay("slot_a", 3, 0, nullptr);
  SndSound* a = musicCurrent();
  Pass();
  musicPlay("slot_b", 2, 0, nullptr);
  EXPECT_NE(musicCurrent(), a);
  EXPECT_EQ(musicQueued(), nullptr);
  EXPECT_EQ(Pull(1)[0], 2000);
}

// slot_c is left queued behind a cross-fade. After a switch without cross-fade (or a stop) and a
// repeat request for slot_b, 1.5 s of refills must never bring slot_c in.
TEST_F(MusicTracks, ATrackLeftWaitingByASwitchOrAStopDoesNotComeBack) {
  struct Row {
    const char* label;
    bool stop;  // musicStop before slot_b is asked for
    int mode;   // slot_b's mode: 2 switches without cross-fade
  } rows[] = {
      {"a switch without cross-fade", false, 2},
      {"a stop, then a new track", true, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    musicPlay("slot_a", 3, 0, nullptr);
    for (int i = 0; i < 12; ++i) Pass();
    musicPlay("slot_c", 3, 0, nullptr);  // slot_c waits for the cross-fade
    Pass();
    if (r.stop) musicStop();
    musicPlay("slot_b", r.mode, 0, nullptr);
    SndSound* b = musicCurrent();
    ASSERT_NE(b, nullptr);
    Pass();
    musicPlay("slot_b", r.mode, 0, nullptr);  // the track already playing: nothing changes
    for (int i = 0; i < 15; ++i) Pass();
    EXPECT_EQ(musicCurrent(), b);
    EXPECT_EQ(Pull(1)[0], 2000);
    musicStop();
  }
}

// After musicFadeOut(4), music keeps playing through 10 passes and stops on the 11th.
// musicFadeOut(0) stops it at once, and a stopped name can be played again.
TEST_F(MusicTracks, FadeOutStopsTheMusic) {
  musicPlay("slot_a", 0, 0, nullptr);
  Pass();
  musicFadeOut(4);
  for (int i = 0; i < 10; ++i) Pass();
  EXPECT_TRUE(musicIsPlaying());
  Pass();
  EXPECT_FALSE(musicIsPlaying());
  musicPlay("slot_a", 0, 0, nullptr);  // the same name plays again
  EXPECT_TRUE(musicIsPlaying());
  musicFadeOut(0);
  EXPECT_FALSE(musicIsPlaying());
}

// A name with no section in data/music.ini takes its file and volume from data/snd/music.ini. As
// with unknown sound files, the first request only loads it. The second request plays it at
// maxvolume 0.5 in the music group.
TEST_F(MusicTracks, TrackListSuppliesFileAndVolumeForUnknownNames) {
  writeFile(Path("data/snd/music.ini"), "[theme]\nname=b.wav\nmaxvolume=0.5\n");
  musicPlay("theme", 0, 0, nullptr);
  EXPECT_EQ(musicCurrent(), nullptr);  // the first request only loads the file
  musicPlay("theme", 0, 0, nullptr);
  ASSERT_NE(musicCurrent(), nullptr);
  EXPECT_FLOAT_EQ(musicCurrent()->volume, 0.5f);
  EXPECT_EQ(musicCurrent()->Group(), SND_GROUP_MUSIC);
  musicStop();
  EXPECT_EQ(musicCurrent(), nullptr);
}

}  // namespace
