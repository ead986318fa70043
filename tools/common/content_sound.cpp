/*
 * Builds sound bytes in three ways: RIFF/WAVE images assembled chunk by chunk, Ogg Vorbis streams
 * encoded through libvorbisenc, and Ogg streams split into page parts and rebuilt. The Vorbis
 * encoder pulls its samples from a fill callback. contentPut16 and contentPut32 supply the
 * little-endian fields for every builder. contentOggPageBytes recomputes each page's checksum, so
 * parts changed between contentOggPages and contentOggBytes still form pages that pass the
 * checksum test.
 */
#include "common/content_sound.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

void contentPut16(std::vector<uint8_t>& bytes, uint16_t v) {
  bytes.push_back(uint8_t(v));
  bytes.push_back(uint8_t(v >> 8));
}

void contentPut32(std::vector<uint8_t>& bytes, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> riffChunk(const char id[4], const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out(id, id + 4);
  contentPut32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // The pad byte follows the body, but the size field keeps the unpadded length.
  if (body.size() & 1) out.push_back(0);
  return out;
}

std::vector<uint8_t> wavBytes(const WavSpec& s) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  if (s.withFmt) {
    std::vector<uint8_t> fmt;
    // Gives the block alignment and byte rate. With 2 channels of 16 bits the block is 4 bytes,
    // and the rate is 44100 x 4 = 176400 bytes per second.
    int block = s.channels * s.bits / 8;
    contentPut16(fmt, uint16_t(s.formatTag));
    contentPut16(fmt, uint16_t(s.channels));
    contentPut32(fmt, uint32_t(s.rate));
    contentPut32(fmt, uint32_t(s.rate * block));
    contentPut16(fmt, uint16_t(block));
    contentPut16(fmt, uint16_t(s.bits));
    auto c = riffChunk("fmt ", fmt);
    body.insert(body.end(), c.begin(), c.end());
  }
  // extraBefore and extraAfter are inserted as they are, not wrapped in a chunk header.
  body.insert(body.end(), s.extraBefore.begin(), s.extraBefore.end());
  if (s.withData) {
    auto c = riffChunk("data", s.data);
    body.insert(body.end(), c.begin(), c.end());
  }
  body.insert(body.end(), s.extraAfter.begin(), s.extraAfter.end());
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size covers everything after this field, "WAVE" included.
  contentPut32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> contentEncodeOgg(int rate, int channels, float quality, int serial, long frames,
                                      const OggFill& fill) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On failure only vi has been set up, so it is the only thing cleared.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  auto page = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) page(og);
  long done = 0;
  bool eos = false;
  while (!eos) {
    // Feeds at most 1024 frames per step, so 2500 frames go in as 1024, 1024 and 452.
    long n = frames - done < 1024 ? frames - done : 1024;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      fill(buf, done, n);
      vorbis_analysis_wrote(&vd, int(n));
      done += n;
    } else {
      // Once all frames are in, writing zero frames tells the encoder that the input has ended.
      // The loop keeps draining until the page marked end of stream comes out; with frames 0 this
      // happens on the first step.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          page(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<OggPageParts> contentOggPages(const uint8_t* bytes, size_t size) {
  std::vector<OggPageParts> pages;
  // Reads the n bytes at i as one little-endian number.
  auto at = [&](size_t i, int n) {
    uint64_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | bytes[i + size_t(k)];
    return v;
  };
  size_t i = 0;
  // The fixed page header is 27 bytes: "OggS", version at 4, flags at 5, granule at 6, serial at
  // 14, sequence at 18, the checksum at 22 (not read), and the segment count at 26. The lacing
  // table follows it.
  while (i + 27 <= size) {
    if (std::memcmp(bytes + i, "OggS", 4) != 0) {
      ++i;
      continue;
    }
    const size_t segments = bytes[i + 26];
    size_t body = 0;
    if (i + 27 + segments <= size)
      for (size_t s = 0; s < segments; ++s) body += bytes[i + 27 + s];
    // A page that runs past the end is not taken. The search moves on by one byte, so a later
    // "OggS" inside its data can still be found.
    if (i + 27 + segments > size || i + 27 + segments + body > size) {
      ++i;
      continue;
    }
    OggPageParts p;
    p.version = bytes[i + 4];
    p.flags = bytes[i + 5];
    p.granule = int64_t(at(i + 6, 8));
    p.serial = uint32_t(at(i + 14, 4));
    p.sequence = uint32_t(at(i + 18, 4));
    p.lacing.assign(bytes + i + 27, bytes + i + 27 + segments);
    p.body.assign(bytes + i + 27 + segments, bytes + i + 27 + segments + body);
    pages.push_back(std::move(p));
    i += 27 + segments + body;
  }
  return pages;
}

std::vector<uint8_t> contentOggPageBytes(const OggPageParts& p) {
  std::vector<uint8_t> header = {'O', 'g', 'g', 'S', p.version, p.flags};
  for (int k = 0; k < 8; ++k) header.push_back(uint8_t(uint64_t(p.granule) >> (8 * k)));
  contentPut32(header, p.serial);
  contentPut32(header, p.sequence);
  // The Ogg checksum is computed with this field set to zero, and ogg_page_checksum_set then
  // writes the result into header.
  contentPut32(header, 0);  // checksum, set below
  // The segment count is stored in a single byte.
  header.push_back(uint8_t(p.lacing.size()));
  header.insert(header.end(), p.lacing.begin(), p.lacing.end());
  // ogg_page takes non-const pointers, so the body is copied first.
  std::vector<uint8_t> body = p.body;
  ogg_page page{header.data(), long(header.size()), body.data(), long(body.size())};
  ogg_page_checksum_set(&page);
  header.insert(header.end(), body.begin(), body.end());
  return header;
}

std::vector<uint8_t> contentOggBytes(const std::vector<OggPageParts>& pages) {
  std::vector<uint8_t> out;
  for (const OggPageParts& p : pages) {
    const std::vector<uint8_t> page = contentOggPageBytes(p);
    out.insert(out.end(), page.begin(), page.end());
  }
  return out;
}
