// A picture of the main window with its Datei submenu open, and pixel checks of the look.
#include <string>

#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/frame/frame_fixture.h"

namespace {

using FrameLookTest = FrameTest;

TEST_F(FrameLookTest, TheActiveTitleIsDarkBlueAndTheSubmenuOpensBelowItsHeading) {
  WinSendMsg(WinWindowFromID(frame, FID_VERTSCROLL), SBM_SETSCROLLBAR, MPFROMSHORT(20), MPFROM2SHORT(0, 100));
  WinSendMsg(WinWindowFromID(frame, FID_VERTSCROLL), SBM_SETTHUMBSIZE, MPFROM2SHORT(20, 120), 0);
  RECTL heading = menuItemRect(itemNoAction, FALSE);
  clickAt(centre(heading));
  RECTL first = menuItemRect(cmdOpenFile, TRUE), last = menuItemRect(cmdExit, TRUE);
  EXPECT_LE(first.yTop, heading.yBottom);
  EXPECT_GE(first.xLeft, heading.xLeft);
  EXPECT_LT(last.yTop, first.yBottom);
  settle();
  std::string path = std::string(FRAME_TEST_OUTPUT_DIR) + "/frame_menu_5000.png";
  RECTL area{60, 60, 760, 660};
  EXPECT_TRUE(headless::savePng(path, area));
  // The title bar's middle: dark blue; the heading of the open submenu: the selection colour.
  HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  POINTL t = desktopPoint(title, 3, 3);
  EXPECT_EQ(headless::pixel(t.x, t.y), 0x000080u);
  EXPECT_EQ(headless::pixel(heading.xLeft + 1, heading.yBottom + 1), 0x000080u);
  // Leaving the menu and activating nothing else keeps the frame active; a second window
  // on top turns its title grey.
  headless::key(VK_ESC, 0x1b);
  headless::key(VK_ESC, 0x1b);
  settle();
  EXPECT_TRUE(headless::savePng(std::string(FRAME_TEST_OUTPUT_DIR) + "/frame_main_window.png", area));
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND other = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Zweites", 0, NULLHANDLE, 0, nullptr);
  WinSetWindowPos(other, HWND_TOP, 700, 100, 200, 100, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  settle();
  EXPECT_EQ(headless::pixel(t.x, t.y), 0x808080u);
  WinDestroyWindow(other);
}

}  // namespace
