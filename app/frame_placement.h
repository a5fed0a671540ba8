// The main frame's placement as the shell keeps it in windowX ... windowCY.
#pragma once

#include "platform/pm.h"

// windowX ... windowCY = the frame's normal position and size: while it is minimised or
// maximised, the one it will be restored to.
void storeFramePlacement(HWND frame);
// Moves and shrinks windowX ... windowCY into the desktop, so that a placement stored on a
// larger desktop (or a damaged one) still shows the whole frame with its title bar.
void fitPlacementToDesktop();
