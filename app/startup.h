// The set-up at the first paint, the start-up load and what every load leaves on screen.
#pragma once

#include "platform/pm.h"

class EditorView;

// The first WM_PAINT: font, cell metrics, pointer, recent-file menu, cursor geometry, and the
// start-up file when one was named. 0.
LONG initialiseOnFirstPaint(EditorView& view, HPS ps, HWND window);
// Loads startupFileName (and forgets it); after a failure the view tells what is left. 0.
LONG openStartupFile(EditorView& view, HPS ps);
// After every successful load: the length item, the scroll range, the view from the start, the
// undo log emptied and the cursor on address 0. 0.
LONG refreshAfterLoad(EditorView& view, HPS ps);
// After a load that failed: the length item and the view tell what is left.
void showLoadFailed(EditorView& view, HPS ps);
