// WC_SCROLLBAR, vertical (SBS_VERT) or horizontal: an arrow button at each end and a slider
// in the track between them, sized by SBM_SETTHUMBSIZE. The arrows send SB_LINEUP/SB_LINEDOWN
// and the track beside the slider SB_PAGEUP/SB_PAGEDOWN, repeating while the button is held;
// dragging the slider sends SB_SLIDERTRACK at every move and SB_SLIDERPOSITION at the release;
// every release ends with SB_ENDSCROLL. Notifications go to the owner as WM_VSCROLL (WM_HSCROLL)
// with mp1 = the id and mp2 = MPFROM2SHORT(slider position, command).
//
// The range and every slider position are unsigned 16-bit numbers, 0 to 0xFFFF: the view's
// scroll range uses all of them, so a position of 0x8000 or more is never read as negative.
#include <algorithm>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"
#include "platform/controls/frame_mouse.h"
#include "platform/controls/window_states.h"

namespace controls {

namespace {

// Identifies the bar's one timer; buttonDown and repeat start it, and buttonUp, repeat and the
// WM_DESTROY clean-up stop it.
constexpr ULONG repeatTimer = 1;
constexpr ULONG firstRepeatMs = 350;
constexpr ULONG repeatMs = 60;
// Keeps the slider large enough to grab when the visible share is tiny.
constexpr LONG minimumThumb = 8;

enum class Zone { none, lineUp, lineDown, pageUp, pageDown, thumb };

struct ScrollBarState {
  USHORT pos = 0, first = 0, last = 0;
  USHORT visible = 0, total = 0;
  Zone held = Zone::none;
  bool repeating = false;
  LONG grabOffset = 0;  // drag: from the thumb's start to the pointer, along the bar
  USHORT trackPos = 0;
};

WindowStates<ScrollBarState>& scrollBars() {
  static auto* table = new WindowStates<ScrollBarState>;  // never destroyed (window/state.h)
  return *table;
}

bool isVertical(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_VERT; }

// Geometry along the bar: 0 is the end where the range starts (the top of a vertical bar).
struct Geometry {
  LONG length = 0, arrow = 0, trackStart = 0, trackLength = 0, thumbStart = 0, thumbLength = 0;
};

// Computed afresh from the window size and state at each use. Example: a vertical bar 16 wide and
// 200 high has 16-pixel arrows and a track of 168 from 16. With visible 10 of total 40 the slider
// is 42 long, leaving 126 to move; pos 15 in 0..30 puts it at 16 + 63 = 79.
Geometry geometry(HWND hwnd, const ScrollBarState& s) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  Geometry g;
  bool vertical = isVertical(hwnd);
  g.length = vertical ? r.yTop : r.xRight;
  // Arrows are square unless the bar is too short: at length 20 each gets 10 and the track is
  // empty.
  g.arrow = std::min(vertical ? r.xRight : r.yTop, g.length / 2);
  g.trackStart = g.arrow;
  g.trackLength = std::max<LONG>(0, g.length - 2 * g.arrow);
  LONG range = s.last - s.first;
  if (range <= 0) {
    g.thumbLength = 0;  // nothing to scroll: no slider
    return g;
  }
  // The product is taken in 64 bits before dividing, and the minimum keeps the share at or below
  // the whole track.
  g.thumbLength = s.total > 0 ? static_cast<LONG>(int64_t(g.trackLength) * std::min(s.visible, s.total) / s.total)
                              : g.trackLength / 4;
  // The lower bound is itself limited by the track, because std::clamp needs its low bound not
  // above its high one. A track of 5 gives a slider of 5.
  g.thumbLength = std::clamp<LONG>(g.thumbLength, std::min(minimumThumb, g.trackLength), g.trackLength);
  LONG movable = g.trackLength - g.thumbLength;
  g.thumbStart = g.trackStart + static_cast<LONG>(int64_t(movable) * (s.pos - s.first) / range);
  return g;
}

// A window point as a distance from the start end along the bar.
LONG alongBar(HWND hwnd, POINTL p) {
  if (!isVertical(hwnd)) return p.x;
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  // Window y grows upwards and yTop lies one past the top row, so the top row, y = yTop - 1, gives
  // 0.
  return r.yTop - 1 - p.y;
}

LONG alongBar(HWND hwnd, MPARAM mp1) {
  // The casts to SHORT keep the sign: under capture the pointer can be left of or below the
  // window, with negative coordinates.
  return alongBar(hwnd, POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))});
}

// Arrows are tested first, so they still work when there is no slider. Starts are inclusive and
// ends exclusive: a slider at 79 of length 42 covers 79 to 120, and 121 is pageDown.
Zone zoneAt(const Geometry& g, LONG at) {
  if (at < g.arrow) return Zone::lineUp;
  if (at >= g.length - g.arrow) return Zone::lineDown;
  if (g.thumbLength == 0) return Zone::none;
  if (at < g.thumbStart) return Zone::pageUp;
  if (at >= g.thumbStart + g.thumbLength) return Zone::pageDown;
  return Zone::thumb;
}

void notify(HWND hwnd, USHORT pos, USHORT command) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return;
  ULONG msg = isVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
  WinSendMsg(owner, msg, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), MPFROM2SHORT(pos, command));
}

USHORT commandOf(Zone part) {
  switch (part) {
    case Zone::lineUp: return SB_LINEUP;
    case Zone::lineDown: return SB_LINEDOWN;
    case Zone::pageUp: return SB_PAGEUP;
    case Zone::pageDown: return SB_PAGEDOWN;
    // The slider and none have no command of their own; buttonDown and repeat sort them out before
    // asking.
    default: return 0;
  }
}

// A rectangle of the window from a stretch along the bar.
RECTL stretch(HWND hwnd, LONG from, LONG length) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  // Flips the direction for a vertical bar: from 0 with length 16 in a height of 200 becomes y 184
  // to 200.
  if (isVertical(hwnd)) return {0, r.yTop - from - length, r.xRight, r.yTop - from};
  return {from, 0, from + length, r.yTop};
}

void drawArrow(HPS hps, const RECTL& r, bool towardsStart, bool vertical, bool down) {
  fill(hps, r, dialogGrey);
  bevel(hps, r, 1, !down);
  // The point is four rows deep where there is room; in a bar too short for two such buttons
  // it shrinks, so that each point stays inside its own button and inside the bevel.
  const LONG along = vertical ? r.yTop - r.yBottom : r.xRight - r.xLeft;
  const LONG across = vertical ? r.xRight - r.xLeft : r.yTop - r.yBottom;
  const LONG rows = std::clamp<LONG>(std::min(along - 4, (across - 1) / 2), 0, 4);
  const LONG press = down ? 1 : 0;
  if (vertical) {
    const LONG cx = (r.xLeft + r.xRight) / 2 + press;
    const LONG bottom = (r.yBottom + r.yTop - rows) / 2 - press;
    for (LONG j = 0; j < rows; ++j) {
      const LONG half = towardsStart ? rows - 1 - j : j;  // the point towards the end it scrolls to
      fill(hps, cx - half - 1, bottom + j, cx + half, bottom + j + 1, inkBlack);
    }
  } else {
    const LONG cy = (r.yBottom + r.yTop) / 2 - press;
    const LONG left = (r.xLeft + r.xRight - rows) / 2 + press;
    for (LONG j = 0; j < rows; ++j) {
      const LONG half = towardsStart ? j : rows - 1 - j;
      fill(hps, left + j, cy - half - 1, left + j + 1, cy + half, inkBlack);
    }
  }
}

void paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  useRgb(hps);
  ScrollBarState* s = scrollBars().find(hwnd);
  if (s) {
    Geometry g = geometry(hwnd, *s);
    bool vertical = isVertical(hwnd);
    fill(hps, stretch(hwnd, g.trackStart, g.trackLength), 0xE4E4E4);
    drawArrow(hps, stretch(hwnd, 0, g.arrow), true, vertical, s->held == Zone::lineUp);
    drawArrow(hps, stretch(hwnd, g.length - g.arrow, g.arrow), false, vertical, s->held == Zone::lineDown);
    if (g.thumbLength > 0) {
      RECTL thumb = stretch(hwnd, g.thumbStart, g.thumbLength);
      fill(hps, thumb, dialogGrey);
      bevel(hps, thumb, 1, true);
    }
  }
  WinEndPaint(hps);
}

void setPos(HWND hwnd, ScrollBarState& s, LONG pos) {
  USHORT clamped = static_cast<USHORT>(std::clamp<LONG>(pos, s.first, s.last));
  if (clamped == s.pos) return;
  s.pos = clamped;
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

USHORT positionForThumb(const Geometry& g, const ScrollBarState& s, LONG thumbStart) {
  LONG movable = g.trackLength - g.thumbLength;
  if (movable <= 0) return s.first;
  LONG offset = std::clamp<LONG>(thumbStart - g.trackStart, 0, movable);
  LONG range = s.last - s.first;
  return static_cast<USHORT>(s.first + (int64_t(offset) * range + movable / 2) / movable);
}

// Declared early because takeEarlierMoves replays queued messages through both.
void dragTo(HWND hwnd, ScrollBarState& s, LONG along);
void buttonUp(HWND hwnd, ScrollBarState& s);

// The moves and the release that came before the capture was taken belong to the press.
void takeEarlierMoves(HWND hwnd, ScrollBarState& s) {
  takeQueuedMouse(
      hwnd, [](ULONG msg) { return msg == WM_MOUSEMOVE || msg == WM_BUTTON1UP; },
      [hwnd, &s](ULONG msg, POINTL p) {
        // The queued points come in desktop coordinates, while alongBar expects window ones.
        WinMapWindowPoints(HWND_DESKTOP, hwnd, &p, 1);
        if (msg == WM_MOUSEMOVE) {
          dragTo(hwnd, s, alongBar(hwnd, p));
          return true;
        }
        buttonUp(hwnd, s);
        return false;
      });
}

// Records the part, captures the mouse, then either prepares a drag or sends the first command and
// starts the repeat timer.
void buttonDown(HWND hwnd, ScrollBarState& s, MPARAM mp1) {
  Geometry g = geometry(hwnd, s);
  LONG at = alongBar(hwnd, mp1);
  s.held = zoneAt(g, at);
  if (s.held == Zone::none) return;
  WinSetCapture(HWND_DESKTOP, hwnd);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  if (s.held == Zone::thumb) {
    // Keeps the grabbed spot under the pointer: pressing at 90 on a slider at 79 stores 11, so a
    // move to 101 asks for a slider start of 90.
    s.grabOffset = at - g.thumbStart;
    // A release without movement then reports the current position.
    s.trackPos = s.pos;
  } else {
    notify(hwnd, s.pos, commandOf(s.held));
    s.repeating = false;
    WinStartTimer(NULLHANDLE, hwnd, repeatTimer, firstRepeatMs);
  }
  // Must stay last: a queued move needs grabOffset and trackPos, and a queued release must find
  // the timer already started to stop it.
  takeEarlierMoves(hwnd, s);
}

void dragTo(HWND hwnd, ScrollBarState& s, LONG along) {
  if (s.held != Zone::thumb) return;
  Geometry g = geometry(hwnd, s);
  USHORT pos = positionForThumb(g, s, along - s.grabOffset);
  if (pos == s.trackPos) return;
  s.trackPos = pos;
  notify(hwnd, pos, SB_SLIDERTRACK);
}

// Clears held before sending anything, so a second release reaching this point sends nothing.
void buttonUp(HWND hwnd, ScrollBarState& s) {
  if (s.held == Zone::none) return;
  Zone held = s.held;
  s.held = Zone::none;
  WinStopTimer(NULLHANDLE, hwnd, repeatTimer);
  // Gives up the capture only if this window still has it.
  if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // The final slider position goes first, so the SB_ENDSCROLL after it carries whatever position
  // the owner set in answer.
  if (held == Zone::thumb) notify(hwnd, s.trackPos, SB_SLIDERPOSITION);
  notify(hwnd, s.pos, SB_ENDSCROLL);
}

// Held on an arrow or the track: the command again, faster after the first wait. A page
// repeat stops once the slider has reached the pointer.
void repeat(HWND hwnd, ScrollBarState& s) {
  // A tick left over after the release, or during a drag, ends the timer.
  if (s.held == Zone::none || s.held == Zone::thumb) {
    WinStopTimer(NULLHANDLE, hwnd, repeatTimer);
    return;
  }
  if (!s.repeating) {
    s.repeating = true;
    // Starting the same timer id again replaces its interval.
    WinStartTimer(NULLHANDLE, hwnd, repeatTimer, repeatMs);
  }
  POINTL p{};
  WinQueryPointerPos(HWND_DESKTOP, &p);
  WinMapWindowPoints(HWND_DESKTOP, hwnd, &p, 1);
  Zone under = zoneAt(geometry(hwnd, s), alongBar(hwnd, MPFROM2SHORT(p.x, p.y)));
  // The zone is worked out anew because the slider may have moved since the last tick. Off the
  // held part the timer keeps running, so the command resumes when the pointer returns.
  if (under == s.held) notify(hwnd, s.pos, commandOf(s.held));
}

MRESULT message(HWND hwnd, ScrollBarState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case SBM_SETSCROLLBAR:
      s.first = SHORT1FROMMP(mp2);
      s.last = std::max(s.first, SHORT2FROMMP(mp2));
      s.pos = std::clamp(SHORT1FROMMP(mp1), s.first, s.last);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    case SBM_SETPOS:
      setPos(hwnd, s, SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case SBM_QUERYPOS:
      return MRFROMSHORT(s.pos);
    case SBM_QUERYRANGE:
      return MRFROM2SHORT(s.first, s.last);
    case SBM_SETTHUMBSIZE:
      s.visible = SHORT1FROMMP(mp1);
      s.total = SHORT2FROMMP(mp1);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      buttonDown(hwnd, s, mp1);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      dragTo(hwnd, s, alongBar(hwnd, mp1));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      buttonUp(hwnd, s);
      return MRFROMLONG(TRUE);
    case WM_TIMER:
      if (SHORT1FROMMP(mp1) == repeatTimer) repeat(hwnd, s);
      return 0;
    case WM_SIZE:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_SCROLLBAR);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT scrollBarWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // At WM_DESTROY the timer is stopped before the state is dropped; at WM_CREATE the state is made
  // here.
  ScrollBarState* s =
      scrollBars().forMessage(hwnd, msg, [hwnd](ScrollBarState&) { WinStopTimer(NULLHANDLE, hwnd, repeatTimer); });
  if (msg == WM_CREATE || msg == WM_DESTROY) return 0;
  // Messages outside the span from WM_CREATE to WM_DESTROY have no state and get default handling.
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  return message(hwnd, *s, msg, mp1, mp2);
}

}  // namespace

}  // namespace controls

// No window words are reserved, since the state lives in the table. The class has no
// redraw-on-size style, so WM_SIZE invalidates the window itself.
void controls::registerScrollBarClass() { WinRegisterClass(NULLHANDLE, WC_SCROLLBAR, controls::scrollBarWindowProc, 0, 0); }
