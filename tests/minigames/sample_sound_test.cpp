// The sample's match-three boards drop and clear many balls within a few frames, each with a
// sound of its own: the copies that play together, at the levels of the sample's sound
// script, must add up to less than full scale.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "first_fixture.h"
#include "minigames/late/flask_match3.h"
#include "minigames/second/notebook_m3.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "sound/snd.h"
#include "sound/snd_mixer.h"
#include "sound/snd_reader.h"

namespace {

using SampleSoundTest = FirstTest;

// The samples of a mono or stereo 16-bit sound file as -1 .. 1 (the left channel of stereo).
std::vector<float> soundSamples(const std::string& file, int* rate) {
  std::vector<float> out;
  std::unique_ptr<CFileSND> reader(sndOpenFile(file.c_str()));
  if (!reader || reader->Open(file.c_str()) != 0 || reader->format.bitsPerSample != 16) return out;
  std::vector<int16_t> pcm(size_t(reader->dataLength) / 2);
  const int got = reader->Read(pcm.data(), reader->dataLength, 0);
  const int channels = reader->format.channels;
  for (int i = 0; i + channels <= got / 2; i += channels) out.push_back(float(pcm[size_t(i)]) / 32768.0f);
  *rate = int(reader->format.samplesPerSec);
  return out;
}

struct BoardCase {
  const char* name;
  std::function<CMinigame*()> make;
};

TEST_F(SampleSoundTest, MatchThreeBoardsFillWithoutClipping) {
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  if (!sample || chdir(sample) != 0) GTEST_SKIP() << "no sample folder";
  iniCacheFree();
  const char* script = "data\\sound.ini";
  const BoardCase cases[] = {
      {"flasks", [] { return new CKolbyMatch3Minigame("flasks"); }},
      {"notebook", [] { return new CMinigameNotebookM3("notebook"); }},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    sounds.clear();
    // Ten seconds from the start, untouched: the board fills, matches clear and refill.
    std::vector<std::pair<int, std::string>> played;  // frame, sound
    {
      std::unique_ptr<CMinigame> game(c.make());
      game->Load();
      game->Start();
      for (int frame = 0; frame < 400; ++frame) {
        const size_t before = sounds.size();
        game->Update(0.025f);
        for (size_t i = before; i < sounds.size(); ++i) played.emplace_back(frame, sounds[i].substr(0, sounds[i].find('@')));
      }
    }
    ASSERT_GE(played.size(), 10u) << "the board dropped no balls";
    // Every copy at its level, summed in one channel (the worst case of panning).
    std::vector<float> mix;
    for (const auto& [frame, name] : played) {
      int rate = 0;
      const std::vector<float> s = soundSamples(iniGetString(script, name.c_str(), "name", ""), &rate);
      ASSERT_FALSE(s.empty()) << name;
      const float level = iniGetFloat(script, name.c_str(), "maxvolume", iniGetFloat(script, "main", "maxvolume", 0.0f));
      const float gain = sndDbToGain(sndVolumeToDb(level));
      const size_t start = size_t(frame) * size_t(rate) / 40;
      if (mix.size() < start + s.size()) mix.resize(start + s.size(), 0.0f);
      for (size_t i = 0; i < s.size(); ++i) mix[start + i] += s[i] * gain;
    }
    int clipped = 0;
    for (float v : mix) clipped += std::fabs(v) >= 1.0f;
    EXPECT_EQ(clipped, 0) << played.size() << " sounds";
  }
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
}

}  // namespace
