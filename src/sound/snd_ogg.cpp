#include "sound/snd_ogg.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "platform/fault.h"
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

// Walks the pages the decoder would find (libogg's own resync and checksum) and answers
// false when a page belongs to none of the streams begun at the current link: the pages of a
// stream that went on after a later link began, or of a stream that never began. libogg
// overruns its stream buffers on such files (a negative-size move in ogg_stream_pagein), so
// they are refused before the decoder sees them. Leaves the file at its start.
// Deviation: Ogg files with pages outside their streams are refused, as the system decoder overruns on them.
bool oggPagesInStreams(FileHandle f) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::set<int> current;  // the streams of the current link
  bool previousBegins = false, inStreams = true;
  fileSeek(f, 0);
  while (inStreams) {
    ogg_page page;
    const int found = ogg_sync_pageout(&sync, &page);
    if (found == 0) {
      char* buffer = ogg_sync_buffer(&sync, 4096);
      const int got = buffer ? fileRead(f, buffer, 4096) : 0;
      if (got <= 0) break;
      ogg_sync_wrote(&sync, got);
      continue;
    }
    if (found < 0) continue;  // bytes skipped to the next page
    const int serial = ogg_page_serialno(&page);
    const bool begins = ogg_page_bos(&page) != 0;
    if (begins && !previousBegins) current.clear();  // a new link
    inStreams = begins ? current.insert(serial).second : current.count(serial) != 0;
    previousBegins = begins;
  }
  ogg_sync_clear(&sync);
  fileSeek(f, 0);
  return inStreams;
}

// A decoder that faulted is never cleared: the fault may have left its structures half
// written (a wild store, a list cut mid-update), and freeing through them could fault again
// outside any guard or damage the heap. Its memory is kept reachable here instead, so that
// the leak checkers see a deliberate keep rather than a leak; one per damaged file.
void abandonDecoder(const OggVorbis_File& vf) {
  static std::mutex mutex;
  static auto* kept = new std::vector<OggVorbis_File*>();
  std::lock_guard<std::mutex> lock(mutex);
  kept->push_back(new OggVorbis_File(vf));
}

}  // namespace

ov_callbacks sndOggCallbacks() { return {oggRead, oggSeek, nullptr, oggTell}; }  // the file is closed by us

int sndOggOpen(FileHandle f, OggVorbis_File* vf) {
  *vf = OggVorbis_File{};
  if (!oggPagesInStreams(f)) return OV_EBADLINK;
  int opened = OV_EFAULT;
  if (!faultGuard([&] { opened = ov_open_callbacks(f, vf, nullptr, 0, sndOggCallbacks()); })) return SND_OGG_FAULT;
  return opened;
}

void sndOggAbandon(OggVorbis_File* vf) {
  abandonDecoder(*vf);
  *vf = OggVorbis_File{};
}

CFileOGG::~CFileOGG() { Close(0); }

int CFileOGG::Close(int value) {
  if (file_) {
    ov_clear(&vf_);
    fileClose(file_);
    file_ = nullptr;
  }
  return value;
}

// The decoder faulted: it is set aside unused, the file closed, and reads end from now on.
void CFileOGG::Fail() {
  logPrintf("Sound file %s: the Ogg Vorbis decoder faulted; the sound stops\n", path_.c_str());
  sndOggAbandon(&vf_);
  fileClose(file_);
  file_ = nullptr;
  failed = true;
}

int CFileOGG::Open(const char* path) {
  Close(0);
  format = SndWaveFormat();
  dataLength = 0;
  position = 0;
  failed = false;
  FileHandle f = fileOpen(path, 1);
  if (!f) return 1;
  path_ = path;
  if (const int opened = sndOggOpen(f, &vf_); opened < 0) {
    if (opened == SND_OGG_FAULT) {
      file_ = f;
      Fail();
      return 2;
    }
    logPrintf(opened == OV_EBADLINK ? "Sound file %s: Ogg pages outside their streams\n"
                                    : "Sound file %s: not an Ogg Vorbis stream\n",
              path);
    ov_clear(&vf_);  // whatever the failed open kept; clearing a cleared decoder is harmless
    fileClose(f);
    return 2;
  }
  file_ = f;
  vorbis_info* info = ov_info(&vf_, -1);
  ogg_int64_t samples = ov_pcm_total(&vf_, 0);
  // Deviation: the length is checked by division, as a damaged last page's granule position can be anything.
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > 200000 || samples < 0 ||
      samples > 0x7fffffff / (2 * info->channels)) {
    logPrintf("Sound file %s: unsupported Ogg Vorbis stream\n", path);
    return Close(2);
  }
  sndMakeWaveFormat(&format, int(info->rate), info->channels);
  dataLength = int32_t(samples * 16 * info->channels / 8);
  Rewind();
  if (failed) return 2;
  return 0;
}

void CFileOGG::Rewind() {
  position = 0;
  // Seeking decodes up to the sample it lands on.
  if (file_ && !faultGuard([this] { ov_pcm_seek(&vf_, 0); })) Fail();
}

int CFileOGG::ReadSome(unsigned char* buffer, int bytes) {
  if (!file_) return 0;
  int done = 0;
  while (done < bytes && position < dataLength) {
    int stream = 0;
    long got = 0;
    if (!faultGuard([&] { got = ov_read(&vf_, reinterpret_cast<char*>(buffer + done), bytes - done, 0, 2, 1, &stream); })) {
      Fail();  // keeps what was read before the fault
      break;
    }
    if (got <= 0) break;  // end of stream, or a decoding error: keep what was read
    done += int(got);
    position += int32_t(got);
  }
  return done;
}
