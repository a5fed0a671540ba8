// How a modal dialog of the program ends: its outcome goes into the process-wide variable the
// caller reads after WinDlgBox, on every way out (a button, or the system menu's Close taken as
// the cancel button), and only then is the dialog dismissed with the button's id.
#pragma once

#include "platform/pm.h"

template <class Outcome>
void dismissWithOutcome(HWND dialog, USHORT button, Outcome& outcome, Outcome value) {
  outcome = value;
  WinDismissDlg(dialog, button);
}
