// What the window system's files share among themselves (see state.h for the data).
#pragma once

#include "platform/gpi/surface.h"
#include "platform/window/state.h"

namespace pmwin {

// desktop.cpp
MRESULT desktopWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void installBeepHandler();

// visible_region.cpp (lock held)
bool isShowing(const Window* w);                // visible, and every parent too
POINTL desktopOrigin(const Window* w);          // the window's (0,0) on the desktop
Region visibleRegion(const Window* w);          // desktop coordinates
bool resolveDrawTarget(HWND hwnd, gpi::DrawTarget& target);  // takes the lock itself

// paint.cpp (lock held)
bool needsPaint(const Window* w);               // showing, updatable, with an invalid region
void invalidateDesktopArea(const Region& area); // every window showing there gets it invalid

// wait.cpp
void pumpHost(int timeoutMs);                   // first thread only, lock NOT held
void presentIfChanged();                        // first thread only, lock NOT held

// input.cpp
void routePendingInput();                       // first thread only, lock NOT held

}  // namespace pmwin
