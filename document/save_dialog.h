// The question shown when the chosen save name exists already: overwrite, append or cancel.
#pragma once

#include "platform/pm.h"

#define DID_OVERWRITE 5088
#define DID_APPEND 5089

// The button chosen in the last run of dialog 5087: DID_OVERWRITE, DID_APPEND or DID_CANCEL.
extern LONG saveChoice;

MRESULT saveChoiceDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
