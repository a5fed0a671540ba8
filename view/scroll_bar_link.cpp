#include "view/scroll_bar_link.h"

ScrollBarLink::ScrollBarLink()
    : scrollBarWindow(NULLHANDLE), scrollRangeUnits(0), scrollShift(0), scrollVisibleUnits(0) {}

LONG ScrollBarLink::setScrollRange(HWND window, ULONG total, ULONG visible) {
  scrollShift = 4;
  while ((total >> scrollShift) > 0xFFFF) scrollShift += 4;
  scrollRangeUnits = total >> scrollShift;
  scrollVisibleUnits = static_cast<LONG>(visible >> scrollShift) - 2;
  if (scrollVisibleUnits < 1) scrollVisibleUnits = 1;

  scrollBarWindow = WinWindowFromID(WinQueryWindow(window, QW_PARENT), FID_VERTSCROLL);
  // Data shorter than the window has nothing to scroll to: the range ends at 0 rather than at
  // a negative number that a 16-bit range would read as a huge one.
  LONG last = static_cast<LONG>(scrollRangeUnits) - scrollVisibleUnits;
  if (last < 0) last = 0;
  // The slider position is a placeholder: the paint that follows every load sets it.
  WinSendMsg(scrollBarWindow, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, last));
  WinSendMsg(scrollBarWindow, SBM_SETTHUMBSIZE, MPFROM2SHORT(scrollVisibleUnits, scrollRangeUnits), MPVOID);
  return 0;
}

LONG ScrollBarLink::setScrollPos(ULONG offset) {
  if (scrollBarWindow == NULLHANDLE) return 1;
  WinSendMsg(scrollBarWindow, SBM_SETPOS, MPFROMSHORT(offset >> scrollShift), MPVOID);
  return 0;
}
