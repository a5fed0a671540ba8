#include "tools/address_dialog.h"

#include "document/dialog_outcome.h"
#include "document/document.h"
#include "resources/ids.h"
#include "tools/address_text.h"
#include "view/editor_view.h"

ULONG jumpAddress = 0xFFFFFFFFu;

namespace {

constexpr ULONG noAddress = 0xFFFFFFFFu;
constexpr LONG mostTyped = 12;

HWND addressField = NULLHANDLE;

ULONG typedAddress() {
  char typed[mostTyped + 1] = {};
  WinQueryWindowText(addressField, sizeof typed, typed);
  return addressFromText(typed);
}

}  // namespace

MRESULT addressDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      addressField = WinWindowFromID(hwnd, ctlAddressEntry);
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK)
        dismissWithOutcome(hwnd, DID_OK, jumpAddress, typedAddress());
      else if (SHORT1FROMMP(mp1) == DID_CANCEL)
        dismissWithOutcome(hwnd, DID_CANCEL, jumpAddress, noAddress);
      break;
    case WM_CLOSE:
      dismissWithOutcome(hwnd, DID_CANCEL, jumpAddress, noAddress);
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

LONG jumpToAddress(EditorView& view, HPS ps) {
  // A dialog that could not be shown leaves the last address behind: no jump then either.
  if (WinDlgBox(HWND_DESKTOP, view.clientWindow, addressDialogProc, NULLHANDLE, dlgAddress, nullptr) == DID_ERROR) return 1;
  if (jumpAddress == noAddress) return 1;
  if (document.data == nullptr || jumpAddress >= static_cast<ULONG>(document.length)) {
    WinMessageBox(HWND_DESKTOP, view.clientWindow, "Adressenangabe nicht vorhanden.\nDie Datei ist kleiner.", "Fehler", 0,
                  MB_OK | MB_MOVEABLE);
    return 1;
  }
  // The address's row becomes the first row of the view.
  document.setTopOffset(static_cast<LONG>(jumpAddress & ~0xFu));
  view.paint(ps);
  view.cursorOffset = jumpAddress;
  view.placeCursor(view.cursorOffset);
  return 1;
}
