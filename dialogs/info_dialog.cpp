// The program and file information 5040: the last load, the cursor byte and the edit and search
// state, shown and left unchanged.
#include <cstdio>

#include "app/shell_state.h"
#include "dialogs/info_dialogs.h"
#include "document/document.h"

ULONG infoAddress = 0;
BYTE infoByte = 0;
LONG infoLength = 0;

namespace {

void setField(HWND dialog, ULONG id, const char* text) { WinSetWindowText(WinWindowFromID(dialog, id), text); }

void setNumber(HWND dialog, ULONG id, const char* format, ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  setField(dialog, id, text);
}

void fillFields(HWND dialog) {
  // The search pattern comes with the search; until then there is none to show.
  setField(dialog, 5052, "");
  setField(dialog, 5043, fileNamePart);
  setField(dialog, 5044, fileTypeText);
  setField(dialog, 5045, fileDirectory);
  setField(dialog, 5047, loadScopeLabel);
  setNumber(dialog, 5048, "%08Xh", infoAddress);
  setNumber(dialog, 5049, "%02Xh", infoByte);
  setNumber(dialog, 5046, "%08Xh", static_cast<ULONG>(infoLength));
  if (searchRunning) setField(dialog, 5051, "Suche aktiv");
  setField(dialog, 5050, unsavedChanges ? "nicht gesichert" : "gesichert");
}

}  // namespace

MRESULT infoDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) fillFields(hwnd);
  if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 1) WinDismissDlg(hwnd, 1);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
