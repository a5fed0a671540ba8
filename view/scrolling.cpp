/*
 * Turns scroll bar commands into a new top offset and moves the picture to match. Single rows
 * shift the existing pixels, pages go through the key handling, and longer slider jumps repaint
 * everything.
 */
#include <cstdint>

#include "document/document.h"
#include "view/editor_view.h"

void EditorView::lineUp() {
  if (document.setTopOffset(document.topOffset - 16) != 0) return;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - 1}, -rowHeight, document.topOffset);
}

void EditorView::lineDown() {
  if (document.setTopOffset(document.topOffset + 16) != 0) return;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  // The top row is left out of the area because it scrolls off; the rows below it move up into its
  // place.
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - rowHeight - 2}, rowHeight, document.topOffset);
}

LONG EditorView::onScroll(HPS ps, USHORT command, USHORT slider) {
  if (entryPending()) cancelEntry(ps);
  // Without data (also after a load that failed late) there is nothing to move.
  if (document.data == nullptr) return 0;

  switch (command) {
    case SB_LINEUP:
      lineUp();
      break;
    case SB_LINEDOWN:
      lineDown();
      break;
    case SB_PAGEUP:
      // The page key also moves the cursor by the same distance, unlike the line commands.
      onKey(ps, VK_PAGEUP, 0);
      break;
    case SB_PAGEDOWN:
      onKey(ps, VK_PAGEDOWN, 0);
      break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: {
      // Widened before the shift, since 0xFFFF shifted by 16 would not fit a LONG. With a shift of
      // 4, slider 0x12 means offset 0x120.
      const int64_t newTop = static_cast<int64_t>(slider) << scrollShift;
      const int64_t top = document.topOffset;
      if (newTop == top) break;
      if (newTop == top - 16) {
        lineUp();
      } else if (newTop == top + 16) {
        lineDown();
      } else if (newTop < document.length && document.setTopOffset(static_cast<LONG>(newTop)) == 0) {
        paint(ps);  // sets the slider itself
        return 0;
      }
      break;
    }
    default:
      break;
  }
  setScrollPos(static_cast<ULONG>(document.topOffset));
  return 0;
}
