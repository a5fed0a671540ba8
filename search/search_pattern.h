// The search pattern, as typed in the search dialog and as the bytes the worker looks for.
// Both texts outlive the dialog: it shows them again, "~Nächste suchen" reuses the pattern,
// the found-address list labels each hit with the hex text.
#pragma once

#include "platform/pm.h"

class EditorView;

// The pattern as hex text, at most 99 characters.
extern char searchHexText[100];
// The pattern bytes and a 0 after them; bytes of the pattern may be 0 themselves, so the
// length is searchPatternLength (search/search_state.h).
extern BYTE searchPattern[50];
// 1 when the search dialog was last left with "Abruch", 0 with "Ok".
extern BYTE searchDialogCancelled;

// Brings searchPattern, searchHexText and searchPatternLength in line: the hex text
// when there is one, else the characters. 0 = ready, 1 = both texts empty, 2 = the hex text
// is not pairs of hex digits each followed by at most one blank.
LONG preparePattern(EditorView& view);
// The same with the pattern's length in length, which changes only when the pattern is ready.
LONG preparePatternBuffers(ULONG& length);

// The procedure of the search dialog 5031.
MRESULT searchDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
