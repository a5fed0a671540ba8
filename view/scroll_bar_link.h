// Keeps the frame's vertical scroll bar in step with the view's first shown offset.
#pragma once

#include "view/cursor_layout.h"

class ScrollBarLink : public CursorLayout {
public:
  ScrollBarLink();

  // total and visible in bytes; finds the frame's scroll bar from the client window.
  LONG setScrollRange(HWND window, ULONG total, ULONG visible);
  // 0; 1 when no scroll bar is known yet (nothing done).
  LONG setScrollPos(ULONG offset);

  HWND scrollBarWindow;
  ULONG scrollRangeUnits;
  ULONG scrollShift;
  LONG scrollVisibleUnits;
};
