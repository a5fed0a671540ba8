// Where the desktop sits in the real window: the whole-number factor on dense screens, the
// turned-over y, and the opening size.
#include "platform/host/sdl/geometry.h"

#include <gtest/gtest.h>

namespace {

using sdl::Geometry;
using sdl::geometryFor;

struct ScaleCase {
  int windowCx, windowCy, outputCx, outputCy;
  int factor;
  LONG desktopCx, desktopCy;
};

class GeometryFor : public testing::TestWithParam<ScaleCase> {};

TEST_P(GeometryFor, ChoosesAWholeFactor) {
  const ScaleCase& c = GetParam();
  Geometry g = geometryFor(c.windowCx, c.windowCy, c.outputCx, c.outputCy);
  EXPECT_EQ(g.factor, c.factor);
  EXPECT_EQ(g.desktopCx, c.desktopCx);
  EXPECT_EQ(g.desktopCy, c.desktopCy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeometryFor,
    testing::Values(ScaleCase{1024, 768, 1024, 768, 1, 1024, 768},    // an ordinary screen
                    ScaleCase{1024, 768, 2048, 1536, 2, 1024, 768},   // twice as dense
                    ScaleCase{1024, 768, 3072, 2304, 3, 1024, 768},
                    ScaleCase{1024, 768, 1536, 1152, 1, 1536, 1152},  // 1.5: no whole factor above 1
                    ScaleCase{1001, 701, 2002, 1403, 2, 1001, 701},   // an odd pixel left over
                    ScaleCase{800, 600, 1600, 1000, 1, 1600, 1000},   // the smaller ratio rules
                    ScaleCase{0, 0, 0, 0, 1, 1, 1},                   // a vanishing window
                    ScaleCase{32767, 32767, 32767, 32767, 1, 16384, 16384},  // larger than any desktop
                    ScaleCase{40000, 600, 40000, 600, 1, 16384, 600}));

TEST(DesktopPoint, TurnsYOverAtTheDesktopEdges) {
  Geometry g = geometryFor(1024, 768, 1024, 768);
  EXPECT_EQ(sdl::desktopPoint(g, 0, 0).x, 0);
  EXPECT_EQ(sdl::desktopPoint(g, 0, 0).y, 767);  // the window's top row is the desktop's top
  EXPECT_EQ(sdl::desktopPoint(g, 1023, 767).x, 1023);
  EXPECT_EQ(sdl::desktopPoint(g, 1023, 767).y, 0);
  EXPECT_EQ(sdl::desktopPoint(g, 100, 100).y, 667);
}

TEST(DesktopPoint, DenseScreensKeepDesktopPixels) {
  // Mouse positions come in window points; the desktop keeps 1024x768 at factor 2.
  Geometry g = geometryFor(1024, 768, 2048, 1536);
  POINTL p = sdl::desktopPoint(g, 100, 100);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 667);
  // At density 1.5 the desktop has the output's pixels and the point scales up.
  Geometry h = geometryFor(1000, 800, 1500, 1200);
  POINTL q = sdl::desktopPoint(h, 100, 0);
  EXPECT_EQ(q.x, 150);
  EXPECT_EQ(q.y, 1199);
}

TEST(DesktopPoint, OutsideTheWindowStaysOutside) {
  Geometry g = geometryFor(640, 480, 640, 480);
  EXPECT_EQ(sdl::desktopPoint(g, -1, -1).x, -1);
  EXPECT_EQ(sdl::desktopPoint(g, -1, -1).y, 480);
  EXPECT_EQ(sdl::desktopPoint(g, 640, 480).y, -1);
}

TEST(OutputRect, TheCursorBlockLandsOnItsPixels) {
  Geometry g = geometryFor(1024, 768, 2048, 1536);
  // A block 8x16 with its bottom left at (10, 20) of a 768-high desktop.
  sdl::OutputRect r = sdl::outputRect(g, 768, 10, 20, 8, 16);
  EXPECT_EQ(r.x, 20);
  EXPECT_EQ(r.y, (768 - 36) * 2);
  EXPECT_EQ(r.cx, 16);
  EXPECT_EQ(r.cy, 32);
}

// A scale chosen for X11, where the window has as many pixels as points: the window is that
// many times the desktop, and the mouse lands on the desktop pixel it points at.
TEST(GeometryFor, TheChosenScaleKeepsTheDesktopSize) {
  Geometry g = geometryFor(2048, 1536, 2048, 1536, 2);
  EXPECT_EQ(g.factor, 2);
  EXPECT_EQ(g.desktopCx, 1024);
  EXPECT_EQ(g.desktopCy, 768);
  EXPECT_EQ(sdl::desktopPoint(g, 0, 0).y, 767);
  EXPECT_EQ(sdl::desktopPoint(g, 201, 201).x, 100);
  EXPECT_EQ(sdl::desktopPoint(g, 201, 201).y, 667);
  EXPECT_EQ(sdl::desktopPoint(g, 2047, 1535).x, 1023);
  EXPECT_EQ(sdl::desktopPoint(g, 2047, 1535).y, 0);
  // A resize to an odd size leaves the odd pixel over; the desktop stays whole pixels.
  Geometry odd = geometryFor(2001, 1401, 2001, 1401, 2);
  EXPECT_EQ(odd.desktopCx, 1000);
  EXPECT_EQ(odd.desktopCy, 700);
  // On a dense output the chosen scale comes on top of the output's own.
  EXPECT_EQ(geometryFor(1024, 768, 2048, 1536, 2).factor, 4);
}

TEST(OpeningWindowSize, AtAScaleTheWindowIsThatManyTimesTheDesktop) {
  sdl::WindowSize dense = sdl::openingWindowSize(3840, 2160, 2);
  EXPECT_EQ(dense.cx, 2048);
  EXPECT_EQ(dense.cy, 1536);
  // Too little room for 1024x768 at 2: a smaller desktop, still at 2.
  sdl::WindowSize tight = sdl::openingWindowSize(1920, 1080, 2);
  EXPECT_EQ(tight.cx % 2, 0);
  EXPECT_EQ(tight.cy % 2, 0);
  EXPECT_LE(tight.cx, 1920);
  EXPECT_LE(tight.cy, 1080);
  EXPECT_GT(tight.cy, 900);
}

TEST(OpeningWindowSize, FullSizeWhereItFitsLessWhereNot) {
  sdl::WindowSize roomy = sdl::openingWindowSize(1280, 1024);
  EXPECT_EQ(roomy.cx, 1024);
  EXPECT_EQ(roomy.cy, 768);
  sdl::WindowSize small = sdl::openingWindowSize(800, 600);
  EXPECT_LE(small.cx, 800);
  EXPECT_LE(small.cy, 600);
  EXPECT_GT(small.cx, 700);
  EXPECT_GT(small.cy, 500);
  sdl::WindowSize unknown = sdl::openingWindowSize(0, 0);
  EXPECT_EQ(unknown.cx, 1024);
  EXPECT_EQ(unknown.cy, 768);
}

}  // namespace
