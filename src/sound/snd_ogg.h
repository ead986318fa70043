// Ogg Vorbis reader over vorbisfile, reading through the engine's file helpers.
#pragma once

#include <vorbis/vorbisfile.h>

#include "sound/snd_reader.h"

// The decoder's read, seek and tell callbacks over a FileHandle; seek and tell behave as
// fseek and ftell do (SEEK_SET, SEEK_CUR, SEEK_END, and positions past the end).
ov_callbacks sndOggCallbacks();
// Opens the decoder over f as the reader does: ov_open_callbacks' answer, or OV_EBADLINK
// without calling it when a page belongs to no stream begun at its link (a stream going on
// after the next link began, or one that never began; libogg overruns its buffers on such
// files). Clear vf with ov_clear whatever the answer.
int sndOggOpen(FileHandle f, OggVorbis_File* vf);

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
