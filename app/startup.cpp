// The one-time set-up at the first paint, the start-up load and the refresh after every load.
#include <cstdio>

#include "app/recent_files.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "document/undo_log.h"
#include "resources/ids.h"
#include "tools/main_window.h"
#include "view/editor_view.h"

LONG EditorView::initialiseOnFirstPaint(HPS ps, HWND window) {
  clientWindow = window;
  paintInitDone = 1;
  fontSet->initFont(ps, window);
  updateFontMetrics(ps);
  pointerIcon = WinLoadFileIcon("mpoint.ico", FALSE);
  recentFiles.updateRecentMenu();
  setupCursor(window, charWidth, rowHeight);
  if (saveSettingsOnExit == 1) {
    WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(cmdSaveSettingsOnExit, TRUE),
               MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  }
  if (startupFileName[0] != '\0') openStartupFile(ps);
  return 0;
}

LONG EditorView::updateFontMetrics(HPS ps) {
  GpiQueryFontMetrics(ps, sizeof fontMetrics, &fontMetrics);
  charWidth = fontMetrics.lAveCharWidth;
  rowHeight = fontMetrics.lMaxBaselineExt + fontMetrics.lLowerCaseDescent;
  return 0;
}

LONG EditorView::openStartupFile(HPS ps) {
  LONG result = document.openNamedFile(clientWindow, startupFileName, startupFileNameTooLong);
  startupFileName[0] = '\0';
  startupFileNameTooLong = 0;
  if (result != 0) {
    showLoadFailed(ps);
    return 0;
  }
  refreshAfterLoad(ps);
  return 0;
}

// A load that failed after it had let go of the old data leaves nothing loaded: the length item
// says so again, and the view is painted whole.
void EditorView::showLoadFailed(HPS ps) {
  if (document.data == nullptr) {
    WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(itemFileLength),
               MPFROMP("Dateilänge: ?"));
  }
  paint(ps);
}

LONG EditorView::refreshAfterLoad(HPS ps) {
  // The new data shows from its start; data too short for setTopOffset (none at all) too.
  document.topOffset = 0;
  std::snprintf(textBuffer, sizeof textBuffer, "Dateilänge: %d - %08Xh", static_cast<int>(document.length),
                static_cast<unsigned>(document.length));
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(itemFileLength), MPFROMP(textBuffer));

  WinQueryWindowRect(clientWindow, &clientRect);
  ULONG height = static_cast<ULONG>(clientRect.yTop - clientRect.yBottom);
  // Without a usable font there are no rows to count.
  ULONG rows = rowHeight > 0 ? height / static_cast<ULONG>(rowHeight) : 0;
  setScrollRange(clientWindow, static_cast<ULONG>(document.length) & ~0xFu, rows * 16);
  paint(ps);
  undoLog.clear();
  cursorOffset = 0;
  placeCursor(0);
  return 0;
}
