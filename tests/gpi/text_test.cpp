/*
 * Draws strings on a wide strip of desktop and compares the pixels with the glyph tables and the
 * reported metrics. Fixed-face tests call selectFixedFont first and can then check cells bit for
 * bit, as each cell is 8 pixels wide and 16 high. The proportional default face is anti-aliased,
 * so its tests check widths, extents and the presence of intermediate shades instead. The
 * background mix decides whether a cell's remaining pixels are filled or left alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gpi/fixedface.h"
#include "platform/pm.h"
#include "test_target.h"

namespace {

using gpitest::untouched;

constexpr HWND testWindow = 9;
// Wide enough for all 256 codes side by side, with four cells to spare.
constexpr LONG stripCx = 8 * 260, stripCy = 60;

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpitest::resetDesktop(stripCx, stripCy, untouched);
    gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, stripCx, stripCy}));
    hps = gpi::createWindowPS(testWindow);
  }
  void TearDown() override { gpi::destroyPS(hps); }

  // Binds System VIO to lcid 1 and makes it current; until then the HPS draws with the
  // proportional default.
  void selectFixedFont() {
    FATTRS attrs{};
    attrs.usRecordLength = sizeof(FATTRS);
    std::strcpy(attrs.szFacename, "System VIO");
    attrs.lMaxBaselineExt = 16;
    attrs.lAveCharWidth = 8;
    attrs.fsType = FATTR_TYPE_MBCS;
    ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 1, &attrs), FONT_MATCH);
    ASSERT_TRUE(GpiSetCharSet(hps, 1));
  }

  // The cell of character n of a fixed-face text at (x0, baseline) as 16 rows of 8 bits, top first.
  std::vector<uint8_t> cellBits(LONG x0, LONG baseline, int n, uint32_t ink) {
    std::vector<uint8_t> rows;
    for (int r = 0; r < 16; ++r) {
      uint8_t bits = 0;
      // A cell reaches from 13 rows above the baseline to 2 below it. With the baseline at 20, r =
      // 0 reads y = 33 and r = 15 reads y = 18.
      LONG y = baseline + 13 - r;
      for (int c = 0; c < 8; ++c)
        if (gpitest::pixelAt(x0 + 8 * n + c, y) == ink) bits |= static_cast<uint8_t>(0x80 >> c);
      // The leftmost pixel is the top bit, as in gpi::fixedGlyphs, so the rows compare directly
      // with a glyph's 16 bytes.
      rows.push_back(bits);
    }
    return rows;
  }

  HPS hps = NULLHANDLE;
};

TEST_F(TextTest, FixedCharactersStandEightPixelsApart) {
  selectFixedFont();
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  // The last two characters are single bytes above 0x7F, so codes outside ASCII are covered as
  // well.
  const char text[] = "Adresse 0F\x84\xE1";
  const LONG n = static_cast<LONG>(std::strlen(text));
  POINTL at{24, 20};
  ASSERT_EQ(GpiCharStringAt(hps, &at, n, text), GPI_OK);
  for (LONG i = 0; i < n; ++i) {
    // The cast matters: where plain char is signed, 0x84 would be a negative index.
    const uint8_t* glyph = gpi::fixedGlyphs[static_cast<uint8_t>(text[i])];
    EXPECT_EQ(cellBits(24, 20, static_cast<int>(i), 0x000000), std::vector<uint8_t>(glyph, glyph + 16))
        << "character " << i;
  }
  POINTL now;
  GpiQueryCurrentPosition(hps, &now);
  // The current position moves to the end of the text: 12 characters from x = 24 end at 24 + 96 =
  // 120.
  EXPECT_EQ(now.x, 24 + 8 * n);
  EXPECT_EQ(now.y, 20);
  EXPECT_EQ(GpiQueryTextWidth(hps, n, text), 8 * n);
}

TEST_F(TextTest, OverpaintFillsEachCellAndNothingElse) {
  selectFixedFont();
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  POINTL at{16, 20};
  // Spaces carry no ink, so the white found afterwards is the cells' background alone.
  GpiCharStringAt(hps, &at, 3, "   ");
  // The cells: 24 wide, from 2 below the baseline to 13 above it.
  EXPECT_EQ(gpitest::countIs(RECTL{16, 18, 40, 34}, 0xFFFFFF), 24 * 16);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, stripCx, stripCy}, 0xFFFFFF), 24 * 16);
  // A character drawn over another replaces it.
  GpiSetColor(hps, CLR_RED);
  GpiCharStringAt(hps, &at, 1, "W");
  GpiSetColor(hps, CLR_DARKRED);
  GpiCharStringAt(hps, &at, 1, "i");
  // The narrow i covers little of the W, so red would remain if its background were not painted
  // too.
  EXPECT_EQ(gpitest::countIs(RECTL{16, 18, 24, 34}, 0xFF0000), 0);
  const uint8_t* glyph = gpi::fixedGlyphs[uint8_t{'i'}];
  EXPECT_EQ(cellBits(16, 20, 0, 0x800000), std::vector<uint8_t>(glyph, glyph + 16));
}

TEST_F(TextTest, LeaveAloneBackgroundDrawsOnlyTheInk) {
  selectFixedFont();
  GpiSetColor(hps, CLR_BLUE);
  POINTL at{0, 20};
  GpiCharStringAt(hps, &at, 2, " -");
  // The space adds no ink, so the blue pixels must equal the bits set in the glyph of the minus
  // sign.
  int ink = gpitest::countIs(RECTL{0, 0, stripCx, stripCy}, 0x0000FF);
  int minusPixels = 0;
  for (uint8_t row : std::vector<uint8_t>(gpi::fixedGlyphs[uint8_t{'-'}], gpi::fixedGlyphs[uint8_t{'-'}] + 16))
    minusPixels += __builtin_popcount(row);
  EXPECT_EQ(ink, minusPixels);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, stripCx, stripCy}, untouched), stripCx * stripCy - ink);
}

// Every byte has a picture; only the codes that are blank in the code page share one.
TEST_F(TextTest, AllCodesDrawDistinctGlyphs) {
  selectFixedFont();
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  std::string all;
  // Code 0 is part of the string. The explicit length of 256 carries the drawing past it, where a
  // terminated string would end at once.
  for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
  POINTL at{0, 20};
  GpiCharStringAt(hps, &at, 256, all.data());
  std::set<std::vector<uint8_t>> seen;
  const std::vector<uint8_t> blank(16, 0);
  for (int code = 0; code < 256; ++code) {
    std::vector<uint8_t> bits = cellBits(0, 20, code, 0x000000);
    if (code == 0x00 || code == 0x20 || code == 0xFF) {
      EXPECT_EQ(bits, blank) << "code " << code;
      continue;
    }
    EXPECT_NE(bits, blank) << "code " << code;
    // The insertion reports false when an earlier code left the same 16 rows.
    EXPECT_TRUE(seen.insert(bits).second) << "code " << code << " looks like an earlier one";
  }
}

TEST_F(TextTest, ClippedTextKeepsItsColumns) {
  selectFixedFont();
  // Only the columns from x = 20 to 36 are visible: characters 2 and 3 half cut.
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{20, 0, 36, stripCy}));
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  POINTL at{0, 20};
  GpiCharStringAt(hps, &at, 6, "MMMMMM");
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, stripCx, stripCy}));
  for (LONG y = 18; y < 34; ++y) {
    for (LONG x = 0; x < 48; ++x) {
      // The band is half open: it shows the right half of cell 2 (x from 16 to 24), all of cell 3
      // and the left half of cell 4 (from 32 to 40).
      bool visible = x >= 20 && x < 36;
      uint32_t p = gpitest::pixelAt(x, y);
      if (!visible) {
        EXPECT_EQ(p, untouched) << x << "," << y;
        continue;
      }
      // Clipping must not shift the glyph. The text starts at x = 0, so x % 8 is the column within
      // the cell, and y = 33 gives glyph row 0.
      bool bit = gpi::fixedGlyphs[uint8_t{'M'}][20 + 13 - y] & (0x80 >> (x % 8));
      EXPECT_EQ(p, bit ? 0x000000u : 0xFFFFFFu) << x << "," << y;
    }
  }
}

TEST_F(TextTest, DefaultFontIsProportional) {
  FONTMETRICS m{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof m, &m));
  EXPECT_STREQ(m.szFacename, "System Proportional");
  EXPECT_EQ(m.fsType & FM_TYPE_FIXED, 0);
  EXPECT_LE(m.lMaxBaselineExt, 16);
  EXPECT_GE(m.lMaxBaselineExt, 13);
  EXPECT_LT(GpiQueryTextWidth(hps, 4, "iiii"), GpiQueryTextWidth(hps, 4, "WWWW"));
  // The same after selecting lcid 0 over a fixed font.
  selectFixedFont();
  ASSERT_TRUE(GpiSetCharSet(hps, LCID_DEFAULT));
  FONTMETRICS again{};
  GpiQueryFontMetrics(hps, sizeof again, &again);
  // Both records start zeroed, so bytes the query does not write cannot make them differ.
  EXPECT_EQ(std::memcmp(&m, &again, sizeof m), 0);
}

TEST_F(TextTest, ProportionalTextIsSmoothAndAdvancesByItsWidth) {
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  GpiSetBackMix(hps, BM_OVERPAINT);
  FONTMETRICS m{};
  GpiQueryFontMetrics(hps, sizeof m, &m);
  // Four bytes but three characters: the length passed to the calls below counts bytes.
  const char text[] = "H\xC3\xA4g";  // "Häg" in UTF-8
  LONG width = GpiQueryTextWidth(hps, 4, text);
  POINTL at{10, 20};
  GpiCharStringAt(hps, &at, 4, text);
  POINTL now;
  GpiQueryCurrentPosition(hps, &now);
  EXPECT_EQ(now.x, 10 + width);
  // The area an overpainted string fills: its full advance wide, from the descender to the
  // ascender around the baseline.
  RECTL cell{10, 20 - m.lMaxDescender, 10 + width, 20 + m.lMaxAscender};
  int black = gpitest::countIs(cell, 0), white = gpitest::countIs(cell, 0xFFFFFF);
  int cellArea = (cell.xRight - cell.xLeft) * (cell.yTop - cell.yBottom);
  EXPECT_GT(black, 10);
  // Pixels that are neither black nor white are the blended edges of the glyphs.
  EXPECT_LT(black + white, cellArea) << "no anti-aliased pixels";
  EXPECT_EQ(gpitest::countIs(cell, untouched), 0);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, stripCx, stripCy}, untouched), stripCx * stripCy - cellArea);
  // Capitals of the default size are 9 to 10 pixels high: count the rows the H inks.
  int rows = 0;
  // The first quarter of the width is taken to look at the H. A row counts once if it holds at
  // least one pixel that is not white.
  for (LONG y = cell.yBottom; y < cell.yTop; ++y) rows += gpitest::countNot(RECTL{10, y, 10 + width / 4, y + 1}, 0xFFFFFF) > 0;
  EXPECT_GE(rows, 9);
  EXPECT_LE(rows, 10);
}

}  // namespace
