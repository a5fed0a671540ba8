// The undo command.
#include "tools/undo_command.h"

#include "document/document.h"
#include "document/undo_log.h"
#include "platform/dos.h"
#include "view/editor_view.h"

LONG undoChange(EditorView& view, HPS ps) {
  if (undoLog.isEmpty()) {
    DosBeep(2000, 50);
    return 0;
  }
  view.cursorOffset = undoLog.lastAddress();
  const BYTE previous = undoLog.popByte();
  // Refused silently when the data has gone since; the entry is used up all the same.
  document.putByte(static_cast<LONG>(view.cursorOffset), previous);

  if (view.placeCursor(view.cursorOffset) != 0) {
    document.setTopOffset(static_cast<LONG>(view.cursorOffset & ~0xFu));
    view.paint(ps);
    view.placeCursor(view.cursorOffset);
  } else {
    view.redrawCursorBytes(ps, 1);
  }
  return 1;
}
