// Writes the sample game's sounds: every file that data\sound.ini and data\music.ini name
// (and the tracks of data\snd\music.ini). WAV files become short generated effects (tones,
// arpeggios, sweeps, clicks; "ambient_" sounds are seamless loops); Ogg files become music
// tracks of chords. Each written file is opened again with the engine's readers.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/content_paths.h"
#include "common/content_sound.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "sound/snd_reader.h"

namespace {

// Every generated sound uses this one sample rate, and every seconds-to-samples conversion below
// multiplies by it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// 32-bit FNV-1a hash, so the same name always gives the same pitch, variant and encoder seed on
// every run.
uint32_t hashName(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

bool writeWav(const std::string& path, const std::vector<float>& mono) {
  WavSpec spec;
  spec.rate = kRate;
  spec.channels = 1;
  for (float s : mono) {
    // Samples are clamped to [-1, 1] and scaled by 32000, which keeps them inside the 16-bit
    // range; the cast to uint16_t stores negatives as two's complement.
    float c = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
    contentPut16(spec.data, uint16_t(int(std::lround(c * 32000.0f))));
  }
  std::vector<uint8_t> out = wavBytes(spec);
  contentMakeParentDirs(path);
  return fileWriteAll(path.c_str(), out.data(), int(out.size())) == int(out.size());
}

bool writeOgg(const std::string& path, const std::vector<float>& left, const std::vector<float>& right) {
  // The seed is the path's hash with the top bit masked off, so it is a non-negative int; the
  // callback copies the requested frame range of each channel into the encoder's buffers.
  std::vector<uint8_t> bytes = contentEncodeOgg(kRate, 2, 0.3f, int(hashName(path) & 0x7fffffff), long(left.size()),
                                                [&](float** buf, long first, long n) {
                                                  std::memcpy(buf[0], left.data() + first, size_t(n) * sizeof(float));
                                                  std::memcpy(buf[1], right.data() + first, size_t(n) * sizeof(float));
                                                });
  if (bytes.empty()) return false;
  contentMakeParentDirs(path);
  return fileWriteAll(path.c_str(), bytes.data(), int(bytes.size())) == int(bytes.size());
}

// A note with a quick attack and an exponential decay, added into out at start.
void note(std::vector<float>& out, double start, double seconds, double hz, double amp, double decay) {
  size_t first = size_t(start * kRate), count = size_t(seconds * kRate);
  // Notes may run past the current end: the buffer grows with zeros, and notes are mixed in with
  // += so overlapping ones add up.
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    // Linear rise over the first 5 ms (about 110 samples), then exponential decay; e.g. decay 9 at
    // t = 0.1 s leaves exp(-0.9), about 0.41.
    double env = (t < 0.005 ? t / 0.005 : 1.0) * std::exp(-decay * t);
    if (i + 200 > count) env *= double(count - i) / 200.0;  // no click at the end
    // Fundamental plus the second harmonic at 0.3 of its level.
    double s = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
    out[first + i] += float(amp * env * s);
  }
}

std::vector<float> effect(const std::string& name) {
  uint32_t h = hashName(name);
  // Base pitch from the name's hash, between 330 and 1029 Hz.
  double f = 330.0 + double(h % 700);
  std::vector<float> out;
  // Branches are tried in order, so a name matching several keyword groups gets the first one's
  // sound.
  if (contains(name, "ambient_")) {
    // Three seconds that loop without a seam: every frequency fits a whole number of cycles.
    size_t count = size_t(3 * kRate);
    out.assign(count, 0.0f);
    // base is an even number from 80 to 138 Hz, so base * 1.5 is also a whole number of hertz;
    // e.g. h % 30 = 5 gives 90 and 135 Hz, each a whole number of cycles in 3 s.
    double base = double(40 + h % 30) * 2.0;  // multiples of 1/3 Hz
    for (size_t i = 0; i < count; ++i) {
      double t = double(i) / kRate;
      double trem = 0.75 + 0.25 * std::sin(2 * kPi * t * (1.0 / 3.0 * double(1 + h % 3)));
      double s = std::sin(2 * kPi * base * t) + 0.5 * std::sin(2 * kPi * (base * 1.5) * t) +
                 0.25 * std::sin(2 * kPi * (base * 2.0 + 1.0 / 3.0) * t);
      out[i] = float(0.25 * trem * s);
    }
  } else if (contains(name, "fail") || contains(name, "error") || contains(name, "penalty") ||
             contains(name, "attack") || contains(name, "explose")) {
    size_t count = size_t(0.35 * kRate);
    out.assign(count, 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
      double t = double(i) / kRate;
      // The pitch falls linearly from f to f / 2 over the 0.35 s; accumulating phase keeps the
      // wave continuous while the frequency changes.
      double hz = f * (1.0 - 0.5 * t / 0.35);
      phase += 2 * kPi * hz / kRate;
      double env = std::exp(-4.0 * t) * (i + 200 > count ? double(count - i) / 200.0 : 1.0) * (t < 0.005 ? t / 0.005 : 1.0);
      // Sign of the sine gives a square wave with a peak of 0.24.
      out[i] = float(0.4 * env * (std::sin(phase) > 0 ? 1.0 : -1.0) * 0.6);
    }
  } else if (contains(name, "success") || contains(name, "win") || contains(name, "levelup") ||
             contains(name, "found") || contains(name, "help_") || contains(name, "appear")) {
    const double steps[] = {1.0, 1.25, 1.5, 2.0};
    // Four notes 80 ms apart at ratios 1, 1.25, 1.5 and 2 rise up to the octave; the last ends at
    // 0.54 s.
    for (int i = 0; i < 4; ++i) note(out, 0.08 * i, 0.3, f * steps[i], 0.3, 9.0);
  } else if (contains(name, "click") || contains(name, "toggle") || contains(name, "tick") ||
             contains(name, "push") || contains(name, "select") || contains(name, "key")) {
    note(out, 0.0, 0.07, f * 2.0, 0.5, 60.0);
  } else {
    // Fallback: a 0.2 s note, plus a fifth above that enters 40 ms later.
    note(out, 0.0, 0.2, f, 0.45, 18.0);
    note(out, 0.04, 0.16, f * 1.5, 0.2, 22.0);
  }
  return out;
}

// A track of chords: four or eight chords, a bass note and a soft melody per chord.
void music(const std::string& name, std::vector<float>& left, std::vector<float>& right) {
  uint32_t h = hashName(name);
  bool fast = contains(name, "fast") || contains(name, "comics");
  bool shortTrack = contains(name, "success");
  int chords = shortTrack ? 3 : 8;
  double chordSeconds = fast ? 1.5 : 2.5;
  double root = 110.0 * std::pow(2.0, double(h % 12) / 12.0);
  const int progression[][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {2, 5, 9}, {7, 11, 14}};
  // Length is the chords plus half a second of tail; e.g. 8 slow chords give 20.5 s, that is
  // 452025 samples.
  size_t count = size_t(double(chords) * chordSeconds * kRate) + kRate / 2;
  left.assign(count, 0.0f);
  right.assign(count, 0.0f);
  std::vector<float> voice;
  for (int c = 0; c < chords; ++c) {
    // The hash shifts the starting chord by 0 to 2, wrapping around the eight chords.
    const int* ch = progression[(c + int(h % 3)) % 8];
    double start = c * chordSeconds;
    for (int k = 0; k < 3; ++k) {
      voice.assign(count, 0.0f);
      // Chord tones sound an octave above the root and ring 0.3 s into the next chord; the last
      // one still ends inside the half-second tail.
      note(voice, start, chordSeconds + 0.3, root * 2.0 * std::pow(2.0, ch[k] / 12.0), 0.12, 0.8);
      // Pans 0, 0.35 and 0.7 give left gains 1, 0.825 and 0.65 and right gains 0.5, 0.85 and 1.2.
      float pan = float(k) * 0.35f;
      for (size_t i = 0; i < count; ++i) {
        left[i] += voice[i] * (1.0f - pan * 0.5f);
        right[i] += voice[i] * (0.5f + pan);
      }
    }
    voice.assign(count, 0.0f);
    note(voice, start, chordSeconds, root * std::pow(2.0, ch[0] / 12.0), 0.25, 1.2);
    int beats = fast ? 4 : 2;
    for (int b = 0; b < beats; ++b) {
      // Melody two octaves above the root, stepping through the chord tones by beat and chord
      // index.
      double hz = root * 4.0 * std::pow(2.0, ch[(b + c) % 3] / 12.0);
      note(voice, start + b * chordSeconds / beats, chordSeconds / beats, hz, 0.1, 3.0);
    }
    for (size_t i = 0; i < count; ++i) {
      left[i] += voice[i];
      right[i] += voice[i];
    }
  }
  // The last half second fades linearly; the final sample gets gain 0. count always exceeds fade
  // because of the added tail.
  size_t fade = size_t(0.5 * kRate);
  for (size_t i = 0; i < fade; ++i) {
    float g = float(i) / float(fade);
    left[count - 1 - i] *= g;
    right[count - 1 - i] *= g;
  }
}

// The files named by a sound script ("name" and "name0".."name7" of every section).
void collect(const char* ini, std::set<std::string>* files) {
  std::vector<char> names(32768, 0);
  // Section names come back as a list terminated by an empty string, which the loop walks.
  iniGetSectionNames(ini, names.data(), int(names.size()));
  for (const char* s = names.data(); *s; s += std::strlen(s) + 1) {
    if (StrCmpNoCase(s, "main") == 0) continue;
    std::string one = iniGetString(ini, s, "name", "");
    if (!one.empty()) files->insert(one);
    // Numbered keys stop at the first missing index, so a gap hides the later ones; the set drops
    // duplicates.
    for (int i = 0; i < 8; ++i) {
      char key[16];
      strFormat(key, sizeof key, "name%d", i);
      std::string f = iniGetString(ini, s, key, "");
      if (f.empty()) break;
      files->insert(f);
    }
  }
}

bool verify(const std::string& file) {
  std::unique_ptr<CFileSND> reader(sndOpenFile(file.c_str()));
  // True only when a reader exists, opens the file and reports data.
  return reader && reader->Open(file.c_str()) == 0 && reader->dataLength > 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Changing into the folder makes the relative paths in the scripts resolve against it.
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: tool_snd_sample <sample folder>\n");
    return 1;
  }
  std::set<std::string> files;
  collect("data\\sound.ini", &files);
  collect("data\\music.ini", &files);
  collect("data\\snd\\music.ini", &files);
  int written = 0;
  for (const std::string& file : files) {
    // Files that already read back are kept, so a rerun only fills in what is missing.
    if (verify(file)) continue;  // already generated
    std::string base = pathFileName(file.c_str());
    // Without a dot, rfind gives npos and substr keeps the whole name.
    base = base.substr(0, base.rfind('.'));
    const char* dot = std::strrchr(file.c_str(), '.');
    bool ok = false;
    // The extension is compared case-insensitively; every other extension, or none, becomes a WAV
    // effect.
    if (dot && StrCmpNoCase(dot, ".ogg") == 0) {
      std::vector<float> l, r;
      music(base, l, r);
      ok = writeOgg(file, l, r);
    } else {
      ok = writeWav(file, effect(base));
    }
    // The first failure ends the run with status 1; files written before it stay.
    if (!ok || !verify(file)) {
      std::fprintf(stderr, "tool_snd_sample: cannot write %s\n", file.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("tool_snd_sample: %d sound files written, %zu in the scripts\n", written, files.size());
  return 0;
}
