// WAV reader: a RIFF parser over the engine's file helpers. Takes the "fmt " and "data"
// chunks of the RIFF form and plays only the data chunk.
#pragma once

#include "sound/snd_reader.h"

class CFileWAV : public CFileSND {
 public:
  ~CFileWAV() override;
  int Open(const char* path) override;
  void Rewind() override;
  int Close(int value) override;

 protected:
  int ReadSome(unsigned char* buffer, int bytes) override;

 private:
  // Finds a chunk inside the RIFF form; fills its data offset and size. False when absent,
  // or when its size runs past the end of the file and clipToFile is false; with it, the
  // size is clipped to the file.
  bool FindChunk(const char id[4], int32_t* offset, int32_t* size, bool clipToFile = false);

  FileHandle file_ = nullptr;
  int32_t fileBytes_ = 0;
  int32_t formEnd_ = 0;     // end of the RIFF form's chunks (clipped to the file)
  int32_t dataOffset_ = 0;  // first byte of the data chunk
};
