/*
 * Works out which rectangles of a frame must be copied to the screen. Damage and cursor cells are
 * gathered in a Region, whose rectangles are the result. One path adds the target of each move as
 * damage, the other follows the old cursor cell through the moves. Nothing is kept between calls,
 * so the caller passes the overlays it last showed as `before`.
 */
#include "platform/host/present_rects.h"

#include "platform/gpi/region.h"

namespace host {

RECTL cursorRect(const HostOverlays& o, LONG frameCx, LONG frameCy) {
  if (!o.cursorVisible || o.cursorCx <= 0 || o.cursorCy <= 0) return RECTL{0, 0, 0, 0};
  return rectIntersection(RECTL{o.cursorX, o.cursorY, o.cursorX + o.cursorCx, o.cursorY + o.cursorCy},
                          RECTL{0, 0, frameCx, frameCy});
}

namespace {

bool sameRect(const RECTL& a, const RECTL& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

// The damage and the cursor's cells where it was and is, when it moved, appeared or went.
Region damageAndCursor(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now) {
  const RECTL whole{0, 0, frame.cx, frame.cy};
  Region shown;
  for (size_t i = 0; i < frame.damageCount; ++i) shown.unite(rectIntersection(frame.damage[i], whole));
  const RECTL was = cursorRect(before, frame.cx, frame.cy);
  const RECTL is = cursorRect(now, frame.cx, frame.cy);
  // A changed flash flag sends the cell again even though its rectangle is the same.
  if (!sameRect(was, is) || before.cursorFlash != now.cursorFlash) {
    if (!rectIsEmpty(was)) shown.unite(was);
    if (!rectIsEmpty(is)) shown.unite(is);
  }
  return shown;
}

RECTL shifted(const RECTL& r, LONG dx, LONG dy) {
  return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy};
}

}  // namespace

std::vector<RECTL> presentRects(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now) {
  Region shown = damageAndCursor(frame, before, now);
  const RECTL whole{0, 0, frame.cx, frame.cy};
  for (size_t i = 0; i < frame.copyCount; ++i) shown.unite(rectIntersection(frame.copies[i].to, whole));
  return shown.rectangles();
}

std::vector<RECTL> rectsAfterCopies(const HostFrame& frame, const HostOverlays& before, const HostOverlays& now) {
  Region shown = damageAndCursor(frame, before, now);
  if (frame.copyCount == 0) return shown.rectangles();
  // Where the cell shown before has gone: each move takes along what lies in its source,
  // also what an earlier move brought there.
  std::vector<RECTL> trail;
  const RECTL was = cursorRect(before, frame.cx, frame.cy);
  if (!rectIsEmpty(was)) trail.push_back(was);
  for (size_t i = 0; i < frame.copyCount; ++i) {
    const HostCopy& c = frame.copies[i];
    const RECTL source = shifted(c.to, -c.dx, -c.dy);
    // The count is taken before the loop because push_back grows the trail: a cell this move has
    // just brought must not be moved by it again.
    for (size_t k = 0, known = trail.size(); k < known; ++k) {
      // With `to` {0, 30, 100, 130} and dy 10 the source is {0, 20, 100, 120}; of a cell {10, 12,
      // 18, 28} only {10, 20, 18, 28} travels, to {10, 30, 18, 38}.
      const RECTL moved = rectIntersection(shifted(rectIntersection(trail[k], source), c.dx, c.dy), c.to);
      if (!rectIsEmpty(moved)) trail.push_back(moved);
    }
  }
  const RECTL whole{0, 0, frame.cx, frame.cy};
  for (const RECTL& r : trail) shown.unite(rectIntersection(r, whole));
  const RECTL is = cursorRect(now, frame.cx, frame.cy);
  // Added even when the cursor stands still, since a move may have put other pixels over its cell.
  if (!rectIsEmpty(is)) shown.unite(is);
  return shown.rectangles();
}

}  // namespace host
