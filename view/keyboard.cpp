#include "document/document.h"
#include "view/editor_view.h"

namespace {
// Shift, Ctrl and Alt pressed alone: they do not end a hex entry, so that a digit typed with
// Shift held still completes the byte.
bool isBareModifier(USHORT key) {
  return key == VK_SHIFT || key == VK_CTRL || key == VK_ALT || key == VK_ALTGRAF;
}
}  // namespace

LONG EditorView::pageBytes() const {
  const ULONG height = static_cast<ULONG>(clientRect.yTop);
  const ULONG rows = rowHeight > 0 ? height / static_cast<ULONG>(rowHeight) : 0;
  return 16 * (static_cast<LONG>(rows) - 2);
}

// The rows whose baseline lies above the bottom edge: the last of them is the lowest row the
// cursor can be shown on.
LONG EditorView::fullRows() const {
  const LONG height = clientRect.yTop - clientRect.yBottom;
  if (rowHeight <= 0 || height - 2 * rowHeight - 1 <= 0) return 0;
  return (height - rowHeight - 2) / rowHeight;
}

// A key acts where the user sees the cursor: when the scroll bar took the view away from it,
// the view comes back first. One row below the view scrolls by that row; farther away, the
// cursor's row becomes the top row (above the view) or the lowest shown row (below it).
void EditorView::bringCursorIntoView(HPS ps) {
  const ULONG length = static_cast<ULONG>(document.length);
  if (cursorOffset >= length || placeCursor(cursorOffset) == 0) return;
  const LONG rows = fullRows();
  if (rows <= 0) return;
  const LONG cursorRow = static_cast<LONG>(cursorOffset & ~0xFu);
  const LONG lowestShown = document.topOffset + 16 * (rows - 1);
  if (cursorRow == lowestShown + 16) {
    lineDown();
    placeCursor(cursorOffset);
    return;
  }
  const LONG top = cursorRow > lowestShown ? cursorRow - 16 * (rows - 1) : cursorRow;
  if (document.setTopOffset(top) != 0) return;
  paint(ps);
}

void EditorView::placeWithScroll(HPS ps, USHORT direction) {
  if (placeCursor(cursorOffset) != 0) onScroll(ps, direction, 0);
}

// The page moves shift the data area by more than its height, so all of it below the
// separator line is repainted.
void EditorView::pageUp(LONG bytes) {
  if (document.setTopOffset(document.topOffset - bytes) != 0) return;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - 1}, -rowHeight * bytes, document.topOffset);
  const LONG moved = static_cast<LONG>(cursorOffset) - bytes;
  cursorOffset = static_cast<ULONG>(moved < 0 ? (moved & 0xF) : moved);  // same column, first row
  placeCursor(cursorOffset);
}

void EditorView::pageDown(LONG bytes) {
  if (document.setTopOffset(document.topOffset + bytes) != 0) return;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - 2}, rowHeight * bytes, document.topOffset);
  cursorOffset += static_cast<ULONG>(bytes);
  placeCursor(cursorOffset);
}

// Home and End shift by a page too; in a window too low for a page the whole data area is
// shifted out instead, so that it is repainted all the same.
void EditorView::home(LONG bytes) {
  if (document.topOffset == 0) return;
  document.setTopOffset(0);
  const LONG width = clientRect.xRight - clientRect.xLeft;
  const LONG shift = bytes > 0 ? rowHeight * bytes : headerLineY;
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - 1}, -shift, document.topOffset);
  cursorOffset = 0;
  placeCursor(0);
}

void EditorView::end(LONG bytes) {
  const LONG target = (document.length & ~0xF) - bytes;
  if (document.topOffset == target) return;
  if (document.setTopOffset(target) != 0) return;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  const LONG shift = bytes > 0 ? rowHeight * bytes : headerLineY;
  scrollArea(clientWindow, RECTL{0, 0, width, headerLineY - 2}, shift, document.topOffset);
  cursorOffset = target < 0 ? lastCursorOffset() : static_cast<ULONG>(target);
  placeCursor(cursorOffset);
}

LONG EditorView::onKey(HPS ps, USHORT key, UCHAR ch) {
  if (document.data == nullptr) return 0;
  if (entryPending() && key != 0 && !isBareModifier(key)) cancelEntry(ps);

  const ULONG length = static_cast<ULONG>(document.length);
  switch (key) {
    case VK_BACKSPACE:
    case VK_NEWLINE:
    case VK_SHIFT:
    case VK_ALT:
    case VK_INSERT:
    case VK_DELETE:
    case VK_NUMLOCK:
      break;
    case VK_TAB:
      toggleColumn();
      break;
    case VK_LEFT:
      bringCursorIntoView(ps);
      if (cursorOffset == 0) break;
      --cursorOffset;
      placeWithScroll(ps, SB_LINEUP);
      break;
    case VK_UP:
      bringCursorIntoView(ps);
      if (cursorOffset <= 15) break;
      cursorOffset -= 16;
      placeWithScroll(ps, SB_LINEUP);
      break;
    case VK_RIGHT:
      bringCursorIntoView(ps);
      if (cursorOffset + 1 >= length) {
        cursorOffset = lastCursorOffset();
        break;
      }
      ++cursorOffset;
      placeWithScroll(ps, SB_LINEDOWN);
      break;
    case VK_DOWN:
      bringCursorIntoView(ps);
      if (cursorOffset >= (length & ~0xFu)) break;  // already in a last row that is not full
      cursorOffset += 16;
      placeWithScroll(ps, SB_LINEDOWN);
      break;
    case VK_PAGEUP:
      if (pageBytes() > 0) pageUp(pageBytes());
      break;
    case VK_PAGEDOWN:
      if (pageBytes() > 0) pageDown(pageBytes());
      break;
    case VK_HOME:
      home(pageBytes());
      break;
    case VK_END:
      end(pageBytes());
      break;
    case VK_F4:
    case VK_F5:
    case VK_F6:
    case VK_F7:
    case VK_F8:
    case VK_F9:
      if (markRecall != nullptr) markRecall(*this, ps, static_cast<ULONG>(key - VK_F4 + 1));
      break;
    default:
      if (ch < 32) break;
      bringCursorIntoView(ps);
      enterByte(ps, ch);
      break;
  }

  if (cursorOffset + 1 >= length) cursorOffset = lastCursorOffset();
  return 0;
}
