#include "document/document.h"
#include "document/undo_log.h"
#include "platform/dos.h"
#include "view/editor_view.h"

LONG EditorView::undoChange(HPS ps) {
  if (undoLog.isEmpty()) {
    DosBeep(2000, 50);
    return 0;
  }
  cursorOffset = undoLog.lastAddress();
  const BYTE previous = undoLog.popByte();
  // Refused silently when the data has gone since; the entry is used up all the same.
  document.putByte(static_cast<LONG>(cursorOffset), previous);

  if (placeCursor(cursorOffset) != 0) {
    document.setTopOffset(static_cast<LONG>(cursorOffset & ~0xFu));
    paint(ps);
    placeCursor(cursorOffset);
  } else {
    redrawCursorBytes(ps, 1);
  }
  return 1;
}
