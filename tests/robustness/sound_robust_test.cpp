// Damaged WAV and Ogg Vorbis files through the sound readers and the sound loader: each open
// fails with the file named in the log, or gives a stream that reads to its end (and loops)
// within its stated length and plays through the mixer.
#include <memory>

#include "platform/ini.h"
#include "robust_fixture.h"
#include "sound/music_manager.h"
#include "sound/snd.h"
#include "sound/snd_reader.h"

namespace {

struct SoundSource {
  const char* name;
  const char* sample;
  uint32_t seed;
  int truncations;
};

// Reads a whole opened stream in small pieces, then a looping read across its end.
void readThrough(CFileSND& f) {
  ASSERT_GE(f.dataLength, 0);
  std::vector<uint8_t> buf(4096);
  int64_t total = 0;
  for (int i = 0; i < 20000; ++i) {
    const int got = f.Read(buf.data(), int(buf.size()), 0);
    ASSERT_GE(got, 0);
    ASSERT_LE(got, int(buf.size()));
    if (got == 0) break;
    total += got;
  }
  ASSERT_LE(total, int64_t(f.dataLength) + int64_t(buf.size()));
  f.Rewind();
  for (int i = 0; i < 4; ++i) ASSERT_LE(f.Read(buf.data(), int(buf.size()), 1), int(buf.size()));
}

void PrintTo(const SoundSource& s, std::ostream* os) { *os << s.name; }

class SoundRobustTest : public RobustTest, public ::testing::WithParamInterface<SoundSource> {};

TEST_P(SoundRobustTest, DamagedCopiesFailCleanlyOrReadToTheEnd) {
  const SoundSource& src = GetParam();
  const Bytes original = sampleBytes(src.sample);
  ROBUST_NEED(original, src.sample);
  DamagePlan plan;
  plan.seed = src.seed;
  plan.truncations = src.truncations;
  plan.fieldOffsets = {4, 16, 20, 22, 24, 28, 32, 34, 40};
  int opened = 0, failed = 0;
  for (const DamageCase& c : damageCases(original, plan)) {
    SCOPED_TRACE(c.label);
    put(src.name, c.bytes);
    std::unique_ptr<CFileSND> f(sndOpenFile(src.name));
    ASSERT_NE(f, nullptr);
    if (f->Open(src.name) == 0) {
      ++opened;
      readThrough(*f);
      if (::testing::Test::HasFatalFailure()) return;
      f->Close(0);
    } else {
      ++failed;
      const std::string log = takeLog();
      EXPECT_NE(log.find(src.name), std::string::npos) << "no log line names the file";
    }
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundRobustTest,
                         ::testing::Values(SoundSource{"fx.wav", "data/snd/fx/inventory_toggle.wav", 21, 400},
                                           SoundSource{"music.ogg", "data/snd/music/success.ogg", 22, 60}),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 2); });

// The same damaged files loaded and played by name through the sound system's software
// mixer (no audio device, no sound thread).
class SoundPlayRobustTest : public RobustTest {
 protected:
  void SetUp() override {
    RobustTest::SetUp();
    SndInitOptions o;
    o.hostAudio = false;
    o.thread = false;
    sndInitWith(o);
  }
  void TearDown() override {
    sndDone();
    RobustTest::TearDown();
  }
};

TEST_F(SoundPlayRobustTest, DamagedSoundsPlayOrAreRefused) {
  const Bytes wav = sampleBytes("data/snd/fx/inventory_toggle.wav");
  const Bytes ogg = sampleBytes("data/snd/music/success.ogg");
  ROBUST_NEED(wav, "wav");
  ROBUST_NEED(ogg, "ogg");
  struct Kind {
    const char* ext;
    const Bytes* bytes;
  } kinds[] = {{".wav", &wav}, {".ogg", &ogg}};
  int n = 0, played = 0;
  std::vector<int16_t> mix(2 * 2048);
  for (const Kind& k : kinds) {
    DamagePlan plan;
    plan.seed = 31;
    plan.truncations = 25;
    plan.bitFlipCases = 15;
    plan.overwriteCases = 15;
    plan.fieldCases = 3;
    for (const DamageCase& c : damageCases(*k.bytes, plan)) {
      SCOPED_TRACE(std::string(k.ext) + " " + c.label);
      // A new name each time: the first request loads the file, the second gives an instance.
      const std::string name = "s" + std::to_string(n++) + k.ext;
      put(name, c.bytes);
      ASSERT_EQ(sndLoad(name.c_str(), 0), nullptr);
      SndSound* s = sndLoad(name.c_str(), 0);
      if (!s) continue;
      ++played;
      sndPlay(s, 1);
      for (int i = 0; i < 3; ++i) {
        sndUpdateStreams(0);
        sndMixFrames(mix.data(), 2048);
      }
      sndGetLength(s);
      sndStop(s);
      sndRelease(s);
      sndCollect();
    }
  }
  EXPECT_GT(played, 0);
}

}  // namespace

namespace {

// The music slots (data\music.ini) damaged: the music manager walks every music type and
// runs its pauses and tracks whatever the numbers say.
TEST_F(SoundPlayRobustTest, DamagedMusicScriptDrivesTheMusicManager) {
  const std::string script = "data/music.ini";
  ASSERT_TRUE(mirrorSample(script) || sampleDir().empty());
  const Bytes original = sampleBytes(script);
  ROBUST_NEED(original, script);
  DamagePlan plan;
  plan.seed = 130;
  plan.text = true;
  plan.truncations = 20;
  plan.bitFlipCases = 10;
  plan.overwriteCases = 10;
  plan.fieldCases = 0;
  std::vector<DamageCase> cases = damageCases(original, plan);
  for (DamageCase& c : numberCases(original, 40)) cases.push_back(std::move(c));
  std::vector<int16_t> mix(2 * 512);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    put(script, c.bytes);
    iniCacheFree();
    sndLoadScriptFile("data\\music.ini");
    g_MusicManager->Init();
    for (int type = 0; type < CMusicManager::kTypeCount + 2; ++type) {
      g_MusicManager->SetMusicType(type == CMusicManager::kTypeCount ? -1 : type);
      for (int i = 0; i < 4; ++i) g_MusicManager->Update(25);
      sndMixFrames(mix.data(), 512);
    }
    g_MusicManager->Stop(1);
    g_MusicManager->Clear();
    sndStopGroup(1);
    sndCollect();
    sndUnloadScriptFile("data\\music.ini");
  }
}

}  // namespace
