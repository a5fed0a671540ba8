// Converting between window texts (UTF-8) and data bytes (code page 437).
#include <string>

#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

struct Conversion {
  ULONG from;
  const char* source;
  ULONG to;
  ULONG room;
  const char* expected;
};

TEST(CodePages, TranslateBetweenUtf8AndCodePage437) {
  const Conversion cases[] = {
      {CP_UTF8, "Abc", CP_437, 10, "Abc"},
      {CP_UTF8, "\xC3\xA4\xC3\x9F", CP_437, 10, "\x84\xE1"},           // ä ß typed into a field
      {CP_UTF8, "\xE2\x82\xAC", CP_437, 10, "?"},                      // the euro sign has no place
      {CP_437, "A\x81\t\r\n", CP_UTF8, 10, "A\xC3\xBC\t\r\n"},         // data shown as text
      {CP_437, "\x81\x81\x81", CP_UTF8, 6, "\xC3\xBC\xC3\xBC"},        // no character cut in half
      {CP_UTF8, "Hallo", CP_437, 3, "Ha"},
  };
  for (const Conversion& c : cases) {
    char out[16];
    ASSERT_TRUE(WinCpTranslateString(hab, c.from, c.source, c.to, c.room, out)) << c.source;
    EXPECT_EQ(std::string(out), std::string(c.expected)) << c.source;
  }
  char out[4];
  EXPECT_FALSE(WinCpTranslateString(hab, 850, "x", CP_UTF8, sizeof out, out));
}

// The characters a field's text holds that have no data byte, among its first ones: a typed
// "?" is no such character, a euro sign is, one beyond the count is not looked at.
TEST(CodePages, UnmappedCharactersAreCountedAmongTheFirstOnes) {
  struct Count {
    const char* text;
    ULONG first;
    ULONG unmapped;
  };
  const Count cases[] = {
      {"Abc?", 10, 0},
      {"\xC3\xA4\xE2\x82\xAC?\xE2\x82\xAC", 10, 2},  // ä € ? €
      {"\xC3\xA4\xE2\x82\xAC?\xE2\x82\xAC", 3, 1},   // only ä € ? counted
      {"\xC3\xA4\xE2\x82\xAC", 1, 0},
      {"", 10, 0},
  };
  for (const Count& c : cases)
    EXPECT_EQ(WinCpUnmappedChars(hab, CP_UTF8, c.text, CP_437, c.first), c.unmapped) << c.text << " " << c.first;
  EXPECT_EQ(WinCpUnmappedChars(hab, CP_437, "\x81\xFF", CP_UTF8, 10), 0u);  // every data byte has its character
}

}  // namespace
