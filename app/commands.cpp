// Command dispatch: every menu item, accelerator and bitmap button of the main window, and the
// close request.
#include "app/recent_files.h"
#include "app/shell_state.h"
#include "dialogs/info_dialogs.h"
#include "document/document.h"
#include "view/editor_view.h"

namespace {

LONG loadThroughDialog(EditorView& view, HPS ps, USHORT id) {
  view.commandResult = id == 5004 ? document.openFile(view.clientWindow) : document.openSection(view.clientWindow);
  if (view.commandResult != 0) {
    view.paint(ps);
    return 0;
  }
  if (foundListOpen) {
    WinDismissDlg(foundListWindow, 1);
    foundListOpen = 0;
  }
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
  WinDlgBox(HWND_DESKTOP, view.clientWindow, infoDialogProc, NULLHANDLE, 5040, nullptr);
  return 0;
}

// The menu items of the Sprung Adresse submenu act as the keys F4 ... F9.
USHORT recallKey(USHORT id) {
  switch (id) {
    case 5017: return VK_F4;
    case 5018: return VK_F5;
    case 5019: return VK_F6;
    case 5020: return VK_F7;
    case 5221: return VK_F8;
  }
  return VK_F9;
}

// Commands that need loaded data answer with a beep when there is none.
bool beepWithoutData() {
  if (document.data != nullptr) return false;
  DosBeep(2000, 50);
  return true;
}

}  // namespace

LONG EditorView::executeCommand(HPS ps, USHORT id) {
  if (entryPending()) cancelEntry(ps);
  switch (id) {
    case 5004:
    case 5078:
      return loadThroughDialog(*this, ps, id);
    case 5005:
      commandResult = document.saveAs(clientWindow);
      return 1;
    case 6010:
      commandResult = document.saveNow(clientWindow);
      return 1;
    case 6004:
      return loadRecentFile(*this, ps, 1);
    case 6005:
      return loadRecentFile(*this, ps, 2);
    case 6007:
      return loadRecentFile(*this, ps, 3);
    case 5006:
      WinMessageBox(HWND_DESKTOP, clientWindow, "Drucken noch nicht fertig.\nEventuell in der nächsten Version !",
                    "Drucken Info", 0, MB_OKCANCEL | MB_MOVEABLE);
      return 0;
    case 5010:
      return undoChange(ps);
    // The search, its worker and the found-address list come later; without data the two
    // search commands already beep.
    case 5008:
    case 5009:
      beepWithoutData();
      return 1;
    case 5038:
    case 6000:
    case 6002:
      return 1;
    // The combine comes later; without data it beeps.
    case 5053:
    case 5076:
      return beepWithoutData() ? 1 : 0;
    // Jump to address comes with the address marks.
    case 5090:
      return 1;
    case 5017:
    case 5018:
    case 5019:
    case 5020:
    case 5221:
    case 5022:
      onKey(ps, recallKey(id), 0);
      return 0;
    case 5013:
      return showInformation(*this);
  }
  // Storing marks (5023-5028, 5227) and the text display (5095) come later; the shell's own
  // ids (5007, 5012, 5014, 5029, 5030, 5102) and everything else: 0.
  return 0;
}

LONG EditorView::confirmClose() {
  if (unsavedChanges || searchRunning) {
    WinDlgBox(HWND_DESKTOP, clientWindow, exitDialogProc, NULLHANDLE, 5039, nullptr);
  }
  if (unsavedChanges || searchRunning) return 1;
  // Stopping a running search worker comes with the worker.
  if (foundListOpen) {
    WinDismissDlg(foundListWindow, 1);
    foundListOpen = 0;
  }
  return 0;
}
