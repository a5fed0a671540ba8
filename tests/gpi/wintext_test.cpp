/*
 * Draws text and borders through a window's presentation space, then reads single pixels back from
 * a test desktop to check where the ink landed. The fixture gives each test a white desktop with
 * one window covering it, so window and desktop coordinates agree. Rectangles have their origin at
 * the bottom left, with y growing upwards and the right and top edges exclusive. Layout tests
 * reduce the picture to a bounding box, while mnemonic and code page tests draw twice and compare
 * pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pm.h"
#include "test_target.h"

namespace {

using gpitest::untouched;

constexpr HWND testWindow = 13;
constexpr LONG areaCx = 300, areaCy = 120;

// The bounding box of the pixels that are not colour inside area; empty when there are none.
RECTL inkBounds(const RECTL& area, uint32_t colour) {
  // Starts inside out, so the first pixel found sets all four edges. For a 300x120 area it starts
  // as {300, 120, 0, 0}, and one pixel at (5, 7) turns it into {5, 7, 6, 8}. With no ink it stays
  // inverted, which callers test with rectIsEmpty before using the edges.
  RECTL b{area.xRight, area.yTop, area.xLeft, area.yBottom};
  for (LONG y = area.yBottom; y < area.yTop; ++y)
    for (LONG x = area.xLeft; x < area.xRight; ++x)
      if (gpitest::pixelAt(x, y) != colour) {
        b.xLeft = std::min(b.xLeft, x);
        b.yBottom = std::min(b.yBottom, y);
        b.xRight = std::max(b.xRight, x + 1);
        b.yTop = std::max(b.yTop, y + 1);
      }
  return b;
}

class WinTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpitest::resetDesktop(areaCx, areaCy, 0xFFFFFF);
    gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, areaCx, areaCy}));
    hps = gpi::createWindowPS(testWindow);
  }
  void TearDown() override { gpi::destroyPS(hps); }
  // Needed between two drawings in one test, or ink from the first would count as part of the
  // second.
  void clear() {
    RECTL all{0, 0, areaCx, areaCy};
    WinFillRect(hps, &all, CLR_WHITE);
  }
  HPS hps = NULLHANDLE;
};

TEST_F(WinTextTest, CentredTextSitsInTheMiddle) {
  RECTL box{20, 10, 220, 60};
  WinDrawText(hps, -1, "Suchen", &box, CLR_BLACK, CLR_WHITE, DT_CENTER | DT_VCENTER);
  RECTL ink = inkBounds(RECTL{0, 0, areaCx, areaCy}, 0xFFFFFF);
  ASSERT_FALSE(rectIsEmpty(ink));
  LONG width = GpiQueryTextWidth(hps, 6, "Suchen");
  // The text's advance box is centred; its ink lies inside that box.
  LONG left = 20 + (200 - width) / 2;
  // If the text were 60 wide, the box would run from 90 to 150. The ink may be narrower than that,
  // but must not stick out.
  EXPECT_GE(ink.xLeft, left);
  EXPECT_LE(ink.xRight, left + width);
  // Compares the gaps on both sides; the tolerance covers the blank columns a glyph may have at
  // its sides.
  EXPECT_LE(std::abs((ink.xLeft - 20) - (220 - ink.xRight)), 3);
  EXPECT_LE(std::abs((ink.yBottom - 10) - (60 - ink.yTop)), 4);
}

struct AlignCase {
  ULONG flags;
  bool left, right, top, bottom;  // which edges the ink hugs
};

TEST_F(WinTextTest, AlignmentFlags) {
  const AlignCase cases[] = {
      {DT_LEFT | DT_TOP, true, false, true, false},
      {DT_RIGHT | DT_TOP, false, true, true, false},
      {DT_LEFT | DT_BOTTOM, true, false, false, true},
      {DT_RIGHT | DT_BOTTOM, false, true, false, true},
  };
  const RECTL box{40, 20, 260, 100};
  for (const AlignCase& c : cases) {
    clear();
    RECTL r = box;
    WinDrawText(hps, -1, "HH", &r, CLR_BLACK, CLR_WHITE, c.flags);
    RECTL ink = inkBounds(RECTL{0, 0, areaCx, areaCy}, 0xFFFFFF);
    ASSERT_FALSE(rectIsEmpty(ink)) << c.flags;
    // Comparing with the flag checks both directions: a true edge needs a gap under 4 pixels, a
    // false one a gap of at least 4.
    EXPECT_EQ(ink.xLeft - box.xLeft < 4, c.left) << c.flags;
    EXPECT_EQ(box.xRight - ink.xRight < 4, c.right) << c.flags;
    EXPECT_EQ(box.yTop - ink.yTop < 8, c.top) << c.flags;
    EXPECT_EQ(ink.yBottom - box.yBottom < 8, c.bottom) << c.flags;
  }
}

// "~Datei" shows "Datei" with the D underlined, and nothing else changes.
TEST_F(WinTextTest, MnemonicUnderlinesItsCharacterOnly) {
  RECTL box{10, 10, 200, 40};
  WinDrawText(hps, -1, "Datei", &box, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_BOTTOM);
  std::vector<uint32_t> plain;
  for (LONG y = 0; y < 50; ++y)
    for (LONG x = 0; x < 200; ++x) plain.push_back(gpitest::pixelAt(x, y));
  clear();
  RECTL again = box;
  LONG drawn = WinDrawText(hps, -1, "~Datei", &again, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_BOTTOM | DT_MNEMONIC);
  // The count is of characters consumed, so the tilde is included although only five letters show.
  EXPECT_EQ(drawn, 6);
  FONTMETRICS m{};
  GpiQueryFontMetrics(hps, sizeof m, &m);
  const LONG baseline = 10 + m.lMaxDescender;
  // The underscore position is a distance below the baseline, and y grows upwards, so it is
  // subtracted.
  const LONG underlineY = baseline - m.lUnderscorePosition;
  const LONG dWidth = GpiQueryTextWidth(hps, 1, "D");
  int changed = 0;
  for (LONG y = 0; y < 50; ++y)
    for (LONG x = 0; x < 200; ++x) {
      uint32_t now = gpitest::pixelAt(x, y);
      if (now == plain[static_cast<size_t>(y) * 200 + x]) continue;
      ++changed;
      EXPECT_EQ(y, underlineY) << x << "," << y;
      EXPECT_GE(x, 10);
      EXPECT_LT(x, 10 + dWidth);
      EXPECT_EQ(now, 0u);
    }
  // Without this the loop would also pass if no underline had been drawn.
  EXPECT_GT(changed, 0);
  // Without DT_MNEMONIC the tilde is text.
  clear();
  RECTL literal = box;
  // DT_QUERYEXTENT writes the text's extent back into the rectangle, which is why each call gets
  // its own copy.
  WinDrawText(hps, -1, "~Datei", &literal, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_QUERYEXTENT);
  EXPECT_EQ(literal.xRight - literal.xLeft, GpiQueryTextWidth(hps, 6, "~Datei"));
}

TEST_F(WinTextTest, WordBreakFillsLinesAndReportsWhatFits) {
  const char* text = "eins zwei drei vier";
  LONG oneWord = GpiQueryTextWidth(hps, 9, "eins zwei");
  RECTL box{0, 0, oneWord + 2, areaCy};
  RECTL extent = box;
  LONG drawn = WinDrawText(hps, -1, text, &extent, CLR_BLACK, CLR_WHITE, DT_WORDBREAK | DT_QUERYEXTENT);
  // All 19 characters are consumed, including the space at the line break.
  EXPECT_EQ(drawn, 19);
  FONTMETRICS m{};
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_EQ(extent.yTop - extent.yBottom, 2 * m.lMaxBaselineExt);  // "eins zwei" / "drei vier"
  EXPECT_EQ(extent.yTop, areaCy);
  // Only one line fits: the count says where the rest starts.
  RECTL low{0, 0, oneWord + 2, m.lMaxBaselineExt + 2};
  // Nine characters of "eins zwei" plus the space swallowed at the break make 10, so text + 10
  // starts at the next word.
  EXPECT_EQ(WinDrawText(hps, -1, text, &low, CLR_BLACK, CLR_WHITE, DT_WORDBREAK), 10);
  EXPECT_EQ(std::string(text + 10), "drei vier");
  // Line breaks in the text break lines too.
  RECTL wide{0, 0, areaCx, areaCy};
  EXPECT_EQ(WinDrawText(hps, -1, "a\nb", &wide, CLR_BLACK, CLR_WHITE, DT_WORDBREAK | DT_QUERYEXTENT), 3);
  EXPECT_EQ(wide.yTop - wide.yBottom, 2 * m.lMaxBaselineExt);
}

TEST_F(WinTextTest, EraseRectAndClipping) {
  gpitest::resetDesktop(areaCx, areaCy, untouched);
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, areaCx, areaCy}));
  RECTL box{10, 10, 40, 30};
  WinDrawText(hps, -1, "Ein viel zu langer Text", &box, CLR_BLACK, CLR_YELLOW, DT_ERASERECT | DT_VCENTER);
  // The box is 30x20, so 600 of the 36000 pixels may change; text running past x = 40 would lower
  // the count.
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, areaCx, areaCy}, untouched), areaCx * areaCy - 30 * 20);
  EXPECT_GT(gpitest::countIs(box, 0xFFFF00), 0);
  EXPECT_GT(gpitest::countNot(box, 0xFFFF00), 0);
}

TEST_F(WinTextTest, FixedFaceShowsWindowTextThroughTheCodePage) {
  ASSERT_TRUE(GpiSetFontNameSize(hps, "14.System VIO"));
  RECTL box{0, 0, 64, 16};
  WinDrawText(hps, -1, "\xC3\xA4", &box, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_BOTTOM);  // a-umlaut in UTF-8
  std::vector<uint32_t> viaText;
  for (LONG y = 0; y < 16; ++y)
    for (LONG x = 0; x < 16; ++x) viaText.push_back(gpitest::pixelAt(x, y));
  clear();
  // GpiCharStringAt takes the baseline, while DT_BOTTOM puts the descender on the box's lower
  // edge. The pictures match only if y = 2 is this face's baseline above 0.
  POINTL at{0, 2};
  GpiSetColor(hps, CLR_BLACK);
  GpiCharStringAt(hps, &at, 1, "\x84");  // the same character as its code page byte
  for (LONG y = 0; y < 16; ++y)
    for (LONG x = 0; x < 16; ++x) EXPECT_EQ(gpitest::pixelAt(x, y), viaText[static_cast<size_t>(y) * 16 + x]) << x << "," << y;
}

TEST_F(WinTextTest, AWindowTextOfDataBytesShowsItsCodePageCharacters) {
  RECTL box{0, 0, 64, 20};
  WinDrawText(hps, -1, "\xC3\xA4\xC3\xBC", &box, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_BOTTOM);  // "äü" in UTF-8
  std::vector<uint32_t> viaUtf8;
  for (LONG y = 0; y < 20; ++y)
    for (LONG x = 0; x < 64; ++x) viaUtf8.push_back(gpitest::pixelAt(x, y));
  // Two blank pictures would compare equal, so the first must contain ink.
  EXPECT_NE(gpitest::countNot(box, 0xFFFFFF), 0);
  clear();
  // These two bytes cannot be UTF-8, since both are continuation bytes with no lead byte before
  // them.
  WinDrawText(hps, -1, "\x84\x81", &box, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_BOTTOM);  // the same as data bytes
  for (LONG y = 0; y < 20; ++y)
    for (LONG x = 0; x < 64; ++x) EXPECT_EQ(gpitest::pixelAt(x, y), viaUtf8[static_cast<size_t>(y) * 64 + x]) << x << "," << y;
  EXPECT_EQ(GpiQueryTextWidth(hps, 2, "\x84\x81"), GpiQueryTextWidth(hps, 4, "\xC3\xA4\xC3\xBC"));
}

TEST_F(WinTextTest, RaisedAndDepressedBorders) {
  RECTL r{10, 10, 30, 20};
  ASSERT_TRUE(WinDrawBorder(hps, &r, 2, 2, CLR_BLACK, CLR_WHITE, DB_DEPRESSED));
  EXPECT_EQ(gpitest::pixelAt(10, 19), 0x808080u);  // top left shaded
  EXPECT_EQ(gpitest::pixelAt(11, 15), 0x808080u);
  EXPECT_EQ(gpitest::pixelAt(29, 10), 0xFFFFFFu);
  gpitest::resetDesktop(areaCx, areaCy, untouched);
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, areaCx, areaCy}));
  // Different thicknesses, 2 across and 3 down, show up a swap of the two: y = 17 and y = 12 are
  // the third rows from the top and bottom.
  ASSERT_TRUE(WinDrawBorder(hps, &r, 2, 3, CLR_BLACK, CLR_WHITE, DB_RAISED));
  EXPECT_EQ(gpitest::pixelAt(10, 19), 0xFFFFFFu);
  EXPECT_EQ(gpitest::pixelAt(20, 17), 0xFFFFFFu);
  EXPECT_EQ(gpitest::pixelAt(20, 12), 0x808080u);
  EXPECT_EQ(gpitest::pixelAt(28, 15), 0x808080u);
  // Only the edges: 20x10 minus the 16x4 inside.
  EXPECT_EQ(gpitest::countIs(r, untouched), 16 * 4);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, areaCx, areaCy}, untouched), areaCx * areaCy - 20 * 10 + 16 * 4);
}

}  // namespace
