#include "view/hex_converter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(HexConverter, DigitValuesOfEveryCharacter) {
  for (int c = 0; c < 256; ++c) {
    int expected = 255;
    if (c >= '0' && c <= '9') expected = c - '0';
    if (c >= 'A' && c <= 'F') expected = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') expected = c - 'a' + 10;
    EXPECT_EQ(hexConverter.digitValue(static_cast<char>(c)), expected) << "character " << c;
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
    EXPECT_EQ(pair >> 8, text[0]);
    EXPECT_EQ(pair & 0xFF, text[1]);
  }
}

}  // namespace
