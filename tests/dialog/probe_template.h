// A dialog with one control of every kind, laid out like the program's own.
#pragma once

#include "platform/pm.h"
#include "resources/ids.h"

namespace dlgtest {

// The ids run in the order the controls stand in the template, 10 to 22. The two push buttons are
// not listed here because they carry DID_OK and DID_CANCEL.
enum ProbeId : USHORT {
  kLabel = 10, kEntry = 11, kGroup1 = 12, kRadio1 = 13, kRadio2 = 14, kGroup2 = 15, kRadio3 = 16, kRadio4 = 17,
  kCheck = 18, kList = 19, kMle = 20, kIcon = 21, kBitmap = 22,
};

// The template is a local static, so it is built on the first call and the reference stays valid
// for as long as dialogs and tests point at it. WS_GROUP on the two group boxes separates the
// radio buttons: kRadio1 and kRadio2 form one group, kRadio3 and kRadio4 the next, and kCheck with
// its own WS_GROUP ends that one.
inline const DialogTemplate& probeTemplate() {
  static const DialogTemplate t{
      100, "Probe", FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER | FS_SCREENALIGN, 50, 40, 200, 150,
      {{PP_BACKGROUNDCOLOR, 0xC0C0C0, nullptr}}, 0,
      {
          {WC_STATIC, kLabel, "~Name:", 10, 130, 40, 8, SS_TEXT | DT_LEFT | DT_MNEMONIC | WS_GROUP, {}, 0, 0},
          {WC_ENTRYFIELD, kEntry, "", 55, 130, 100, 8, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP, {}, 12, 0},
          {WC_STATIC, kGroup1, "Gruppe", 5, 70, 190, 50, SS_GROUPBOX | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, kRadio1, "Eins", 10, 100, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, kRadio2, "Zwei", 10, 85, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_STATIC, kGroup2, "Gruppe 2", 100, 75, 90, 40, SS_GROUPBOX | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, kRadio3, "Drei", 110, 95, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, kRadio4, "Vier", 110, 80, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP, {}, 0, 0},
          {WC_BUTTON, kCheck, "~Prüfen", 10, 55, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_LISTBOX, kList, "", 80, 30, 50, 35, WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_MLE, kMle, "", 135, 30, 60, 35, MLS_BORDER | MLS_WORDWRAP | WS_TABSTOP, {}, 0, 0},
          {WC_STATIC, kIcon, "", 10, 30, 16, 16, SS_ICON, {}, 0, 0xFF01},
          {WC_STATIC, kBitmap, "", 40, 30, 20, 20, SS_BITMAP, {}, 0, bmpTextClose},
          {WC_BUTTON, DID_OK, "OK", 10, 5, 50, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, {}, 0, 0},
          {WC_BUTTON, DID_CANCEL, "Abbrechen", 70, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, {}, 0, 0},
      }};
  return t;
}

// Runs the probe modally on this thread; the result of WinProcessDlg.
inline ULONG runProbe(PFNWP proc, void* params = nullptr) {
  HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, proc, &probeTemplate(), params);
  // 0xDEAD differs from DID_OK and DID_CANCEL, so a dialog that could not be built is not mistaken
  // for one the user ended.
  if (!dlg) return 0xDEAD;
  ULONG result = WinProcessDlg(dlg);
  // WinProcessDlg returns once the dialog is dismissed but leaves the window in existence, so it
  // has to be destroyed here.
  WinDestroyWindow(dlg);
  return result;
}

}  // namespace dlgtest
