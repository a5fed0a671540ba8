// Shifts the data area of the view by whole rows and lets the uncovered strip repaint.
#pragma once

#include "view/scroll_bar_link.h"

class AreaScroller : public ScrollBarLink {
public:
  AreaScroller();

  // Moves the pixels of rect by dy (the strip uncovered is invalidated), then sets the slider
  // from offset.
  LONG scrollArea(HWND window, RECTL rect, LONG dy, ULONG offset);

  RECTL scrollRect;
};
