// Writes the mouse pointer shown over the hex view, "mpoint.ico", in the common .ico layout:
// one 32x32 image of 32-bit pixels (a bitmap info header, the pixels bottom row first, then the
// 1-bit transparency mask). Run at build time; the file lands beside the program.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// One character per pixel, top row first: '.' transparent, '0' black, 'F' white, 'C' red. An icon
// file carries no hot spot, so the pointer points with its middle (column 16, row 15 from the
// top): a cross hair with a red dot there, and a small red "h" for hexadecimal.
const char* const pointerArt[32] = {
    "................................",
    "................F...............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "................................",
    "...FFFFFFFFFFF.....FFFFFFFFFFF..",
    "..F00000000000..C..00000000000F.",
    "...FFFFFFFFFFF.....FFFFFFFFFFF..",
    "................................",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F..............",
    "...............F0F...CCCCCCC....",
    "...............F0F...CFCCCCC....",
    "...............F0F...CFCCCCC....",
    "...............F0F...CFFFFCC....",
    "...............F0F...CFCCCFC....",
    "...............F0F...CFCCCFC....",
    "...............F0F...CCCCCCC....",
    "................F...............",
    "................................",
    "................................",
};

constexpr int side = 32;

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// 0xAARRGGBB of a pixel-art character; 0 for transparent.
bool colourOf(char code, uint32_t* argb) {
  switch (code) {
    case '.': *argb = 0; return true;
    case '0': *argb = 0xFF000000; return true;
    case 'F': *argb = 0xFFFFFFFF; return true;
    case 'C': *argb = 0xFFFF0000; return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
    return 2;
  }
  const uint32_t pixelBytes = side * side * 4;
  const uint32_t maskBytes = side * 4;  // one bit a pixel, rows padded to 32 bits
  const uint32_t imageBytes = 40 + pixelBytes + maskBytes;
  std::vector<uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon
  put16(out, 1);  // one image
  out.push_back(side);
  out.push_back(side);
  out.push_back(0);  // no palette
  out.push_back(0);
  put16(out, 1);   // planes
  put16(out, 32);  // bits a pixel
  put32(out, imageBytes);
  put32(out, 22);  // the image follows the directory
  put32(out, 40);
  put32(out, side);
  put32(out, side * 2);  // the pixels and the mask
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, pixelBytes + maskBytes);
  for (int i = 0; i < 4; ++i) put32(out, 0);

  std::vector<uint8_t> mask;
  for (int row = side - 1; row >= 0; --row) {
    const char* line = pointerArt[row];
    if (std::strlen(line) != side) {
      std::fprintf(stderr, "pointer row %d is not %d pixels wide\n", row, side);
      return 1;
    }
    uint32_t maskRow = 0;
    for (int x = 0; x < side; ++x) {
      uint32_t argb = 0;
      if (!colourOf(line[x], &argb)) {
        std::fprintf(stderr, "pointer row %d has an unknown colour '%c'\n", row, line[x]);
        return 1;
      }
      put32(out, argb);  // stored as blue, green, red, alpha
      if (argb == 0) maskRow |= 0x80000000u >> x;
    }
    for (int shift = 24; shift >= 0; shift -= 8) mask.push_back(static_cast<uint8_t>(maskRow >> shift));
  }
  out.insert(out.end(), mask.begin(), mask.end());

  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  written = std::fclose(file) == 0 && written;
  return written ? 0 : 1;
}
