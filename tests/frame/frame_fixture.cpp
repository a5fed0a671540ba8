/*
 * Puts a standard frame on the headless desktop with a client that records the messages it gets,
 * so tests can send input and look at what arrived. Input is only queued by the driver: a test
 * calls settle() to have it dispatched, then take() to remove the recorded events of one kind. The
 * event list is shared by all windows of the recording class and is emptied around each test.
 */
#include "tests/frame/frame_fixture.h"

#include "platform/host/headless/driver.h"
#include "platform/window/system.h"
#include "resources/ids.h"

namespace {

// Global because the window procedure is a plain function without access to the fixture.
std::vector<ClientEvent> events;

MRESULT recordingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
      events.push_back({msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), 0, 0});
      return 0;
    case WM_CHAR:
      events.push_back({msg, SHORT1FROMMP(mp1), 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)});
      // TRUE reports the key as handled.
      return MRFROMLONG(TRUE);
    case WM_VSCROLL:
      events.push_back({msg, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2), 0, 0});
      return 0;
    case WM_PAINT: {
      // Begin and end of painting clear the invalid region; without them WM_PAINT would keep
      // coming and settle() would not find the queue empty.
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      GpiErase(hps);
      WinEndPaint(hps);
      return 0;
    }
    case WM_MOVE:
    case WM_SIZE:
    case WM_CLOSE:
      events.push_back({msg, 0, 0, 0, 0});
      return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

HAB FrameTest::hab = NULLHANDLE;

void FrameTest::SetUp() {
  // Queue and window class are set up once and serve all later tests.
  if (!hab) {
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "RecordingClient", recordingClientProc, CS_SIZEREDRAW | CS_MOVENOTIFY, 4);
  }
  ULONG flags = 0xCC7F;
  frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "RecordingClient", "Dev - Ezeroz", 0, NULLHANDLE, resMainWindow,
                             &client);
  ASSERT_NE(frame, NULLHANDLE);
  WinSetWindowPos(frame, HWND_TOP, 100, 300, 600, 300, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  menu = WinWindowFromID(frame, FID_MENU);
  settle();
  // Creating and showing the frame already records moves and sizes, which no test should see.
  events.clear();
}

void FrameTest::TearDown() {
  if (frame) WinDestroyWindow(frame);
  settle();
  events.clear();
}

void FrameTest::settle() {
  // Dispatching can cause new input or messages, so rounds repeat until one finds neither. The
  // limit keeps endless traffic from hanging a test.
  for (int round = 0; round < 100; ++round) {
    window::deliverHostEventsNow();
    bool any = false;
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(hab, &qmsg);
      any = true;
    }
    if (!any && !headless::inputPending()) return;
  }
}

std::vector<ClientEvent> FrameTest::take(ULONG msg) {
  std::vector<ClientEvent> kept, taken;
  // Both lists keep the order of arrival.
  for (const ClientEvent& e : events) (e.msg == msg ? taken : kept).push_back(e);
  events = kept;
  return taken;
}

POINTL FrameTest::desktopPoint(HWND window, LONG x, LONG y) {
  POINTL p{x, y};
  WinMapWindowPoints(window, HWND_DESKTOP, &p, 1);
  return p;
}

RECTL FrameTest::menuItemRect(USHORT id, bool includeSubmenus) {
  RECTL r{};
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, includeSubmenus), &r)));
  POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
  WinMapWindowPoints(menu, HWND_DESKTOP, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void FrameTest::clickAt(POINTL p) {
  headless::mouseMove(p.x, p.y);
  headless::mouseDown(p.x, p.y);
  // The press is handled before the release is queued, so a menu can open in between.
  settle();
  headless::mouseUp(p.x, p.y);
  settle();
}

SWP FrameTest::framePos() {
  SWP swp{};
  WinQueryWindowPos(frame, &swp);
  return swp;
}
