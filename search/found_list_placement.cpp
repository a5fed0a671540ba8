// Where the found-address list stands: beside the main frame as the frame is shown, wholly on
// the desktop, and off the frame's own controls.
#include <algorithm>

#include "search/found_list.h"
#include "view/main_window.h"

namespace {

// The main frame as it stands on the desktop: maximised, as large as the desktop, although
// windowX ... windowCY keep the placement it will be restored to. Minimised, the restored
// placement all the same: beside the title row in the desktop's corner the list would hang
// below the screen.
SWP shownFrame() {
  SWP frame{};
  if (WinQueryWindowPos(frameWindow, &frame) && !(frame.fl & SWP_MINIMIZE)) return frame;
  frame.x = windowX;
  frame.y = windowY;
  frame.cx = windowCX;
  frame.cy = windowCY;
  return frame;
}

// Moves the list's rectangle wholly onto the desktop, its top left corner first when it is
// larger than the desktop: the hit addresses and the title bar stay in sight.
void keepOnDesktop(RECTL& place, const SWP& desktop) {
  const LONG cx = place.xRight - place.xLeft;
  const LONG cy = place.yTop - place.yBottom;
  const LONG x = std::max<LONG>(std::min<LONG>(place.xLeft, desktop.cx - cx), 0);
  const LONG y = std::min<LONG>(std::max<LONG>(place.yBottom, 0), desktop.cy - cy);
  place = RECTL{x, y, x + cx, y + cy};
}

bool overlaps(const RECTL& a, const RECTL& b) {
  return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

bool inside(const RECTL& a, const RECTL& b) {
  return a.xLeft >= b.xLeft && a.xRight <= b.xRight && a.yBottom >= b.yBottom && a.yTop <= b.yTop;
}

// A list that would cover the frame's title bar, action bar, borders or scroll bar (a maximised
// frame, one against the right edge) moves down and left until its top right corner meets the
// client window's, where it hides none of the frame's controls.
void keepOffFrameControls(RECTL& place) {
  SWP frame{};
  if (!WinQueryWindowPos(frameWindow, &frame) || (frame.fl & SWP_MINIMIZE) || !(frame.fl & SWP_SHOW)) return;
  const RECTL outer{frame.x, frame.y, frame.x + frame.cx, frame.y + frame.cy};
  if (!overlaps(place, outer)) return;
  const HWND client = WinWindowFromID(frameWindow, FID_CLIENT);
  RECTL inner{};
  if (!WinQueryWindowRect(client, &inner)) return;
  WinMapWindowPoints(client, HWND_DESKTOP, reinterpret_cast<POINTL*>(&inner), 2);
  const RECTL shared{std::max(place.xLeft, outer.xLeft), std::max(place.yBottom, outer.yBottom),
                     std::min(place.xRight, outer.xRight), std::min(place.yTop, outer.yTop)};
  if (inside(shared, inner)) return;
  const LONG cx = place.xRight - place.xLeft;
  const LONG cy = place.yTop - place.yBottom;
  const LONG x = std::min(place.xLeft, inner.xRight - cx);
  const LONG y = std::min(place.yBottom, inner.yTop - cy);
  place = RECTL{x, y, x + cx, y + cy};
}

}  // namespace

void placeFoundList(HWND list) {
  if (list == NULLHANDLE) return;
  SWP desktop{};
  SWP own{};
  // A list that has just closed has no place to take.
  if (!WinQueryWindowPos(HWND_DESKTOP, &desktop) || !WinQueryWindowPos(list, &own)) return;
  const SWP frame = shownFrame();
  LONG x = frame.x + frame.cx;
  LONG y = frame.y + frame.cy - own.cy;
  if (desktop.cx <= frame.cx) x = desktop.cx - own.cx;
  if (desktop.cy <= frame.cy) y = desktop.cy - own.cy;
  // The test adds the frame's x to the list's x, as it always has.
  if (frame.x + x >= desktop.cx && frame.x != 0) x = frame.x - own.cx;
  RECTL place{x, y, x + own.cx, y + own.cy};
  keepOnDesktop(place, desktop);
  keepOffFrameControls(place);
  keepOnDesktop(place, desktop);  // in sight first of all, should the frame stand partly off it
  WinSetWindowPos(list, HWND_TOP, place.xLeft, place.yBottom, own.cx, own.cy,
                  SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
}
