/*
 * Gathers damage and cursor cells, each cut to the frame, in one Region, so that overlapping
 * pieces come out as disjoint rectangles.
 */
#include "platform/host/present_rects.h"

#include "platform/gpi/region.h"

namespace host {

RECTL cursorRect(const HostOverlays& o, LONG frameCx, LONG frameCy) {
  // Hidden and zero-sized cursors give the same rectangle, so presentRects sees no move between
  // them.
  if (!o.cursorVisible || o.cursorCx <= 0 || o.cursorCy <= 0) return RECTL{0, 0, 0, 0};
  return rectIntersection(RECTL{o.cursorX, o.cursorY, o.cursorX + o.cursorCx, o.cursorY + o.cursorCy},
                          RECTL{0, 0, frameCx, frameCy});
}

std::vector<RECTL> presentRects(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now) {
  const RECTL whole{0, 0, frame.cx, frame.cy};
  Region shown;
  for (size_t i = 0; i < frame.damageCount; ++i) shown.unite(rectIntersection(frame.damage[i], whole));
  // Cut to the current frame, as the desktop may have shrunk since.
  const RECTL was = cursorRect(before, frame.cx, frame.cy);
  const RECTL is = cursorRect(now, frame.cx, frame.cy);
  // A new flash setting counts even when the cell stays put.
  const bool cursorChanged = was.xLeft != is.xLeft || was.yBottom != is.yBottom || was.xRight != is.xRight ||
                             was.yTop != is.yTop || before.cursorFlash != now.cursorFlash;
  if (cursorChanged) {
    if (!rectIsEmpty(was)) shown.unite(was);
    if (!rectIsEmpty(is)) shown.unite(is);
  }
  return shown.rectangles();
}

}  // namespace host
