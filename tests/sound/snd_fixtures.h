// Sound test fixtures: WAV and Ogg Vorbis files (through the shared content writers), and a sound-layer fixture with a driven
// clock, a private working folder and the device mixed by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/content_sound.h"
#include "support/temp_dir.h"

// A RIFF chunk (riffChunk of the shared content writers).
inline std::vector<unsigned char> chunk(const char id[4], const std::vector<unsigned char>& body) {
  return riffChunk(id, body);
}
// 16-bit PCM of frames frames where every sample is value.
std::vector<unsigned char> pcmConstant(int frames, int channels, int16_t value);
// 16-bit PCM counting up sample by sample (wraps at 16 bits).
std::vector<unsigned char> pcmRamp(int frames, int channels);
void writeWav(const std::string& path, int rate, int channels, int frames, int16_t value);
// stem + number + extension, e.g. "v2.wav".
std::string numbered(const char* stem, int number, const char* extension);
// An Ogg Vorbis file of a sine tone.
void writeOgg(const std::string& path, int rate, int channels, double seconds, double hz);

// Sound layer with no audio device output and no thread: tests pull frames and run the
// refill themselves under a clock they drive.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Advances the clock by ms.
  void Tick(int ms);
  // Mixes frames (interleaved stereo) and returns them.
  std::vector<int16_t> Pull(int frames);
  // One 100 ms step: clock, 4410 mixed frames, a refill pass from the main thread.
  std::vector<int16_t> Pass();
  std::string Path(const std::string& relative) const { return dir_->file(relative); }

  std::unique_ptr<TempDir> dir_;
};

extern uint32_t g_testTicks;
