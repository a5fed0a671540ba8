// The frame's vertical scroll bar: its notifications reach the client as WM_VSCROLL with the
// slider position and the command.
#include <algorithm>

#include "platform/host/headless/driver.h"
#include "tests/frame/frame_fixture.h"

namespace {

class ScrollBarTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    bar = WinWindowFromID(frame, FID_VERTSCROLL);
    ASSERT_NE(bar, NULLHANDLE);
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 100));
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 110), 0);
    WinQueryWindowRect(bar, &size);
    settle();
  }
  // A point along the bar: `fromTop` pixels below its top edge, in the middle across.
  POINTL at(LONG fromTop) { return desktopPoint(bar, size.xRight / 2, size.yTop - 1 - fromTop); }

  HWND bar = NULLHANDLE;
  RECTL size{};
};

TEST_F(ScrollBarTest, RangePositionAndThumbSizeAreKept) {
  EXPECT_EQ(LONGFROMMR(WinSendMsg(bar, SBM_QUERYRANGE, 0, 0)), LONGFROMMR(MRFROM2SHORT(0, 100)));
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(40), 0);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), 40);
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(400), 0);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), 100);  // kept inside the range
  EXPECT_EQ(WinQueryWindow(bar, QW_OWNER), client);
}

TEST_F(ScrollBarTest, ArrowsAndTrackSendLineAndPageCommands) {
  struct Case {
    LONG fromTop;
    USHORT command;
  } cases[] = {{3, SB_LINEUP}, {0, SB_LINEDOWN}, {0, SB_PAGEDOWN}};
  cases[1].fromTop = size.yTop - 4;  // the bottom arrow
  cases[2].fromTop = size.yTop - 30; // the track below the slider
  for (const Case& c : cases) {
    POINTL p = at(c.fromTop);
    headless::mouseDown(p.x, p.y);
    settle();
    headless::mouseUp(p.x, p.y);
    settle();
    auto scrolls = take(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u) << c.command;
    EXPECT_EQ(scrolls[0].b, c.command);
    EXPECT_EQ(scrolls[1].b, SB_ENDSCROLL);
  }
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(100), 0);
  POINTL p = at(20);  // above the slider, which now sits at the bottom
  headless::mouseDown(p.x, p.y);
  settle();
  headless::mouseUp(p.x, p.y);
  settle();
  auto scrolls = take(WM_VSCROLL);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls[0].b, SB_PAGEUP);
  EXPECT_EQ(scrolls[0].a, 100);
}

TEST_F(ScrollBarTest, DraggingTheSliderTracksAndReleasePositions) {
  LONG arrow = size.xRight;
  POINTL grab = at(arrow + 3);  // on the slider at the top of the track
  headless::mouseDown(grab.x, grab.y);
  settle();
  for (LONG dy = 10; dy <= 60; dy += 10) {
    headless::mouseMove(grab.x, grab.y - dy);
    settle();
  }
  headless::mouseUp(grab.x, grab.y - 60);
  settle();
  auto scrolls = take(WM_VSCROLL);
  ASSERT_GE(scrolls.size(), 4u);
  USHORT last = 0;
  size_t tracks = 0;
  for (size_t i = 0; i + 2 < scrolls.size(); ++i) {
    EXPECT_EQ(scrolls[i].b, SB_SLIDERTRACK);
    EXPECT_GT(scrolls[i].a, last);  // the position grows with every move down
    last = scrolls[i].a;
    ++tracks;
  }
  EXPECT_EQ(tracks, 6u);
  EXPECT_EQ(scrolls[scrolls.size() - 2].b, SB_SLIDERPOSITION);
  EXPECT_EQ(scrolls[scrolls.size() - 2].a, last);
  EXPECT_EQ(scrolls.back().b, SB_ENDSCROLL);
  // The drag moved nothing by itself: the owner sets the position.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), 0);
}

TEST_F(ScrollBarTest, ASliderDragArrivingAtOnceTracksEveryStep) {
  POINTL grab = at(size.xRight + 3);
  headless::drag(grab.x, grab.y, grab.x, grab.y - 64);  // eight steps of eight pixels
  settle();
  auto scrolls = take(WM_VSCROLL);
  ASSERT_GE(scrolls.size(), 4u);
  EXPECT_EQ(scrolls.back().b, SB_ENDSCROLL);
  EXPECT_EQ(scrolls[scrolls.size() - 2].b, SB_SLIDERPOSITION);
  USHORT last = 0;
  for (size_t i = 0; i + 2 < scrolls.size(); ++i) {
    EXPECT_EQ(scrolls[i].b, SB_SLIDERTRACK);
    EXPECT_GT(scrolls[i].a, last);
    last = scrolls[i].a;
  }
  EXPECT_EQ(scrolls.size(), 8u + 2u);
  EXPECT_EQ(scrolls[scrolls.size() - 2].a, last);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

// Range and positions are unsigned 16-bit: every value up to 0xFFFF goes in and comes back out,
// and a drag to the bottom of the track reports the end of the range, on both sides of 0x8000.
TEST_F(ScrollBarTest, RangesUpTo0xFFFFKeepEveryPositionAndReachTheirEnd) {
  for (USHORT last : {USHORT(32767), USHORT(32768), USHORT(65535)}) {
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(last), MPFROM2SHORT(0, last));
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(1, last), 0);
    EXPECT_EQ(SHORT2FROMMR(WinSendMsg(bar, SBM_QUERYRANGE, 0, 0)), last);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), last);
    for (USHORT pos : {USHORT(0), USHORT(32767), USHORT(32768), USHORT(65535)}) {
      WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(pos), 0);
      EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, 0, 0)), std::min(pos, last)) << last;
    }
    WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(0), 0);
    settle();
    POINTL grab = at(size.xRight + 3);
    headless::drag(grab.x, grab.y, grab.x, grab.y - size.yTop);
    settle();
    auto scrolls = take(WM_VSCROLL);
    ASSERT_GE(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[scrolls.size() - 2].b, SB_SLIDERPOSITION);
    EXPECT_EQ(scrolls[scrolls.size() - 2].a, last);
  }
}

// A bar too short for two full arrow buttons shares its length between them; each arrow's point
// stays inside its own button, off its bevel, so the two never run into each other.
TEST_F(ScrollBarTest, ArrowsOfAShortBarStayInTheirOwnButtons) {
  for (LONG length : {6, 8, 9, 11, 16, 24, 40}) {
    HWND shortBar = WinCreateWindow(client, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 10, 10, 16, length, client,
                                    HWND_TOP, 77, nullptr, nullptr);
    WinSendMsg(shortBar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 100));
    settle();
    const LONG arrow = std::min<LONG>(16, length / 2);
    const POINTL origin = desktopPoint(shortBar, 0, 0);
    int pointPixels[2] = {0, 0};
    for (LONG y = 0; y < length; ++y)
      for (LONG x = 0; x < 16; ++x) {
        if (headless::pixel(origin.x + x, origin.y + y) != 0x000000) continue;
        const LONG fromTop = length - 1 - y;
        const bool inTop = fromTop >= 1 && fromTop < arrow - 1;
        const bool inBottom = y >= 1 && y < arrow - 1;
        EXPECT_TRUE((inTop || inBottom) && x >= 1 && x < 15)
            << "length " << length << ": a point's pixel at " << x << "," << y << " is outside its button";
        ++pointPixels[inTop ? 0 : 1];
      }
    if (arrow >= 5) {
      EXPECT_GT(pointPixels[0], 0) << "length " << length << ": no up arrow";
      EXPECT_GT(pointPixels[1], 0) << "length " << length << ": no down arrow";
    }
    WinDestroyWindow(shortBar);
  }
}

// The wheel turns the bar nearest the pointer: over the client (whose frame has the bar) and
// over the bar itself, three lines a notch, away from the user up; over the desktop, or over a
// frame that takes no input, nothing.
TEST_F(ScrollBarTest, AWheelNotchIsThreeLinesForTheBarOfTheWindowUnderThePointer) {
  SWP client{};
  WinQueryWindowPos(this->client, &client);
  const POINTL overClient = desktopPoint(this->client, client.cx / 2, client.cy / 2);
  const POINTL overBar = at(size.yTop / 2);
  struct Case {
    POINTL where;
    LONG notches;
    size_t lines;
    USHORT command;
  } cases[] = {{overClient, -1, 3, SB_LINEDOWN}, {overBar, 2, 6, SB_LINEUP}, {{2, 2}, -1, 0, 0}};
  for (const Case& c : cases) {
    headless::wheel(c.where.x, c.where.y, c.notches);
    settle();
    auto scrolls = take(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), c.lines) << c.notches;
    for (const ClientEvent& e : scrolls) EXPECT_EQ(e.b, c.command);
  }
  WinEnableWindow(frame, FALSE);
  headless::wheel(overClient.x, overClient.y, -1);
  settle();
  EXPECT_TRUE(take(WM_VSCROLL).empty()) << "a disabled frame took the wheel";
  WinEnableWindow(frame, TRUE);
}

}  // namespace
