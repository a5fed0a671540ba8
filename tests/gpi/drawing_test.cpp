/*
 * Drawing calls go through a presentation space onto a small in-memory desktop, and the checks
 * read the resulting pixels, damage, current position and return values back. The fixture gives
 * each of its tests a fresh desktop with one window on it and a presentation space for that
 * window. Calls take window coordinates while the counting helpers take desktop rectangles, so
 * expected areas are shifted by the window's origin. Rectangles leave out their right and top
 * edges, but boxes and lines include their end points, which is why a box to 19 fills a rectangle
 * that ends at 20. The last test needs no window and works on a framebuffer of its own.
 */
#include <gtest/gtest.h>

#include "platform/pm.h"
#include "test_target.h"

namespace {

using gpitest::untouched;
using gpitest::pixelAt;

constexpr HWND testWindow = 7;
constexpr LONG originX = 10, originY = 20;  // the window's origin on the desktop
// 100 by 60 pixels. The lower left corner is written out again here and must stay equal to originX
// and originY, or at() would read beside the window.
const RECTL windowOnDesktop{10, 20, 110, 80};

class DrawingTest : public ::testing::Test {
 protected:
  // The order matters: the desktop is reset before the window is placed on it, and the window
  // exists before its presentation space is made. A failed assertion here skips the test body, but
  // TearDown still runs.
  void SetUp() override {
    gpitest::resetDesktop(160, 100, untouched);
    gpitest::placeWindow(testWindow, originX, originY, Region(windowOnDesktop));
    hps = gpi::createWindowPS(testWindow);
    ASSERT_NE(hps, NULLHANDLE);
  }
  void TearDown() override { gpi::destroyPS(hps); }

  // A pixel in the window's coordinates.
  uint32_t at(LONG x, LONG y) const { return pixelAt(x + originX, y + originY); }
  // Both corners are included, so box(0, 0, 19, 19) covers 20 by 20 pixels. The current position
  // is left on the first corner, since GpiBox does not move it.
  void box(LONG x0, LONG y0, LONG x1, LONG y1, LONG control) {
    POINTL a{x0, y0}, b{x1, y1};
    GpiMove(hps, &a);
    GpiBox(hps, control, &b, 0, 0);
  }
  HPS hps = NULLHANDLE;
};

TEST_F(DrawingTest, DrawingStaysInsideTheVisibleRegion) {
  // A window above covers the middle of this one.
  Region visible(windowOnDesktop);
  // The hole is given in desktop coordinates; in the window it spans x 30 to 49 and y 10 to 29.
  visible.subtract(RECTL{40, 30, 60, 50});
  gpitest::placeWindow(testWindow, originX, originY, visible);
  GpiSetColor(hps, CLR_RED);
  // The box overshoots the window on every side, so the visible region alone decides which pixels
  // turn red.
  box(-50, -50, 500, 500, DRO_FILL);
  EXPECT_EQ(gpitest::countNot(RECTL{10, 20, 110, 30}, 0xFF0000), 0);
  EXPECT_EQ(gpitest::countIs(RECTL{40, 30, 60, 50}, untouched), 20 * 20);
  // Nothing outside the window changed: the rows above and below, the columns beside.
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 160, 20}, untouched), 160 * 20);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 80, 160, 100}, untouched), 160 * 20);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 20, 10, 80}, untouched), 10 * 60);
  EXPECT_EQ(gpitest::countIs(RECTL{110, 20, 160, 80}, untouched), 50 * 60);
  // The damage is what was drawn, no more: the window less the hole.
  const gpitest::Damage damage = gpitest::takeDamage(RECTL{10, 20, 110, 80});
  EXPECT_TRUE(damage.inside);
  // 6000 window pixels less the 400 of the hole leave 5600.
  EXPECT_EQ(damage.pixels, 100 * 60 - 20 * 20);
}

// A fill over pixels that already hold its colour is skipped, so whatever drew over them in
// between must count: each kind of drawing below lands inside a red box, and the same red box
// filled again must cover it.
TEST_F(DrawingTest, AFillAgainAfterAnyDrawingCoversThatDrawing) {
  struct Between {
    const char* name;
    void (*draw)(HPS hps);
  };
  const Between kinds[] = {
      {"a pel",
       [](HPS hps) {
         GpiSetColor(hps, CLR_BLUE);
         POINTL p{5, 5};
         GpiSetPel(hps, &p);
       }},
      {"a box turned over",
       [](HPS hps) {
         GpiSetMix(hps, FM_XOR);
         // White under XOR flips every colour bit, so red 0xFF0000 becomes 0x00FFFF.
         GpiSetColor(hps, CLR_WHITE);
         POINTL a{2, 2}, b{9, 9};
         GpiMove(hps, &a);
         GpiBox(hps, DRO_FILL, &b, 0, 0);
         // The presentation space is shared by all kinds, so the mix must go back: under XOR the
         // closing red fill would combine with the pixels instead of covering them.
         GpiSetMix(hps, FM_OVERPAINT);
       }},
      {"text",
       [](HPS hps) {
         GpiSetColor(hps, CLR_BLACK);
         GpiSetBackColor(hps, CLR_WHITE);
         GpiSetBackMix(hps, BM_OVERPAINT);
         POINTL at{2, 4};
         GpiCharStringAt(hps, &at, 2, "Ab");
       }},
      {"a scroll",
       [](HPS) {
         // This kind bypasses the presentation space and works on the framebuffer itself, so it
         // takes the lock and adds the window's origin. The black block at window x 40 to 59 lands
         // 40 to the left, exactly on the red box.
         gpi::Framebuffer& fb = gpi::desktop();
         std::lock_guard<std::mutex> guard(fb.lock);
         fb.moveArea(RECTL{originX + 40, originY, originX + 60, originY + 20}, -40, 0, Region(windowOnDesktop));
       }},
  };
  for (const Between& between : kinds) {
    SCOPED_TRACE(between.name);
    GpiSetColor(hps, CLR_BLACK);  // the place the scroll brings in is not red
    box(40, 0, 59, 19, DRO_FILL);
    GpiSetColor(hps, CLR_RED);
    box(0, 0, 19, 19, DRO_FILL);
    box(0, 0, 19, 19, DRO_FILL);  // changes nothing
    between.draw(hps);
    // Without this check a kind that missed the box would pass, because the box would still be red
    // from before.
    ASSERT_GT(gpitest::countNot(RECTL{originX, originY, originX + 20, originY + 20}, 0xFF0000), 0) << "nothing was drawn";
    GpiSetColor(hps, CLR_RED);
    box(0, 0, 19, 19, DRO_FILL);
    EXPECT_EQ(gpitest::countNot(RECTL{originX, originY, originX + 20, originY + 20}, 0xFF0000), 0);
  }
}

TEST_F(DrawingTest, HiddenWindowDrawsNothingButStateMoves) {
  gpitest::hideWindow(testWindow);
  GpiSetColor(hps, CLR_BLUE);
  POINTL from{0, 0}, to{30, 5};
  GpiMove(hps, &from);
  // A hidden window is no error: the calls report success and the line still carries the position
  // to its end, while no pixel and no damage results.
  EXPECT_EQ(GpiLine(hps, &to), GPI_OK);
  EXPECT_TRUE(GpiErase(hps));
  POINTL now;
  GpiQueryCurrentPosition(hps, &now);
  EXPECT_EQ(now.x, 30);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 160, 100}, untouched), 160 * 100);
  EXPECT_EQ(gpitest::takeDamage(RECTL{0, 0, 0, 0}).pixels, 0);
}

TEST_F(DrawingTest, FollowsTheWindowAfterALayoutChange) {
  GpiSetColor(hps, CLR_GREEN);
  POINTL p{0, 0};
  GpiSetPel(hps, &p);
  EXPECT_EQ(pixelAt(10, 20), 0x00FF00u);
  gpitest::placeWindow(testWindow, 50, 60, Region(RECTL{50, 60, 150, 100}));
  // The same presentation space is used after the move, so the window's place has to be looked up
  // anew: pel (0, 0) now lands on desktop (50, 60).
  GpiSetPel(hps, &p);
  EXPECT_EQ(pixelAt(50, 60), 0x00FF00u);
}

TEST_F(DrawingTest, PaintSpaceIsClippedToItsPaintRegion) {
  Region paint(RECTL{0, 0, 20, 10});  // window coordinates
  HPS painter = gpi::createPaintPS(testWindow, paint);
  EXPECT_EQ(gpi::windowOfPS(painter), testWindow);
  GpiSetColor(painter, CLR_BLUE);
  POINTL a{0, 0}, b{99, 59};
  GpiMove(painter, &a);
  GpiBox(painter, DRO_FILL, &b, 0, 0);
  EXPECT_EQ(gpitest::countIs(RECTL{10, 20, 30, 30}, 0x0000FF), 20 * 10);
  // The same 200 over the whole window shows that no blue got outside the paint region.
  EXPECT_EQ(gpitest::countIs(windowOnDesktop, 0x0000FF), 20 * 10);
  // The region moves with the window.
  gpitest::placeWindow(testWindow, 0, 0, Region(RECTL{0, 0, 100, 60}));
  GpiSetColor(painter, CLR_RED);
  // No GpiMove is needed: the first box left the position at (0, 0), so this one spans the window
  // again.
  GpiBox(painter, DRO_FILL, &b, 0, 0);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 20, 10}, 0xFF0000), 20 * 10);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 160, 100}, 0xFF0000), 20 * 10);
  gpi::destroyPS(painter);
}

TEST_F(DrawingTest, EraseFillsTheWindowWithWhite) {
  EXPECT_TRUE(GpiErase(hps));
  EXPECT_EQ(gpitest::countIs(windowOnDesktop, 0xFFFFFF), 100 * 60);
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 160, 100}, 0xFFFFFF), 100 * 60);
}

struct BoxCase {
  const char* name;
  LONG control;
  POINTL from, to;
};

// DrawingTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BoxTest : public DrawingTest, public ::testing::WithParamInterface<BoxCase> {};

// Boxes include both corners, whichever corner the current position is.
TEST_P(BoxTest, BoxCoversBothCornersAndNoMore) {
  const BoxCase& c = GetParam();
  GpiSetColor(hps, CLR_BLACK);
  box(c.from.x, c.from.y, c.to.x, c.to.y, c.control);
  LONG left = std::min(c.from.x, c.to.x), right = std::max(c.from.x, c.to.x);
  LONG bottom = std::min(c.from.y, c.to.y), top = std::max(c.from.y, c.to.y);
  // The scan takes in a ring one pixel wide around the box to catch overshoot. For the corners (2,
  // 3) and (5, 7) it reads x 1 to 6 and y 2 to 8 and expects 4 * 5 black pixels when filled.
  for (LONG y = bottom - 1; y <= top + 1; ++y) {
    for (LONG x = left - 1; x <= right + 1; ++x) {
      bool inside = x >= left && x <= right && y >= bottom && y <= top;
      bool edge = x == left || x == right || y == bottom || y == top;
      // A plain outline leaves the interior alone. When it is two pixels wide or a single pixel,
      // every pixel is an edge and there is no interior.
      bool inked = inside && (c.control != DRO_OUTLINE || edge);
      EXPECT_EQ(at(x, y), inked ? 0u : untouched) << "at " << x << "," << y;
    }
  }
  POINTL now;
  GpiQueryCurrentPosition(hps, &now);
  // The position stays on the corner the box started from, even when that is the top right one.
  EXPECT_EQ(now.x, c.from.x);
  EXPECT_EQ(now.y, c.from.y);
}

const BoxCase boxCases[] = {
    {"Fill", DRO_FILL, {2, 3}, {5, 7}},
    {"FillFromTopRight", DRO_FILL, {5, 7}, {2, 3}},
    {"OutlineFill", DRO_OUTLINEFILL, {4, 9}, {12, 2}},
    {"Outline", DRO_OUTLINE, {2, 3}, {9, 8}},
    {"OutlineTwoWide", DRO_OUTLINE, {2, 3}, {3, 8}},
    {"OutlineOnePixel", DRO_OUTLINE, {6, 6}, {6, 6}},
    {"FillOneRow", DRO_FILL, {1, 4}, {8, 4}},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BoxTest, ::testing::ValuesIn(boxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, OutlineUnderXorTouchesEachEdgePixelOnce) {
  GpiSetColor(hps, CLR_WHITE);
  GpiSetMix(hps, FM_XOR);
  box(2, 2, 10, 10, DRO_OUTLINE);
  // A corner belongs to two edges. Drawn once by each, it would be flipped twice and look
  // untouched.
  EXPECT_EQ(at(2, 2), untouched ^ 0xFFFFFFu);
  EXPECT_EQ(at(10, 10), untouched ^ 0xFFFFFFu);
  box(2, 2, 10, 10, DRO_OUTLINE);
  // A second XOR pass undoes the first, so every pixel must be back to its old value.
  EXPECT_EQ(gpitest::countIs(windowOnDesktop, untouched), 100 * 60);
}

TEST_F(DrawingTest, LinesIncludeBothEndsAndMoveThePosition) {
  GpiSetColor(hps, CLR_BLACK);
  POINTL start{3, 5}, across{20, 5}, down{20, 0}, slant{24, 4};
  // Each line starts where the one before ended, so the three form one path: (3, 5), (20, 5), (20,
  // 0), (24, 4).
  GpiMove(hps, &start);
  GpiLine(hps, &across);
  GpiLine(hps, &down);
  GpiLine(hps, &slant);
  EXPECT_EQ(gpitest::countIs(RECTL{13, 25, 31, 26}, 0), 18);  // x 3..20 on y 5
  EXPECT_EQ(at(2, 5), untouched);
  EXPECT_EQ(at(21, 5), untouched);
  EXPECT_EQ(gpitest::countIs(RECTL{30, 20, 31, 26}, 0), 6);  // x 20, y 0..5
  for (LONG i = 1; i <= 4; ++i) EXPECT_EQ(at(20 + i, i), 0u) << i;
  EXPECT_EQ(at(21, 0), untouched);
  POINTL now;
  GpiQueryCurrentPosition(hps, &now);
  EXPECT_EQ(now.x, 24);
  EXPECT_EQ(now.y, 4);
  // The dump's separator: a line from x = 0 to the window's width, cut at the window's edge.
  POINTL left{0, 50}, right{100, 50};
  GpiMove(hps, &left);
  GpiLine(hps, &right);
  // x = 100 is one past the last column, so 100 pixels remain, x 0 to 99. Counting the full
  // desktop row also catches any that spill over the window's edge.
  EXPECT_EQ(gpitest::countIs(RECTL{0, 70, 160, 71}, 0), 100);
}

struct ColourCase {
  LONG index;
  uint32_t rgb;
};

TEST_F(DrawingTest, StandardColourIndices) {
  const ColourCase cases[] = {
      {CLR_WHITE, 0xFFFFFF},    {CLR_BLACK, 0x000000},     {CLR_BACKGROUND, 0xFFFFFF}, {CLR_BLUE, 0x0000FF},
      {CLR_RED, 0xFF0000},      {CLR_PINK, 0xFF00FF},      {CLR_GREEN, 0x00FF00},      {CLR_CYAN, 0x00FFFF},
      {CLR_YELLOW, 0xFFFF00},   {CLR_NEUTRAL, 0x000000},   {CLR_DARKGRAY, 0x808080},   {CLR_DARKBLUE, 0x000080},
      {CLR_DARKRED, 0x800000},  {CLR_DARKPINK, 0x800080},  {CLR_DARKGREEN, 0x008000},  {CLR_DARKCYAN, 0x008080},
      {CLR_BROWN, 0x808000},    {CLR_PALEGRAY, 0xCCCCCC},  {CLR_DEFAULT, 0x000000},
  };
  LONG x = 0;
  for (const ColourCase& c : cases) {
    ASSERT_TRUE(GpiSetColor(hps, c.index)) << c.index;
    EXPECT_EQ(GpiQueryColor(hps), c.index);
    POINTL p{x, 0};
    GpiSetPel(hps, &p);
    EXPECT_EQ(at(x, 0), c.rgb) << "colour " << c.index;
    ++x;
  }
  EXPECT_FALSE(GpiSetColor(hps, 16));
  EXPECT_FALSE(GpiSetColor(hps, -6));
  // The refused calls leave the colour alone, so this is still the last entry of the table above;
  // the check depends on CLR_DEFAULT staying last there.
  EXPECT_EQ(GpiQueryColor(hps), CLR_DEFAULT);
}

TEST_F(DrawingTest, RgbColourTableMode) {
  EXPECT_FALSE(GpiSetColor(hps, 0x123ABC));  // not an index
  ASSERT_TRUE(GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr));
  ASSERT_TRUE(GpiSetColor(hps, 0x123ABC));
  POINTL p{0, 0};
  GpiSetPel(hps, &p);
  EXPECT_EQ(at(0, 0), 0x123ABCu);
  // The negative indices keep their meaning; CLR_BLUE is now the value 1.
  GpiSetColor(hps, CLR_WHITE);
  p.x = 1;
  GpiSetPel(hps, &p);
  EXPECT_EQ(at(1, 0), 0xFFFFFFu);
  GpiSetColor(hps, CLR_BLUE);
  p.x = 2;
  GpiSetPel(hps, &p);
  EXPECT_EQ(at(2, 0), 0x000001u);
  // Back to the indices.
  ASSERT_TRUE(GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_DEFAULT, 0, 0, nullptr));
  GpiSetColor(hps, CLR_BLUE);
  p.x = 3;
  GpiSetPel(hps, &p);
  EXPECT_EQ(at(3, 0), 0x0000FFu);
  // A reloaded index.
  const LONG table[] = {0xABCDEF};
  // The colour is not set again after this: CLR_BLUE is still selected, and the next pel must
  // already show the new value, so an index is resolved after the table changes and not fixed when
  // it is chosen.
  ASSERT_TRUE(GpiCreateLogColorTable(hps, 0, LCOLF_CONSECRGB, CLR_BLUE, 1, table));
  p.x = 4;
  GpiSetPel(hps, &p);
  EXPECT_EQ(at(4, 0), 0xABCDEFu);
}

TEST_F(DrawingTest, FillRectIsExclusiveAtRightAndTop) {
  RECTL r{5, 5, 8, 7};
  EXPECT_TRUE(WinFillRect(hps, &r, CLR_RED));
  // x 5 to 7 and y 5 to 6 make 6 pixels; GpiBox with the same two corners would cover 4 by 3.
  EXPECT_EQ(gpitest::countIs(windowOnDesktop, 0xFF0000), 3 * 2);
  EXPECT_EQ(at(5, 5), 0xFF0000u);
  EXPECT_EQ(at(8, 5), untouched);
  EXPECT_EQ(at(5, 7), untouched);
}

TEST_F(DrawingTest, UnknownOrDestroyedHandlesFail) {
  HPS gone = gpi::createWindowPS(testWindow);
  gpi::destroyPS(gone);
  POINTL p{0, 0};
  EXPECT_FALSE(GpiSetColor(gone, CLR_RED));
  EXPECT_EQ(GpiBox(gone, DRO_FILL, &p, 0, 0), GPI_ERROR);
  EXPECT_EQ(GpiCharStringAt(gone, &p, 1, "A"), GPI_ERROR);
  EXPECT_EQ(gpi::windowOfPS(gone), NULLHANDLE);
  EXPECT_FALSE(GpiErase(12345));
  // The handle is valid here; the call fails because control 0 asks for neither fill nor outline.
  EXPECT_EQ(GpiBox(hps, 0, &p, 0, 0), GPI_ERROR);
}

TEST(FramebufferTest, ResizeKeepsTheBottomLeftAndMoveAreaHonoursTheClip) {
  gpi::Framebuffer fb;
  // Pixels are numbered row * 10 + column, so a value tells where it came from: 22 is row 2,
  // column 2. The second resize drops the right column and adds a row of zeros on top.
  fb.resize(4, 3);
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 4; ++x) fb.row(y)[x] = static_cast<uint32_t>(y * 10 + x);
  fb.resize(3, 4);
  EXPECT_EQ(fb.row(0)[0], 0u);
  EXPECT_EQ(fb.row(2)[2], 22u);
  EXPECT_EQ(fb.row(3)[0], 0u);  // new row
  // Move everything one up, but only the left two columns may change.
  fb.moveArea(RECTL{0, 0, 3, 4}, 0, 1, Region(RECTL{0, 0, 2, 4}));
  EXPECT_EQ(fb.row(1)[0], 0u);
  EXPECT_EQ(fb.row(1)[1], 1u);
  // Row 3 must receive the old row 2. Copying in place from the bottom up would carry row 0
  // through all rows and leave 1 here.
  EXPECT_EQ(fb.row(3)[1], 21u);
  EXPECT_EQ(fb.row(0)[1], 1u);   // uncovered: left as it was
  EXPECT_EQ(fb.row(1)[2], 12u);  // outside the clip
}

}  // namespace
