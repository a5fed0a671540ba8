// The PNG writer, on libpng.
#include "platform/gpi/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace gpi {

namespace {

bool writeRows(const char* path, const uint32_t* bottom, ptrdiff_t rowStep, LONG cx, LONG cy, const RECTL* area);

}  // namespace

bool writePng(const char* path, Framebuffer& fb, const RECTL* area) {
  fb.settle();
  return writeRows(path, fb.cy > 0 ? fb.row(0) : nullptr, fb.rowStep(), fb.cx, fb.cy, area);
}

bool writePng(const char* path, const uint32_t* pixels, LONG cx, LONG cy, const RECTL* area) {
  return writeRows(path, pixels, cx, cx, cy, area);
}

namespace {

// A picture as libpng takes it: rows from the top, 3 bytes a pixel (RGB) or 4 (RGBA).
struct PngImage {
  png_uint_32 cx = 0, cy = 0;
  int colourType = PNG_COLOR_TYPE_RGB;
  size_t rowBytes = 0;
  std::vector<png_byte> bytes;
};

// Everything libpng may leave by longjmp, in a frame of its own with nothing to destroy, so
// that no local of the caller's is live in a register across the setjmp.
void writeImage(png_structp png, png_infop info, std::FILE* file, const PngImage& image) {
  png_init_io(png, file);
  png_set_IHDR(png, info, image.cx, image.cy, 8, image.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < image.cy; ++y) png_write_row(png, image.bytes.data() + y * image.rowBytes);
  png_write_end(png, nullptr);
}

// Only the handles live across the setjmp; none changes between it and a jump.
bool writeOrFail(png_structp png, png_infop info, std::FILE* file, const PngImage& image) {
  if (setjmp(png_jmpbuf(png))) return false;
  writeImage(png, info, file, image);
  return true;
}

bool writeFile(const char* path, const PngImage& image) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports its errors by longjmp; what it leaves behind is destroyed here either way.
  const bool ok = png && info && writeOrFail(png, info, file, image);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

// bottom is row 0; rowStep goes from a row to the one above it.
bool writeRows(const char* path, const uint32_t* bottom, ptrdiff_t rowStep, LONG cx, LONG cy, const RECTL* area) {
  RECTL whole{0, 0, cx, cy};
  RECTL r = area ? rectIntersection(*area, whole) : whole;
  if (!path || !bottom || rectIsEmpty(r)) return false;
  PngImage image;
  image.cx = static_cast<png_uint_32>(r.xRight - r.xLeft);
  image.cy = static_cast<png_uint_32>(r.yTop - r.yBottom);
  image.rowBytes = static_cast<size_t>(image.cx) * 3;
  image.bytes.resize(image.rowBytes * image.cy);
  png_byte* out = image.bytes.data();
  for (LONG y = r.yTop - 1; y >= r.yBottom; --y) {
    const uint32_t* row = bottom + static_cast<ptrdiff_t>(y) * rowStep + r.xLeft;
    for (png_uint_32 x = 0; x < image.cx; ++x) {
      *out++ = static_cast<png_byte>(row[x] >> 16);
      *out++ = static_cast<png_byte>(row[x] >> 8);
      *out++ = static_cast<png_byte>(row[x]);
    }
  }
  return writeFile(path, image);
}

}  // namespace

bool writeRgbaPng(const char* path, const uint32_t* argbTopDown, LONG cx, LONG cy) {
  if (!path || !argbTopDown || cx <= 0 || cy <= 0) return false;
  PngImage image;
  image.cx = static_cast<png_uint_32>(cx);
  image.cy = static_cast<png_uint_32>(cy);
  image.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  image.rowBytes = static_cast<size_t>(cx) * 4;
  image.bytes.resize(image.rowBytes * image.cy);
  png_byte* out = image.bytes.data();
  for (size_t i = 0; i < static_cast<size_t>(cx) * cy; ++i) {
    const uint32_t p = argbTopDown[i];
    *out++ = static_cast<png_byte>(p >> 16);
    *out++ = static_cast<png_byte>(p >> 8);
    *out++ = static_cast<png_byte>(p);
    *out++ = static_cast<png_byte>(p >> 24);
  }
  return writeFile(path, image);
}

}  // namespace gpi
