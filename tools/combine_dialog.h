// The combine dialog "Roz-Idir Verknüpfung": shows the combine engine's settings and writes
// them back when it is left with "OK".
#pragma once

#include "platform/pm.h"

MRESULT combineDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
// Fills the rotation list with the lines 0 to n - 1 and selects the stored rotation count's
// line when there is one.
void fillShiftList(HWND list, LONG n);
