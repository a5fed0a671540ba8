/*
 * Two records that share the face name "System VIO" are added to the public font list, a
 * proportional one and then a fixed one, and the test checks their order and how text is measured
 * with each. They go into the list without a presentation space and are not removed again, so the
 * expected total of three relies on exactly one such face being there beforehand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gpi/fonts.h"
#include "platform/pm.h"
#include "test_target.h"

namespace {

// fsType stays zero here; the fixed bit found in the list later comes from the flag given to
// addPublicFontForTests.
FONTMETRICS record(const char* face, USHORT registry) {
  FONTMETRICS m{};
  std::strcpy(m.szFamilyname, face);
  std::strcpy(m.szFacename, face);
  m.idRegistry = registry;
  m.lMaxBaselineExt = 16;
  m.lAveCharWidth = 8;
  return m;
}

// The program walks the "System VIO" records in the order listed and takes the first fixed
// one: a proportional record listed before it must not win, and must draw proportionally.
TEST(FontListTest, AddedRecordsAreListedFirstAndMapToTheirRenderer) {
  gpitest::resetDesktop(64, 32, gpitest::untouched);
  gpitest::placeWindow(5, 0, 0, Region(RECTL{0, 0, 64, 32}));
  HPS hps = gpi::createWindowPS(5);
  gpi::addPublicFontForTests(record("System VIO", 77), false);
  gpi::addPublicFontForTests(record("System VIO", 78), true);

  LONG count = 0;
  // With a count of 0 nothing is fetched and the return value tells how many fonts there are.
  ASSERT_EQ(GpiQueryFonts(hps, QF_PUBLIC, "System VIO", &count, sizeof(FONTMETRICS), nullptr), 3);
  std::vector<FONTMETRICS> list(3);
  count = 3;
  GpiQueryFonts(hps, QF_PUBLIC, "System VIO", &count, sizeof(FONTMETRICS), list.data());
  ASSERT_EQ(count, 3);
  EXPECT_EQ(list[0].idRegistry, 77);
  EXPECT_EQ(list[0].fsType & FM_TYPE_FIXED, 0);
  EXPECT_EQ(list[1].idRegistry, 78);
  EXPECT_NE(list[1].fsType & FM_TYPE_FIXED, 0);
  EXPECT_NE(list[2].fsType & FM_TYPE_FIXED, 0);

  FATTRS attrs{};
  attrs.usRecordLength = sizeof attrs;
  std::strcpy(attrs.szFacename, "System VIO");
  attrs.lMaxBaselineExt = 16;
  attrs.lAveCharWidth = 8;
  // Name and size are the same in both records, so idRegistry is what picks one.
  attrs.idRegistry = 77;
  GpiCreateLogFont(hps, nullptr, 1, &attrs);
  GpiSetCharSet(hps, 1);
  EXPECT_LT(GpiQueryTextWidth(hps, 4, "iiii"), GpiQueryTextWidth(hps, 4, "WWWW"));
  FONTMETRICS m{};
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_STREQ(m.szFacename, "System VIO");
  EXPECT_EQ(m.idRegistry, 77);
  EXPECT_EQ(m.fsType & FM_TYPE_FIXED, 0);

  attrs.idRegistry = 78;
  // Redefining id 1 while it is selected takes effect without another GpiSetCharSet: four cells of
  // 8 now give 32.
  GpiCreateLogFont(hps, nullptr, 1, &attrs);
  EXPECT_EQ(GpiQueryTextWidth(hps, 4, "iiii"), 32);
  GpiQueryFontMetrics(hps, sizeof m, &m);
  EXPECT_EQ(m.idRegistry, 78);
  EXPECT_EQ(m.lAveCharWidth, 8);
  gpi::destroyPS(hps);
}

}  // namespace
