// Build-time generator of the fixed face: reads the 8x16 bitmaps of the font source file (one
// "XXXX:hex" line per character) and writes a C++ file holding 256 glyphs of 16 rows, one per
// code page 437 code. Fails the build when a code has no narrow glyph or when two codes that
// code page 437 tells apart would look the same.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/gpi/cp437.h"

namespace {

using Rows = std::string;  // 16 bytes, top row first

bool parseNarrowGlyph(const std::string& hex, Rows& rows) {
  if (hex.size() != 32) return false;  // 64 digits would be a 16-pixel-wide glyph
  rows.assign(16, '\0');
  for (int i = 0; i < 16; ++i) rows[i] = static_cast<char>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
  return true;
}

std::map<char32_t, Rows> readNarrowGlyphs(const char* path) {
  std::map<char32_t, Rows> wanted;
  for (int code = 0; code < 256; ++code) wanted[gpi::cp437ToUnicode(static_cast<uint8_t>(code))] = Rows();
  std::map<char32_t, Rows> found;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    char32_t ch = static_cast<char32_t>(std::strtoul(line.substr(0, colon).c_str(), nullptr, 16));
    Rows rows;
    if (wanted.count(ch) && parseNarrowGlyph(line.substr(colon + 1), rows)) found[ch] = rows;
  }
  return found;
}

// Blanks stay blank whatever the source draws for them (it marks some with a dotted box).
bool isBlankCode(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <glyph source .hex> <output .cpp>\n", argv[0]);
    return 2;
  }
  std::map<char32_t, Rows> glyphs = readNarrowGlyphs(argv[1]);
  Rows table[256];
  for (int code = 0; code < 256; ++code) {
    if (isBlankCode(code)) {
      table[code].assign(16, '\0');
      continue;
    }
    auto it = glyphs.find(gpi::cp437ToUnicode(static_cast<uint8_t>(code)));
    if (it == glyphs.end()) {
      std::fprintf(stderr, "no narrow glyph for code 0x%02X\n", code);
      return 1;
    }
    table[code] = it->second;
  }
  std::map<Rows, int> firstWithPicture;
  for (int code = 1; code < 0xFF; ++code) {
    if (isBlankCode(code)) continue;
    auto [it, fresh] = firstWithPicture.emplace(table[code], code);
    if (!fresh) {
      std::fprintf(stderr, "codes 0x%02X and 0x%02X would look the same\n", it->second, code);
      return 1;
    }
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out, "// Generated at build time from the 8x16 font source; do not edit.\n");
  std::fprintf(out, "#include \"platform/gpi/fixedface.h\"\n\nnamespace gpi {\n\n");
  std::fprintf(out, "const uint8_t fixedGlyphs[256][16] = {\n");
  for (int code = 0; code < 256; ++code) {
    std::fprintf(out, "    {");
    for (int row = 0; row < 16; ++row)
      std::fprintf(out, "0x%02X%s", static_cast<unsigned char>(table[code][row]), row < 15 ? ", " : "");
    std::fprintf(out, "},  // 0x%02X\n", code);
  }
  std::fprintf(out, "};\n\n}  // namespace gpi\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
