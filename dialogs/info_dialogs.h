// The exit confirmation and the program and file information. The about box and the help
// box run with the default dialog procedure.
#pragma once

#include "platform/pm.h"

// Ends through "Programm schließen !" with unsavedChanges and searchRunning both 0; any other
// way out leaves them as they were.
MRESULT exitDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Shows the inputs below and the load information; changes nothing.
MRESULT infoDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Filled by command cmdInformation just before the information dialog starts.
extern ULONG infoAddress;
extern BYTE infoByte;
extern LONG infoLength;
