#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "host/host_audio.h"
#include "host/host_sys.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/timer.h"
#include "snd_fixtures.h"
#include "support/child_process.h"
#include "sound/snd.h"

namespace {

// Files for the thread tests: effects, a looping ambience and short music tracks.
void writeThreadFiles(TempDir& dir) {
  makeDirs(dir.file("data"));
  writeWav(dir.file("fx.wav"), 44100, 2, 2205, 1000);
  writeWav(dir.file("loop.wav"), 44100, 1, 44100 / 4, 500);
  writeOgg(dir.file("tune1.ogg"), 44100, 2, 0.4, 330.0);
  writeOgg(dir.file("tune2.ogg"), 22050, 1, 0.3, 440.0);
  writeFile(dir.file("data/sound.ini"),
            "[main]\nmaxvolume=1\n[fx]\nname=fx.wav\n[var]\nname0=fx.wav\nname1=loop.wav\n[amb]\nname=loop.wav\nloop=1\n");
  writeFile(dir.file("data/music.ini"),
            "[main]\nmode=1\nmaxvolume=1\n[t1]\nname=tune1.ogg\n[t2]\nname=tune2.ogg\n[mix]\nname0=tune1.ogg\nname1=tune2.ogg\n"
            "loop=1\n");
}

// Real time, the audio device and the sound thread running.
void startThreads() {
  logClose();
  iniCacheFree();
  hostSetTickSource(nullptr);
  timerInit();
}

void stopThreads() {
  for (int g = 0; g < 3; ++g) sndSetMasterVolume(1.0f, g);
  iniCacheFree();
  logClose();
}

// The sound thread refills and the audio callback mixes while the main thread loads, plays,
// deletes and changes group volumes; the sanitizers report any unguarded sharing.
TEST(SoundThreads, MainThreadAndSoundThreadShareTheSoundsSafely) {
  startThreads();
  TempDir dir(true);
  writeThreadFiles(dir);

  sndInit(nullptr);
  ASSERT_TRUE(sndIsAvailable());
  ASSERT_TRUE(hostAudioIsOpen());
  sndLoadScriptFile("data\\sound.ini");
  sndLoadScriptFile("data\\music.ini");
  SndSound* streamed = sndLoad("mix", SND_GROUP_MUSIC);
  ASSERT_NE(streamed, nullptr);
  sndPlay(streamed, 1);

  const char* tracks[] = {"t1", "t2", "mix"};
  std::vector<SndSound*> held;
  uint32_t start = hostTicks();
  int iteration = 0;
  while (hostTicks() - start < 700 || iteration < 200) {
    ++iteration;
    sndPlaySound(iteration % 3 ? "fx" : "var", 0);
    sndPlaySound3("amb", 0, 0.5f, float(iteration % 7 - 3) / 3.0f, 1.1f);
    if (iteration % 5 == 0) musicPlay(tracks[iteration / 5 % 3], 3, 0, nullptr);
    if (iteration % 7 == 0) sndSetMasterVolume(float(iteration % 10) / 10.0f, iteration % 2);
    if (iteration % 11 == 0) {
      SndSound* s = sndLoad("mix", SND_GROUP_MUSIC);  // streamed instances come and go
      sndPlay(s, 0);
      sndFadeTo(s, 12, sndStop);
      held.push_back(s);
    }
    if (held.size() > 6) {
      sndDelete(held.front());
      held.erase(held.begin());
    }
    if (iteration % 50 == 0) {
      // Grows the list past its first capacity and back while the thread walks it.
      std::vector<SndSound*> many;
      for (int i = 0; i < 450; ++i) many.push_back(sndLoad("fx", 0));
      for (SndSound* s : many) sndDelete(s);
    }
    if (iteration % 97 == 0) {
      sndUnloadScriptFile("data\\sound.ini");
      sndLoadScriptFile("data\\sound.ini");
    }
    if (iteration % 3 == 0) sndUpdateStreams(0);
    if (iteration % 13 == 0) sndPauseAll(iteration % 2);
  }
  sndPauseAll(1);
  EXPECT_GT(streamed->Voice().filled + streamed->voices[0].filled + streamed->voices[1].filled, SND_RING_BYTES);
  for (SndSound* s : held) sndDelete(s);
  musicStop();
  sndUnloadScriptFile("data\\sound.ini");
  sndUnloadScriptFile("data\\music.ini");
  sndDone();
  EXPECT_FALSE(sndIsAvailable());
  EXPECT_FALSE(hostAudioIsOpen());
  stopThreads();
}

std::thread::id g_mainThread;
std::atomic<int> g_releasedOnThread{0};
std::atomic<int> g_fading{0};

// A fade's end on the sound thread: the sound is released and collected there, which
// deletes it and closes its file.
void releaseAtTheEnd(SndSound* s) {
  if (std::this_thread::get_id() != g_mainThread) ++g_releasedOnThread;
  --g_fading;
  sndRelease(s);
  sndCollect();
}

// The sound thread deletes sounds (closing their files) while the main thread opens and
// closes files and plays, pauses and cross-fades music; the count of open files comes out
// right and ThreadSanitizer finds nothing shared without a guard.
TEST(SoundThreads, TheSoundThreadDeletesSoundsWhileTheMainThreadUsesFiles) {
  startThreads();
  TempDir dir(true);
  writeThreadFiles(dir);
  const int openBefore = g_openFileCount;
  g_mainThread = std::this_thread::get_id();
  g_releasedOnThread = 0;
  g_fading = 0;
  sndInit(nullptr);
  ASSERT_TRUE(sndIsAvailable());
  sndLoadScriptFile("data\\music.ini");
  const char* tracks[] = {"t1", "t2"};
  const uint32_t start = hostTicks();
  int iteration = 0;
  while (g_releasedOnThread < 20 && hostTicks() - start < 30000) {
    ++iteration;
    FileHandle f = fileOpen("data\\music.ini", 1);
    char head[8];
    fileRead(f, head, sizeof head);
    fileClose(f);
    if (g_fading < 6) {
      // A short track that ends on the sound thread, where its fade releases it.
      SndSound* s = sndLoad("t2", SND_GROUP_MUSIC);
      ASSERT_NE(s, nullptr);
      ++g_fading;
      sndFadeTo(s, SND_FADE_FINISH_END, releaseAtTheEnd);
      sndPlay(s, 0);
    }
    if (iteration % 40 == 0) musicPlay(tracks[iteration / 40 % 2], 3, 0, nullptr);  // cross-fades
    if (iteration % 97 == 0) sndPauseAll(0);
    if (iteration % 97 == 1) sndPauseAll(1);
  }
  EXPECT_GE(g_releasedOnThread, 20);
  musicStop();
  sndUnloadScriptFile("data\\music.ini");
  sndDone();
  logClose();
  EXPECT_EQ(g_openFileCount, openBefore);
  stopThreads();
}

// A library may end the process through exit() while the sound thread runs (the display's
// does when the display goes away): the process ends with that status, not with an abort.
TEST(SoundThreads, ExitWhileTheSoundThreadRunsEndsTheProcessNormally) {
  startThreads();
  TempDir dir(true);
  writeThreadFiles(dir);
  ASSERT_FALSE(sndIsAvailable());  // the child starts the only sound thread there is
  const int status = runInChild([] {
    sndInit(nullptr);
    if (!sndIsAvailable()) _exit(3);
    sndLoadScriptFile("data\\music.ini");
    SndSound* s = sndLoad("mix", SND_GROUP_MUSIC);
    sndPlay(s, 1);
    std::exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  stopThreads();
}

}  // namespace
