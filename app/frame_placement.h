// The main frame's placement as the shell keeps it in windowX ... windowCY.
#pragma once

#include "platform/pm.h"

// windowX ... windowCY = the frame's normal position and size: while it is minimised or
// maximised, the one it will be restored to.
void storeFramePlacement(HWND frame);
// Moves and shrinks windowX ... windowCY into the desktop, so that a placement stored on a
// larger desktop (or a damaged one) still shows the whole frame with its title bar.
void fitPlacementToDesktop();
// A frame stored smaller than its client needs grows only to the frame's minimum, where the
// action bar leaves the client no room: the client would never be painted, and a start-up file
// never loaded. Such a frame takes the first-run size, at its place as far as the desktop allows.
void growFrameToShowClient(HWND frame, HWND client);
