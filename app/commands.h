// Command dispatch and the close request: what the shell does with the editor view.
#pragma once

#include "platform/pm.h"

class EditorView;

// Every WM_COMMAND of the client window: ends a pending hex entry, then runs the part that owns
// the command. 1 when the window procedure is to pass the command on to the default
// processing as well, else 0.
LONG executeCommand(EditorView& view, HPS ps, USHORT id);
// WM_CLOSE: 0 = the program may end (the exit dialog confirmed where it was needed, the worker
// stopped, the list dismissed); 1 = it goes on.
LONG confirmClose(EditorView& view);
