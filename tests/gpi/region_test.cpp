/*
 * Checks the unite, subtract and intersect operations of Region against plain sets of pixels. A
 * region is expanded into a set of coordinates and compared with the same operation done pixel by
 * pixel on std::set, so the tests do not depend on how a region cuts itself into rectangles. As a
 * set hides overlaps, expectDisjoint checks separately that the rectangles share no pixel. The
 * parameterized tests run over a table of rectangle pairs, and the rest cover regions of several
 * rectangles, a region used as its own argument, bounds and empty input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "platform/gpi/region.h"

namespace {

using Pixels = std::set<std::pair<LONG, LONG>>;

// Left and bottom edges belong to a rectangle, right and top edges do not. An empty or inverted
// rectangle adds nothing, because its loops never run.
Pixels pixelsOf(const Region& region) {
  Pixels p;
  for (const RECTL& r : region.rectangles())
    for (LONG y = r.yBottom; y < r.yTop; ++y)
      for (LONG x = r.xLeft; x < r.xRight; ++x) p.insert({x, y});
  return p;
}

Pixels pixelsOf(const RECTL& r) { return pixelsOf(Region(r)); }

// The invariant every operation keeps: no empty rectangle, no pixel in two rectangles.
void expectDisjoint(const Region& region) {
  // A shared pixel counts twice in the area but once in the set. For example, {0,0,2,2} and
  // {1,1,3,3} have area 8 but cover only 7 pixels.
  size_t area = 0;
  for (const RECTL& r : region.rectangles()) {
    EXPECT_FALSE(rectIsEmpty(r));
    area += static_cast<size_t>(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
  }
  EXPECT_EQ(area, pixelsOf(region).size()) << "rectangles overlap";
}

struct PairCase {
  const char* name;
  RECTL a;
  RECTL b;
};

// Each rectangle is left, bottom, right, top. In "cross", two bars of 48 pixels share 16, so
// uniting gives 80, and subtracting b leaves two separate 4x4 pieces of a.
const PairCase pairCases[] = {
    {"apart", {0, 0, 4, 4}, {10, 10, 12, 12}},
    {"touching edges", {0, 0, 4, 4}, {4, 0, 8, 4}},
    {"overlapping corner", {0, 0, 6, 6}, {3, 3, 9, 9}},
    {"b inside a", {0, 0, 10, 10}, {3, 3, 5, 5}},
    {"a inside b", {3, 3, 5, 5}, {0, 0, 10, 10}},
    {"cross", {0, 4, 12, 8}, {4, 0, 8, 12}},
    {"same", {1, 1, 5, 5}, {1, 1, 5, 5}},
    {"b empty", {0, 0, 4, 4}, {6, 6, 6, 9}},
    {"negative coordinates", {-5, -5, 2, 2}, {-2, -8, 1, 0}},
    {"strip through the middle", {0, 0, 9, 9}, {-1, 3, 10, 6}},
};

class RegionPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(RegionPairTest, UniteHoldsEveryPixelOfBothOnce) {
  const PairCase& c = GetParam();
  Region r(c.a);
  r.unite(c.b);
  Pixels want = pixelsOf(c.a);
  Pixels b = pixelsOf(c.b);
  want.insert(b.begin(), b.end());
  EXPECT_EQ(pixelsOf(r), want);
  expectDisjoint(r);
}

TEST_P(RegionPairTest, SubtractLeavesThePixelsOutsideB) {
  const PairCase& c = GetParam();
  Region r(c.a);
  r.subtract(c.b);
  Pixels want;
  Pixels b = pixelsOf(c.b);
  for (auto p : pixelsOf(c.a))
    if (!b.count(p)) want.insert(p);
  EXPECT_EQ(pixelsOf(r), want);
  expectDisjoint(r);
}

TEST_P(RegionPairTest, IntersectKeepsThePixelsInBoth) {
  const PairCase& c = GetParam();
  Region r(c.a);
  r.intersect(c.b);
  Pixels want;
  Pixels b = pixelsOf(c.b);
  for (auto p : pixelsOf(c.a))
    if (b.count(p)) want.insert(p);
  EXPECT_EQ(pixelsOf(r), want);
  expectDisjoint(r);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionPairTest, ::testing::ValuesIn(pairCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so "b
                           // inside a" becomes "b_inside_a". Names in the table must still differ
                           // after this change.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// A window's visible region: its rectangle minus two windows above it, then united again
// with what one of them uncovers, checked pixel by pixel against the same sums on sets.
TEST(RegionTest, RegionOperationsMatchPixelSets) {
  // Of 400 pixels the first cut removes 10 x 15 = 150, as its top sticks out. The second removes
  // only 5 x 4 = 20 more, because it sticks out on the left and partly falls into the first hole.
  // 230 remain.
  Region r(RECTL{0, 0, 20, 20});
  r.subtract(RECTL{5, 5, 15, 25});
  r.subtract(RECTL{-3, 8, 8, 12});
  Region other(RECTL{10, 0, 30, 10});
  other.unite(RECTL{0, 18, 3, 40});

  Pixels base = pixelsOf(r);
  // The operations change the region in place, so each works on a copy and r stays the common
  // starting point.
  Region united = r;
  united.unite(other);
  Pixels want = base;
  for (auto p : pixelsOf(other)) want.insert(p);
  EXPECT_EQ(pixelsOf(united), want);
  expectDisjoint(united);

  Region cut = r;
  cut.intersect(other);
  Pixels both;
  Pixels o = pixelsOf(other);
  for (auto p : base)
    if (o.count(p)) both.insert(p);
  EXPECT_EQ(pixelsOf(cut), both);
  expectDisjoint(cut);

  Region rest = r;
  rest.subtract(other);
  Pixels only;
  for (auto p : base)
    if (!o.count(p)) only.insert(p);
  EXPECT_EQ(pixelsOf(rest), only);
}

TEST(RegionTest, OperationsWithItselfAreSafe) {
  Region r(RECTL{0, 0, 4, 4});
  r.unite(RECTL{2, 2, 6, 6});
  Pixels before = pixelsOf(r);
  // The argument is the object being changed, so an operation must not lose rectangles it has yet
  // to read.
  r.unite(r);
  EXPECT_EQ(pixelsOf(r), before);
  r.intersect(r);
  EXPECT_EQ(pixelsOf(r), before);
  r.subtract(r);
  EXPECT_TRUE(r.isEmpty());
}

TEST(RegionTest, BoundsContainsAndOffset) {
  Region r;
  EXPECT_TRUE(r.isEmpty());
  RECTL none = r.bounds();
  // The OR is 0 only if all four edges are 0.
  EXPECT_EQ(none.xLeft | none.yBottom | none.xRight | none.yTop, 0);
  r.unite(RECTL{2, 3, 4, 5});
  r.unite(RECTL{10, -1, 11, 2});
  RECTL b = r.bounds();
  EXPECT_EQ(b.xLeft, 2);
  EXPECT_EQ(b.yBottom, -1);
  EXPECT_EQ(b.xRight, 11);
  EXPECT_EQ(b.yTop, 5);
  // Right and top edges are outside.
  EXPECT_TRUE(r.contains(3, 4));
  EXPECT_FALSE(r.contains(4, 4));
  EXPECT_FALSE(r.contains(3, 5));
  // This point is inside the bounding box but in neither rectangle, so contains must look at the
  // rectangles themselves.
  EXPECT_FALSE(r.contains(6, 2));
  r.offset(100, -10);
  EXPECT_TRUE(r.contains(103, -6));
  EXPECT_FALSE(r.contains(3, 4));
}

TEST(RegionTest, EmptyRectanglesAddNothing) {
  Region r(RECTL{5, 5, 5, 10});
  EXPECT_TRUE(r.isEmpty());
  // Left is greater than right here; an inverted rectangle counts as empty, just like one of zero
  // width.
  r.unite(RECTL{3, 3, 1, 8});
  EXPECT_TRUE(r.isEmpty());
  r.unite(RECTL{0, 0, 2, 2});
  r.intersect(RECTL{1, 1, 1, 1});
  EXPECT_TRUE(r.isEmpty());
}

}  // namespace
