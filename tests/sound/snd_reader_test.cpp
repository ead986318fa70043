/*
 * Tests of the readers that turn WAV and Ogg Vorbis files into PCM bytes. CFileWAV and CFileOGG
 * are opened on files written into a temporary folder, and Read(buffer, bytes, loop) is checked
 * for how it fills, zero-pads, wraps and resumes. Open returns 0 on success, nonzero for a broken
 * WAV, 1 for a missing file and 2 for a refused Ogg. Refused files must be named in gerr.log,
 * which logClose flushes. Further tests compare the Ogg stream callbacks with stdio, check that
 * the reader is chosen by extension, and check that damaged or faulting files end cleanly in
 * failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <typeinfo>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/file.h"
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
  // Writes the bytes to t.wav and opens a fresh CFileWAV on it. The reader is returned even when
  // Open fails, with the code in *result, and each call overwrites the same file name.
  std::unique_ptr<CFileSND> OpenWav(const std::vector<unsigned char>& bytes, int* result) {
    writeFile(dir.file("t.wav"), bytes);
    auto r = std::make_unique<CFileWAV>();
    *result = r->Open(dir.file("t.wav").c_str());
    return r;
  }
};

// Ten mono 16-bit frames make 20 data bytes, wrapped by an odd-sized LIST chunk before them and a
// cue chunk after. A non-looping read of 40 bytes returns only those 20 and zeroes the rest.
// avgBytesPerSec is 44100 × 2.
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
  // The previous read stopped 4000 % 1600 = 800 bytes into the data, so this read starts there.
  EXPECT_EQ(more[0], s.data[4000 % 1600]);
}

// With no data bytes, a looping read can make no progress. It returns 0 and still zeroes the whole
// buffer.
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

// Each entry changes one thing in a valid stereo file of 100 frames, or gives bytes that are not a
// WAV at all. The order matters: the test looks in the log for the entries at index 2 and 5.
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
  auto bigFmt = wavBytes(base);
  // Bytes 16 and 17 are the low half of the fmt chunk's size field, which follows the 12-byte RIFF
  // header and the chunk id. Setting them to 0xffff points the chunk past the end of the file.
  bigFmt[16] = 0xff;  // fmt chunk size past the end
  bigFmt[17] = 0xff;
  out.push_back({"fmt past the end", bigFmt});
  out.push_back({"not RIFF", std::vector<unsigned char>{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}});
  out.push_back({"truncated header", std::vector<unsigned char>{'R', 'I', 'F', 'F'}});
  out.push_back({"empty file", {}});
  return out;
}

// Each broken file gets its own name, bad_<index>.wav, so its log line can be matched. The open
// must fail, and a looping read afterwards must return 0 instead of reading or spinning. A missing
// file returns 1.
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
  // Flushes the log so its file can be read back.
  logClose();
  std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("bad_2.wav"), std::string::npos) << log;  // the non-PCM one
  EXPECT_NE(log.find("bad_5.wav"), std::string::npos) << log;  // fmt past the end
}

// The data is 1600 bytes of 4-byte stereo frames, and the reader keeps only whole frames of what
// is on disk. Cutting 600 bytes leaves 1000, which is 250 frames. Cutting 601 leaves 999, rounded
// down to 996. A 0xFFFFFFFF data size takes the length from the file: 1600, or 1596 when 3 bytes
// are cut.
TEST_F(ReaderTest, DataChunkPastTheEndOfTheFilePlaysWhatIsThere) {
  WavSpec s;
  s.channels = 2;
  s.data = pcmRamp(400, 2);  // 1600 bytes
  const std::vector<unsigned char> whole = wavBytes(s);
  const size_t dataAt = whole.size() - s.data.size();
  struct Case {
    const char* label;
    size_t cut;          // bytes cut off the end
    bool streamedSize;   // the data size says 0xFFFFFFFF
    int expectedLength;  // whole frames of what is left
  } cases[] = {
      {"cut download", 600, false, 1000},
      {"cut inside a frame", 601, false, 996},
      {"streamed header", 0, true, 1600},
      {"streamed header, cut", 3, true, 1596},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes(whole.begin(), whole.end() - long(c.cut));
    if (c.streamedSize) {
      // dataAt - 4 is the data chunk's size field, just before its payload.
      for (int i = 0; i < 4; ++i) bytes[dataAt - 4 + size_t(i)] = 0xff;
      for (int i = 0; i < 4; ++i) bytes[4 + size_t(i)] = 0xff;  // the RIFF size too
    }
    int result = -1;
    auto r = OpenWav(bytes, &result);
    ASSERT_EQ(result, 0) << c.label;
    EXPECT_EQ(r->dataLength, c.expectedLength) << c.label;
    std::vector<unsigned char> buf(size_t(c.expectedLength) + 8, 0xEE);
    EXPECT_EQ(r->Read(buf.data(), int(buf.size()), 0), c.expectedLength) << c.label;
    EXPECT_TRUE(std::equal(buf.begin(), buf.begin() + c.expectedLength, s.data.begin())) << c.label;
    // Looping keeps whole frames: the second pass starts on the first sample again.
    r->Rewind();
    std::vector<unsigned char> twice(size_t(c.expectedLength) * 2);
    EXPECT_EQ(r->Read(twice.data(), int(twice.size()), 1), int(twice.size())) << c.label;
    EXPECT_TRUE(std::equal(twice.begin(), twice.begin() + c.expectedLength, twice.begin() + c.expectedLength))
        << c.label;
  }
}

// Counts the rewinds of a reader.
template <class Reader>
struct Counting : Reader {
  int rewinds = 0;
  // Counts the call and then rewinds as the wrapped reader would, so the test can see how often a
  // looping read goes back to its start.
  void Rewind() override {
    ++rewinds;
    Reader::Rewind();
  }
};

// One 2-byte sample needs 65536 laps to fill 0x20000 bytes. Allowing at most two rewinds during
// that read passes only if the reader repeats the data it already holds instead of rewinding for
// each lap. The WAV's sample sits behind 1000 empty chunks.
TEST_F(ReaderTest, ShortLoopsFillARingByCopyingNotByRereading) {
  // One mono sample (2 bytes) behind 1000 empty chunks; and an Ogg of three samples.
  WavSpec s;
  s.channels = 1;
  s.data = {0x34, 0x12};
  for (int i = 0; i < 1000; ++i) {
    auto c = chunk("junk", {});
    s.extraBefore.insert(s.extraBefore.end(), c.begin(), c.end());
  }
  writeFile(dir.file("short.wav"), wavBytes(s));
  // The Ogg's three mono samples are 0.1, 0.2 and 0.3, taken from the callback's running frame
  // index.
  writeFile(dir.file("short.ogg"), contentEncodeOgg(44100, 1, 0.3f, 77, 3, [](float** p, long first, long n) {
              for (long i = 0; i < n; ++i) p[0][i] = 0.1f * float(first + i + 1);
            }));
  Counting<CFileWAV> wav;
  Counting<CFileOGG> ogg;
  CFileSND* readers[] = {&wav, &ogg};
  const char* files[] = {"short.wav", "short.ogg"};
  int* rewinds[] = {&wav.rewinds, &ogg.rewinds};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(files[k]);
    CFileSND& r = *readers[k];
    ASSERT_EQ(r.Open(dir.file(files[k]).c_str()), 0);
    // Both files must report a short length of at most 64 bytes, so the ring below takes thousands
    // of laps.
    const int length = r.dataLength;
    ASSERT_GT(length, 0);
    ASSERT_LE(length, 64);
    std::vector<unsigned char> one(static_cast<size_t>(length));
    ASSERT_EQ(r.Read(one.data(), length, 0), length);
    r.Rewind();
    // A ring's worth, started a frame in so the passes do not line up with it.
    std::vector<unsigned char> ring(0x20000 + 2, 0xEE);
    ASSERT_EQ(r.Read(ring.data(), 2, 1), 2);
    *rewinds[k] = 0;
    ASSERT_EQ(r.Read(ring.data() + 2, 0x20000, 1), 0x20000);
    EXPECT_LE(*rewinds[k], 2);
    for (size_t i = 0; i < ring.size(); ++i) ASSERT_EQ(ring[i], one[i % one.size()]) << i;
    // The reader goes on where the copies ended.
    unsigned char next[2];
    ASSERT_EQ(r.Read(next, 2, 1), 2);
    EXPECT_EQ(next[0], one[ring.size() % one.size()]);
    EXPECT_EQ(next[1], one[(ring.size() + 1) % one.size()]);
  }
}

// The 20000-byte LIST chunk puts the data chunk far into the file. After the open, every byte from
// offset 12 up to the data payload is overwritten on disk. A three-lap looping read, and a rewind
// followed by a plain read, must still return the data, and dataLength stays 100 (50 mono 16-bit
// frames).
TEST_F(ReaderTest, RewindGoesStraightBackToTheDataChunk) {
  WavSpec s;
  s.channels = 1;
  s.data = pcmRamp(50, 1);
  s.extraBefore = chunk("LIST", std::vector<unsigned char>(20000, 1));  // beyond the stream's buffer
  std::vector<unsigned char> bytes = wavBytes(s);
  int result = -1;
  auto r = OpenWav(bytes, &result);
  ASSERT_EQ(result, 0);
  // The chunk headers change on disk after the open: rewinds no longer look at them.
  std::vector<unsigned char> scrambled = bytes;
  for (size_t i = 12; i < bytes.size() - s.data.size(); ++i) scrambled[i] = 0xA5;
  writeFile(dir.file("t.wav"), scrambled);
  std::vector<unsigned char> buf(s.data.size() * 3);
  EXPECT_EQ(r->Read(buf.data(), int(buf.size()), 1), int(buf.size()));
  r->Rewind();
  EXPECT_EQ(r->dataLength, 100);
  EXPECT_EQ(r->Read(buf.data(), 100, 0), 100);
  EXPECT_TRUE(std::equal(s.data.begin(), s.data.end(), buf.begin()));
}

// On a 100-byte file, the seek, tell and read callbacks on a fileOpen handle must match stdio step
// by step. This includes seeks past the end and before the start, where both the return value and
// the position left behind are compared with fseek's.
TEST(OggCallbacks, SeekAndTellBehaveAsTheStandardStreams) {
  TempDir dir(true);
  std::string data(100, 'a');
  for (size_t i = 0; i < data.size(); ++i) data[i] = char(i);
  writeFile(dir.file("f.bin"), data);
  FILE* ours = fileOpen(dir.file("f.bin").c_str(), 1);
  FILE* plain = std::fopen(dir.file("f.bin").c_str(), "rb");
  ASSERT_TRUE(ours && plain);
  ov_callbacks cb = sndOggCallbacks();
  struct Step {
    long offset;
    int whence;
  } steps[] = {{0, SEEK_SET},   {50, SEEK_SET},  {200, SEEK_SET}, {0, SEEK_CUR},    {-10, SEEK_END},
               {10, SEEK_END},  {0, SEEK_END},   {-5, SEEK_CUR},  {-1000, SEEK_CUR}, {-1, SEEK_SET},
               {-101, SEEK_END}, {-100, SEEK_END}, {3, SEEK_CUR}};
  for (const Step& st : steps) {
    SCOPED_TRACE(std::to_string(st.offset) + " from " + std::to_string(st.whence));
    int expected = std::fseek(plain, st.offset, st.whence);
    EXPECT_EQ(cb.seek_func(ours, st.offset, st.whence), expected);
    EXPECT_EQ(cb.tell_func(ours), std::ftell(plain));
    // Reading 4 bytes after each seek shows that the position really moved, and the second tell
    // shows it advanced by what was read.
    unsigned char a[4] = {}, b[4] = {};
    size_t got = std::fread(b, 1, 4, plain);
    EXPECT_EQ(cb.read_func(a, 1, 4, ours), got);
    EXPECT_EQ(std::memcmp(a, b, 4), 0);
    EXPECT_EQ(cb.tell_func(ours), std::ftell(plain));
  }
  std::fclose(plain);
  fileClose(ours);
}

// 0.5 s at 22050 Hz mono 16-bit is 11025 frames, or 22050 bytes. The buffer has 100 extra samples
// (200 bytes), exactly what the read asks for beyond the length. The non-looping read must return
// dataLength and zero-fill the excess.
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
  // The second pass starts at byte dataLength and must begin with the same 64 bytes as the first
  // pass.
  EXPECT_EQ(std::memcmp(twice.data(), twice.data() + r.dataLength, 64), 0);
}

// Two Ogg streams of 1000 and 3000 frames are joined end to end. dataLength counts only the 1000
// mono 16-bit frames of the first.
TEST_F(ReaderTest, ChainedOggOpensWithItsFirstStreamsLength) {
  auto encode = [](int serial, long frames) {
    return contentEncodeOgg(22050, 1, 0.3f, serial, frames, [](float** p, long, long n) {
      for (long i = 0; i < n; ++i) p[0][i] = 0.2f;
    });
  };
  std::vector<uint8_t> bytes = encode(1, 1000), second = encode(2, 3000);
  bytes.insert(bytes.end(), second.begin(), second.end());
  writeFile(dir.file("chain.ogg"), bytes);
  CFileOGG r;
  ASSERT_EQ(r.Open(dir.file("chain.ogg").c_str()), 0);
  EXPECT_EQ(r.dataLength, 1000 * 2);
}

// Two streams (serial numbers 1 and 2) of several pages each, their pages put together by mix.
template <typename Mix>
std::string mixStreams(Mix mix) {
  // Each stream holds 60000 mono frames of a sawtooth, enough for several pages. The stream is
  // split into pages so mix can reorder them before they are joined back into bytes.
  auto pages = [](int serial) {
    auto b = contentEncodeOgg(22050, 1, 0.3f, serial, 60000, [](float** p, long first, long n) {
      for (long i = 0; i < n; ++i) p[0][i] = float((first + i) % 50) / 100.0f;
    });
    return contentOggPages(b.data(), b.size());
  };
  auto bytes = contentOggBytes(mix(pages(1), pages(2)));
  return std::string(bytes.begin(), bytes.end());
}

// Every case must be refused with code 2, and a looping read on the refused reader must then
// return 0.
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
      {"three channels", [] {
         auto b = contentEncodeOgg(22050, 3, 0.3f, 5, 2000, [](float** p, long, long n) {
           for (long i = 0; i < n; ++i) p[0][i] = p[1][i] = p[2][i] = 0.1f;
         });
         return std::string(b.begin(), b.end());
       }()},
      {"a length past 2 GiB from a damaged last granule position", [] {
         auto b = contentEncodeOgg(22050, 2, 0.3f, 9, 44100, [](float** p, long first, long n) {
           for (long i = 0; i < n; ++i) p[0][i] = p[1][i] = float((first + i) % 50) / 100.0f;
         });
         auto pages = contentOggPages(b.data(), b.size());
         pages.back().granule = int64_t(1) << 61;
         b = contentOggBytes(pages);
         return std::string(b.begin(), b.end());
       }()},
      // Pages outside their streams (libogg overruns its buffers on such files): the first
      // stream's last page after a second stream has begun; a page of a stream that never began.
      {"a stream going on after the next began", mixStreams([](auto a, auto b) {
         // All of stream 1 except its last page, then all of stream 2, then stream 1's last page.
         std::vector<OggPageParts> mixed(a.begin(), a.end() - 1);
         mixed.insert(mixed.end(), b.begin(), b.end());
         mixed.push_back(a.back());
         return mixed;
       })},
      {"a page of a stream that never began", mixStreams([](auto a, auto b) {
         a.insert(a.begin() + 3, b[3]);
         return a;
       })},
  };
  for (const Case& c : cases) {
    writeFile(dir.file("bad.ogg"), c.bytes);
    CFileOGG r;
    EXPECT_EQ(r.Open(dir.file("bad.ogg").c_str()), 2) << c.label;
    unsigned char buf[8];
    EXPECT_EQ(r.Read(buf, 8, 1), 0) << c.label;
  }
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a refused Ogg file left memory behind";
#endif
  logClose();
  // Every refused file was written as bad.ogg, so the log must name it at least once.
  EXPECT_NE(readFile(dir.file("gerr.log")).find("bad.ogg"), std::string::npos);
}

// A damaged setup header that the decoder accepts and then divides by zero on while
// decoding: the fault ends the read instead of the process, the reader stays failed (no
// looping over what came before the fault), and the log names the file.
TEST_F(ReaderTest, DecoderFaultEndsTheSoundAndTheLogNamesTheFile) {
  // The damaged file is read from the path in SOUND_TEST_FAULTING_OGG and copied into the folder,
  // so the log names it damaged.ogg.
  writeFile(dir.file("damaged.ogg"), readFile(SOUND_TEST_FAULTING_OGG));
  CFileOGG r;
  const int opened = r.Open(dir.file("damaged.ogg").c_str());
  // The damage may show at open or only while decoding, so either success or a refusal is
  // accepted.
  EXPECT_TRUE(opened == 0 || opened == 2) << opened;
  // Reads alternate between looping, plain and looping. Each returns fewer bytes than asked,
  // zeroes the rest and leaves failed set. Rewind between the reads does not clear the failure.
  for (int loop : {1, 0, 1}) {
    SCOPED_TRACE(loop);
    std::vector<unsigned char> buf(0x10000, 0xEE);
    const int got = r.Read(buf.data(), int(buf.size()), loop);
    EXPECT_TRUE(r.failed);
    ASSERT_GE(got, 0);
    ASSERT_LT(got, int(buf.size()));
    EXPECT_TRUE(std::all_of(buf.begin() + got, buf.end(), [](unsigned char b) { return b == 0; }));
    r.Rewind();
  }
  // Opened again, the file faults again the same way.
  EXPECT_EQ(r.Open(dir.file("damaged.ogg").c_str()), opened);
  unsigned char buf[4096];
  EXPECT_LT(r.Read(buf, int(sizeof buf), 1), int(sizeof buf));
  EXPECT_TRUE(r.failed);
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the set-aside decoder counts as a leak";
#endif
  logClose();
  const std::string log = readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("damaged.ogg: the Ogg Vorbis decoder faulted"), std::string::npos) << log;
}

// Extensions match regardless of case and after a backslash path. No reader is returned for a name
// without an extension, an extension that appears only mid-name, an unknown extension, an empty
// string or a null pointer.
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
