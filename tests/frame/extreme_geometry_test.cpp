// Positions and sizes near the ends of a 32-bit number, as a caller may pass them: the window
// system moves, sizes, paints, maps and scrolls such windows without any arithmetic running
// over (the sanitizer build checks each step), and a window far off the desktop is simply not seen.
#include <climits>

#include "platform/host/headless/driver.h"
#include "tests/frame/frame_fixture.h"

namespace {

struct Extreme {
  const char* name;
  LONG x, y, cx, cy;
};

class ExtremeGeometry : public FrameTest, public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeGeometry, MovesSizesPaintsMapsAndScrolls) {
  const Extreme& e = GetParam();
  ASSERT_TRUE(WinSetWindowPos(frame, HWND_TOP, e.x, e.y, e.cx, e.cy, SWP_MOVE | SWP_SIZE | SWP_SHOW));
  settle();
  SWP pos = framePos();
  RECTL rect{};
  WinQueryWindowRect(client, &rect);
  WinInvalidateRect(frame, nullptr, TRUE);
  RECTL huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  WinInvalidateRect(client, &huge, FALSE);
  settle();
  POINTL points[3] = {{0, 0}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
  WinMapWindowPoints(client, HWND_DESKTOP, points, 3);
  WinMapWindowPoints(HWND_DESKTOP, client, points, 3);
  for (POINTL p : {POINTL{INT_MAX, INT_MAX}, POINTL{INT_MIN, INT_MIN}, POINTL{pos.x, pos.y}})
    WinWindowFromPoint(HWND_DESKTOP, &p, TRUE);
  WinScrollWindow(client, INT_MAX, INT_MIN, nullptr, nullptr, NULLHANDLE, nullptr, SW_INVALIDATERGN);
  WinScrollWindow(client, 0, -16, &huge, &huge, NULLHANDLE, nullptr, SW_INVALIDATERGN);
  HWND scrollBar = WinWindowFromID(frame, FID_VERTSCROLL);
  WinSendMsg(scrollBar, SBM_SETSCROLLBAR, MPFROMSHORT(0x7FFF), MPFROM2SHORT(0, 0xFFFF));
  WinSendMsg(scrollBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(0xFFFF, 1), nullptr);
  HWND child = WinCreateWindow(client, WC_STATIC, "x", WS_VISIBLE, e.x, e.y, e.cx, e.cy, client, HWND_TOP, 77,
                               nullptr, nullptr);
  EXPECT_NE(child, NULLHANDLE);
  WinCreateCursor(client, INT_MAX, INT_MIN, INT_MAX, INT_MAX, CURSOR_SOLID, nullptr);
  WinShowCursor(client, TRUE);
  settle();
  WinDestroyCursor(client);
  WinDestroyWindow(child);
  headless::mouseMove(10, 10);
  headless::press(VK_DOWN);
  settle();
  // Back where it can be seen, the frame works as before.
  ASSERT_TRUE(WinSetWindowPos(frame, HWND_TOP, 100, 100, 600, 300, SWP_MOVE | SWP_SIZE));
  settle();
  pos = framePos();
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.cx, 600);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ExtremeGeometry,
    ::testing::Values(Extreme{"FarRightAndUp", INT_MAX - 10, INT_MAX - 10, 600, 300},
                      Extreme{"FarLeftAndDown", INT_MIN + 10, INT_MIN + 10, 600, 300},
                      Extreme{"HugeSize", 0, 0, INT_MAX, INT_MAX},
                      Extreme{"HugeEverything", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      Extreme{"NegativeSize", 100, 100, INT_MIN, INT_MIN},
                      Extreme{"FarAndHuge", INT_MIN, INT_MIN, INT_MAX, INT_MAX}),
    [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

}  // namespace
