// The search worker: a thread of its own that scans for the pattern and posts its result to
// the client window, started and stopped by the first thread.
#include <cstdio>

#include "document/document.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "search/search.h"
#include "search/search_request.h"
#include "search/search_state.h"
#include "view/editor_view.h"

namespace {

// The parameter is not used: a 32-bit number cannot carry the request's address, and there is
// only one request.
void searchWorker(ULONG) {
  const LONG hit = findPattern();
  // Reads no more of the data: the first thread may write them in place again.
  document.dropSharedReader();
  // Killed: the first thread has been told the worker touches nothing more.
  if (DosThreadStopRequested()) return;
  searchRequest.foundOffset = hit;
  WinPostMsg(searchRequest.notifyWindow, WM_COMMAND, MPFROMSHORT(cmdSearchEnded), MPFROMSHORT(cmdSearchEnded));
}

void showBusy(EditorView& view) {
  WinMessageBox(HWND_DESKTOP, view.clientWindow, "Es wird noch gerade gesucht. Bitte warten!", "Suchen Info", 0,
                MB_OK | MB_MOVEABLE);
}

}  // namespace

LONG startSearch(EditorView& view, ULONG start) {
  if (searchRunning) {
    showBusy(view);
    return 1;
  }
  searchRequest.startOffset = start;
  searchRequest.notifyWindow = view.clientWindow;
  searchRequest.patternLength = static_cast<LONG>(searchPatternLength);
  // Counted before it starts, so that no write in place can meet its first read.
  document.addSharedReader();
  const APIRET rc = DosCreateThread(&searchThread, searchWorker, 0, CREATE_READY | STACK_SPARSE, 8192);
  if (rc != NO_ERROR) {
    document.dropSharedReader();
    // Nothing runs, so nothing would ever clear the flags: searching stays possible.
    std::snprintf(view.textBuffer, sizeof view.textBuffer, "DosCreateThread - ERROR ! Code=%d", static_cast<int>(rc));
    WinMessageBox(HWND_DESKTOP, view.clientWindow, view.textBuffer, "Suchen Info", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    return static_cast<LONG>(rc);
  }
  searchRunning = 1;
  return 0;
}

LONG stopSearch(EditorView&) {
  const APIRET rc = DosKillThread(searchThread);
  if (rc == NO_ERROR) searchRunning = 0;
  return rc == ERROR_BUSY ? 1 : 0;
}

LONG endSearchBeforeDataGoes(EditorView& view) {
  // Asked of the worker itself, not of searchRunning, which the exit dialog clears while the
  // worker may still run: a worker that has ended answers at once.
  if (searchThread == 0) return 0;
  if (stopSearch(view) != 0) {
    searchRunning = 1;  // it still runs: no second worker, and its result still counts
    showBusy(view);
    return 1;
  }
  // A worker that had just ended found its hit in the data that are about to go; the command
  // it posted finds no search running and is dropped.
  searchRunning = 0;
  return 0;
}
