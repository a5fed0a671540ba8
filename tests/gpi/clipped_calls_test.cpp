// A paint clipped to a thin strip issues every call of a full paint; the calls that cannot
// reach the strip are skipped early. Skipping must not show: inside the clip a clipped call
// draws exactly what an unclipped one draws, outside it nothing changes, and the current
// position ends where drawing would have left it. Also the in-place pixel move of scrolling.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/pm.h"
#include "test_target.h"

namespace {

using gpitest::untouched;

constexpr HWND testWindow = 11;
constexpr LONG desktopCx = 200, desktopCy = 90;
constexpr LONG originX = 5, originY = 7;  // the window's origin on the desktop
const RECTL windowOnDesktop{originX, originY, originX + 190, originY + 80};

// The pixels with row 0 first, as the checks count them.
std::vector<uint32_t> bottomUp(gpi::Framebuffer& fb) {
  std::vector<uint32_t> pixels;
  for (LONG y = 0; y < fb.cy; ++y) pixels.insert(pixels.end(), fb.row(y), fb.row(y) + fb.cx);
  return pixels;
}

std::vector<uint32_t> snapshot() {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  fb.settle();
  return bottomUp(fb);
}

// Every pixel a number of its own, counted from the bottom left; returns them row 0 first.
std::vector<uint32_t> numbered(gpi::Framebuffer& fb) {
  for (LONG y = 0; y < fb.cy; ++y)
    for (LONG x = 0; x < fb.cx; ++x) fb.row(y)[x] = static_cast<uint32_t>(y * fb.cx + x + 1);
  return bottomUp(fb);
}

void selectFixedFont(HPS hps) {
  FATTRS attrs{};
  attrs.usRecordLength = sizeof(FATTRS);
  std::strcpy(attrs.szFacename, "System VIO");
  attrs.lMaxBaselineExt = 16;
  attrs.lAveCharWidth = 8;
  ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 1, &attrs), FONT_MATCH);
  ASSERT_TRUE(GpiSetCharSet(hps, 1));
}

// One drawing call anchored at (x, y), window coordinates, with the attributes it needs.
struct Call {
  const char* name;
  std::function<void(HPS, LONG, LONG)> issue;
};

void overpaint(HPS hps, LONG color) {
  GpiSetColor(hps, color);
  GpiSetBackColor(hps, CLR_YELLOW);
  GpiSetBackMix(hps, BM_OVERPAINT);
}

const std::vector<Call>& calls() {
  static const std::vector<Call> table{
      {"fixed text at a point",
       [](HPS hps, LONG x, LONG y) {
         selectFixedFont(hps);
         overpaint(hps, CLR_BLUE);
         POINTL at{x, y};
         GpiCharStringAt(hps, &at, 6, "Ag\xDB\x01 j");
       }},
      {"fixed text at the current position",
       [](HPS hps, LONG x, LONG y) {
         selectFixedFont(hps);
         overpaint(hps, CLR_DARKRED);
         POINTL at{x, y};
         GpiMove(hps, &at);
         GpiCharString(hps, 3, "\xB0\xB1\xB2");
         GpiCharString(hps, 2, "yQ");
       }},
      {"proportional text, cells filled",
       [](HPS hps, LONG x, LONG y) {
         overpaint(hps, CLR_BLACK);
         POINTL at{x, y};
         GpiCharStringAt(hps, &at, 5, "H\xC3\xA4gj");
       }},
      {"proportional glyphs beyond their cells",
       [](HPS hps, LONG x, LONG y) {
         GpiSetColor(hps, CLR_BLACK);
         GpiSetBackMix(hps, BM_LEAVEALONE);
         POINTL at{x, y};
         // J reaches left of its cell, U+016E above the ascender, the slash right of its cell.
         GpiCharStringAt(hps, &at, 5, "J\xC5\xAEj/");
       }},
      {"slanted line",
       [](HPS hps, LONG x, LONG y) {
         GpiSetColor(hps, CLR_RED);
         POINTL from{x, y - 6}, to{x + 40, y + 7};
         GpiMove(hps, &from);
         GpiLine(hps, &to);
       }},
      {"horizontal line",
       [](HPS hps, LONG x, LONG y) {
         GpiSetColor(hps, CLR_GREEN);
         POINTL from{x + 30, y}, to{x, y};
         GpiMove(hps, &from);
         GpiLine(hps, &to);
       }},
      {"box outline",
       [](HPS hps, LONG x, LONG y) {
         GpiSetColor(hps, CLR_PINK);
         POINTL from{x + 25, y + 4}, to{x, y - 3};
         GpiMove(hps, &from);
         GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
       }},
      {"filled box",
       [](HPS hps, LONG x, LONG y) {
         GpiSetColor(hps, CLR_CYAN);
         POINTL from{x, y}, to{x + 12, y + 9};
         GpiMove(hps, &from);
         GpiBox(hps, DRO_FILL, &to, 0, 0);
       }},
      {"filled rectangle",
       [](HPS hps, LONG x, LONG y) {
         RECTL r{x, y - 2, x + 20, y + 3};
         WinFillRect(hps, &r, CLR_DARKGREEN);
       }},
      {"raised border",
       [](HPS hps, LONG x, LONG y) {
         RECTL r{x, y - 4, x + 14, y + 5};
         WinDrawBorder(hps, &r, 2, 2, 0, 0, DB_RAISED);
       }},
  };
  return table;
}

struct Outcome {
  std::vector<uint32_t> pixels;
  POINTL position{};
};

// The call drawn on a fresh desktop, through a window PS (clip null) or a paint PS.
Outcome run(const Call& call, LONG x, LONG y, const Region* paint) {
  gpitest::resetDesktop(desktopCx, desktopCy, untouched);
  gpitest::placeWindow(testWindow, originX, originY, Region(windowOnDesktop));
  HPS hps = paint ? gpi::createPaintPS(testWindow, *paint) : gpi::createWindowPS(testWindow);
  call.issue(hps, x, y);
  Outcome outcome;
  GpiQueryCurrentPosition(hps, &outcome.position);
  gpi::destroyPS(hps);
  outcome.pixels = snapshot();
  return outcome;
}

struct Sweep {
  const char* name;
  RECTL strip;   // the paint region, window coordinates
  bool alongY;   // the anchor moves up across the strip, else right across it
  LONG from, to;
};

const Sweep sweeps[] = {
    {"a row", RECTL{0, 40, 190, 41}, true, 15, 65},
    {"a row's height", RECTL{0, 40, 190, 58}, true, 10, 70},
    {"a column", RECTL{70, 0, 71, 80}, false, 0, 90},
};

TEST(ClippedCallsTest, OutsideTheClipNothingChangesAndThePositionMovesAsDrawn) {
  for (const Call& call : calls()) {
    for (const Sweep& sweep : sweeps) {
      const Region paint(sweep.strip);
      RECTL stripOnDesktop = sweep.strip;
      stripOnDesktop = RECTL{stripOnDesktop.xLeft + originX, stripOnDesktop.yBottom + originY, stripOnDesktop.xRight + originX,
                             stripOnDesktop.yTop + originY};
      int missed = 0, reached = 0;
      for (LONG step = sweep.from; step <= sweep.to; ++step) {
        const LONG x = sweep.alongY ? 3 : step, y = sweep.alongY ? step : 30;
        SCOPED_TRACE(std::string(call.name) + " across " + sweep.name + " at " + std::to_string(x) + "," +
                     std::to_string(y));
        const Outcome drawn = run(call, x, y, nullptr);
        const Outcome clipped = run(call, x, y, &paint);
        EXPECT_EQ(clipped.position.x, drawn.position.x);
        EXPECT_EQ(clipped.position.y, drawn.position.y);
        int wrong = 0, changedInStrip = 0, drewAnything = 0;
        for (LONG py = 0; py < desktopCy; ++py)
          for (LONG px = 0; px < desktopCx; ++px) {
            const size_t i = static_cast<size_t>(py) * desktopCx + px;
            const bool inStrip = px >= stripOnDesktop.xLeft && px < stripOnDesktop.xRight &&
                                 py >= stripOnDesktop.yBottom && py < stripOnDesktop.yTop;
            wrong += clipped.pixels[i] != (inStrip ? drawn.pixels[i] : untouched);
            changedInStrip += inStrip && clipped.pixels[i] != untouched;
            drewAnything += drawn.pixels[i] != untouched;
          }
        EXPECT_EQ(wrong, 0);
        ASSERT_GT(drewAnything, 0) << "the call draws nothing even unclipped";
        (changedInStrip > 0 ? reached : missed) += 1;
      }
      // The sweep crosses the strip: some calls miss it entirely, some reach it.
      EXPECT_GT(missed, 0) << call.name << " across " << sweep.name;
      EXPECT_GT(reached, 0) << call.name << " across " << sweep.name;
    }
  }
}

TEST(ClippedCallsTest, AHiddenWindowsTextStillMovesThePosition) {
  gpitest::resetDesktop(desktopCx, desktopCy, untouched);
  HPS hps = gpi::createPaintPS(testWindow, Region(RECTL{0, 0, 10, 10}));  // the window is placed nowhere
  selectFixedFont(hps);
  POINTL at{4, 5};
  GpiCharStringAt(hps, &at, 5, "12345");
  POINTL now{};
  GpiQueryCurrentPosition(hps, &now);
  EXPECT_EQ(now.x, 4 + 5 * 8);
  EXPECT_EQ(now.y, 5);
  gpi::destroyPS(hps);
  EXPECT_EQ(gpitest::countNot(RECTL{0, 0, desktopCx, desktopCy}, untouched), 0);
}

// The clip box is where drawing can land, in the window's coordinates: the visible part,
// cut to the paint region, and nothing at all for a window that shows nothing.
TEST(ClippedCallsTest, TheClipBoxIsTheVisiblePartCutToThePaintRegion) {
  gpitest::resetDesktop(desktopCx, desktopCy, untouched);
  Region visible(windowOnDesktop);
  visible.subtract(RECTL{originX + 100, originY + 50, originX + 190, originY + 80});  // a window above its top right
  gpitest::placeWindow(testWindow, originX, originY, visible);
  struct Case {
    const char* name;
    const Region* paint;
    LONG result;
    RECTL box;
  };
  const Region strip(RECTL{0, 40, 190, 58});
  const Region corner(RECTL{120, 60, 150, 70});  // wholly under the window above
  const Case cases[] = {
      {"the whole window", nullptr, RGN_COMPLEX, RECTL{0, 0, 190, 80}},
      {"a strip across the covered part", &strip, RGN_COMPLEX, RECTL{0, 40, 190, 58}},
      {"a paint region under the window above", &corner, RGN_NULL, RECTL{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HPS hps = c.paint ? gpi::createPaintPS(testWindow, *c.paint) : gpi::createWindowPS(testWindow);
    RECTL box{-1, -1, -1, -1};
    EXPECT_EQ(GpiQueryClipBox(hps, &box), c.result);
    EXPECT_EQ(box.xLeft, c.box.xLeft);
    EXPECT_EQ(box.yBottom, c.box.yBottom);
    EXPECT_EQ(box.xRight, c.box.xRight);
    EXPECT_EQ(box.yTop, c.box.yTop);
    gpi::destroyPS(hps);
  }
  gpitest::placeWindow(testWindow, originX, originY, Region(RECTL{originX, originY, originX + 50, originY + 20}));
  HPS hps = gpi::createWindowPS(testWindow);
  RECTL box{};
  EXPECT_EQ(GpiQueryClipBox(hps, &box), RGN_RECT);
  EXPECT_EQ(box.xRight, 50);
  EXPECT_EQ(box.yTop, 20);
  gpitest::hideWindow(testWindow);
  EXPECT_EQ(GpiQueryClipBox(hps, &box), RGN_NULL);
  EXPECT_EQ(GpiQueryClipBox(hps, nullptr), RGN_ERROR);
  gpi::destroyPS(hps);
}

// The pixel move of scrolling works in place; it must read every source pixel before anything
// lands on it, whichever way the pixels go and however the clip is cut into rectangles.
TEST(FramebufferMoveTest, MovesInPlaceAsIfFromACopy) {
  constexpr LONG cx = 23, cy = 17;
  const RECTL source{2, 1, 21, 15};
  Region clip(RECTL{0, 0, cx, cy});
  clip.subtract(RECTL{8, 5, 12, 9});  // a hole: the clip is several rectangles side by side
  clip.subtract(RECTL{0, 12, 5, 17});
  struct Move {
    LONG dx, dy;
  };
  const Move moves[] = {{0, 1}, {0, -1}, {0, 5}, {1, 0}, {-1, 0}, {7, 0}, {-6, 0}, {3, -2}, {-2, 4}, {1, 1}, {-1, -1}, {0, 0}};
  for (const Move& move : moves) {
    SCOPED_TRACE(std::to_string(move.dx) + "," + std::to_string(move.dy));
    gpi::Framebuffer fb;
    fb.resize(cx, cy);
    const std::vector<uint32_t> before = numbered(fb);
    fb.takeDamage();
    fb.moveArea(source, move.dx, move.dy, clip);
    int wrong = 0, moved = 0;
    for (LONG y = 0; y < cy; ++y)
      for (LONG x = 0; x < cx; ++x) {
        const LONG sx = x - move.dx, sy = y - move.dy;
        const bool lands = clip.contains(x, y) && sx >= source.xLeft && sx < source.xRight && sy >= source.yBottom &&
                           sy < source.yTop;
        const uint32_t expected = lands ? before[static_cast<size_t>(sy) * cx + sx] : before[static_cast<size_t>(y) * cx + x];
        wrong += fb.row(y)[x] != expected;
        moved += lands;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(moved, 0);
    // The damage is exactly where pixels landed.
    long damaged = 0;
    for (const RECTL& r : fb.takeDamage()) {
      for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x) EXPECT_TRUE(clip.contains(x, y)) << x << "," << y;
      damaged += long(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
    }
    EXPECT_EQ(damaged, moved);
  }
}

TEST(FramebufferMoveTest, PixelsFromBeyondTheEdgeAreNotMoved) {
  gpi::Framebuffer fb;
  fb.resize(6, 4);
  const std::vector<uint32_t> before = numbered(fb);
  // The source reaches past the left and bottom edges; only what lies inside moves.
  fb.moveArea(RECTL{-3, -2, 3, 2}, 2, 1, Region(RECTL{0, 0, 6, 4}));
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 6; ++x) {
      const bool lands = x >= 2 && x < 5 && y >= 1 && y < 3;
      const uint32_t expected = lands ? before[static_cast<size_t>(y - 1) * 6 + (x - 2)] : before[static_cast<size_t>(y) * 6 + x];
      EXPECT_EQ(fb.row(y)[x], expected) << x << "," << y;
    }
}

}  // namespace
