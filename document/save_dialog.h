// The question shown when the chosen save name exists already: overwrite, append or cancel.
#pragma once

#include "platform/pm.h"
#include "resources/ids.h"

// The button chosen in the last run of the dialog: ctlSaveOverwrite, ctlSaveAppend or DID_CANCEL.
extern LONG saveChoice;

MRESULT saveChoiceDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
