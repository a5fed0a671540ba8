// Jump to address: the address dialog and what its answer moves.
#pragma once

#include "platform/pm.h"

// The address the dialog was last left with; all bits set stands for none (cancelled).
extern ULONG jumpAddress;

MRESULT addressDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

class EditorView;

// Command cmdJumpToAddress: the address dialog, then view and cursor to the address; 1.
LONG jumpToAddress(EditorView& view, HPS ps);
