// Reaching a dialog's controls by their ids.
#include "platform/pm.h"

// A missing control gives a null result, which the caller cannot tell from a control that answered
// zero.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSetWindowText(item, pszText) : FALSE;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    // Emptying the buffer keeps a caller that ignores the returned length from reading stale text.
    if (pszText && lMaxText > 0) pszText[0] = 0;
    return 0;
  }
  return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}
