// The PNG writer, on libpng.
#include "platform/gpi/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace gpi {

bool writePng(const char* path, const Framebuffer& fb, const RECTL* area) {
  return writePng(path, fb.pixels.data(), fb.cx, fb.cy, area);
}

bool writePng(const char* path, const uint32_t* pixels, LONG cx, LONG cy, const RECTL* area) {
  RECTL whole{0, 0, cx, cy};
  RECTL r = area ? rectIntersection(*area, whole) : whole;
  if (!path || !pixels || rectIsEmpty(r)) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const LONG w = r.xRight - r.xLeft, h = r.yTop - r.yBottom;
  std::vector<png_byte> line(static_cast<size_t>(w) * 3);
  bool ok = png && info;
  // libpng reports its errors by longjmp; nothing here needs destroying on that path but
  // what the cleanup below destroys anyway.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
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
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace gpi
