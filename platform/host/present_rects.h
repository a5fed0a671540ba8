// What a present must copy to the screen: the frame's damage, and the cells of the text
// cursor where it was and where it is now when it moved, appeared or went. Both hosts use it,
// so the headless host records exactly what the real window would be sent.
#pragma once

#include <vector>

#include "platform/host/host.h"

namespace host {

// The cursor's block in desktop coordinates, cut to the frame; empty when none is shown.
RECTL cursorRect(const HostOverlays& overlays, LONG frameCx, LONG frameCy);

// Disjoint rectangles inside the frame, for a host that does not move pixels on the screen:
// each move's `to` counts as damage.
std::vector<RECTL> presentRects(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now);

// The same for a host that repeats the frame's moves on the screen first: the moves' `to`
// are not in it, but the cursor's cells are, wherever a move took the cell shown before and
// where the cursor stands now, since the moved pixels carry the cursor as it was shown.
std::vector<RECTL> rectsAfterCopies(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now);

}  // namespace host
