// Command dispatch: every menu item, accelerator and bitmap button of the main window, and the
// close request.
#include "app/commands.h"

#include "app/combine_command.h"
#include "app/startup.h"
#include "app/recent_files.h"
#include "app/shell_state.h"
#include "dialogs/info_dialogs.h"
#include "dialogs/text_dialog.h"
#include "document/document.h"
#include "resources/ids.h"
#include "search/found_list.h"
#include "search/search.h"
#include "search/search_state.h"
#include "tools/address_dialog.h"
#include "tools/mark_keys.h"
#include "tools/undo_command.h"
#include "view/address_marks.h"
#include "view/editor_view.h"

namespace {

LONG loadThroughDialog(EditorView& view, HPS ps, USHORT id) {
  view.commandResult =
      id == cmdOpenFile ? document.openFile(view.clientWindow) : document.openSection(view.clientWindow);
  if (view.commandResult != 0) {
    showLoadFailed(view, ps);
    return 0;
  }
  dismissFoundList();
  refreshAfterLoad(view, ps);
  return 1;
}

LONG loadRecentFile(EditorView& view, HPS ps, LONG n) {
  recentFiles.takeRecentFile(n);
  openStartupFile(view, ps);
  return 1;
}

LONG showInformation(EditorView& view) {
  infoAddress = view.cursorOffset;
  infoByte = document.getByte(static_cast<LONG>(view.cursorOffset - static_cast<ULONG>(document.topOffset)));
  infoLength = document.length;
  WinDlgBox(HWND_DESKTOP, view.clientWindow, infoDialogProc, NULLHANDLE, dlgInformation, nullptr);
  return 0;
}

}  // namespace

LONG executeCommand(EditorView& view, HPS ps, USHORT id) {
  if (view.entryPending()) view.cancelEntry(ps);
  switch (id) {
    case cmdOpenFile:
    case cmdOpenSection:
      return loadThroughDialog(view, ps, id);
    case cmdSaveAs:
      view.commandResult = document.saveAs(view.clientWindow);
      return 1;
    case cmdSaveNow:
      view.commandResult = document.saveNow(view.clientWindow);
      return 1;
    case cmdRecentFile1:
      return loadRecentFile(view, ps, 1);
    case cmdRecentFile2:
      return loadRecentFile(view, ps, 2);
    case cmdRecentFile3:
      return loadRecentFile(view, ps, 3);
    case cmdPrint:
      WinMessageBox(HWND_DESKTOP, view.clientWindow, "Drucken noch nicht fertig.\nEventuell in der nächsten Version !",
                    "Drucken Info", 0, MB_OKCANCEL | MB_MOVEABLE);
      return 0;
    case cmdUndo:
      return undoChange(view, ps);
    case cmdSearch:
      return runSearchDialog(view);
    case cmdSearchNext:
      return searchAgain(view);
    case cmdStopSearch:
      return askToStopSearch(view);
    case cmdSearchEnded:
      return searchEnded(view);
    case cmdFoundAddressPicked:
      return goToFoundAddress(view, ps);
    case cmdCombine:
    case cmdCombineAgain:
      return combineCommand(view, ps, id);
    case cmdJumpToAddress:
      return jumpToAddress(view, ps);
    case cmdRecallMark1:
    case cmdRecallMark2:
    case cmdRecallMark3:
    case cmdRecallMark4:
    case cmdRecallMark5:
    case cmdRecallMark6:
      // The recall items act as the keys F4 ... F9, the store items as Ctrl with them.
      view.onKey(ps, markKeyOfItem(id), 0);
      return 0;
    case cmdStoreMark1:
    case cmdStoreMark2:
    case cmdStoreMark3:
    case cmdStoreMark4:
    case cmdStoreMark5:
    case cmdStoreMark6:
      storeMark(view, markKeyOfItem(id));
      return 0;
    case cmdShowText:
      // Also without data: the text is then empty.
      WinDlgBox(HWND_DESKTOP, view.clientWindow, textDialogProc, NULLHANDLE, dlgText, nullptr);
      return 0;
    case cmdInformation:
      return showInformation(view);
  }
  // The shell's own ids (exit, help, about, the two settings items, the found list) and
  // everything else: 0.
  return 0;
}

LONG confirmClose(EditorView& view) {
  if (unsavedChanges || searchRunning) {
    WinDlgBox(HWND_DESKTOP, view.clientWindow, exitDialogProc, NULLHANDLE, dlgExit, nullptr);
  }
  if (unsavedChanges || searchRunning) return 1;
  // The data go with the program: a worker that does not stop keeps it running.
  if (endSearchBeforeDataGoes(view) != 0) return 1;
  dismissFoundList();
  return 0;
}
