// Ogg Vorbis reader over vorbisfile, reading through the engine's file helpers.
#pragma once

#include <vorbis/vorbisfile.h>

#include "sound/snd_reader.h"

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
