/*
 * Builds damaged copies of a content file for the robustness tests and locates sample files.
 * damageCases makes, in order, truncations, bit flips, byte overwrites and 32-bit field writes.
 * All of them are drawn from one CRandom seeded with plan.seed, so the same plan gives the same
 * cases. numberCases edits the number text after '=' instead. readBytes, sampleDir and sampleBytes
 * read a sample and give empty bytes when the sample folder is unset.
 */
#include "damage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/random.h"

namespace {

void putField(Bytes& b, size_t at, uint32_t v) {
  // Little-endian, clipped at the buffer's end: at size - 2, only the two low bytes are written.
  for (int i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

std::vector<DamageCase> damageCases(const Bytes& original, const DamagePlan& plan) {
  std::vector<DamageCase> out;
  const size_t n = original.size();
  CRandom rnd;
  rnd.setSeed(plan.seed);
  // Joins two draws, the first shifted left by 15, then takes the remainder by limit. A zero limit
  // gives 0 instead of dividing by zero.
  auto pick = [&](size_t limit) { return limit ? size_t((uint64_t(rnd.randNext()) << 15 | rnd.randNext()) % limit) : 0; };

  // For a short file, every length from 0 to n - 1 is produced.
  if (n <= size_t(plan.truncations)) {
    for (size_t len = 0; len < n; ++len) out.push_back({"truncated to " + std::to_string(len), Bytes(original.begin(), original.begin() + len)});
  } else {
    for (int i = 0; i < plan.truncations; ++i) {
      // The first 16 lengths are 0 to 15, and the rest spread in proportion, plus 0 to 6 bytes of
      // jitter. Example: n = 1000, truncations = 100, i = 50 gives 500 + pick(7).
      const size_t len = i < 16 ? size_t(i) : size_t(uint64_t(n) * uint64_t(i) / uint64_t(plan.truncations)) + pick(7);
      // A length that reaches n would be the whole file, so it is dropped; fewer cases than
      // truncations can come out.
      if (len >= n) continue;
      out.push_back({"truncated to " + std::to_string(len), Bytes(original.begin(), original.begin() + len)});
    }
  }
  // An empty file has no byte to flip or overwrite.
  if (n == 0) return out;
  for (int c = 0; c < plan.bitFlipCases; ++c) {
    Bytes b = original;
    std::string label = "bits flipped at";
    const int flips = 1 + rnd.randInt(8);
    for (int f = 0; f < flips; ++f) {
      // Positions can repeat, so two flips of the same bit can cancel.
      const size_t at = pick(n);
      b[at] ^= uint8_t(1u << rnd.randInt(8));
      label += " " + std::to_string(at);
    }
    out.push_back({label, std::move(b)});
  }
  static const uint8_t kTextBytes[] = {'[', ']', '=', '\n', '\r', '\0', ';', '"', ',', '-', '9', 0xFF, 0xEF, ' '};
  for (int c = 0; c < plan.overwriteCases; ++c) {
    Bytes b = original;
    std::string label = "bytes overwritten at";
    const int count = 1 + rnd.randInt(8);
    for (int k = 0; k < count; ++k) {
      const size_t at = pick(n);
      // In text mode, about half the writes use a character the ini parser reacts to.
      b[at] = plan.text && rnd.randInt(2) ? kTextBytes[rnd.randInt(int(sizeof kTextBytes))] : uint8_t(rnd.randInt(256));
      label += " " + std::to_string(at);
    }
    out.push_back({label, std::move(b)});
  }
  std::vector<size_t> fields = plan.fieldOffsets;
  // Random offsets come from pick(n - 3), so four bytes fit, and they need n >= 4. Fixed offsets
  // past the end are skipped further down.
  for (int i = 0; i < plan.fieldCases && n >= 4; ++i) fields.push_back(pick(n - 3));
  static const uint32_t kValues[] = {0u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u};
  for (size_t at : fields) {
    if (at >= n) continue;
    for (uint32_t v : kValues) {
      Bytes b = original;
      putField(b, at, v);
      // The value is printed as signed, so 0xFFFFFFFF reads -1 and 0x80000000 reads -2147483648.
      out.push_back({"field at " + std::to_string(at) + " set to " + std::to_string(int32_t(v)), std::move(b)});
    }
  }
  return out;
}

std::vector<DamageCase> numberCases(const Bytes& original, int limit) {
  std::vector<DamageCase> out;
  static const char* kValues[] = {"0", "-1", "2147483647", "-99999999999"};
  const std::string text(original.begin(), original.end());
  bool value = false;
  for (size_t i = 0; i < text.size() && int(out.size()) < limit; ++i) {
    const char ch = text[i];
    if (ch == '\n') value = false;
    if (ch == '=') value = true;
    // A number starts at a digit after '=' on the same line that does not follow another digit.
    // Example: "w=640\n" yields four cases that replace "640".
    if (!value || !(ch >= '0' && ch <= '9') || (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9')) continue;
    size_t end = i;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
    for (const char* v : kValues) {
      std::string t = text.substr(0, i) + v + text.substr(end);
      out.push_back({"number at " + std::to_string(i) + " set to " + v, Bytes(t.begin(), t.end())});
    }
  }
  return out;
}

Bytes readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A missing file reads as empty bytes.
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string sampleDir() {
  const char* env = std::getenv("GAME_SAMPLE_DIR");
  // An unset or empty variable both give "".
  return env && env[0] ? env : "";
}

Bytes sampleBytes(const std::string& relative) {
  const std::string dir = sampleDir();
  if (dir.empty()) return {};
  return readBytes(dir + "/" + relative);
}
