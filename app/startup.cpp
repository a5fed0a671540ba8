// The one-time set-up at the first paint, the start-up load and the refresh after every load.
#include "app/startup.h"

#include <cstdio>

#include "app/recent_files.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "document/undo_log.h"
#include "resources/ids.h"
#include "view/main_window.h"
#include "view/editor_view.h"

LONG initialiseOnFirstPaint(EditorView& view, HPS ps, HWND window) {
  view.clientWindow = window;
  view.paintInitDone = 1;
  view.fontSet->initFont(ps, window);
  view.updateFontMetrics(ps);
  view.pointerIcon = WinLoadFileIcon("mpoint.ico", FALSE);
  recentFiles.updateRecentMenu();
  view.setupCursor(window, view.charWidth, view.rowHeight);
  if (saveSettingsOnExit == 1) {
    WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(cmdSaveSettingsOnExit, TRUE),
               MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  }
  if (startupFileName[0] != '\0') openStartupFile(view, ps);
  return 0;
}

LONG openStartupFile(EditorView& view, HPS ps) {
  LONG result = document.openNamedFile(view.clientWindow, startupFileName, startupFileNameTooLong);
  startupFileName[0] = '\0';
  startupFileNameTooLong = 0;
  if (result != 0) {
    showLoadFailed(view, ps);
    return 0;
  }
  refreshAfterLoad(view, ps);
  return 0;
}

// A load that failed after it had let go of the old data leaves nothing loaded: the length item
// says so again, and the view is painted whole.
void showLoadFailed(EditorView& view, HPS ps) {
  if (document.data == nullptr) {
    WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(itemFileLength),
               MPFROMP("Dateilänge: ?"));
  }
  view.paint(ps);
}

LONG refreshAfterLoad(EditorView& view, HPS ps) {
  // The new data shows from its start; data too short for setTopOffset (none at all) too.
  document.topOffset = 0;
  std::snprintf(view.textBuffer, sizeof view.textBuffer, "Dateilänge: %d - %08Xh", static_cast<int>(document.length),
                static_cast<unsigned>(document.length));
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(itemFileLength),
             MPFROMP(view.textBuffer));

  WinQueryWindowRect(view.clientWindow, &view.clientRect);
  ULONG height = static_cast<ULONG>(view.clientRect.yTop - view.clientRect.yBottom);
  // Without a usable font there are no rows to count.
  ULONG rows = view.rowHeight > 0 ? height / static_cast<ULONG>(view.rowHeight) : 0;
  view.setScrollRange(view.clientWindow, static_cast<ULONG>(document.length) & ~0xFu, rows * 16);
  view.paint(ps);
  undoLog.clear();
  view.cursorOffset = 0;
  view.placeCursor(0);
  return 0;
}
