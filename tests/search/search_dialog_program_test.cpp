// The search dialog and its pattern as a user meets them: hex texts and their grammar,
// character texts, both fields, the limits and "Abruch", seen in the found-address list's lines
// and in the dialog when it opens again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/headless/driver.h"
#include "search/search_pattern.h"
#include "search/search_state.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "view/editor_view.h"
#include "tests/support/program_harness.h"

namespace {

using namespace searchdrive;

// 0xEE everywhere but "ABC" at 0x40, 00 41 at 0x80, "C" at 0x90 and 0x84 (an ä) at 0xA0.
std::string sampleData() {
  std::string data(256, '\xEE');
  data.replace(0x40, 3, "ABC");
  data[0x80] = '\0';
  data[0x81] = 'A';
  data[0x90] = 'C';
  data[0xA0] = '\x84';
  return data;
}

class SearchDialogProgram : public ::testing::Test {
protected:
  void run(const std::function<void()>& drive, const std::string& data = sampleData()) {
    dir.write("data.bin", data);
    options.arguments = {dir.path("data.bin")};
    harness::runProgram(dir.dir(), options, drive);
  }
  TempDir dir;
  harness::Options options;
};

std::string lastLine() {
  std::vector<std::string> lines = listLines();
  return lines.empty() ? std::string() : lines.back();
}

// Searches with the hex text and waits for the line it adds (the cursor stays on byte 0).
void expectHexFinds(const std::string& hex, const std::string& line, size_t lines) {
  search(hex, "");
  EXPECT_TRUE(waitForLines(lines)) << "no line for " << hex;
  EXPECT_EQ(lastLine(), line) << "for " << hex;
}

TEST_F(SearchDialogProgram, HexTextsFollowTheGrammar) {
  run([] {
    struct Accepted {
      const char* text;
      const char* line;
    };
    const std::vector<Accepted> accepted{
        {"414243", "00000040h->414243"},
        {"41 42 43", "00000040h->41 42 43"},
        {"41 4243", "00000040h->41 4243"},
        {"41 42 43 ", "00000040h->41 42 43 "},
        {"41 ", "00000040h->41 "},
        {"00 41", "00000080h->00 41"},
    };
    size_t lines = 0;
    for (const Accepted& c : accepted) expectHexFinds(c.text, c.line, ++lines);
    for (const char* rejected : {"41  42", "4", "41 4", "4G", "41,42"}) {
      search(rejected, "");
      answerBox("Keine Korrekte Suchstring-eingabe.", "Fehler");
      EXPECT_EQ(listLines().size(), lines) << rejected << " started a search";
    }
  });
}

// 00 41 is a two-byte pattern; the character field stops at its first 0 byte.
TEST_F(SearchDialogProgram, AZeroByteEndsTheCharacterFieldButNotThePattern) {
  run([] {
    expectHexFinds("00 41", "00000080h->00 41", 1);
    HWND dialog = openSearchDialog();
    EXPECT_EQ(fieldText(dialog, ctlSearchHexText), "00 41");
    EXPECT_EQ(fieldText(dialog, ctlSearchCharText), "");
    clickButton(dialog, "Abruch");
  });
}

TEST_F(SearchDialogProgram, CharactersAreSearchedAsBytesAndShownAsHexText) {
  run([] {
    search("", "AB");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lastLine(), "00000040h->41 42 ");
    HWND dialog = openSearchDialog();
    EXPECT_EQ(fieldText(dialog, ctlSearchHexText), "41 42 ");
    EXPECT_EQ(fieldText(dialog, ctlSearchCharText), "AB");
    // A typed ä is its code page 437 byte in the data, and comes back as "." next time.
    typeIntoField(dialog, ctlSearchHexText, "");
    typeIntoField(dialog, ctlSearchCharText, "ä");
    clickButton(dialog, "Ok");
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lastLine(), "000000A0h->84 ");
    dialog = openSearchDialog();
    EXPECT_EQ(fieldText(dialog, ctlSearchCharText), ".");
    clickButton(dialog, "Abruch");
  });
}

// A pasted character that code page 437 lacks (the euro sign) has no data byte: the text is
// refused, not searched with a "?" in its place (the data hold "?uro" at 0x50).
TEST_F(SearchDialogProgram, ACharacterWithoutADataByteIsRefused) {
  std::string data = sampleData();
  data.replace(0x50, 4, "?uro");
  run(
      [] {
        HWND dialog = openSearchDialog();
        ASSERT_NE(dialog, NULLHANDLE);
        headless::setClipboard("€uro");
        harness::clickWindow(WinWindowFromID(dialog, ctlSearchCharText));
        headless::pressChar('v', KC_CTRL);
        harness::settle();
        ASSERT_EQ(fieldText(dialog, ctlSearchCharText), "€uro");
        clickButton(dialog, "Ok");
        answerBox("Keine Korrekte Suchstring-eingabe.", "Fehler");
        EXPECT_FALSE(foundListOpen);
        // Behind the 49th character it is dropped with the rest.
        dialog = openSearchDialog();
        ASSERT_NE(dialog, NULLHANDLE);
        typeIntoField(dialog, ctlSearchCharText, std::string(49, 'x'));
        headless::setClipboard("€");
        headless::pressChar('v', KC_CTRL);
        clickButton(dialog, "Ok");
        answerBox("Nichs mehr zu finden.", "Information");
        EXPECT_EQ(searchPatternLength, 49u);
        // A typed "?" is a character like any other.
        search("", "?uro");
        ASSERT_TRUE(waitForLines(1));
        EXPECT_EQ(lastLine(), "00000050h->3F 75 72 6F ");
      },
      data);
}

// The hex text wins; the character field then shows the parsed bytes, with nothing left of
// a longer character pattern behind them.
TEST_F(SearchDialogProgram, WithBothFieldsTheHexTextIsSearched) {
  run([] {
    search("", "HELLO");
    answerBox("Nichs mehr zu finden.", "Information");
    search("43 EE EE", "HELLO");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lastLine(), "00000042h->43 EE EE");
    HWND dialog = openSearchDialog();
    EXPECT_EQ(fieldText(dialog, ctlSearchCharText), "C..");
    clickButton(dialog, "Abruch");
  });
}

// Of 60 typed characters the first 49 are the pattern, all of them searched; its hex text
// holds all 49 without blanks, and the line of its hit is cut at 99 characters.
TEST_F(SearchDialogProgram, TheCharacterPatternKeeps49Characters) {
  const std::string typed = std::string(30, 'x') + std::string(30, 'y');
  std::string data = sampleData() + std::string(512, '\xEE');
  data.replace(0x100, 33, typed.substr(0, 33));
  data.replace(0x200, 49, typed.substr(0, 49));
  run(
      [typed] {
        search("", typed);
        ASSERT_TRUE(waitForLines(1));
        std::string hex;
        for (int i = 0; i < 30; ++i) hex += "78";
        for (int i = 0; i < 19; ++i) hex += "79";
        EXPECT_EQ(std::string(searchHexText), hex);
        EXPECT_EQ(searchPatternLength, 49u);
        EXPECT_EQ(lastLine(), ("00000200h->" + hex).substr(0, 99));
        HWND dialog = openSearchDialog();
        EXPECT_EQ(fieldText(dialog, ctlSearchCharText), typed.substr(0, 49));
        clickButton(dialog, "Abruch");
      },
      data);
}

// A character pattern, searched, then the dialog opened again and confirmed as it stands: the
// hex text it shows is the whole pattern, so the second search looks for the same bytes. Each
// pattern stands whole at 0x200; at 0x100 stands all of it but its last byte.
TEST_F(SearchDialogProgram, ALongCharacterPatternIsSearchedWholeAgainWhenConfirmedUnchanged) {
  const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (size_t typedLength : {33u, 34u, 49u, 60u}) {
    const std::string typed = letters.substr(0, typedLength);
    const std::string kept = typed.substr(0, 49);
    std::string data(0x400, '.');
    data.replace(0x100, kept.size() - 1, kept.substr(0, kept.size() - 1));
    data.replace(0x200, kept.size(), kept);
    run(
        [typed, kept] {
          std::string hex;
          for (char c : kept) {
            char pair[4];
            std::snprintf(pair, sizeof pair, kept.size() <= 33 ? "%02X " : "%02X", static_cast<unsigned char>(c));
            hex += pair;
          }
          search("", typed);
          ASSERT_TRUE(waitForLines(1)) << typed.size();
          EXPECT_EQ(lastLine().substr(0, 11), "00000200h->") << typed.size();
          HWND dialog = openSearchDialog();
          ASSERT_NE(dialog, NULLHANDLE);
          EXPECT_EQ(fieldText(dialog, ctlSearchHexText), hex) << typed.size();
          EXPECT_EQ(fieldText(dialog, ctlSearchCharText), kept) << typed.size();
          clickButton(dialog, "Ok");
          ASSERT_TRUE(waitForLines(2)) << typed.size();
          EXPECT_EQ(lastLine().substr(0, 11), "00000200h->") << typed.size();
          EXPECT_EQ(searchPatternLength, kept.size()) << typed.size();
          EXPECT_EQ(std::string(searchHexText), hex) << typed.size();
        },
        data);
  }
}

// "Zeichen" empties the hex text at once; "Abruch" then starts nothing, but the pattern's
// hex text is made again from the characters.
TEST_F(SearchDialogProgram, ZeichenThenAbruchStartsNothingAndRenewsTheHexText) {
  run([] {
    search("", "C");
    ASSERT_TRUE(waitForLines(1));
    HWND dialog = openSearchDialog();
    typeIntoField(dialog, ctlSearchHexText, "41");
    clickButton(dialog, "Zeichen");
    EXPECT_EQ(fieldText(dialog, ctlSearchHexText), "");
    clickButton(dialog, "Abruch");
    harness::settle();
    EXPECT_EQ(listLines().size(), 1u);
    EXPECT_EQ(active(), harness::frame());
    EXPECT_EQ(std::string(searchHexText), "43 ");
    // "Hexadezimal" empties the characters; with both empty, "Ok" is refused.
    dialog = openSearchDialog();
    clickButton(dialog, "Hexadezimal");
    EXPECT_EQ(fieldText(dialog, ctlSearchCharText), "");
    typeIntoField(dialog, ctlSearchHexText, "");
    clickButton(dialog, "Ok");
    answerBox("Keine Korrekte Suchstring-eingabe.", "Fehler");
  });
}

// Enter in either field searches as "Ok" does.
TEST_F(SearchDialogProgram, EnterInAFieldSearches) {
  run([] {
    HWND dialog = openSearchDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    typeIntoField(dialog, ctlSearchHexText, "41 42");
    headless::press(VK_NEWLINE);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(lastLine(), "00000040h->41 42");
    dialog = openSearchDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    clickButton(dialog, "Zeichen");
    typeIntoField(dialog, ctlSearchCharText, "C");
    headless::press(VK_NEWLINE);
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(lastLine(), "00000042h->43 ");
  });
}

TEST_F(SearchDialogProgram, CtrlSOpensTheDialogAndWithoutDataOnlyBeeps) {
  run([] {
    headless::pressChar('s', KC_CTRL);
    HWND dialog = waitForWindowShowing("Suchen nach Hexfolge oder Charakterfolge.");
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(dialog, "Suchen"));
    clickButton(dialog, "Abruch");
  });
  options.arguments = {};
  harness::runProgram(dir.dir(), options, [] {
    headless::pressChar('s', KC_CTRL);
    headless::pressChar('n', KC_CTRL);
    harness::settle();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}, {2000, 50}}));
    EXPECT_EQ(active(), harness::frame());
  });
}

}  // namespace
