// JPEG reader: decodes a whole baseline or progressive file from memory with libjpeg into
// R, G, B bytes (one grey byte for greyscale files). A truncated file decodes as far as its
// data goes; every libjpeg error returns to the reader and answers failure.
#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

#include "graphics/image.h"
#include "platform/memory.h"

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  longjmp(err->jump, 1);
}

void jpegSilent(j_common_ptr) {}

void srcInit(j_decompress_ptr) {}

// All data is in the buffer from the start: running out of it means the file is truncated.
// Deviation: a truncated JPEG gets an end-of-image marker and shows what was decoded (the rest grey), not refused.
boolean srcFill(j_decompress_ptr cinfo) {
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  WARNMS(cinfo, JWRN_JPEG_EOF);
  cinfo->src->next_input_byte = kEnd;
  cinfo->src->bytes_in_buffer = 2;
  return TRUE;
}

// A skip past the end leaves the buffer empty; the next read gets the end marker.
void srcSkip(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* src = cinfo->src;
  if (count <= 0) return;
  if (size_t(count) > src->bytes_in_buffer) {
    src->next_input_byte += src->bytes_in_buffer;
    src->bytes_in_buffer = 0;
    return;
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= size_t(count);
}

void srcTerm(j_decompress_ptr) {}

// Runs the decoder; separated so that no object with a destructor lives across setjmp.
int decode(cJPGImage* self, const uint8_t* data, int size, uint8_t** outPixels) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  jpeg_source_mgr src;
  uint8_t* volatile pixels = nullptr;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegSilent;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    memFree(pixels);
    return 1;
  }
  jpeg_create_decompress(&cinfo);
  src.next_input_byte = data;
  src.bytes_in_buffer = size_t(size);
  src.init_source = srcInit;
  src.fill_input_buffer = srcFill;
  src.skip_input_data = srcSkip;
  src.resync_to_restart = jpeg_resync_to_restart;
  src.term_source = srcTerm;
  cinfo.src = &src;
  // Deviation: the decoder's own memory is limited: a picture that needs more fails instead of exhausting the machine.
  cinfo.mem->max_memory_to_use = IMG_JPEG_MEMORY_LIMIT;
  jpeg_read_header(&cinfo, TRUE);
  // Sizes are checked before anything is decoded: a few hundred bytes can declare a picture
  // that takes gigabytes and minutes to decode.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > unsigned(IMG_MAX_SIDE) ||
      cinfo.image_height > unsigned(IMG_MAX_SIDE) ||
      uint64_t(cinfo.image_width) * cinfo.image_height > uint64_t(IMG_MAX_PIXELS) ||
      (cinfo.num_components != 1 && cinfo.num_components != 3)) {
    jpeg_destroy_decompress(&cinfo);
    return 2;
  }
  cinfo.out_color_space = cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int comps = cinfo.output_components;
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  const int rowBytes = comps * w;
  pixels = static_cast<uint8_t*>(memAlloc(size_t(rowBytes) * size_t(h)));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + size_t(cinfo.output_scanline) * size_t(rowBytes);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  self->width = w;
  self->height = h;
  self->bitsPerPixel = 8 * comps;
  self->rowBytes = rowBytes;
  *outPixels = pixels;
  return 0;
}

}  // namespace

cJPGImage::~cJPGImage() { Free(); }

void cJPGImage::Free() {
  memFree(pixels);
  memFree(source);
  pixels = nullptr;
  source = nullptr;
}

int cJPGImage::LoadFromMemory(uint8_t* data, int size) {
  Free();
  width = height = bitsPerPixel = rowBytes = 0;
  lastError = nullptr;
  source = data;
  uint8_t* out = nullptr;
  int r = data && size > 0 ? decode(this, data, size, &out) : 1;
  if (r != 0) {
    lastError = r == 2 ? "unsupported size or colour components" : "corrupt or truncated JPEG data";
    memFree(source);
    source = nullptr;
    width = height = bitsPerPixel = rowBytes = 0;
    return 1;
  }
  pixels = out;
  return 0;
}

int cJPGImage::ConvertRegionRGB(const ImgRegion& src, const ImgTarget& dst, const ImgRGBFormat& fmt) {
  if (!pixels || bitsPerPixel != 24) return -1;
  ImgSource s{pixels, rowBytes, 3, nullptr, width, height};
  ImgChannel ch[3] = {{8, 0, fmt.rBits, fmt.rShift}, {8, 8, fmt.gBits, fmt.gShift}, {8, 16, fmt.bBits, fmt.bShift}};
  return imgConvert(s, src, dst, ch, 3);
}

int cJPGImage::ConvertRegionChannel(const ImgRegion& src, const ImgTarget& dst, int bits, int shift) {
  if (!pixels) return -1;
  ImgSource s{pixels, rowBytes, bitsPerPixel / 8, nullptr, width, height};
  ImgChannel ch{8, 0, bits, shift};
  return imgConvert(s, src, dst, &ch, 1);
}

void cJPGImage::Dither(int rBits, int gBits, int bBits) {
  if (!pixels || bitsPerPixel != 24) return;
  const int bits[3] = {rBits, gBits, bBits};
  imgDitherRows(pixels, width, height, 3, bits);
}
