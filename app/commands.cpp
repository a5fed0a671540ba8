// Command dispatch: every menu item, accelerator and bitmap button of the main window, and the
// close request.
#include "app/combine_command.h"
#include "app/recent_files.h"
#include "app/shell_state.h"
#include "dialogs/info_dialogs.h"
#include "dialogs/text_dialog.h"
#include "document/document.h"
#include "resources/ids.h"
#include "search/found_list.h"
#include "search/search.h"
#include "search/search_state.h"
#include "view/editor_view.h"

namespace {

LONG loadThroughDialog(EditorView& view, HPS ps, USHORT id) {
  view.commandResult =
      id == cmdOpenFile ? document.openFile(view.clientWindow) : document.openSection(view.clientWindow);
  if (view.commandResult != 0) {
    view.showLoadFailed(ps);
    return 0;
  }
  dismissFoundList();
  view.refreshAfterLoad(ps);
  return 1;
}

LONG loadRecentFile(EditorView& view, HPS ps, LONG n) {
  recentFiles.takeRecentFile(n);
  view.openStartupFile(ps);
  return 1;
}

LONG showInformation(EditorView& view) {
  infoAddress = view.cursorOffset;
  infoByte = document.getByte(static_cast<LONG>(view.cursorOffset - static_cast<ULONG>(document.topOffset)));
  infoLength = document.length;
  WinDlgBox(HWND_DESKTOP, view.clientWindow, infoDialogProc, NULLHANDLE, dlgInformation, nullptr);
  return 0;
}

// The menu items of the Sprung Adresse submenu act as the keys F4 ... F9.
USHORT recallKey(USHORT id) {
  switch (id) {
    case cmdRecallMark1: return VK_F4;
    case cmdRecallMark2: return VK_F5;
    case cmdRecallMark3: return VK_F6;
    case cmdRecallMark4: return VK_F7;
    case cmdRecallMark5: return VK_F8;
  }
  return VK_F9;
}

// The menu items of the Akt.Adresse speichern submenu act as Ctrl+F4 ... Ctrl+F9.
USHORT storeKey(USHORT id) {
  switch (id) {
    case cmdStoreMark1: return VK_F4;
    case cmdStoreMark2: return VK_F5;
    case cmdStoreMark3: return VK_F6;
    case cmdStoreMark4: return VK_F7;
    case cmdStoreMark5: return VK_F8;
  }
  return VK_F9;
}

}  // namespace

LONG EditorView::executeCommand(HPS ps, USHORT id) {
  if (entryPending()) cancelEntry(ps);
  switch (id) {
    case cmdOpenFile:
    case cmdOpenSection:
      return loadThroughDialog(*this, ps, id);
    case cmdSaveAs:
      commandResult = document.saveAs(clientWindow);
      return 1;
    case cmdSaveNow:
      commandResult = document.saveNow(clientWindow);
      return 1;
    case cmdRecentFile1:
      return loadRecentFile(*this, ps, 1);
    case cmdRecentFile2:
      return loadRecentFile(*this, ps, 2);
    case cmdRecentFile3:
      return loadRecentFile(*this, ps, 3);
    case cmdPrint:
      WinMessageBox(HWND_DESKTOP, clientWindow, "Drucken noch nicht fertig.\nEventuell in der nächsten Version !",
                    "Drucken Info", 0, MB_OKCANCEL | MB_MOVEABLE);
      return 0;
    case cmdUndo:
      return undoChange(ps);
    case cmdSearch:
      return runSearchDialog(*this);
    case cmdSearchNext:
      return searchAgain(*this);
    case cmdStopSearch:
      return askToStopSearch(*this);
    case cmdSearchEnded:
      return searchEnded(*this);
    case cmdFoundAddressPicked:
      return goToFoundAddress(*this, ps);
    case cmdCombine:
    case cmdCombineAgain:
      return combineCommand(*this, ps, id);
    case cmdJumpToAddress:
      return jumpToAddress(ps);
    case cmdRecallMark1:
    case cmdRecallMark2:
    case cmdRecallMark3:
    case cmdRecallMark4:
    case cmdRecallMark5:
    case cmdRecallMark6:
      onKey(ps, recallKey(id), 0);
      return 0;
    case cmdStoreMark1:
    case cmdStoreMark2:
    case cmdStoreMark3:
    case cmdStoreMark4:
    case cmdStoreMark5:
    case cmdStoreMark6:
      storeMark(storeKey(id));
      return 0;
    case cmdShowText:
      // Also without data: the text is then empty.
      WinDlgBox(HWND_DESKTOP, clientWindow, textDialogProc, NULLHANDLE, dlgText, nullptr);
      return 0;
    case cmdInformation:
      return showInformation(*this);
  }
  // The shell's own ids (exit, help, about, the two settings items, the found list) and
  // everything else: 0.
  return 0;
}

LONG EditorView::confirmClose() {
  if (unsavedChanges || searchRunning) {
    WinDlgBox(HWND_DESKTOP, clientWindow, exitDialogProc, NULLHANDLE, dlgExit, nullptr);
  }
  if (unsavedChanges || searchRunning) return 1;
  // The data go with the program: a worker that does not stop keeps it running.
  if (endSearchBeforeDataGoes(*this) != 0) return 1;
  dismissFoundList();
  return 0;
}
