// Damaged copies of a content file for the robustness tests: truncations, bit flips, byte
// overwrites and 32-bit fields set to 0, -1 and 0x7FFFFFFF, all from fixed seeds so every run
// damages the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct DamageCase {
  std::string label;  // what was done, for the failure message
  Bytes bytes;
};

struct DamagePlan {
  uint32_t seed = 1;
  // Every truncation offset up to this size, else this many offsets spread over the file.
  int truncations = 200;
  int bitFlipCases = 60;     // each flips 1 to 8 bits
  int overwriteCases = 60;   // each writes 1 to 8 random bytes
  // 32-bit little-endian fields set to 0, -1, 0x7FFFFFFF and 0x80000000: these offsets,
  // plus fieldCases positions chosen by the seed.
  std::vector<size_t> fieldOffsets;
  int fieldCases = 20;
  // Text files: overwrites use characters that matter to the parser as well.
  bool text = false;
};

std::vector<DamageCase> damageCases(const Bytes& original, const DamagePlan& plan);

// Text files: every number after '=' (or, with commas, every number of the value) replaced in
// turn by 0, -1, 2147483647 and a number too long for 32 bits; at most limit cases.
std::vector<DamageCase> numberCases(const Bytes& original, int limit);

Bytes readBytes(const std::string& path);
// The sample game folder (GAME_SAMPLE_DIR); empty when it is missing.
std::string sampleDir();
// A sample file's bytes ("" path when the sample lacks it).
Bytes sampleBytes(const std::string& relative);
