/*
 * Checks how fonts are listed, chosen and measured through a presentation space. The fixture
 * places one window on a fresh desktop and opens an HPS for it. Choosing a font takes two steps:
 * GpiCreateLogFont binds a request to an lcid, then GpiSetCharSet makes that lcid current. Metrics
 * and text widths are read back to see which face is in force.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pm.h"
#include "test_target.h"

namespace {

constexpr HWND testWindow = 11;

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gpitest::resetDesktop(64, 32, gpitest::untouched);
    gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, 64, 32}));
    hps = gpi::createWindowPS(testWindow);
  }
  void TearDown() override { gpi::destroyPS(hps); }
  HPS hps = NULLHANDLE;
};

TEST_F(FontsTest, QueryFontsCountsFirstThenFills) {
  LONG count = 0;
  // With room for no records, the result is the number of matching fonts not returned, here 1, so
  // a caller can size its buffer first.
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, "System VIO", &count, sizeof(FONTMETRICS), nullptr), 1);
  EXPECT_EQ(count, 0);
  std::vector<FONTMETRICS> records(3);
  count = 3;
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, "System VIO", &count, sizeof(FONTMETRICS), records.data()), 0);
  ASSERT_EQ(count, 1);
  const FONTMETRICS& vio = records[0];
  EXPECT_STREQ(vio.szFacename, "System VIO");
  EXPECT_STREQ(vio.szFamilyname, "System VIO");
  EXPECT_NE(vio.fsType & FM_TYPE_FIXED, 0);
  EXPECT_EQ(vio.lAveCharWidth, 8);
  EXPECT_EQ(vio.lMaxCharInc, 8);
  EXPECT_EQ(vio.lMaxBaselineExt, 16);
  EXPECT_EQ(vio.lMaxAscender + vio.lMaxDescender, 16);
  // The descent adds the two rows by which the pitch exceeds the cell: 16 + 2 = 18.
  EXPECT_EQ(vio.lMaxBaselineExt + vio.lLowerCaseDescent, 18);  // the dump's row pitch
  EXPECT_NE(vio.idRegistry, 0);
}

TEST_F(FontsTest, QueryFontsByNameAndAll) {
  LONG count = 0;
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, nullptr, &count, sizeof(FONTMETRICS), nullptr), 2);
  // Face names match without regard to case, and an unknown name gives 0 rather than an error.
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, "system vio", &count, sizeof(FONTMETRICS), nullptr), 1);
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, "Courier", &count, sizeof(FONTMETRICS), nullptr), 0);
  EXPECT_EQ(GpiQueryFonts(hps, QF_PRIVATE, "System VIO", &count, sizeof(FONTMETRICS), nullptr), 0);
  // Asking for one of two returns one and says one is left.
  FONTMETRICS one{};
  count = 1;
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, nullptr, &count, sizeof one, &one), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(GpiQueryFonts(0, QF_PUBLIC, nullptr, &count, sizeof one, &one), GPI_ALTERROR);
}

TEST_F(FontsTest, ShortRecordsAreFilledToTheirLengthOnly) {
  // Two records of 64 bytes plus 8 guard bytes. The record length passed is also the stride, so
  // the second record begins at 64, and each face name lies 32 bytes into its record. Bytes 128 to
  // 135 must keep 0xEE.
  std::vector<unsigned char> buffer(2 * 64 + 8, 0xEE);
  LONG count = 2;
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, nullptr, &count, 64, reinterpret_cast<FONTMETRICS*>(buffer.data())), 0);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 32), "System VIO");
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 64 + 32), "System Proportional");
  for (size_t i = 128; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xEE) << i;
}

FATTRS request(const char* face, USHORT registry) {
  FATTRS attrs{};
  attrs.usRecordLength = sizeof(FATTRS);
  // Copying at most FACESIZE - 1 characters into the zeroed structure leaves a terminator at the
  // end.
  std::strncpy(attrs.szFacename, face, FACESIZE - 1);
  attrs.idRegistry = registry;
  attrs.lMaxBaselineExt = 16;
  attrs.lAveCharWidth = 8;
  attrs.fsType = FATTR_TYPE_MBCS;
  return attrs;
}

TEST_F(FontsTest, LogicalFontBecomesCurrentThroughItsLcid) {
  FATTRS attrs = request("System VIO", 0);
  attrs.lMaxBaselineExt = 40;  // any size asked of the bitmap face gives its 8x16 cells
  ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 1, &attrs), FONT_MATCH);
  FONTMETRICS m{};
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_STREQ(m.szFacename, "System Proportional");  // not current yet
  ASSERT_TRUE(GpiSetCharSet(hps, 1));
  EXPECT_EQ(GpiQueryCharSet(hps), 1);
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_STREQ(m.szFacename, "System VIO");
  EXPECT_EQ(m.lAveCharWidth, 8);
  EXPECT_EQ(m.lMaxBaselineExt, 16);
  EXPECT_TRUE(GpiSetCharMode(hps, CM_MODE1));
  EXPECT_FALSE(GpiSetCharMode(hps, 9));
  // Created again on every paint: still the same font.
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 1, &attrs), FONT_MATCH);
  EXPECT_EQ(GpiQueryTextWidth(hps, 3, "abc"), 24);
  // Deleting the lcid in use brings back LCID_DEFAULT, so three characters no longer measure 3 * 8
  // = 24.
  EXPECT_TRUE(GpiDeleteSetId(hps, 1));
  EXPECT_EQ(GpiQueryCharSet(hps), LCID_DEFAULT);
  EXPECT_NE(GpiQueryTextWidth(hps, 3, "iii"), 24);
}

TEST_F(FontsTest, RequestsThatFindNoFace) {
  FATTRS none{};
  // A request that matches no face still gets FONT_DEFAULT, whereas lcids 0 and 255 or a null
  // request give GPI_ERROR.
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 1, &none), FONT_DEFAULT);
  FATTRS unknown = request("Tms Rmn", 0);
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 2, &unknown), FONT_DEFAULT);
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 0, &unknown), GPI_ERROR);
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 255, &unknown), GPI_ERROR);
  EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 3, nullptr), GPI_ERROR);
  EXPECT_FALSE(GpiSetCharSet(hps, 5));
  EXPECT_FALSE(GpiDeleteSetId(hps, 5));
}

TEST_F(FontsTest, FontNameSize) {
  FONTMETRICS m{};
  ASSERT_TRUE(GpiSetFontNameSize(hps, "14.System VIO"));
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_STREQ(m.szFacename, "System VIO");
  ASSERT_TRUE(GpiSetFontNameSize(hps, "10.System Proportional"));
  GpiQueryFontMetrics(hps, sizeof m, &m);
  LONG tenPoint = m.lEmHeight;
  // The nominal size counts tenths of a point, so 10 points read as 100.
  EXPECT_EQ(m.sNominalPointSize, 100);
  ASSERT_TRUE(GpiSetFontNameSize(hps, "12.System Proportional"));
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_GT(m.lEmHeight, tenPoint);
  // Helv is not among the two listed faces, yet the call succeeds and its size takes effect.
  ASSERT_TRUE(GpiSetFontNameSize(hps, "8.Helv"));
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_LT(m.lEmHeight, tenPoint);
  // Refused: no size in front, a null string, a size of 0.
  EXPECT_FALSE(GpiSetFontNameSize(hps, "System VIO"));
  EXPECT_FALSE(GpiSetFontNameSize(hps, nullptr));
  EXPECT_FALSE(GpiSetFontNameSize(hps, "0.System VIO"));
}

}  // namespace
