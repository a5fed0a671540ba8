// The combine commands: the menu item shows the combine dialog first, Ctrl+v combines again
// with the settings held.
#pragma once

#include "platform/pm.h"

class EditorView;

// 1 when nothing is loaded or the dialog was last left with "Abruch", else 0.
LONG combineCommand(EditorView& view, HPS ps, USHORT id);
