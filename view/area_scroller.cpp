/*
 * Scrolls the pixels of the data area, then moves the slider to match.
 */
#include "view/area_scroller.h"

AreaScroller::AreaScroller() : scrollRect{} {}

LONG AreaScroller::scrollArea(HWND window, RECTL rect, LONG dy, ULONG offset) {
  scrollRect = rect;
  WinScrollWindow(window, 0, dy, &scrollRect, nullptr, NULLHANDLE, nullptr, SW_INVALIDATERGN);
  // Rounded down to the row's start: 0x1237 gives 0x1230.
  setScrollPos(offset & ~0xFu);
  return 0;
}
