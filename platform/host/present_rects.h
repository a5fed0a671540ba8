// What a present must copy to the screen: the frame's damage, and the cells of the text
// cursor where it was and where it is now when it moved, appeared or went. Both hosts use it,
// so the headless host records exactly what the real window would be sent.
#pragma once

#include <vector>

#include "platform/host/host.h"

namespace host {

// The cursor's block in desktop coordinates, cut to the frame; empty when none is shown.
RECTL cursorRect(const HostOverlays& overlays, LONG frameCx, LONG frameCy);

// Disjoint rectangles inside the frame.
std::vector<RECTL> presentRects(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now);

}  // namespace host
