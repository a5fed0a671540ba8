// The headless host under the real window system: the first thread runs a message loop
// while a second thread drives the desktop through the test driver, as the program's own
// tests do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos.h"
#include "platform/host/headless/driver.h"
#include "platform/pm.h"
#include "platform/window/system.h"

namespace {

constexpr LONG placeX = 100, placeY = 150, placeCx = 200, placeCy = 120;  // the test window on the desktop
constexpr uint32_t redRgb = 0x00FF0000;

struct Received {
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
};
// Written by the window procedure on the first thread; read there after the loop ends.
std::vector<Received> received;

MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      RECTL rect;
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
      RECTL all;
      WinQueryWindowRect(hwnd, &all);
      GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
      WinFillRect(hps, &all, redRgb);
      WinEndPaint(hps);
      return MRFROMLONG(0);
    }
    case WM_CHAR:
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_CLOSE:
      received.push_back({msg, mp1, mp2});
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class Desktop : public testing::Environment {
 public:
  void SetUp() override {
    // What WinInitialize does, without the controls and dialogs these tests do not need.
    ASSERT_TRUE(window::startSystem(createHost()));
    hab = window::anchorBlockForCurrentThread();
    hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "HostTestWindow", recordingProc, 0, 0);
  }
  static HAB hab;
  static HMQ hmq;
};
HAB Desktop::hab = NULLHANDLE;
HMQ Desktop::hmq = NULLHANDLE;

class HeadlessDesktop : public testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    headless::clearBeeps();
    window = WinCreateWindow(HWND_DESKTOP, "HostTestWindow", "", WS_VISIBLE, placeX, placeY, placeCx, placeCy, NULLHANDLE, HWND_TOP,
                             1, nullptr, nullptr);
    ASSERT_NE(window, NULLHANDLE);
    WinSetActiveWindow(HWND_DESKTOP, window);
    WinSetFocus(HWND_DESKTOP, window);
  }
  void TearDown() override { WinDestroyWindow(window); }

  // Runs the message loop here while drive() runs on a second thread; the loop ends when
  // drive() returns.
  void runDriven(const std::function<void()>& drive) {
    std::thread driver([&] {
      EXPECT_TRUE(headless::waitIdle()) << "the desktop did not settle before the drive";
      drive();
      WinPostQueueMsg(Desktop::hmq, WM_QUIT, MPVOID, MPVOID);
    });
    QMSG qmsg;
    while (WinGetMsg(Desktop::hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(Desktop::hab, &qmsg);
    driver.join();
  }

  std::vector<Received> keyMessages() const {
    std::vector<Received> keys;
    for (const Received& r : received)
      if (r.msg == WM_CHAR) keys.push_back(r);
    return keys;
  }

  HWND window = NULLHANDLE;
};

TEST_F(HeadlessDesktop, TypedTextReachesTheFocusWindowInTheCodePage) {
  runDriven([] {
    headless::typeText("aä€");
    headless::press(VK_F4);
    EXPECT_TRUE(headless::waitIdle());
  });
  std::vector<Received> keys = keyMessages();
  ASSERT_EQ(keys.size(), 6u);  // a, ä down and up; the euro sign dropped; F4 down and up
  const struct {
    USHORT ch, vk;
    bool up;
  } expected[] = {{0x61, 0, false}, {0x61, 0, true}, {0x84, 0, false}, {0x84, 0, true}, {0, VK_F4, false}, {0, VK_F4, true}};
  for (size_t i = 0; i < keys.size(); ++i) {
    USHORT flags = SHORT1FROMMP(keys[i].mp1);
    EXPECT_EQ(SHORT1FROMMP(keys[i].mp2), expected[i].ch) << "message " << i;
    EXPECT_EQ(SHORT2FROMMP(keys[i].mp2), expected[i].vk) << "message " << i;
    EXPECT_EQ((flags & KC_KEYUP) != 0, expected[i].up) << "message " << i;
    EXPECT_EQ((flags & KC_CHAR) != 0, expected[i].ch != 0) << "message " << i;
    EXPECT_EQ((flags & KC_VIRTUALKEY) != 0, expected[i].vk != 0) << "message " << i;
  }
}

TEST_F(HeadlessDesktop, ClicksArriveInWindowCoordinates) {
  runDriven([] {
    headless::click(placeX + 10, placeY + 20);
    EXPECT_TRUE(headless::waitIdle());
  });
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].msg, WM_BUTTON1DOWN);
  EXPECT_EQ(SHORT1FROMMP(received[0].mp1), 10);
  EXPECT_EQ(SHORT2FROMMP(received[0].mp1), 20);
  EXPECT_EQ(received[1].msg, WM_BUTTON1UP);
}

TEST_F(HeadlessDesktop, AfterWaitIdleThePaintIsInThePixelsAndPresented) {
  runDriven([] {
    EXPECT_EQ(headless::pixel(placeX, placeY), redRgb);
    EXPECT_EQ(headless::pixel(placeX + placeCx - 1, placeY + placeCy - 1), redRgb);
    EXPECT_NE(headless::pixel(placeX - 1, placeY), redRgb);
    EXPECT_NE(headless::pixel(placeX, placeY + placeCy), redRgb);
    EXPECT_EQ(headless::pixel(-1, 0), 0u);
    EXPECT_EQ(headless::pixel(0, 100000), 0u);
    EXPECT_GT(headless::presentCount(), 0u);
  });
}

TEST_F(HeadlessDesktop, SavePngWritesAPicture) {
  std::string path = testing::TempDir() + "host_desktop_" + std::to_string(getpid()) + ".png";
  std::string missing = testing::TempDir() + "no-such-directory/x.png";
  runDriven([&] {
    EXPECT_TRUE(headless::savePng(path, RECTL{placeX, placeY, placeX + placeCx, placeY + placeCy}));
    EXPECT_FALSE(headless::savePng(missing));
  });
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, sizeof signature);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::remove(path.c_str());
}

TEST_F(HeadlessDesktop, TheTextCursorIsPresentedInDesktopCoordinates) {
  WinCreateCursor(window, 10, 20, 8, 16, CURSOR_SOLID | CURSOR_FLASH, nullptr);
  WinShowCursor(window, TRUE);
  runDriven([] {
    headless::Overlays shown = headless::overlays();
    EXPECT_TRUE(shown.cursorVisible);
    EXPECT_TRUE(shown.cursorFlash);
    EXPECT_EQ(shown.cursorX, placeX + 10);
    EXPECT_EQ(shown.cursorY, placeY + 20);
    EXPECT_EQ(shown.cursorCx, 8);
    EXPECT_EQ(shown.cursorCy, 16);
    // The cursor is an overlay: the pixels under it keep the window's colour.
    EXPECT_EQ(headless::pixel(placeX + 12, placeY + 25), redRgb);
  });
  WinDestroyCursor(window);
}

TEST_F(HeadlessDesktop, DosBeepIsLoggedAndDoesNotWait) {
  DosBeep(4000, 50);
  DosBeep(2000, 120000);  // two minutes: the test would time out if the beep waited
  EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{4000, 50}, {2000, 120000}}));
}

TEST_F(HeadlessDesktop, ResizingTheDesktopResizesItsWindowAndPixels) {
  runDriven([] {
    headless::resizeDesktop(800, 600);
    EXPECT_TRUE(headless::waitIdle());
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 800);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), 600);
    EXPECT_EQ(headless::pixel(900, 10), 0u);  // beyond the new edge
    EXPECT_EQ(headless::pixel(placeX, placeY), redRgb);
    headless::resizeDesktop(1024, 768);
    EXPECT_TRUE(headless::waitIdle());
  });
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
}

// A size beyond what a desktop may be (a real window dragged to 32767 x 32767) is held to
// 16384 each way; a size of nothing to one pixel.
TEST_F(HeadlessDesktop, ADesktopSizeOutOfRangeIsClamped) {
  struct Case {
    LONG cx, cy, shownCx, shownCy;
  };
  runDriven([] {
    for (Case c : {Case{32767, 300, 16384, 300}, Case{300, 40000, 300, 16384}, Case{0, -5, 1, 1}}) {
      headless::resizeDesktop(c.cx, c.cy);
      EXPECT_TRUE(headless::waitIdle());
      EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), c.shownCx);
      EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), c.shownCy);
      WinInvalidateRect(HWND_DESKTOP, nullptr, TRUE);
      EXPECT_TRUE(headless::waitIdle());
    }
    headless::resizeDesktop(1024, 768);
    EXPECT_TRUE(headless::waitIdle());
  });
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 1024);
}

TEST_F(HeadlessDesktop, TheCloseButtonAsksTheActiveWindowToClose) {
  runDriven([] {
    headless::requestClose();
    EXPECT_TRUE(headless::waitIdle());
  });
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].msg, WM_CLOSE);
}

// A window that posts itself a message for every one it gets never lets the desktop settle.
std::atomic<bool> restlessStops{false};

MRESULT restlessProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER && !restlessStops) {
    WinPostMsg(hwnd, WM_USER, MPVOID, MPVOID);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(HeadlessDesktop, WaitIdleGivesUpOnADesktopThatNeverSettles) {
  WinRegisterClass(Desktop::hab, "HostTestRestless", restlessProc, 0, 0);
  HWND restless = WinCreateWindow(HWND_DESKTOP, "HostTestRestless", "", 0, 0, 0, 1, 1, NULLHANDLE, HWND_TOP, 2,
                                  nullptr, nullptr);
  runDriven([restless] {
    WinPostMsg(restless, WM_USER, MPVOID, MPVOID);
    EXPECT_FALSE(headless::waitIdle(300));
    restlessStops = true;
    EXPECT_TRUE(headless::waitIdle());
  });
  WinDestroyWindow(restless);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new Desktop);
  return RUN_ALL_TESTS();
}
