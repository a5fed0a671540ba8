#include <cstdint>

#include "document/document.h"
#include "view/editor_view.h"

LONG EditorView::onClick(HPS ps, LONG x, LONG y) {
  if (entryPending()) cancelEntry(ps);
  if (document.data == nullptr) return 0;
  const LONG cw = charWidth;
  if (y >= headerLineY || x < 10 * cw) return 1;  // header, separator line, address column

  const bool inCharColumn = x > 62 * cw;
  if (inCharColumn != (charColumnActive == 1)) toggleColumn();

  const LONG height = clientRect.yTop - clientRect.yBottom;
  const LONG belowHeader = height - rowHeight - 5 - y;
  const int64_t row = belowHeader < 0 ? 0 : belowHeader / rowHeight;

  LONG column;
  if (inCharColumn) {
    column = (x - 62 * cw) / cw;
  } else {
    // Take out the extra blank between each group of four bytes, so that every byte answers
    // for its two digits and the blank after them.
    LONG d = x - 10 * cw;
    if (d > 12 * cw) d -= cw;
    if (d > 24 * cw) d -= cw;
    if (d > 36 * cw) d -= cw;
    column = d / (3 * cw);
  }
  if (column > 15) column = 15;

  const int64_t last = lastCursorOffset();
  int64_t offset = static_cast<int64_t>(document.topOffset) + 16 * row + column;
  if (offset > last) offset = last;
  cursorOffset = static_cast<ULONG>(offset);
  // A click on the visible part of the cut-off bottom row scrolls that row into view, so the
  // cursor and the echo of what is typed next can be seen.
  if (placeCursor(cursorOffset) != 0) bringCursorIntoView(ps);
  return 0;
}
