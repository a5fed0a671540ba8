// Painting: invalid regions, clipping by the z-order, uncovering and scrolling.
#include "tests/window/fixture.h"

namespace {

constexpr ULONG blueRgb = 0x0000FF;
constexpr ULONG redRgb = 0xFF0000;
constexpr ULONG green = 0x00FF00;
constexpr ULONG whiteRgb = 0xFFFFFF;

class Painting : public WindowTest {
 protected:
  // The window paints itself all in `rgb` on WM_PAINT; what it was told to paint is kept.
  void paintsIn(HWND w, ULONG rgb) {
    Recorder::get().on(w, [this, rgb](HWND hwnd, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
      handled = msg == WM_PAINT;
      if (!handled) return nullptr;
      RECTL paint;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &paint);
      lastPaint[hwnd] = paint;
      GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
      RECTL all;
      WinQueryWindowRect(hwnd, &all);
      WinFillRect(hps, &all, static_cast<LONG>(rgb));
      WinEndPaint(hps);
      return nullptr;
    });
  }
  std::map<HWND, RECTL> lastPaint;
};

TEST_F(Painting, PaintIsClippedToTheInvalidRegion) {
  HWND w = topLevel(50, 50, 100, 100);
  paintsIn(w, blueRgb);
  drainMessages();
  EXPECT_EQ(pixelAt(50, 50), blueRgb);
  EXPECT_EQ(pixelAt(149, 149), blueRgb);
  paintsIn(w, redRgb);
  RECTL part{10, 20, 30, 40};
  WinInvalidateRect(w, &part, FALSE);
  RECTL update;
  EXPECT_TRUE(WinQueryUpdateRect(w, &update));
  EXPECT_EQ(update.xLeft, 10);
  EXPECT_EQ(update.yTop, 40);
  drainMessages();
  EXPECT_EQ(lastPaint[w].xLeft, 10);
  EXPECT_EQ(lastPaint[w].yBottom, 20);
  EXPECT_EQ(lastPaint[w].xRight, 30);
  EXPECT_EQ(lastPaint[w].yTop, 40);
  EXPECT_EQ(pixelAt(60, 70), redRgb);      // inside the part
  EXPECT_EQ(pixelAt(79, 89), redRgb);      // its top right pixel
  EXPECT_EQ(pixelAt(80, 70), blueRgb);     // just right of it
  EXPECT_EQ(pixelAt(60, 90), blueRgb);     // just above it
  EXPECT_FALSE(WinQueryUpdateRect(w, &update));
}

TEST_F(Painting, MessagesComeBeforePaintAndPaintOnlyWhenInvalid) {
  HWND w = topLevel(0, 0, 20, 20);
  drainMessages();
  WinInvalidateRect(w, nullptr, FALSE);
  WinPostMsg(w, WM_USER + 1, nullptr, nullptr);
  QMSG q;
  ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_USER + 1));
  ASSERT_TRUE(WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE));
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_PAINT));
  EXPECT_EQ(q.hwnd, w);
  WinValidateRect(w, nullptr, FALSE);
  Recorder::get().clear();
  WinDispatchMsg(hab, &q);  // nothing is invalid any more: the procedure is not bothered
  EXPECT_TRUE(Recorder::get().entriesOf(w, WM_PAINT).empty());
}

TEST_F(Painting, AWindowNeverDrawsOverOneAboveIt) {
  HWND below = topLevel(100, 100, 100, 100);
  HWND above = topLevel(150, 150, 100, 100);
  paintsIn(below, blueRgb);
  paintsIn(above, green);
  drainMessages();
  fillWindow(below, redRgb);  // outside WM_PAINT, at once
  EXPECT_EQ(pixelAt(120, 120), redRgb);
  EXPECT_EQ(pixelAt(160, 160), green);  // the overlap stays the upper window's
  EXPECT_EQ(pixelAt(199, 149), redRgb);
  EXPECT_EQ(pixelAt(150, 199), green);

  // A child is clipped out of its parent, and by its parent.
  HWND child = makeWindow(below, 10, 10, 200, 20);
  paintsIn(child, whiteRgb);
  drainMessages();
  fillWindow(below, redRgb);
  EXPECT_EQ(pixelAt(115, 115), whiteRgb);
  EXPECT_EQ(pixelAt(105, 105), redRgb);
  fillWindow(child, whiteRgb);
  EXPECT_NE(pixelAt(205, 115), whiteRgb);  // beyond the parent's right edge
}

TEST_F(Painting, MovingAWindowAwayRepaintsWhatItUncovers) {
  HWND below = topLevel(100, 100, 100, 100);
  HWND above = topLevel(150, 150, 100, 100);
  paintsIn(below, blueRgb);
  paintsIn(above, green);
  drainMessages();
  paintsIn(below, redRgb);
  ASSERT_TRUE(WinSetWindowPos(above, HWND_TOP, 400, 300, 0, 0, SWP_MOVE));
  RECTL update;
  ASSERT_TRUE(WinQueryUpdateRect(below, &update));
  // Only the quarter that was covered is invalid.
  EXPECT_EQ(update.xLeft, 50);
  EXPECT_EQ(update.yBottom, 50);
  EXPECT_EQ(update.xRight, 100);
  EXPECT_EQ(update.yTop, 100);
  drainMessages();
  EXPECT_EQ(pixelAt(160, 160), redRgb);
  EXPECT_EQ(pixelAt(120, 120), blueRgb);  // never covered: not painted again
  EXPECT_EQ(pixelAt(410, 310), green);
  uint32_t desktopColor = pixelAt(5, 5);
  EXPECT_EQ(pixelAt(240, 240), desktopColor);  // the desktop painted itself where it was bare

  // Hiding and destroying uncover just the same.
  paintsIn(below, whiteRgb);
  WinSetWindowPos(above, HWND_TOP, 150, 150, 0, 0, SWP_MOVE);
  drainMessages();
  WinDestroyWindow(above);
  drainMessages();
  EXPECT_EQ(pixelAt(160, 160), whiteRgb);
  EXPECT_EQ(pixelAt(240, 240), desktopColor);
}

TEST_F(Painting, ScrollMovesExactlyThePixelsAndInvalidatesTheUncoveredStrip) {
  HWND w = topLevel(100, 100, 64, 64);
  drainMessages();
  // Each row in its own colour.
  HPS hps = WinGetPS(w);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  for (LONG y = 0; y < 64; ++y) {
    RECTL row{0, y, 64, y + 1};
    WinFillRect(hps, &row, static_cast<LONG>(0x010000 * y + 0x40));
  }
  WinReleasePS(hps);
  RECTL strip{0, 16, 64, 48};
  RECTL update{};
  LONG complexity = WinScrollWindow(w, 0, 8, &strip, nullptr, NULLHANDLE, &update, SW_INVALIDATERGN);
  EXPECT_EQ(complexity, 2);  // one rectangle
  for (LONG y = 0; y < 64; ++y) {
    uint32_t expected = 0x010000 * y + 0x40;                            // untouched
    if (y >= 24 && y < 56) expected = 0x010000 * (y - 8) + 0x40;        // moved up by 8
    if (y >= 16 && y < 24) continue;                                    // uncovered: repainted later
    EXPECT_EQ(pixelAt(100 + 30, 100 + y), expected) << "row " << y;
  }
  EXPECT_EQ(update.yBottom, 16);
  EXPECT_EQ(update.yTop, 24);
  RECTL invalid;
  ASSERT_TRUE(WinQueryUpdateRect(w, &invalid));
  EXPECT_EQ(invalid.xLeft, 0);
  EXPECT_EQ(invalid.yBottom, 16);
  EXPECT_EQ(invalid.xRight, 64);
  EXPECT_EQ(invalid.yTop, 24);
}

TEST_F(Painting, ScrollInvalidatesWhereTheSourceWasHidden) {
  HWND w = topLevel(100, 100, 64, 64);
  HWND cover = topLevel(100, 100, 16, 16);  // over the window's bottom left corner
  drainMessages();
  WinValidateRect(w, nullptr, FALSE);
  RECTL update{};
  WinScrollWindow(w, 0, 16, nullptr, nullptr, NULLHANDLE, &update, SW_INVALIDATERGN);
  // The bottom strip is uncovered; the covered corner's pixels were not the window's, so
  // the square above it, where they would have landed, must be drawn again as well.
  EXPECT_EQ(update.xLeft, 0);
  EXPECT_EQ(update.yBottom, 0);
  EXPECT_EQ(update.xRight, 64);
  EXPECT_EQ(update.yTop, 32);
  WinDestroyWindow(cover);
  WinValidateRect(w, nullptr, FALSE);
  // Pending invalid parts travel with the pixels.
  RECTL pending{0, 40, 64, 44};
  WinInvalidateRect(w, &pending, FALSE);
  WinScrollWindow(w, 0, -8, nullptr, nullptr, NULLHANDLE, nullptr, 0);
  RECTL invalid;
  ASSERT_TRUE(WinQueryUpdateRect(w, &invalid));
  EXPECT_EQ(invalid.yBottom, 32);
  EXPECT_EQ(invalid.yTop, 36);
}

TEST_F(Painting, DisabledUpdateDrawsNothingUntilEnabled) {
  HWND w = topLevel(300, 300, 30, 30);
  paintsIn(w, blueRgb);
  drainMessages();
  Recorder::get().clear();
  ASSERT_TRUE(WinEnableWindowUpdate(w, FALSE));
  fillWindow(w, redRgb);
  EXPECT_EQ(pixelAt(310, 310), blueRgb);
  WinInvalidateRect(w, nullptr, FALSE);
  drainMessages();
  EXPECT_TRUE(Recorder::get().entriesOf(w, WM_PAINT).empty());
  paintsIn(w, green);
  ASSERT_TRUE(WinEnableWindowUpdate(w, TRUE));
  drainMessages();
  EXPECT_EQ(pixelAt(310, 310), green);

  WinShowWindow(w, FALSE);
  fillWindow(w, redRgb);  // a hidden window draws nothing
  EXPECT_EQ(pixelAt(310, 310), green);
}

}  // namespace
