// The frame window's insides, shared by its files: its state, the layout of the frame
// controls, moving and sizing with the mouse, minimise and maximise.
#pragma once

#include "platform/pm.h"

namespace controls {

struct FrameState {
  ULONG createFlags = 0;  // FCF_*
  HPOINTER icon = NULLHANDLE;
  bool ownsIcon = false;  // loaded from resources by the frame (FCF_ICON), so destroyed with it
  int passingDown = 0;    // a command being handed to the client: what comes back is not passed again
  HWND tracker = NULLHANDLE;  // while the frame follows the mouse
};

FrameState* frameState(HWND frame);
ULONG frameCreateFlags(HWND frame);

// Layout (frame_layout.cpp).
LONG frameBorder(HWND frame);            // the width of the sizing or dialog border
LONG titleBarHeight();
void formatFrame(HWND frame);            // places every frame control for the frame's size
void minimumFrameSize(HWND frame, LONG& cx, LONG& cy);
void minimizedFrameSize(HWND frame, LONG& cx, LONG& cy);

// Edges of the sizing border under a point (frame coordinates); 0 inside.
inline constexpr ULONG edgeLeft = 1, edgeRight = 2, edgeBottom = 4, edgeTop = 8;
ULONG borderEdgesAt(HWND frame, LONG x, LONG y);
LONG pointerForEdges(ULONG edges);  // SPTR_*

// Moving and sizing with the mouse (frame_tracking.cpp). edges 0 moves the frame. With
// untilClick the frame follows the pointer without a button held (the system menu's Move and
// Size) until a button goes down.
void registerFrameTrackerClass();
void startTracking(HWND frame, ULONG edges, POINTL grabDesktop, bool untilClick);
// The tracker of a move or size started from the system menu, which takes every key until it
// ends; NULLHANDLE when there is none.
HWND keyboardTracker();

// Minimise, maximise, restore (minmax.cpp): WM_ADJUSTWINDOWPOS of the frame.
void adjustFramePosition(HWND frame, SWP& swp);
void registerMinMaxClass();

// The system menu (sysmenu.cpp).
HWND createSystemMenu(HWND frame);
void updateSystemMenu(HWND frame, HWND menu);

}  // namespace controls
