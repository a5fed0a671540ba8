// The exit confirmation: shows which unfinished work would be lost and lets the user end
// anyway or go back.
#include "dialogs/info_dialogs.h"
#include "document/document.h"
#include "resources/ids.h"
#include "search/search_state.h"

MRESULT exitDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      // Only the reasons that apply stay readable.
      if (unsavedChanges == 0) WinSetWindowText(WinWindowFromID(hwnd, ctlExitUnsaved), "  ");
      if (searchRunning == 0) WinSetWindowText(WinWindowFromID(hwnd, ctlExitSearchRunning), "  ");
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == 1) {
        unsavedChanges = 0;
        searchRunning = 0;
        WinDismissDlg(hwnd, 1);
      } else if (SHORT1FROMMP(mp1) == 2) {
        WinDismissDlg(hwnd, 1);
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
