// The undo command: the last byte change taken back, the cursor on it.
#pragma once

#include "platform/pm.h"

class EditorView;

// 1 when a byte was restored; 0 with an empty log (after the beep).
LONG undoChange(EditorView& view, HPS ps);
