// Mutations of the ogg target that keep the Ogg framing: random bytes almost never form a
// page whose checksum holds, and damaged pages are dropped by the decoder's resync before
// anything inside them is read. So the input is taken apart into pages, one page's body,
// segment sizes or header fields (or the order of the pages) is mutated, and every page is
// written back with its checksum set. Only in the libFuzzer program: the inputs it makes
// are plain files that replay the same way without it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "common/content_sound.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Pages = std::vector<OggPageParts>;

// Packet sizes of a page's segments; open is set when the last packet goes on to the next page.
std::vector<size_t> packetSizes(const std::vector<uint8_t>& lacing, bool* open) {
  std::vector<size_t> sizes;
  size_t current = 0;
  for (uint8_t v : lacing) {
    current += v;
    if (v < 255) {
      sizes.push_back(current);
      current = 0;
    }
  }
  *open = !lacing.empty() && lacing.back() == 255;
  if (*open) sizes.push_back(current);
  return sizes;
}

// Gives the page segment sizes for a body of a new size: the last packets grow or shrink.
void relace(OggPageParts& p, size_t oldSize) {
  bool open = false;
  std::vector<size_t> sizes = packetSizes(p.lacing, &open);
  if (sizes.empty()) sizes.push_back(0);
  if (p.body.size() >= oldSize) {
    sizes.back() += p.body.size() - oldSize;
  } else {
    size_t cut = oldSize - p.body.size();
    for (size_t i = sizes.size(); i-- > 0 && cut > 0;) {
      const size_t n = std::min(cut, sizes[i]);
      sizes[i] -= n;
      cut -= n;
    }
  }
  p.lacing.clear();
  size_t kept = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    size_t s = sizes[i];
    while (s >= 255 && p.lacing.size() < 255) {
      p.lacing.push_back(255);
      kept += 255;
      s -= 255;
    }
    if (p.lacing.size() == 255) break;
    const bool lastOpen = open && i + 1 == sizes.size() && s == 0;
    if (!lastOpen) {
      p.lacing.push_back(uint8_t(s));
      kept += s;
    }
  }
  p.body.resize(kept);
}

void mutateBody(OggPageParts& p, size_t maxBody) {
  const size_t oldSize = p.body.size();
  p.body.resize(std::max(maxBody, oldSize));
  p.body.resize(LLVMFuzzerMutate(p.body.data(), oldSize, std::max(maxBody, oldSize)));
  relace(p, oldSize);
}

void mutateLacing(OggPageParts& p) {
  size_t n = p.lacing.size();
  p.lacing.resize(255);
  n = LLVMFuzzerMutate(p.lacing.data(), n, 255);
  p.lacing.resize(n);
  size_t body = 0;
  for (uint8_t v : p.lacing) body += v;
  p.body.resize(body, 0);
}

void mutateFields(OggPageParts& p) {
  uint8_t raw[18];
  raw[0] = p.version;
  raw[1] = p.flags;
  std::memcpy(raw + 2, &p.granule, 8);
  std::memcpy(raw + 10, &p.serial, 4);
  std::memcpy(raw + 14, &p.sequence, 4);
  LLVMFuzzerMutate(raw, sizeof raw, sizeof raw);
  p.version = raw[0];
  p.flags = raw[1];
  std::memcpy(&p.granule, raw + 2, 8);
  std::memcpy(&p.serial, raw + 10, 4);
  std::memcpy(&p.sequence, raw + 14, 4);
}

size_t write(const Pages& pages, uint8_t* data, size_t maxSize) {
  size_t size = 0;
  for (const OggPageParts& p : pages) {
    const std::vector<uint8_t> bytes = contentOggPageBytes(p);
    if (size + bytes.size() > maxSize) break;
    std::memcpy(data + size, bytes.data(), bytes.size());
    size += bytes.size();
  }
  return size;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::minstd_rand rng(seed);
  Pages pages = contentOggPages(data, size);
  // Now and then the bytes as they are, so damaged framing and the resync are fuzzed too.
  if (pages.empty() || rng() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  // Half of the mutations go to the first three pages, where the Vorbis headers are.
  size_t at = rng() % pages.size();
  if (rng() % 2) at = rng() % std::min<size_t>(3, pages.size());
  OggPageParts& p = pages[at];
  const size_t maxBody = std::min<size_t>(255 * 255, p.body.size() + (maxSize > size ? maxSize - size : 0));
  switch (rng() % 8) {
    case 0:
      mutateFields(p);
      break;
    case 1:
      mutateLacing(p);
      break;
    case 2:
      if (pages.size() > 1) pages.erase(pages.begin() + long(at));
      break;
    case 3:
      pages.insert(pages.begin() + long(rng() % (pages.size() + 1)), OggPageParts(p));
      break;
    case 4:
      std::swap(p, pages[rng() % pages.size()]);
      break;
    default:
      mutateBody(p, maxBody);
      break;
  }
  return write(pages, data, maxSize);
}

// Pages of one input followed by pages of another: new chains of streams and new orders.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1, const uint8_t* data2, size_t size2,
                                            uint8_t* out, size_t maxOutSize, unsigned seed) {
  std::minstd_rand rng(seed);
  Pages first = contentOggPages(data1, size1);
  const Pages second = contentOggPages(data2, size2);
  if (first.empty() || second.empty()) return 0;
  first.resize(1 + rng() % first.size());
  first.insert(first.end(), second.begin() + long(rng() % second.size()), second.end());
  return write(first, out, maxOutSize);
}
