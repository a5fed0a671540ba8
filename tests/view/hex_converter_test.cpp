/*
 * Checks both directions of the hex conversion over the full byte range: digitValue from a
 * character to its value, and hexPair from a byte to two characters packed in one USHORT. The
 * digit table serves as the list of what counts as a digit; pairs are compared with what snprintf
 * prints.
 */
#include "view/hex_converter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The 22 hex digits and their values; every other character, the neighbours of the digit ranges
// and the bytes above 127 included, is no digit.
struct Digit {
  char character;
  int value;
};
const Digit digits[] = {
    {'0', 0},   {'1', 1},   {'2', 2},   {'3', 3},   {'4', 4},   {'5', 5},   {'6', 6},   {'7', 7},
    {'8', 8},   {'9', 9},   {'A', 10},  {'B', 11},  {'C', 12},  {'D', 13},  {'E', 14},  {'F', 15},
    {'a', 10},  {'b', 11},  {'c', 12},  {'d', 13},  {'e', 14},  {'f', 15},
};

TEST(HexConverter, DigitValuesOfEveryCharacter) {
  for (const Digit& digit : digits)
    EXPECT_EQ(hexConverter.digitValue(digit.character), digit.value) << "digit " << digit.character;
  for (int c = 0; c < 256; ++c) {
    const char character = static_cast<char>(c);
    bool isDigit = false;
    for (const Digit& digit : digits) isDigit = isDigit || digit.character == character;
    if (!isDigit) {
      // 255 marks a character that is no digit; it cannot clash with a value, as those end at 15.
      EXPECT_EQ(hexConverter.digitValue(character), 255) << "character " << c;
    }
  }
}

TEST(HexConverter, PairsAreUpperCaseHighDigitFirst) {
  EXPECT_EQ(hexConverter.hexPair(0x00), ('0' << 8) | '0');
  EXPECT_EQ(hexConverter.hexPair(0xAF), ('A' << 8) | 'F');
  EXPECT_EQ(hexConverter.hexPair(0x5A), ('5' << 8) | 'A');
  for (int b = 0; b < 256; ++b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    USHORT pair = hexConverter.hexPair(static_cast<BYTE>(b));
    // The first digit is in the high byte: 0xAF gives A there and F in the low byte.
    EXPECT_EQ(pair >> 8, text[0]);
    EXPECT_EQ(pair & 0xFF, text[1]);
  }
}

}  // namespace
