// Ogg Vorbis reader over vorbisfile, reading through the engine's file helpers.
#pragma once

#include <vorbis/vorbisfile.h>

#include "sound/snd_reader.h"

// The decoder's read, seek and tell callbacks over a FileHandle; seek and tell behave as
// fseek and ftell do (SEEK_SET, SEEK_CUR, SEEK_END, and positions past the end).
ov_callbacks sndOggCallbacks();

class CFileOGG : public CFileSND {
 public:
  ~CFileOGG() override;
  // 1 when the file does not open, 2 when it is no usable Ogg Vorbis stream.
  int Open(const char* path) override;
  void Rewind() override;
  int Close(int value) override;

 protected:
  int ReadSome(unsigned char* buffer, int bytes) override;

 private:
  OggVorbis_File vf_{};
  FileHandle file_ = nullptr;  // null when closed
};
