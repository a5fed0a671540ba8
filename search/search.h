// The search as the shell reaches it: the commands of the Suchen menu and the two commands
// the other threads post, starting and stopping the worker. All on the first thread.
#pragma once

#include "platform/pm.h"

class EditorView;

// Command cmdSearch: the search dialog, then a search from the cursor's byte. 1.
LONG runSearchDialog(EditorView& view);
// Command cmdSearchNext: the last pattern again, from the cursor or right after the current
// hit while the found-address list is open. 1.
LONG searchAgain(EditorView& view);
// Command cmdStopSearch: asks, then stops a running worker. 1.
LONG askToStopSearch(EditorView& view);
// Command cmdSearchEnded, posted by the worker: its hit goes to the list, or the user hears that
// there is nothing more. 1.
LONG searchEnded(EditorView& view);
// Command cmdFoundAddressPicked, posted by the list: the cursor goes to the chosen hit. 1.
LONG goToFoundAddress(EditorView& view, HPS ps);

// Starts the worker at start (that byte included). 0, 1 when a worker already runs (after the
// busy message), or DosCreateThread's code (after its message; nothing runs then).
LONG startSearch(EditorView& view, ULONG start);
// Stops the running worker: 0 when it reads the data no more (it stopped, and the running flags
// are cleared, or it had just ended, and its result is still to come), 1 when it did not answer
// and still runs.
LONG stopSearch(EditorView& view);
// Before the data are freed or replaced (a load, the end of the program): stops a running
// worker and drops a result it may still have posted. 0 when no worker reads the data any
// more; 1 when one still runs, after the busy message, and the data must stay.
LONG endSearchBeforeDataGoes(EditorView& view);
