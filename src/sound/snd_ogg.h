// Ogg Vorbis reader over vorbisfile, reading through the engine's file helpers.
#pragma once

#include <vorbis/vorbisfile.h>

#include <string>

#include "sound/snd_reader.h"

// The decoder's read, seek and tell callbacks over a FileHandle; seek and tell behave as
// fseek and ftell do (SEEK_SET, SEEK_CUR, SEEK_END, and positions past the end).
ov_callbacks sndOggCallbacks();
// Opens the decoder over f as the reader does: ov_open_callbacks' answer, or OV_EBADLINK
// without calling it when a page belongs to no stream begun at its link (a stream going on
// after the next link began, or one that never began; libogg overruns its buffers on such
// files), or SND_OGG_FAULT when the decoder faulted while opening. Clear vf with ov_clear
// whatever the answer, except after SND_OGG_FAULT: then hand it to sndOggAbandon.
int sndOggOpen(FileHandle f, OggVorbis_File* vf);
// Below every answer of the decoder's own.
constexpr int SND_OGG_FAULT = -1000;
// Sets aside a decoder that faulted, never to be used or cleared again, and empties vf.
void sndOggAbandon(OggVorbis_File* vf);

class CFileOGG : public CFileSND {
 public:
  ~CFileOGG() override;
  // 1 when the file does not open, 2 when it is no usable Ogg Vorbis stream. A fault of the
  // decoder (a damaged stream it takes for sound) leaves the reader failed: reads end.
  int Open(const char* path) override;
  void Rewind() override;
  int Close(int value) override;

 protected:
  int ReadSome(unsigned char* buffer, int bytes) override;

 private:
  void Fail();

  OggVorbis_File vf_{};
  FileHandle file_ = nullptr;  // null when closed
  std::string path_;           // for the log
};
