// The exit confirmation 5039 and the program and file information 5040. The about box 5001 and
// the help box 5038 run with the default dialog procedure.
#pragma once

#include "platform/pm.h"

// Ends through "Programm schließen !" with unsavedChanges and searchRunning both 0; any other
// way out leaves them as they were.
MRESULT exitDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Shows the inputs below and the load information; changes nothing.
MRESULT infoDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Filled by command 5013 just before the information dialog starts.
extern ULONG infoAddress;
extern BYTE infoByte;
extern LONG infoLength;
