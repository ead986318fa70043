#include "sound/snd_ogg.h"

#include <cstdio>

#include "platform/log.h"

namespace {

size_t oggRead(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  size_t bytes = size * count;
  if (bytes > 0x40000000u) bytes = 0x40000000u;
  int got = fileRead(static_cast<FileHandle>(source), ptr, int(bytes));
  return got > 0 ? size_t(got) / size : 0;
}

int oggSeek(void* source, ogg_int64_t offset, int whence) {
  FileHandle f = static_cast<FileHandle>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = fileTell(f);
  else if (whence == SEEK_END) base = fileSize(f);
  else if (whence != SEEK_SET) return -1;
  ogg_int64_t target = base + offset;
  if (target < 0 || target > 0x7fffffff) return -1;
  return fileSeek(f, int(target)) == 0 ? 0 : -1;
}

long oggTell(void* source) { return fileTell(static_cast<FileHandle>(source)); }

}  // namespace

ov_callbacks sndOggCallbacks() { return {oggRead, oggSeek, nullptr, oggTell}; }  // the file is closed by us

CFileOGG::~CFileOGG() { Close(0); }

int CFileOGG::Close(int value) {
  if (file_) {
    ov_clear(&vf_);
    fileClose(file_);
    file_ = nullptr;
  }
  return value;
}

int CFileOGG::Open(const char* path) {
  Close(0);
  format = SndWaveFormat();
  dataLength = 0;
  position = 0;
  FileHandle f = fileOpen(path, 1);
  if (!f) return 1;
  if (ov_open_callbacks(f, &vf_, nullptr, 0, sndOggCallbacks()) < 0) {
    logPrintf("Sound file %s: not an Ogg Vorbis stream\n", path);
    ov_clear(&vf_);  // whatever the failed open kept; clearing a cleared decoder is harmless
    fileClose(f);
    return 2;
  }
  file_ = f;
  vorbis_info* info = ov_info(&vf_, -1);
  ogg_int64_t samples = ov_pcm_total(&vf_, 0);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > 200000 || samples < 0 ||
      samples * 2 * info->channels > 0x7fffffff) {
    logPrintf("Sound file %s: unsupported Ogg Vorbis stream\n", path);
    return Close(2);
  }
  sndMakeWaveFormat(&format, int(info->rate), info->channels);
  dataLength = int32_t(samples * 16 * info->channels / 8);
  Rewind();
  return 0;
}

void CFileOGG::Rewind() {
  position = 0;
  if (file_) ov_pcm_seek(&vf_, 0);
}

int CFileOGG::ReadSome(unsigned char* buffer, int bytes) {
  if (!file_) return 0;
  int done = 0;
  while (done < bytes && position < dataLength) {
    int stream = 0;
    long got = ov_read(&vf_, reinterpret_cast<char*>(buffer + done), bytes - done, 0, 2, 1, &stream);
    if (got <= 0) break;  // end of stream, or a decoding fault: keep what was read
    done += int(got);
    position += int32_t(got);
  }
  return done;
}
