// The one codec between code page 437 data bytes and UTF-8 window texts, and its rule: a
// text that is not UTF-8 from end to end is code page 437 from end to end.
#include "platform/gpi/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Decoding {
  const char* bytes;
  std::u32string chars;
};

TEST(Codec, ATextIsUtf8OrElseCodePage437Throughout) {
  const Decoding cases[] = {
      {"Abc", U"Abc"},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"ä€\U0001F600"},
      {"A\x81\xE1", U"Aüß"},                   // data bytes
      {"\xC3\xA4\x84", U"├ñä"},                // one byte that is no UTF-8 makes it all data
      {"\xC0\xA1", U"└í"},                     // an overlong form is no UTF-8
      {"\xED\xA0\x80", U"φáÇ"},                // nor is a surrogate
      {"\xE2\x82", U"Γé"},                     // nor a character cut short
      {"\x01\t\r\n\x7F\xFF", U"\x01\t\r\n\u2302\u00A0"},  // control codes keep their meaning
  };
  for (const Decoding& c : cases) EXPECT_EQ(gpi::decodeText(c.bytes), c.chars) << c.bytes;
}

TEST(Codec, EveryDataByteComesBackFromAWindowText) {
  for (int byte = 1; byte < 256; ++byte) {
    const std::string data(1, static_cast<char>(byte));
    const std::string text = gpi::utf8FromCp437(data);
    EXPECT_TRUE(gpi::isUtf8(text)) << byte;
    EXPECT_EQ(gpi::cp437FromText(text, '?'), data) << byte;
  }
  EXPECT_EQ(gpi::cp437FromText("\xE2\x82\xAC", '?'), "?");  // the euro sign has no place
  EXPECT_EQ(gpi::cp437FromText("A\x81", '?'), "A\x81");    // data stays data
}

struct Cut {
  const char* text;
  size_t limit;
  size_t length;
};

TEST(Codec, ACutSplitsNoCharacter) {
  const Cut cases[] = {
      {"Gr\xC3\xB6\xC3\x9F" "e", 3, 2},  // "Grö" would need 4 bytes
      {"Gr\xC3\xB6\xC3\x9F" "e", 4, 4},
      {"Gr\xC3\xB6\xC3\x9F" "e", 99, 7},
      {"\x81\x81\x81", 2, 2},             // data bytes are one character each
      {"\xF0\x9F\x98\x80", 3, 0},
  };
  for (const Cut& c : cases) EXPECT_EQ(gpi::textCut(c.text, c.limit), c.length) << c.text << " " << c.limit;
}

}  // namespace
