// Storing and recalling the address marks with the view's positions.
#pragma once

#include "platform/pm.h"

class EditorView;

// VK_F4 ... VK_F9 store the view top and the cursor in slots 1-6; other keys do nothing. 0.
LONG storeMark(EditorView& view, USHORT key);
// Brings back the view and cursor of slot 1-6; an empty slot does nothing. 0.
LONG recallMark(EditorView& view, HPS ps, ULONG slot);
