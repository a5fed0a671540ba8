// The text display: the data from the first shown byte on as text in a multi-line field,
// with buttons for word wrap and copying. Nothing typed into the field reaches the data.
#pragma once

#include "platform/pm.h"

// The text handed to the field: at most 8191 characters (code page 437) and a terminating NUL.
extern char displayText[8192];
// 0 = word wrap as the dialog starts it (on); 1 = the user switched it off.
extern int wrapOff;

// Fills displayText with at most 8191 bytes of data from top on; tab, line feed, carriage
// return and 0x20-0x9B stay, every other byte becomes a dot. Nothing (data null, top at or
// beyond the end) gives an empty text. The number of characters.
ULONG buildDisplayText(const BYTE* data, ULONG length, ULONG top);

MRESULT textDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
