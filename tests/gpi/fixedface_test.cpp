#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gpi/cp437.h"
#include "platform/gpi/fixedface.h"

namespace {

// The glyph the font source has for a character, as 16 row bytes; empty when it has none.
std::string sourceGlyph(char32_t ch) {
  char key[16];
  std::snprintf(key, sizeof key, "%04X:", static_cast<unsigned>(ch));
  std::ifstream in(GLYPH_SOURCE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 5, key) != 0) continue;
    std::string rows;
    for (size_t i = 5; i + 1 < line.size() && rows.size() < 16; i += 2)
      rows.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
    return rows;
  }
  return {};
}

struct CodeCase {
  uint8_t code;
  char32_t unicode;
};

// Samples across the table: graphic control codes, ASCII, the house, accented letters, box
// drawing, blocks, Greek and maths.
const CodeCase codeCases[] = {
    {0x01, 0x263A}, {0x03, 0x2665}, {0x0A, 0x25D9}, {0x1B, 0x2190}, {0x41, 0x0041}, {0x7F, 0x2302},
    {0x80, 0x00C7}, {0x84, 0x00E4}, {0x94, 0x00F6}, {0x81, 0x00FC}, {0x9E, 0x20A7}, {0xB0, 0x2591},
    {0xC5, 0x253C}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xF9, 0x2219}, {0xFA, 0x00B7},
    {0xFE, 0x25A0},
};

TEST(FixedFaceTest, GlyphsComeFromTheCodePageCharacters) {
  for (const CodeCase& c : codeCases) {
    EXPECT_EQ(gpi::cp437ToUnicode(c.code), c.unicode) << int(c.code);
    std::string want = sourceGlyph(c.unicode);
    ASSERT_EQ(want.size(), 16u) << "no narrow glyph for " << int(c.code);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gpi::fixedGlyphs[c.code]), 16), want) << int(c.code);
  }
}

TEST(FixedFaceTest, CodePageTableGoesBothWays) {
  for (int code = 1; code < 256; ++code) {
    if (code == 0x20) continue;
    EXPECT_EQ(gpi::unicodeToCp437(gpi::cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(gpi::unicodeToCp437(U'A'), 'A');
  EXPECT_EQ(gpi::unicodeToCp437(U'ß'), 0xE1);
  EXPECT_EQ(gpi::unicodeToCp437(0x20AC), -1);  // the euro sign is not in the code page
}

}  // namespace
