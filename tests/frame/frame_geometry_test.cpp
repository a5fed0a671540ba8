// Moving and sizing the frame with the mouse and through the system commands; the client
// hears of it, and WinQueryWindowPos tells where the frame is.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/headless/driver.h"
#include "tests/frame/frame_fixture.h"

namespace {

class FrameGeometryTest : public FrameTest {
 protected:
  // Presses at `from`, moves in steps to `to` and releases, letting the window system take
  // each step before the next.
  void dragBy(POINTL from, LONG dx, LONG dy) {
    headless::mouseMove(from.x, from.y);
    headless::mouseDown(from.x, from.y);
    settle();
    for (int step = 1; step <= 4; ++step) {
      headless::mouseMove(from.x + dx * step / 4, from.y + dy * step / 4);
      settle();
    }
    headless::mouseUp(from.x + dx, from.y + dy);
    settle();
  }
};

TEST_F(FrameGeometryTest, DraggingTheTitleBarMovesTheFrame) {
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  ASSERT_NE(title, NULLHANDLE);
  RECTL r{};
  WinQueryWindowRect(title, &r);
  dragBy(desktopPoint(title, r.xRight / 2, r.yTop / 2), 30, -20);
  SWP pos = framePos();
  EXPECT_EQ(pos.x, 130);
  EXPECT_EQ(pos.y, 280);
  EXPECT_EQ(pos.cx, 600);
  EXPECT_EQ(pos.cy, 300);
  EXPECT_FALSE(take(WM_MOVE).empty());
  EXPECT_TRUE(take(WM_SIZE).empty());
}

TEST_F(FrameGeometryTest, AWholeDragArrivingAtOnceStillMovesTheFrame) {
  // Press, moves and release reach the window system together: the moves and the release are
  // routed before the title bar has taken the capture.
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  RECTL r{};
  WinQueryWindowRect(title, &r);
  POINTL p = desktopPoint(title, r.xRight / 2, r.yTop / 2);
  headless::drag(p.x, p.y, p.x - 45, p.y + 35);
  settle();
  SWP pos = framePos();
  EXPECT_EQ(pos.x, 55);
  EXPECT_EQ(pos.y, 335);
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);  // the release ended the drag
  clickAt(desktopPoint(client, 20, 20));
  EXPECT_EQ(framePos().x, 55);
}

TEST_F(FrameGeometryTest, TheBorderAndCornersSizeTheFrame) {
  dragBy(desktopPoint(frame, 599, 150), 40, 0);  // right edge
  SWP pos = framePos();
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.cx, 640);
  EXPECT_EQ(pos.cy, 300);
  EXPECT_FALSE(take(WM_SIZE).empty());

  dragBy(desktopPoint(frame, 1, 1), -20, -30);  // bottom left corner: the top right stays
  pos = framePos();
  EXPECT_EQ(pos.x, 80);
  EXPECT_EQ(pos.y, 270);
  EXPECT_EQ(pos.cx, 660);
  EXPECT_EQ(pos.cy, 330);
  EXPECT_FALSE(take(WM_MOVE).empty());
  EXPECT_FALSE(take(WM_SIZE).empty());
  // The client fills the frame inside the border, the title bar, the menu and the scroll bar.
  SWP clientPos{};
  WinQueryWindowPos(client, &clientPos);
  EXPECT_EQ(clientPos.x, 4);
  EXPECT_EQ(clientPos.y, 4);
  EXPECT_EQ(clientPos.cx, 660 - 8 - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL));
}

TEST_F(FrameGeometryTest, SizingStopsAtAMinimumThatKeepsTitleAndMenu) {
  dragBy(desktopPoint(frame, 599, 299), -590, -290);  // top right corner, almost to nothing
  SWP pos = framePos();
  EXPECT_GE(pos.cx, 100);
  EXPECT_GE(pos.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 24);
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.y, 300);
}

// At its smallest the action bar wraps into more rows than the frame has room for: it is cut
// inside the border, which stays whole around the frame.
TEST_F(FrameGeometryTest, AtItsSmallestTheFrameKeepsItsBorderAroundTheMenu) {
  dragBy(desktopPoint(frame, 599, 299), -590, -290);
  SWP pos = framePos();
  const LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
  SWP bar{};
  WinQueryWindowPos(menu, &bar);
  EXPECT_GE(bar.y, border);
  EXPECT_LE(bar.y + bar.cy, pos.cy - border);
  EXPECT_GE(bar.x, border);
  EXPECT_LE(bar.x + bar.cx, pos.cx - border);
  // The bottom border looks like the right one, the other side in shadow.
  for (LONG inside = 0; inside < border; ++inside)
    EXPECT_EQ(headless::pixel(pos.x + pos.cx / 2, pos.y + inside),
              headless::pixel(pos.x + pos.cx - 1 - inside, pos.y + pos.cy / 2))
        << inside << " pixels inside";
}

TEST_F(FrameGeometryTest, MaximiseMinimiseAndRestore) {
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), 0);
  settle();
  RECTL desk{};
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  SWP pos = framePos();
  EXPECT_EQ(pos.x, 0);
  EXPECT_EQ(pos.y, 0);
  EXPECT_EQ(pos.cx, desk.xRight);
  EXPECT_EQ(pos.cy, desk.yTop);
  EXPECT_TRUE(pos.fl & SWP_MAXIMIZE);
  EXPECT_FALSE(take(WM_SIZE).empty());

  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
  settle();
  pos = framePos();
  EXPECT_EQ(pos.x, 0);
  EXPECT_EQ(pos.y, 0);
  EXPECT_LT(pos.cy, 40);
  EXPECT_TRUE(pos.fl & SWP_MINIMIZE);
  EXPECT_FALSE(WinIsWindowVisible(client));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), frame);  // no keys for a hidden client

  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
  settle();
  pos = framePos();
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.y, 300);
  EXPECT_EQ(pos.cx, 600);
  EXPECT_EQ(pos.cy, 300);
  EXPECT_FALSE(pos.fl & (SWP_MINIMIZE | SWP_MAXIMIZE));
  EXPECT_TRUE(WinIsWindowVisible(client));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
}

TEST_F(FrameGeometryTest, ADoubleClickOnTheTitleMaximisesAndRestores) {
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  RECTL r{};
  WinQueryWindowRect(title, &r);
  POINTL p = desktopPoint(title, r.xRight / 2, r.yTop / 2);
  clickAt(p);
  clickAt(p);
  SWP pos = framePos();
  EXPECT_TRUE(pos.fl & SWP_MAXIMIZE);
  WinQueryWindowRect(title, &r);
  p = desktopPoint(title, r.xRight / 2, r.yTop / 2);
  clickAt(p);
  clickAt(p);
  pos = framePos();
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.cx, 600);
}

TEST_F(FrameGeometryTest, TheSystemMenusMoveFollowsThePointerUntilAClick) {
  POINTL start = desktopPoint(client, 100, 100);
  headless::mouseMove(start.x, start.y);
  settle();
  headless::key(VK_SPACE, ' ', KC_ALT);
  settle();
  headless::key(0, 'v');  // Verschieben
  settle();
  headless::mouseMove(start.x + 50, start.y - 40);
  settle();
  headless::mouseDown(start.x + 50, start.y - 40);
  headless::mouseUp(start.x + 50, start.y - 40);
  settle();
  SWP pos = framePos();
  EXPECT_EQ(pos.x, 150);
  EXPECT_EQ(pos.y, 260);
  headless::mouseMove(start.x + 90, start.y);  // the click ended it
  settle();
  EXPECT_EQ(framePos().x, 150);
}

// A title too long for its bar shows its beginning, cut at the right, rather than its middle:
// two titles of the same letters that differ in their first two look different at the bar's
// left end. A title that fits stands in the middle, clear of that end.
TEST_F(FrameGeometryTest, ATitleTooLongForItsBarShowsItsBeginning) {
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  const std::string rest(150, 'x');
  auto leftEnd = [&](const std::string& text) {
    WinSetWindowText(frame, text.c_str());
    WinInvalidateRect(title, nullptr, FALSE);
    settle();
    SWP bar{};
    WinQueryWindowPos(title, &bar);
    std::vector<uint32_t> pixels;
    for (LONG x = 0; x < 24; ++x)
      for (LONG y = 0; y < bar.cy; ++y) {
        POINTL at = desktopPoint(title, x, y);
        pixels.push_back(headless::pixel(at.x, at.y));
      }
    return pixels;
  };
  EXPECT_NE(leftEnd("Ab" + rest), leftEnd("bA" + rest));
  const std::vector<uint32_t> fitting = leftEnd("Dev - Ezeroz");
  EXPECT_EQ(std::count(fitting.begin(), fitting.end(), 0x000080u), static_cast<long>(fitting.size()));
}

TEST_F(FrameGeometryTest, TheTitleFollowsTheFrameText) {
  WinSetWindowText(frame, "Neuer Titel");
  char text[32] = {};
  WinQueryWindowText(WinWindowFromID(frame, FID_TITLEBAR), sizeof text, text);
  EXPECT_STREQ(text, "Neuer Titel");
}

}  // namespace
