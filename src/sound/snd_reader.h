// Sound file readers: a small polymorphic object per file that reports the PCM format and
// data length and reads bytes sequentially, looping or padding with silence at the end.
#pragma once

#include <cstdint>

#include "platform/file.h"

// PCM wave format (the layout sound files and buffers describe themselves with).
struct SndWaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t cbSize = 0;
};

constexpr uint16_t SND_FORMAT_PCM = 1;

// Fills a 16-bit PCM format for rate and channels.
void sndMakeWaveFormat(SndWaveFormat* format, int rate, int channels);

class CFileSND {
 public:
  SndWaveFormat format;
  int32_t dataLength = 0;  // bytes of PCM data
  int32_t position = 0;    // bytes read since the last rewind
  bool failed = false;     // the decoder faulted: reads end, looping or not, and pad with zeros

  virtual ~CFileSND() = default;
  // 0 on success; fills format and data length and rewinds.
  virtual int Open(const char* path);
  virtual void Rewind() {}
  // Reads up to bytes into buffer. At the end of the data a looping read starts over,
  // otherwise the rest of the buffer is zero-filled. Answers the bytes read (not the zeros).
  virtual int Read(void* buffer, int bytes, int loop);
  virtual int Close(int value) { return value; }

 protected:
  // One pass of reading without looping or padding; 0 at the end of the data.
  virtual int ReadSome(unsigned char* buffer, int bytes);
};

// Makes an unopened reader by the file's extension ("wav" or "ogg", any case); null otherwise.
CFileSND* sndOpenFile(const char* name);
