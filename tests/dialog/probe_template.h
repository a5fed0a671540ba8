// A dialog with one control of every kind, laid out like the program's own.
#pragma once

#include "platform/pm.h"
#include "resources/ids.h"

namespace dlgtest {

// Ids 10 to 22 are how tests reach a control, through WinWindowFromID or WinSendDlgItemMsg; each
// must differ from the others and from DID_OK and DID_CANCEL, which the two push buttons use.
enum ProbeId : USHORT {
  labelId = 10, entryId = 11, group1Id = 12, radio1Id = 13, radio2Id = 14, group2Id = 15, radio3Id = 16, radio4Id = 17,
  checkId = 18, listId = 19, mleId = 20, iconId = 21, bitmapId = 22,
};

// Built on the first call and kept until the program ends, so the address runProbe hands to
// WinCreateDlg stays valid. The tests derive expected pixels from it: 50, 40 here must show at
// 100, 80.
inline const DialogTemplate& probeTemplate() {
  // The order counts: the entry field is the first control with WS_TABSTOP and so gets the initial
  // focus.
  static const DialogTemplate t{
      100, "Probe", FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER | FS_SCREENALIGN, 50, 40, 200, 150,
      {{PP_BACKGROUNDCOLOR, 0xC0C0C0, nullptr}}, 0,
      {
          {WC_STATIC, labelId, "~Name:", 10, 130, 40, 8, SS_TEXT | DT_LEFT | DT_MNEMONIC | WS_GROUP, {}, 0, 0},
          {WC_ENTRYFIELD, entryId, "", 55, 130, 100, 8, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP, {}, 12, 0},
          {WC_STATIC, group1Id, "Gruppe", 5, 70, 190, 50, SS_GROUPBOX | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, radio1Id, "Eins", 10, 100, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, radio2Id, "Zwei", 10, 85, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_STATIC, group2Id, "Gruppe 2", 100, 75, 90, 40, SS_GROUPBOX | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, radio3Id, "Drei", 110, 95, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, radio4Id, "Vier", 110, 80, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, checkId, "~Prüfen", 10, 55, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_LISTBOX, listId, "", 80, 30, 50, 35, WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_MLE, mleId, "", 135, 30, 60, 35, MLS_BORDER | MLS_WORDWRAP | WS_TABSTOP, {}, 0, 0},
          {WC_STATIC, iconId, "", 10, 30, 16, 16, SS_ICON, {}, 0, 0xFF01},
          {WC_STATIC, bitmapId, "", 40, 30, 20, 20, SS_BITMAP, {}, 0, bmpTextClose},
          {WC_BUTTON, DID_OK, "OK", 10, 5, 50, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, DID_CANCEL, "Abbrechen", 70, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, {}, 0, 0},
      }};
  return t;
}

// Runs the probe modally on this thread; the result of WinProcessDlg.
inline ULONG runProbe(PFNWP proc, void* params = nullptr) {
  HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, proc, &probeTemplate(), params);
  // Differs from the DID_ results, so a failed creation cannot pass for a normal end.
  if (!dlg) return 0xDEAD;
  ULONG result = WinProcessDlg(dlg);
  // WinProcessDlg returns once the dialog is dismissed but does not destroy its window.
  WinDestroyWindow(dlg);
  return result;
}

}  // namespace dlgtest
