// The commands of the search on the first thread: the dialog, searching again, stopping, the
// worker's result and a hit chosen in the found-address list.
#include "document/document.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "search/found_list.h"
#include "search/search.h"
#include "search/search_pattern.h"
#include "search/search_request.h"
#include "search/search_state.h"
#include "view/editor_view.h"

namespace {

// Commands that need loaded data beep without it.
bool beepWithoutData() {
  if (document.data != nullptr) return false;
  DosBeep(2000, 50);
  return true;
}

void showInformation(EditorView& view, const char* text, const char* title) {
  WinMessageBox(HWND_DESKTOP, view.clientWindow, text, title, 0, MB_OK | MB_MOVEABLE);
}

void showNothingMore(EditorView& view) { showInformation(view, "Nichs mehr zu finden.", "Information"); }

}  // namespace

LONG runSearchDialog(EditorView& view) {
  if (beepWithoutData()) return 1;
  if (searchRunning) {
    showInformation(view, "Es wird noch gerade gesucht. Bitte warten!", "Suchen Info");
    return 1;
  }
  WinDlgBox(HWND_DESKTOP, view.clientWindow, searchDialogProc, NULLHANDLE, dlgSearch, nullptr);
  // Also after "Abruch": the pattern follows the buffers as the dialog left them.
  const LONG prepared = preparePattern(view);
  if (prepared != 0) {
    if (searchDialogCancelled == 0) {
      WinMessageBox(HWND_DESKTOP, view.clientWindow, "Keine Korrekte Suchstring-eingabe.", "Fehler", 0,
                    MB_OK | MB_ERROR | MB_MOVEABLE);
    }
    return 1;
  }
  if (searchDialogCancelled == 0) startSearch(view, view.cursorOffset);
  return 1;
}

LONG searchAgain(EditorView& view) {
  if (beepWithoutData()) return 1;
  if (!foundListOpen) {
    startSearch(view, view.cursorOffset);
    return 1;
  }
  const LONG current = searchRequest.foundOffset;
  if (current == -1) {
    showNothingMore(view);
    return 1;
  }
  startSearch(view, static_cast<ULONG>(current) + 1);
  return 1;
}

LONG askToStopSearch(EditorView& view) {
  if (!searchRunning) {
    showInformation(view, "Keine Suche vorhanden zum Abrechen.", "Suchen Info");
    return 1;
  }
  const ULONG answer = WinMessageBox(HWND_DESKTOP, view.clientWindow, "Laufende Suche Abrechen ?\nDann betätige OK.",
                                     "Suchen Info", 0, MB_OKCANCEL | MB_MOVEABLE);
  // The worker may have ended while the question stood; its result has then been handled.
  if (answer == MBID_OK && searchRunning) stopSearch(view);
  return 1;
}

LONG searchEnded(EditorView& view) {
  // The result of a worker that was stopped, or whose data have gone since, is not wanted.
  if (!searchRunning) return 1;
  searchRunning = 0;
  if (searchRequest.foundOffset == -1) {
    showNothingMore(view);
  } else {
    reportHit(view);
  }
  return 1;
}

LONG goToFoundAddress(EditorView& view, HPS ps) {
  const LONG offset = searchRequest.foundOffset;
  // A line of the list may come from a file loaded before this one, longer than it.
  if (beepWithoutData()) return 1;
  if (offset < 0 || offset >= document.length) {
    DosBeep(2000, 50);
    return 1;
  }
  view.cursorOffset = static_cast<ULONG>(offset);
  if (view.placeCursor(view.cursorOffset) != 0) {
    document.setTopOffset(offset & ~0xF);
    view.paint(ps);
    view.cursorOffset = static_cast<ULONG>(offset);
    view.placeCursor(view.cursorOffset);
  }
  return 1;
}
