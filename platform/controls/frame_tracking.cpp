// Moving and sizing a frame with the mouse, and from the system menu with the keyboard too.
// While the frame follows the pointer it moves under it, so the mouse is captured by a small
// hidden window at the desktop's origin that does not move: its window coordinates are desktop
// coordinates. Started from the system menu, the arrow keys move (or size) the frame as well,
// Enter ends and Esc puts the frame back where it was.
#include <algorithm>
#include <atomic>

#include "platform/controls/frame_internal.h"
#include "platform/controls/frame_mouse.h"
#include "platform/controls/window_states.h"

namespace controls {
namespace {

constexpr PCSZ trackerClass = "FrameTracker";

struct Tracking {
  HWND frame = NULLHANDLE;
  ULONG edges = 0;       // 0: moving
  POINTL grab{};         // desktop point where it started
  SWP start{};           // the frame then
  bool untilClick = false;
  POINTL last{};         // where the pointer was last seen
};

constexpr LONG keyStep = 8;  // pixels an arrow key moves or sizes the frame

// The tracking started from the system menu, which takes the keys; one at a time.
std::atomic<HWND> keyboardTracking{NULLHANDLE};

WindowStates<Tracking>& trackings() {
  static auto* table = new WindowStates<Tracking>;  // never destroyed (window/state.h)
  return *table;
}

// Moving keeps a part of the title bar on the desktop, so the frame can always be taken back.
void keepReachable(LONG& x, LONG& y, LONG cx, LONG cy) {
  RECTL desk{};
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  LONG visible = 2 * titleBarHeight();
  x = std::clamp<LONG>(x, visible - cx, std::max<LONG>(visible - cx, desk.xRight - visible));
  y = std::clamp<LONG>(y, titleBarHeight() - cy, std::max<LONG>(titleBarHeight() - cy, desk.yTop - cy));
}

void follow(const Tracking& t, POINTL p) {
  LONG dx = p.x - t.grab.x, dy = p.y - t.grab.y;
  LONG x = t.start.x, y = t.start.y, cx = t.start.cx, cy = t.start.cy;
  if (t.edges == 0) {
    x += dx;
    y += dy;
    keepReachable(x, y, cx, cy);
    WinSetWindowPos(t.frame, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
    return;
  }
  LONG minCx, minCy;
  minimumFrameSize(t.frame, minCx, minCy);
  if (t.edges & edgeRight) cx = std::max(minCx, t.start.cx + dx);
  if (t.edges & edgeTop) cy = std::max(minCy, t.start.cy + dy);
  if (t.edges & edgeLeft) {
    cx = std::max(minCx, t.start.cx - dx);
    x = t.start.x + t.start.cx - cx;
  }
  if (t.edges & edgeBottom) {
    cy = std::max(minCy, t.start.cy - dy);
    y = t.start.y + t.start.cy - cy;
  }
  WinSetWindowPos(t.frame, NULLHANDLE, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
}

void finish(HWND tracker) {
  HWND expected = tracker;
  keyboardTracking.compare_exchange_strong(expected, NULLHANDLE);
  if (Tracking* t = trackings().find(tracker))
    if (FrameState* frame = frameState(t->frame); frame && frame->tracker == tracker) frame->tracker = NULLHANDLE;
  if (WinQueryCapture(HWND_DESKTOP) == tracker) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  WinDestroyWindow(tracker);
}

// A button going down ends every tracking: with a button held it means the release was
// missed, and the frame stays where it is.
bool track(HWND tracker, ULONG msg, POINTL p) {
  Tracking* t = trackings().find(tracker);
  if (!t) return false;
  switch (msg) {
    case WM_MOUSEMOVE:
      t->last = p;
      if (WinIsWindow(NULLHANDLE, t->frame)) follow(*t, p);
      return true;
    case WM_BUTTON1UP:
      if (!t->untilClick) {
        follow(*t, p);
        finish(tracker);
      }
      return true;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
      finish(tracker);
      return true;
  }
  return false;
}

// An arrow key acts as the pointer moving by one step that way.
void trackKey(HWND tracker, MPARAM mp1, MPARAM mp2) {
  Tracking* t = trackings().find(tracker);
  USHORT flags = SHORT1FROMMP(mp1);
  if (!t || (flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY)) return;
  switch (SHORT2FROMMP(mp2)) {
    case VK_LEFT: t->grab.x += keyStep; break;
    case VK_RIGHT: t->grab.x -= keyStep; break;
    case VK_UP: t->grab.y -= keyStep; break;
    case VK_DOWN: t->grab.y += keyStep; break;
    case VK_NEWLINE:
    case VK_ENTER:
      finish(tracker);
      return;
    case VK_ESC:
      if (WinIsWindow(NULLHANDLE, t->frame))
        WinSetWindowPos(t->frame, NULLHANDLE, t->start.x, t->start.y, t->start.cx, t->start.cy, SWP_MOVE | SWP_SIZE);
      finish(tracker);
      return;
    default:
      return;
  }
  if (WinIsWindow(NULLHANDLE, t->frame)) follow(*t, t->last);
}

MRESULT trackerWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR) {
    trackKey(hwnd, mp1, mp2);
    return MRFROMLONG(TRUE);
  }
  if (track(hwnd, msg, POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))}))
    return MRFROMLONG(TRUE);
  switch (msg) {
    case WM_DESTROY:
      trackings().remove(hwnd);
      return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

HWND keyboardTracker() { return keyboardTracking.load(); }

void registerFrameTrackerClass() { WinRegisterClass(NULLHANDLE, trackerClass, trackerWindowProc, 0, 0); }

void startTracking(HWND frame, ULONG edges, POINTL grabDesktop, bool untilClick) {
  if (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) return;
  HWND tracker = WinCreateWindow(HWND_DESKTOP, trackerClass, "", 0, 0, 0, 1, 1, frame, HWND_BOTTOM, 0, nullptr, nullptr);
  if (!tracker) return;
  auto t = std::make_unique<Tracking>();
  t->frame = frame;
  t->edges = edges;
  t->grab = grabDesktop;
  t->untilClick = untilClick;
  t->last = grabDesktop;
  WinQueryWindowPos(frame, &t->start);
  trackings().add(tracker, std::move(t));
  if (FrameState* state = frameState(frame)) {
    if (state->tracker) finish(state->tracker);
    state->tracker = tracker;
  }
  WinSetCapture(HWND_DESKTOP, tracker);
  if (untilClick) keyboardTracking = tracker;
  // What the mouse did since the press, before the capture, is part of the drag.
  takeQueuedMouse(
      tracker, [](ULONG msg) { return msg == WM_MOUSEMOVE || msg == WM_BUTTON1UP; },
      [tracker](ULONG msg, POINTL p) { return track(tracker, msg, p) && trackings().find(tracker) != nullptr; });
}

}  // namespace controls
