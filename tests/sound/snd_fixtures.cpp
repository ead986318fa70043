#include "snd_fixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host_audio.h"
#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/timer.h"
#include "sound/snd.h"

uint32_t g_testTicks = 1000;

namespace {

void put32(std::vector<unsigned char>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void put16(std::vector<unsigned char>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

}  // namespace

std::vector<unsigned char> chunk(const char id[4], const std::vector<unsigned char>& body) {
  std::vector<unsigned char> out(id, id + 4);
  put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
  return out;
}

std::vector<unsigned char> wavBytes(const WavSpec& s) {
  std::vector<unsigned char> body = {'W', 'A', 'V', 'E'};
  if (s.withFmt) {
    std::vector<unsigned char> fmt;
    int block = s.channels * s.bits / 8;
    put16(fmt, uint16_t(s.formatTag));
    put16(fmt, uint16_t(s.channels));
    put32(fmt, uint32_t(s.rate));
    put32(fmt, uint32_t(s.rate * block));
    put16(fmt, uint16_t(block));
    put16(fmt, uint16_t(s.bits));
    auto c = chunk("fmt ", fmt);
    body.insert(body.end(), c.begin(), c.end());
  }
  body.insert(body.end(), s.extraBefore.begin(), s.extraBefore.end());
  if (s.withData) {
    auto c = chunk("data", s.data);
    body.insert(body.end(), c.begin(), c.end());
  }
  body.insert(body.end(), s.extraAfter.begin(), s.extraAfter.end());
  std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
  put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<unsigned char> pcmConstant(int frames, int channels, int16_t value) {
  std::vector<unsigned char> v;
  v.reserve(size_t(frames) * channels * 2);
  for (int i = 0; i < frames * channels; ++i) put16(v, uint16_t(value));
  return v;
}

std::vector<unsigned char> pcmRamp(int frames, int channels) {
  std::vector<unsigned char> v;
  for (int i = 0; i < frames * channels; ++i) put16(v, uint16_t(i));
  return v;
}

void writeWav(const std::string& path, int rate, int channels, int frames, int16_t value) {
  WavSpec s;
  s.rate = rate;
  s.channels = channels;
  s.data = pcmConstant(frames, channels, value);
  writeFile(path, wavBytes(s));
}

std::string numbered(const char* stem, int number, const char* extension) {
  char buf[256];
  strFormat(buf, sizeof buf, "%s%d%s", stem, number, extension);
  return buf;
}

void writeOgg(const std::string& path, int rate, int channels, double seconds, double hz) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  ASSERT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1234);
  std::vector<unsigned char> out;
  auto flushPage = [&](ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) flushPage(og);
  long total = long(seconds * rate);
  long done = 0;
  bool eos = false;
  while (!eos) {
    long n = total - done < 1024 ? total - done : 1024;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (long i = 0; i < n; ++i) {
        float s = float(0.5 * std::sin(2.0 * M_PI * hz * double(done + i) / rate));
        for (int c = 0; c < channels; ++c) buf[c][i] = s;
      }
      vorbis_analysis_wrote(&vd, int(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          flushPage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  writeFile(path, out);
}

void SoundFixture::SetUp() {
  logClose();
  dir_ = std::make_unique<TempDir>(true);
  makeDirs(dir_->file("data/snd"));
  iniCacheFree();
  hostSetTickSource([] { return g_testTicks; });
  timerInit();
  hostAudioSetUnavailable(false);
  SndInitOptions options;
  options.hostAudio = false;
  options.thread = false;
  sndInitWith(options);
  ASSERT_TRUE(sndIsAvailable());
  for (int g = 0; g < 3; ++g) sndSetMasterVolume(1.0f, g);
}

void SoundFixture::TearDown() {
  musicStop();
  sndDone();
  for (int g = 0; g < 3; ++g) sndSetMasterVolume(1.0f, g);
  hostSetTickSource(nullptr);
  iniCacheFree();
  logClose();
  dir_.reset();
}

void SoundFixture::Tick(int ms) { g_testTicks += uint32_t(ms); }

std::vector<int16_t> SoundFixture::Pull(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 0);
  sndMixFrames(out.data(), frames);
  return out;
}

std::vector<int16_t> SoundFixture::Pass() {
  Tick(100);
  auto out = Pull(4410);
  sndUpdateStreams(0);
  return out;
}
