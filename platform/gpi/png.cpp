// The PNG writer, on libpng.
#include "platform/gpi/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace gpi {

bool writePng(const char* path, Framebuffer& fb, const RECTL* area) {
  fb.settle();
  return writePng(path, fb.pixels.data(), fb.cx, fb.cy, area);
}

namespace {

// Everything libpng may leave by longjmp, in a frame of its own, so that no local of the
// caller's is live in a register across the setjmp.
void writeImage(png_structp png, png_infop info, std::FILE* file, const uint32_t* pixels, LONG cx, const RECTL& r) {
  const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
  std::vector<png_byte> line(static_cast<size_t>(w) * 3);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (LONG y = r.yTop - 1; y >= r.yBottom; --y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * cx + r.xLeft;
    for (LONG x = 0; x < w; ++x) {
      line[x * 3] = static_cast<png_byte>(row[x] >> 16);
      line[x * 3 + 1] = static_cast<png_byte>(row[x] >> 8);
      line[x * 3 + 2] = static_cast<png_byte>(row[x]);
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
}

// Only the handles live across the setjmp; none changes between it and a jump.
bool writeOrFail(png_structp png, png_infop info, std::FILE* file, const uint32_t* pixels, LONG cx, const RECTL& r) {
  if (setjmp(png_jmpbuf(png))) return false;
  writeImage(png, info, file, pixels, cx, r);
  return true;
}

}  // namespace

bool writePng(const char* path, const uint32_t* pixels, LONG cx, LONG cy, const RECTL* area) {
  RECTL whole{0, 0, cx, cy};
  RECTL r = area ? rectIntersection(*area, whole) : whole;
  if (!path || !pixels || rectIsEmpty(r)) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports its errors by longjmp; what it leaves behind is destroyed here either way.
  const bool ok = png && info && writeOrFail(png, info, file, pixels, cx, r);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace gpi
