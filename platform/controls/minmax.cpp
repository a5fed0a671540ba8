// Minimise, maximise and restore, and the buttons for them at the right of the title bar.
// A maximised frame covers the desktop; a minimised one shrinks to its title bar row at the
// bottom left of the desktop, where its restore button and a double click on its title bring
// it back. Both remember the normal position for the restore.
#include <algorithm>
#include <chrono>

#include "platform/controls/control_look.h"
#include "platform/controls/frame_internal.h"
#include "platform/controls/window_states.h"

namespace controls {

namespace {

void setState(HWND frame, ULONG add, ULONG remove) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  WinSetWindowULong(frame, QWL_STYLE, (style & ~remove) | add);
}

// The normal position goes into the frame's restore words, where the restore and whoever
// stores the frame's placement find it.
void rememberNormal(HWND frame) {
  if (WinQueryWindowULong(frame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED)) return;
  SWP normal{};
  WinQueryWindowPos(frame, &normal);
  WinSetWindowUShort(frame, QWS_XRESTORE, static_cast<USHORT>(normal.x));
  WinSetWindowUShort(frame, QWS_YRESTORE, static_cast<USHORT>(normal.y));
  WinSetWindowUShort(frame, QWS_CXRESTORE, static_cast<USHORT>(normal.cx));
  WinSetWindowUShort(frame, QWS_CYRESTORE, static_cast<USHORT>(normal.cy));
}

LONG restoreWord(HWND frame, LONG index) { return static_cast<SHORT>(WinQueryWindowUShort(frame, index)); }

void setRect(SWP& swp, LONG x, LONG y, LONG cx, LONG cy) {
  swp.x = x;
  swp.y = y;
  swp.cx = cx;
  swp.cy = cy;
  swp.fl |= SWP_MOVE | SWP_SIZE;
}

}  // namespace

void adjustFramePosition(HWND frame, SWP& swp) {
  FrameState* state = frameState(frame);
  if (!state) return;
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  if (swp.fl & SWP_MINIMIZE) {
    rememberNormal(frame);
    setState(frame, WS_MINIMIZED, WS_MAXIMIZED);
    LONG cx, cy;
    minimizedFrameSize(frame, cx, cy);
    setRect(swp, 0, 0, cx, cy);
  } else if (swp.fl & SWP_MAXIMIZE) {
    rememberNormal(frame);
    setState(frame, WS_MAXIMIZED, WS_MINIMIZED);
    RECTL desk{};
    WinQueryWindowRect(HWND_DESKTOP, &desk);
    setRect(swp, 0, 0, desk.xRight, desk.yTop);
  } else if (swp.fl & SWP_RESTORE) {
    if (!(style & (WS_MINIMIZED | WS_MAXIMIZED))) return;
    setState(frame, 0, WS_MINIMIZED | WS_MAXIMIZED);
    setRect(swp, restoreWord(frame, QWS_XRESTORE), restoreWord(frame, QWS_YRESTORE),
            restoreWord(frame, QWS_CXRESTORE), restoreWord(frame, QWS_CYRESTORE));
  } else if ((swp.fl & SWP_SIZE) && !(style & (WS_MINIMIZED | WS_MAXIMIZED)) &&
             (state->createFlags & FCF_SIZEBORDER)) {
    LONG minCx, minCy;
    minimumFrameSize(frame, minCx, minCy);
    swp.cx = std::max(swp.cx, minCx);
    swp.cy = std::max(swp.cy, minCy);
  }
  if (swp.fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)) {
    // The frame controls change even when the size stays (the buttons show restore or not).
    formatFrame(frame);
    if (HWND buttons = WinWindowFromID(frame, FID_MINMAX)) WinInvalidateRect(buttons, nullptr, FALSE);
  }
}

namespace {

// The buttons: the min button left of the max button, each a square of the title bar's height.
struct MinMaxState {
  int pressed = -1;
};

WindowStates<MinMaxState>& buttonStates() {
  static auto* table = new WindowStates<MinMaxState>;  // never destroyed (window/state.h)
  return *table;
}

enum class Button { minimize, maximize };

std::vector<Button> buttonsOf(HWND frame) {
  std::vector<Button> buttons;
  ULONG flags = frameCreateFlags(frame);
  if (flags & FCF_MINBUTTON) buttons.push_back(Button::minimize);
  if (flags & FCF_MAXBUTTON) buttons.push_back(Button::maximize);
  return buttons;
}

// A button turns into restore while its state is on.
USHORT commandOf(HWND frame, Button button) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  if (button == Button::minimize) return (style & WS_MINIMIZED) ? SC_RESTORE : SC_MINIMIZE;
  return (style & WS_MAXIMIZED) ? SC_RESTORE : SC_MAXIMIZE;
}

int buttonAt(HWND hwnd, LONG x) {
  LONG size = titleBarHeight();
  int index = x < 0 ? -1 : static_cast<int>(x / size);
  return index < static_cast<int>(buttonsOf(WinQueryWindow(hwnd, QW_PARENT)).size()) ? index : -1;
}

void drawGlyph(HPS hps, const RECTL& r, USHORT command, bool down) {
  LONG o = down ? 1 : 0;
  LONG cx = (r.xLeft + r.xRight) / 2 + o, cy = (r.yBottom + r.yTop) / 2 - o;
  switch (command) {
    case SC_MINIMIZE:
      fill(hps, cx - 2, cy - 1, cx + 2, cy + 2, inkBlack);
      break;
    case SC_MAXIMIZE:
      fill(hps, cx - 5, cy - 5, cx + 6, cy + 6, inkBlack);
      fill(hps, cx - 4, cy - 4, cx + 5, cy + 3, dialogGrey);
      break;
    default:  // restore: a small window in front of another
      fill(hps, cx - 2, cy - 1, cx + 6, cy + 6, inkBlack);
      fill(hps, cx - 1, cy, cx + 5, cy + 3, dialogGrey);
      fill(hps, cx - 6, cy - 6, cx + 2, cy + 1, inkBlack);
      fill(hps, cx - 5, cy - 5, cx + 1, cy - 2, dialogGrey);
      break;
  }
}

void paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  useRgb(hps);
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  MinMaxState* state = buttonStates().find(hwnd);
  LONG size = titleBarHeight();
  std::vector<Button> buttons = buttonsOf(frame);
  for (size_t i = 0; i < buttons.size(); ++i) {
    RECTL r{static_cast<LONG>(i) * size, 0, static_cast<LONG>(i + 1) * size, size};
    bool down = state && state->pressed == static_cast<int>(i);
    fill(hps, r, dialogGrey);
    bevel(hps, r, 1, !down);
    drawGlyph(hps, r, commandOf(frame, buttons[i]), down);
  }
  WinEndPaint(hps);
}

MRESULT minMaxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
    case WM_DESTROY:
      buttonStates().forMessage(hwnd, msg);
      return 0;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      if (MinMaxState* state = buttonStates().find(hwnd)) {
        state->pressed = buttonAt(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
        if (state->pressed >= 0) WinSetCapture(HWND_DESKTOP, hwnd);
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
      if (MinMaxState* state = buttonStates().find(hwnd); state && state->pressed >= 0) {
        int pressed = state->pressed;
        state->pressed = -1;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
        if (buttonAt(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1))) == pressed && y >= 0 && y < titleBarHeight()) {
          HWND frame = WinQueryWindow(hwnd, QW_PARENT);
          USHORT command = commandOf(frame, buttonsOf(frame)[static_cast<size_t>(pressed)]);
          WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
        }
      }
      return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void registerMinMaxClass() { WinRegisterClass(NULLHANDLE, "FrameMinMax", minMaxWindowProc, 0, 0); }

}  // namespace controls
