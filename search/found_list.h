// The found-address list "Gefundene Adr.": a dialog on a thread of its own beside the main
// window, one line "%08Xh->%s" per hit (the offset and the hex text it was found with).
// Choosing a line makes its offset the current hit and sends the cursor there.
#pragma once

#include "platform/pm.h"

class EditorView;

// First thread, for the hit in searchRequest.foundOffset: opens the list with this hit's line,
// or appends the line to the open list. 0.
LONG reportHit(EditorView& view);

// Places the list against the main frame's right edge (or the screen's), its tops level with
// the frame's, then wholly on the desktop and off the frame's title bar, action bar and scroll
// bar; shown, on top and active. Nothing for 0. Either thread.
void placeFoundList(HWND list);

// First thread, after a load through the file dialogs and before the program ends: the open
// list is dismissed and foundListOpen cleared; foundListWindow and the menu item stay.
void dismissFoundList();
