/*
 * Answers the overwrite-or-append question by leaving the pressed button's id in saveChoice, which
 * openChosenFile reads after WinDlgBox returns.
 */
#include "document/save_dialog.h"

#include "document/dialog_outcome.h"

LONG saveChoice = DID_CANCEL;

MRESULT saveChoiceDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      saveChoice = DID_CANCEL;  // unless a button says otherwise in this run
      break;
    case WM_COMMAND: {
      const USHORT id = SHORT1FROMMP(mp1);
      // Any other id leaves saveChoice at DID_CANCEL, so openChosenFile closes the file unwritten.
      if (id == ctlSaveOverwrite || id == ctlSaveAppend || id == DID_CANCEL)
        dismissWithOutcome(hwnd, id, saveChoice, static_cast<LONG>(id));
      break;
    }
    case WM_CLOSE:
      dismissWithOutcome(hwnd, DID_CANCEL, saveChoice, static_cast<LONG>(DID_CANCEL));
      break;
    default:
      break;
  }
  // Handled messages come here too, even after the dismissal.
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
