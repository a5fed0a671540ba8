// icon_seeds DIR: writes sound icon and pointer files into DIR, the icon fuzzer's starting
// corpus: BMP pictures of every depth the reader knows, a pointer with its hot spot, PNG
// pictures of several colour types and a file of two entries.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/seed_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

struct Entry {
  uint8_t cx, cy;
  uint16_t planesOrHotX, bitsOrHotY;
  Bytes picture;
};

// type 1 is an icon, 2 a pointer (whose entries carry the hot spot).
Bytes iconFile(uint16_t type, const std::vector<Entry>& entries) {
  Bytes b;
  put16(b, 0);
  put16(b, type);
  put16(b, static_cast<uint32_t>(entries.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
  for (const Entry& e : entries) {
    b.push_back(e.cx);
    b.push_back(e.cy);
    b.push_back(0);
    b.push_back(0);
    put16(b, e.planesOrHotX);
    put16(b, e.bitsOrHotY);
    put32(b, static_cast<uint32_t>(e.picture.size()));
    put32(b, offset);
    offset += static_cast<uint32_t>(e.picture.size());
  }
  for (const Entry& e : entries) b.insert(b.end(), e.picture.begin(), e.picture.end());
  return b;
}

// An info header, a grey palette, colour rows of a diagonal pattern and an AND mask that
// leaves the left column transparent.
Bytes bmpPicture(int32_t size, uint16_t bits) {
  Bytes b;
  put32(b, 40);
  put32(b, static_cast<uint32_t>(size));
  put32(b, static_cast<uint32_t>(size * 2));  // colour rows and mask rows
  put16(b, 1);
  put16(b, bits);
  for (int i = 0; i < 6; ++i) put32(b, 0);  // no compression, sizes, resolutions, all colours
  uint32_t colours = bits <= 8 ? 1u << bits : 0;
  for (uint32_t i = 0; i < colours; ++i) put32(b, (i * 255 / (colours - 1)) * 0x010101u);
  size_t stride = ((static_cast<size_t>(size) * bits + 31) / 32) * 4;
  for (int32_t row = 0; row < size; ++row)
    for (size_t i = 0; i < stride; ++i) b.push_back(static_cast<uint8_t>((row + i) * 37));
  size_t maskStride = ((static_cast<size_t>(size) + 31) / 32) * 4;
  for (int32_t row = 0; row < size; ++row)
    for (size_t i = 0; i < maskStride; ++i) b.push_back(i == 0 ? 0x80 : 0);
  return b;
}

void appendPngBytes(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void flushNothing(png_structp) {}

int channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGBA: return 4;
    default: return 1;  // grey, palette
  }
}

// A small picture in PNG form of the given colour type and depth, with a palette where it
// needs one; empty if libpng fails.
Bytes pngPicture(uint32_t size, int colourType, int depth, int interlace) {
  // Everything with a destructor is made before libpng can jump back to the setjmp.
  std::vector<Bytes> rows(size, Bytes((size * channels(colourType) * depth + 7) / 8));
  std::vector<png_bytep> rowPointers;
  for (uint32_t y = 0; y < size; ++y) {
    // Palette indices stay 0, within any palette.
    for (size_t i = 0; i < rows[y].size(); ++i)
      rows[y][i] = static_cast<uint8_t>(colourType == PNG_COLOR_TYPE_PALETTE ? 0 : y * 16 + i * 7);
    rowPointers.push_back(rows[y].data());
  }
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {static_cast<png_byte>(i * 17), static_cast<png_byte>(i * 17), 0};
  Bytes out;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendPngBytes, flushNothing);
  png_set_IHDR(png, info, size, size, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 1 << depth);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_seeds DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = true;
  for (uint16_t bits : {1, 4, 8, 24, 32})
    ok = writeSeed(dir + "/bmp" + std::to_string(bits), iconFile(1, {{8, 8, 1, bits, bmpPicture(8, bits)}})) && ok;
  ok = writeSeed(dir + "/pointer", iconFile(2, {{4, 4, 1, 2, bmpPicture(4, 4)}})) && ok;
  struct PngKind {
    const char* name;
    int colourType, depth, interlace;
  };
  const PngKind kinds[] = {{"png-rgba", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE},
                           {"png-rgb16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
                           {"png-grey1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE},
                           {"png-grey-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_ADAM7},
                           {"png-palette4", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE}};
  for (const PngKind& kind : kinds) {
    Bytes png = pngPicture(9, kind.colourType, kind.depth, kind.interlace);
    ok = !png.empty() && writeSeed(dir + "/" + kind.name, iconFile(1, {{9, 9, 1, 32, png}})) && ok;
  }
  Bytes png = pngPicture(4, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE);
  ok = writeSeed(dir + "/two", iconFile(1, {{16, 16, 1, 4, bmpPicture(16, 4)}, {4, 4, 1, 32, png}})) && ok;
  return ok ? 0 : 1;
}
