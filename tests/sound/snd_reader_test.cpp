#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <typeinfo>

#include "platform/log.h"
#include "snd_fixtures.h"
#include "sound/snd_ogg.h"
#include "sound/snd_reader.h"
#include "sound/snd_wav.h"

namespace {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { logClose(); }  // the log starts afresh in this folder
  void TearDown() override { logClose(); }
  TempDir dir{true};
  std::unique_ptr<CFileSND> OpenWav(const std::vector<unsigned char>& bytes, int* result) {
    writeFile(dir.file("t.wav"), bytes);
    auto r = std::make_unique<CFileWAV>();
    *result = r->Open(dir.file("t.wav").c_str());
    return r;
  }
};

TEST_F(ReaderTest, WavPlaysOnlyTheDataChunk) {
  WavSpec s;
  s.channels = 1;
  s.data = pcmRamp(10, 1);
  s.extraBefore = chunk("LIST", {'i', 'n', 'f', 'o', 'x'});  // odd size: padded
  s.extraAfter = chunk("cue ", std::vector<unsigned char>(12, 0x7f));
  int result = -1;
  auto r = OpenWav(wavBytes(s), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(r->dataLength, 20);
  EXPECT_EQ(r->format.channels, 1);
  EXPECT_EQ(r->format.samplesPerSec, 44100u);
  EXPECT_EQ(r->format.avgBytesPerSec, 88200u);
  std::vector<unsigned char> buf(40, 0xEE);
  EXPECT_EQ(r->Read(buf.data(), 40, 0), 20);
  EXPECT_EQ(std::vector<unsigned char>(buf.begin(), buf.begin() + 20), s.data);
  for (int i = 20; i < 40; ++i) EXPECT_EQ(buf[size_t(i)], 0) << i;
}

TEST_F(ReaderTest, LoopingReadRepeatsAShortFile) {
  // 0.1 s at 8000 Hz mono: 800 frames, 1600 bytes; ask for 2.5 times that.
  WavSpec s;
  s.rate = 8000;
  s.channels = 1;
  s.data = pcmRamp(800, 1);
  int result = -1;
  auto r = OpenWav(wavBytes(s), &result);
  ASSERT_EQ(result, 0);
  std::vector<unsigned char> buf(4000);
  EXPECT_EQ(r->Read(buf.data(), 4000, 1), 4000);
  for (size_t i = 0; i < buf.size(); ++i) ASSERT_EQ(buf[i], s.data[i % s.data.size()]) << i;
  // The next read goes on where the last ended.
  std::vector<unsigned char> more(10);
  EXPECT_EQ(r->Read(more.data(), 10, 1), 10);
  EXPECT_EQ(more[0], s.data[4000 % 1600]);
}

TEST_F(ReaderTest, ReadsOfEmptyDataEndInsteadOfSpinning) {
  WavSpec s;
  s.data.clear();
  int result = -1;
  auto r = OpenWav(wavBytes(s), &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(r->dataLength, 0);
  std::vector<unsigned char> buf(64, 0xEE);
  EXPECT_EQ(r->Read(buf.data(), 64, 1), 0);
  for (unsigned char c : buf) EXPECT_EQ(c, 0);
}

struct BadWav {
  const char* label;
  std::vector<unsigned char> bytes;
};

std::vector<BadWav> badWavs() {
  std::vector<BadWav> out;
  WavSpec base;
  base.data = pcmConstant(100, 2, 5);
  WavSpec s = base;
  s.withFmt = false;
  out.push_back({"no fmt chunk", wavBytes(s)});
  s = base;
  s.withData = false;
  out.push_back({"no data chunk", wavBytes(s)});
  s = base;
  s.formatTag = 3;  // floating point
  out.push_back({"not PCM", wavBytes(s)});
  s = base;
  s.bits = 24;
  out.push_back({"24-bit", wavBytes(s)});
  s = base;
  s.channels = 0;
  out.push_back({"no channels", wavBytes(s)});
  auto cut = wavBytes(base);
  cut.resize(cut.size() - 100);  // data chunk size now runs past the end
  out.push_back({"data past the end", cut});
  auto bigFmt = wavBytes(base);
  bigFmt[16] = 0xff;  // fmt chunk size past the end
  bigFmt[17] = 0xff;
  out.push_back({"fmt past the end", bigFmt});
  out.push_back({"not RIFF", std::vector<unsigned char>{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}});
  out.push_back({"truncated header", std::vector<unsigned char>{'R', 'I', 'F', 'F'}});
  out.push_back({"empty file", {}});
  return out;
}

TEST_F(ReaderTest, BrokenWavFilesFailToOpenAndTheLogNamesThem) {
  std::vector<BadWav> bads = badWavs();
  for (size_t i = 0; i < bads.size(); ++i) {
    const BadWav& bad = bads[i];
    std::string name = dir.file("bad_" + std::to_string(i) + ".wav");
    writeFile(name, bad.bytes);
    CFileWAV r;
    EXPECT_NE(r.Open(name.c_str()), 0) << bad.label;
    std::vector<unsigned char> buf(16, 0xEE);
    EXPECT_EQ(r.Read(buf.data(), 16, 1), 0) << bad.label;
  }
  CFileWAV missing;
  EXPECT_EQ(missing.Open(dir.file("missing.wav").c_str()), 1);
  logClose();
  std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("bad_2.wav"), std::string::npos) << log;  // the non-PCM one
  EXPECT_NE(log.find("bad_5.wav"), std::string::npos) << log;
}

TEST_F(ReaderTest, OggDecodesWithItsFormatAndLength) {
  writeOgg(dir.file("tone.ogg"), 22050, 1, 0.5, 440.0);
  CFileOGG r;
  ASSERT_EQ(r.Open(dir.file("tone.ogg").c_str()), 0);
  EXPECT_EQ(r.format.formatTag, 1);
  EXPECT_EQ(r.format.channels, 1);
  EXPECT_EQ(r.format.samplesPerSec, 22050u);
  EXPECT_EQ(r.format.bitsPerSample, 16);
  EXPECT_EQ(r.format.blockAlign, 2);
  EXPECT_EQ(r.dataLength, int(0.5 * 22050) * 2);
  std::vector<int16_t> pcm(size_t(r.dataLength / 2) + 100, 0);
  int got = r.Read(pcm.data(), r.dataLength + 200, 0);
  EXPECT_EQ(got, r.dataLength);
  int peak = 0;
  for (int i = 0; i < r.dataLength / 2; ++i) peak = std::max(peak, std::abs(int(pcm[size_t(i)])));
  EXPECT_GT(peak, 10000);  // a half-scale sine
  for (size_t i = size_t(r.dataLength / 2); i < pcm.size(); ++i) EXPECT_EQ(pcm[i], 0);
  // Rewind starts over; a looping read across the end returns the full count.
  std::vector<unsigned char> twice(size_t(r.dataLength) * 2 + 10);
  r.Rewind();
  EXPECT_EQ(r.Read(twice.data(), int(twice.size()), 1), int(twice.size()));
  EXPECT_EQ(std::memcmp(twice.data(), twice.data() + r.dataLength, 64), 0);
}

TEST_F(ReaderTest, CorruptOggFailsToOpen) {
  writeOgg(dir.file("good.ogg"), 22050, 2, 0.2, 300.0);
  std::string good = readFile(dir.file("good.ogg"));
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string(4000, 'x')},
      {"truncated headers", good.substr(0, 60)},
      {"empty", ""},
      {"scrambled header page", [&] {
         std::string b = good;
         for (size_t i = 30; i < 200 && i < b.size(); ++i) b[i] = char(b[i] ^ 0x5a);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    writeFile(dir.file("bad.ogg"), c.bytes);
    CFileOGG r;
    EXPECT_EQ(r.Open(dir.file("bad.ogg").c_str()), 2) << c.label;
    unsigned char buf[8];
    EXPECT_EQ(r.Read(buf, 8, 1), 0) << c.label;
  }
  logClose();
  EXPECT_NE(readFile(dir.file("gerr.log")).find("bad.ogg"), std::string::npos);
}

TEST(ReaderChoice, ReaderIsChosenByExtension) {
  struct Case {
    const char* name;
    const char* kind;  // "wav", "ogg" or nullptr
  } cases[] = {
      {"SOUND.OGG", "ogg"}, {"data\\snd\\a.wav", "wav"}, {"x.WaV", "wav"}, {"sound.mp3", nullptr},
      {"sound", nullptr},   {"wav", nullptr},            {"a.ogg.txt", nullptr}, {"", nullptr},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CFileSND> r(sndOpenFile(c.name));
    if (!c.kind) {
      EXPECT_EQ(r, nullptr) << c.name;
    } else if (std::string(c.kind) == "wav") {
      EXPECT_NE(dynamic_cast<CFileWAV*>(r.get()), nullptr) << c.name;
    } else {
      EXPECT_NE(dynamic_cast<CFileOGG*>(r.get()), nullptr) << c.name;
    }
  }
  EXPECT_EQ(sndOpenFile(nullptr), nullptr);
}

}  // namespace
