#include "sound/snd_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/strings.h"
#include "sound/snd_ogg.h"
#include "sound/snd_wav.h"

void sndMakeWaveFormat(SndWaveFormat* format, int rate, int channels) {
  if (!format) return;
  format->formatTag = SND_FORMAT_PCM;
  format->channels = uint16_t(channels);
  format->samplesPerSec = uint32_t(rate);
  format->bitsPerSample = 16;
  format->blockAlign = uint16_t(channels * 2);
  format->avgBytesPerSec = uint32_t(rate) * format->blockAlign;
  format->cbSize = 0;
}

int CFileSND::Open(const char*) { return 1; }

int CFileSND::ReadSome(unsigned char*, int) { return 0; }

int CFileSND::Read(void* buffer, int bytes, int loop) {
  if (!buffer || bytes <= 0) return 0;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  int done = 0;
  int passStart = position == 0 ? 0 : -1;  // where the data's first byte went, once seen
  while (done < bytes) {
    int got = ReadSome(out + done, bytes - done);
    done += got;
    if (done >= bytes || !loop || failed) break;
    // Starts over at the end of the data.
    // Deviation: a looping pass that yields nothing (empty data, a silent decoder) ends the read instead of spinning.
    if (got <= 0 && position == 0) break;
    if (passStart >= 0 && done > passStart) {
      // The buffer holds one whole pass: a short loop is repeated by copying whole passes
      // rather than by reading the file again for each one.
      const int pass = done - passStart;
      while (bytes - done >= pass) {
        int n = done - passStart;  // a whole number of passes
        n = std::min(n, (bytes - done) / pass * pass);
        std::memcpy(out + done, out + passStart, size_t(n));
        done += n;
      }
    }
    Rewind();
    passStart = done;
  }
  if (done < bytes) std::memset(out + done, 0, size_t(bytes - done));
  return done;
}

CFileSND* sndOpenFile(const char* name) {
  if (!name) return nullptr;
  const char* dot = std::strrchr(name, '.');
  if (!dot) return nullptr;
  if (StrCmpNoCase(dot + 1, "wav") == 0) return new CFileWAV();
  if (StrCmpNoCase(dot + 1, "ogg") == 0) return new CFileOGG();
  return nullptr;
}
