// Typed text to code page 437 bytes, as both hosts hand it to WM_CHAR.
#include "platform/host/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm.h"

namespace {

using Bytes = std::vector<UCHAR>;

struct Case {
  const char* utf8;
  Bytes expected;
};

class Cp437FromUtf8 : public testing::TestWithParam<Case> {};

TEST_P(Cp437FromUtf8, GivesTheCodePageBytes) {
  EXPECT_EQ(host::cp437FromUtf8(GetParam().utf8), GetParam().expected) << GetParam().utf8;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp437FromUtf8,
    testing::Values(Case{"a", {0x61}}, Case{"Az 9~", {0x41, 0x7A, 0x20, 0x39, 0x7E}},
                    Case{"ä", {0x84}}, Case{"ÄÖÜäöüß", {0x8E, 0x99, 0x9A, 0x84, 0x94, 0x81, 0xE1}},
                    Case{"é£½▒", {0x82, 0x9C, 0xAB, 0xB1}},
                    Case{"€", {}},                    // no place in the code page: dropped
                    Case{"a€b", {0x61, 0x62}},       // and only it
                    Case{"\xC3", {}},                 // a lead byte cut off
                    Case{"\xC0\xA1x", {0x78}},        // an overlong '!' is no '!'
                    Case{"\xED\xA0\x80", {}},         // a lone surrogate
                    Case{"\x80\x80y", {0x79}},        // stray continuation bytes
                    Case{"\xF0\x9F\x98\x80", {}}));   // outside the code page's reach

TEST(TakeCodePoint, StepsOverEachCharacterWhole) {
  std::string_view text = "aä€\xF0\x9F\x98\x80";
  EXPECT_EQ(host::takeCodePoint(text), U'a');
  EXPECT_EQ(host::takeCodePoint(text), U'ä');
  EXPECT_EQ(host::takeCodePoint(text), U'€');
  EXPECT_EQ(host::takeCodePoint(text), U'\U0001F600');
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(host::takeCodePoint(text), 0u);
}

TEST(TakeCodePoint, MalformedInputCostsOneByteAtATime) {
  std::string_view text = "\xE2\x82x";  // a three-byte form cut short
  EXPECT_EQ(host::takeCodePoint(text), 0xFFFDu);
  EXPECT_EQ(text.size(), 2u);
  EXPECT_EQ(host::takeCodePoint(text), 0xFFFDu);
  EXPECT_EQ(host::takeCodePoint(text), U'x');
}

TEST(CharacterOfVirtualKey, KeysThatTypeACharacterToo) {
  EXPECT_EQ(host::characterOfVirtualKey(VK_SPACE), 0x20);
  EXPECT_EQ(host::characterOfVirtualKey(VK_NEWLINE), 0x0D);
  EXPECT_EQ(host::characterOfVirtualKey(VK_ENTER), 0x0D);
  EXPECT_EQ(host::characterOfVirtualKey(VK_TAB), 0x09);
  EXPECT_EQ(host::characterOfVirtualKey(VK_BACKSPACE), 0x08);
  EXPECT_EQ(host::characterOfVirtualKey(VK_ESC), 0x1B);
  EXPECT_EQ(host::characterOfVirtualKey(VK_F4), 0);
  EXPECT_EQ(host::characterOfVirtualKey(VK_LEFT), 0);
}

}  // namespace
