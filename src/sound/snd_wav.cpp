#include "sound/snd_wav.h"

#include <cstring>

#include "platform/binio.h"
#include "platform/log.h"

CFileWAV::~CFileWAV() { Close(0); }

int CFileWAV::Close(int value) {
  if (file_) fileClose(file_);
  file_ = nullptr;
  return value;
}

bool CFileWAV::FindChunk(const char id[4], int32_t* offset, int32_t* size, bool clipToFile) {
  int64_t pos = 12;  // past "RIFF", the form size and the form type
  while (pos + 8 <= formEnd_) {
    unsigned char head[8];
    if (fileSeek(file_, int(pos)) != 0 || fileRead(file_, head, 8) != 8) return false;
    uint32_t bytes = binLoad32(head + 4);
    int64_t body = pos + 8;
    if (std::memcmp(head, id, 4) == 0) {
      int64_t end = body + int64_t(bytes);
      if (end > fileBytes_) {
        // Deviation: a chunk running past the end of the file is refused, but the data chunk keeps what is there.
        // (A cut-off copy, or a streamed header's placeholder size.)
        if (!clipToFile) return false;
        end = fileBytes_;
      }
      *offset = int32_t(body);
      *size = int32_t(end - body);
      return true;
    }
    pos = body + int64_t(bytes) + (bytes & 1);  // chunks are word-aligned
  }
  return false;
}

int CFileWAV::Open(const char* path) {
  Close(0);
  format = SndWaveFormat();
  dataLength = 0;
  position = 0;
  file_ = fileOpen(path, 1);
  if (!file_) return 1;
  fileBytes_ = fileSize(file_);
  unsigned char riff[12];
  if (fileBytes_ < 12 || fileRead(file_, riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0) {
    logPrintf("Sound file %s: not a RIFF file\n", path);
    return Close(1);
  }
  int64_t end = 8 + int64_t(binLoad32(riff + 4));
  formEnd_ = int32_t(end < fileBytes_ ? end : fileBytes_);

  int32_t fmtOffset = 0, fmtSize = 0;
  unsigned char fmt[16];
  if (!FindChunk("fmt ", &fmtOffset, &fmtSize) || fmtSize < 16 || fileSeek(file_, fmtOffset) != 0 ||
      fileRead(file_, fmt, 16) != 16) {
    logPrintf("Sound file %s: no valid \"fmt \" chunk\n", path);
    return Close(1);
  }
  format.formatTag = binLoad16(fmt);
  format.channels = binLoad16(fmt + 2);
  format.samplesPerSec = binLoad32(fmt + 4);
  format.avgBytesPerSec = binLoad32(fmt + 8);
  format.blockAlign = binLoad16(fmt + 12);
  format.bitsPerSample = binLoad16(fmt + 14);
  format.cbSize = 0;
  // Only plain PCM of 8 or 16 bits in one or two channels can be mixed.
  bool bitsOk = format.bitsPerSample == 8 || format.bitsPerSample == 16;
  if (format.formatTag != SND_FORMAT_PCM || (format.channels != 1 && format.channels != 2) || !bitsOk ||
      format.samplesPerSec == 0 || format.samplesPerSec > 200000 ||
      format.blockAlign != format.channels * format.bitsPerSample / 8 ||
      format.avgBytesPerSec != format.samplesPerSec * format.blockAlign) {
    logPrintf("Sound file %s: unsupported format (tag %d, %d channels, %d bits, %u Hz)\n", path,
              int(format.formatTag), int(format.channels), int(format.bitsPerSample), unsigned(format.samplesPerSec));
    return Close(1);
  }
  // The data chunk is found once; every rewind seeks straight back to it.
  int32_t dataSize = 0;
  if (!FindChunk("data", &dataOffset_, &dataSize, true)) {
    logPrintf("Sound file %s: no valid \"data\" chunk\n", path);
    return Close(1);
  }
  // Whole frames only, so a looping read stays aligned on its samples.
  dataLength = dataSize - dataSize % format.blockAlign;
  Rewind();
  return 0;
}

void CFileWAV::Rewind() {
  position = 0;
  if (file_) fileSeek(file_, dataOffset_);
}

int CFileWAV::ReadSome(unsigned char* buffer, int bytes) {
  if (!file_) return 0;
  int left = dataLength - position;
  if (bytes > left) bytes = left;
  if (bytes <= 0) return 0;
  int got = fileRead(file_, buffer, bytes);
  if (got < 0) got = 0;
  position += got;
  return got;
}
