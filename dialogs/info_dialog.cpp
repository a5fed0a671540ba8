// The program and file information: the last load, the cursor byte and the edit and search
// state, shown and left unchanged.
#include <cstdio>

#include "dialogs/info_dialogs.h"
#include "document/document.h"
#include "resources/ids.h"
#include "search/search_pattern.h"
#include "search/search_state.h"

ULONG infoAddress = 0;
BYTE infoByte = 0;
LONG infoLength = 0;

namespace {

void setField(HWND dialog, ULONG id, const char* text) { WinSetWindowText(WinWindowFromID(dialog, id), text); }

// Both formats in use fit the buffer: "%08Xh" needs eight digits, the h and the NUL, 10 of the 16
// bytes. The cast gives %X the unsigned int it expects, whatever the width of ULONG.
void setNumber(HWND dialog, ULONG id, const char* format, ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  setField(dialog, id, text);
}

void fillFields(HWND dialog) {
  setField(dialog, ctlInfoSearchText, searchHexText);
  setField(dialog, ctlInfoFileName, fileNamePart);
  setField(dialog, ctlInfoFileType, fileTypeText);
  setField(dialog, ctlInfoDirectory, fileDirectory);
  setField(dialog, ctlInfoLoadScope, loadScopeLabel);
  setNumber(dialog, ctlInfoAddress, "%08Xh", infoAddress);
  setNumber(dialog, ctlInfoByte, "%02Xh", infoByte);
  setNumber(dialog, ctlInfoFileLength, "%08Xh", static_cast<ULONG>(infoLength));
  // Written only while a search runs; otherwise the field keeps the text it already has. The edit
  // state below is written either way.
  if (searchRunning) setField(dialog, ctlInfoSearchState, "Suche aktiv");
  setField(dialog, ctlInfoEditState, unsavedChanges ? "nicht gesichert" : "gesichert");
}

}  // namespace

MRESULT infoDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The fields are filled once, so a search that ends while the dialog is open is still shown as
  // active.
  if (msg == WM_INITDLG) fillFields(hwnd);
  if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 1) WinDismissDlg(hwnd, 1);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
