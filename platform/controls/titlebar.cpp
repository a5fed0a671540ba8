// WC_TITLEBAR: the frame's title, centred (its beginning when it does not fit), white on dark
// blue while the frame is active and grey when it is not. Dragging it moves the frame; a double
// click maximises or restores it.
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"
#include "platform/controls/frame_internal.h"
#include "platform/controls/frame_messages.h"
#include "platform/controls/window_states.h"

namespace controls {

namespace {

// Active: white on dark blue; inactive: light grey on grey.
constexpr ULONG rgbActiveTitle = 0x000080;
constexpr ULONG rgbInactiveTitle = 0x808080;
constexpr ULONG rgbInactiveTitleText = 0xD4D4D4;

using Clock = std::chrono::steady_clock;
constexpr auto doubleClickTime = std::chrono::milliseconds(500);
constexpr LONG doubleClickSlop = 4;

// The frame moves under the title bar while it is dragged, so two presses make a double click
// when they come close in time and at the same desktop point.
struct TitleBarState {
  Clock::time_point lastPress{};
  POINTL lastPoint{-1000, -1000};
};

WindowStates<TitleBarState>& titleBars() {
  static auto* table = new WindowStates<TitleBarState>;  // never destroyed (window/state.h)
  return *table;
}


void paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  useRgb(hps);
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  bool active = WinQueryActiveWindow(HWND_DESKTOP) == frame;
  fill(hps, r, active ? rgbActiveTitle : rgbInactiveTitle);
  RECTL textArea{r.xLeft + 4, r.yBottom, r.xRight - 4, r.yTop};
  std::string title = windowText(hwnd);
  // Centred when it fits; else its beginning shows, cut at the right.
  RECTL extent = textArea;
  WinDrawText(hps, static_cast<LONG>(title.size()), title.c_str(), &extent, 0, 0,
              DT_LEFT | DT_VCENTER | DT_QUERYEXTENT);
  const bool fits = extent.xRight - extent.xLeft <= textArea.xRight - textArea.xLeft;
  RECTL box = textArea;
  WinDrawText(hps, static_cast<LONG>(title.size()), title.c_str(), &box,
              static_cast<LONG>(active ? lightEdge : rgbInactiveTitleText), 0, (fits ? DT_CENTER : DT_LEFT) | DT_VCENTER);
  WinEndPaint(hps);
}

void toggleMaximized(HWND frame) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  bool restore = style & (WS_MINIMIZED | WS_MAXIMIZED);
  if (!restore && !(frameCreateFlags(frame) & FCF_MAXBUTTON)) return;
  WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(restore ? SC_RESTORE : SC_MAXIMIZE), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
}

void press(HWND hwnd, MPARAM mp1, bool doubleClick) {
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  POINTL at{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &at, 1);
  TitleBarState* state = titleBars().find(hwnd);
  if (!state) return;
  Clock::time_point now = Clock::now();
  bool again = now - state->lastPress <= doubleClickTime && std::abs(at.x - state->lastPoint.x) <= doubleClickSlop &&
               std::abs(at.y - state->lastPoint.y) <= doubleClickSlop;
  if (doubleClick || again) {
    state->lastPress = {};
    toggleMaximized(frame);
    return;
  }
  state->lastPress = now;
  state->lastPoint = at;
  WinSendMsg(frame, WM_TRACKFRAME, MPFROMLONG(0), MPFROM2SHORT(at.x, at.y));
}

MRESULT titleBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
    case WM_DESTROY:
      titleBars().forMessage(hwnd, msg);
      return 0;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_BUTTON1DOWN:
      press(hwnd, mp1, false);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      press(hwnd, mp1, true);
      return MRFROMLONG(TRUE);
    case WM_SETWINDOWPARAMS:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

}  // namespace controls

void controls::registerTitleBarClass() { WinRegisterClass(NULLHANDLE, WC_TITLEBAR, controls::titleBarWindowProc, 0, 0); }
