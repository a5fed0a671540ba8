// WinScrollWindow: moves the pixels of a window's area inside the framebuffer and invalidates
// exactly what the move could not fill with pixels it had.
#include "platform/window/internal.h"

namespace window {

namespace {

LONG complexity(const Region& r) {
  if (r.isEmpty()) return RGN_NULL;
  return r.rectangles().size() == 1 ? RGN_RECT : RGN_COMPLEX;
}

struct ScrollPlan {
  RECTL source{};    // desktop coordinates: the pixels to move
  Region landing;    // desktop coordinates: where moved pixels may land
  Region uncovered;  // window coordinates: what must be drawn again
};

// Lock held. Only pixels that are the window's own and visible can be moved; they land inside
// the clip rectangle and the visible part of the window. Everything inside the scroll area or
// its moved copy (within the clip) that receives no good pixel must be drawn again.
ScrollPlan planScroll(const Window* w, LONG dx, LONG dy, const RECTL& scroll, const RECTL& clip) {
  POINTL origin = desktopOrigin(w);
  Region visible;
  if (isShowing(w) && updatesEnabled(w)) {
    visible = visibleRegion(w);
    visible.offset(-origin.x, -origin.y);
  }
  Region landed = visible;
  landed.intersect(scroll);
  landed.offset(dx, dy);
  landed.intersect(clip);
  landed.intersect(visible);
  ScrollPlan plan;
  plan.uncovered = Region(scroll);
  plan.uncovered.unite(RECTL{scroll.xLeft + dx, scroll.yBottom + dy, scroll.xRight + dx, scroll.yTop + dy});
  plan.uncovered.intersect(clip);
  plan.uncovered.intersect(visible);
  plan.uncovered.subtract(landed);
  plan.source = RECTL{scroll.xLeft + origin.x, scroll.yBottom + origin.y, scroll.xRight + origin.x, scroll.yTop + origin.y};
  plan.landing = landed;
  plan.landing.offset(origin.x, origin.y);
  return plan;
}

// Lock held. A pending invalid area inside the scroll rectangle travels with the pixels.
void moveInvalid(Window* w, LONG dx, LONG dy, const RECTL& scroll, const RECTL& clip) {
  Region travelling = w->invalid;
  travelling.intersect(scroll);
  if (travelling.isEmpty()) return;
  w->invalid.subtract(scroll);
  travelling.offset(dx, dy);
  travelling.intersect(clip);
  w->invalid.unite(travelling);
}

}  // namespace

}  // namespace window

using namespace window;

LONG WinScrollWindow(HWND hwnd, LONG dx, LONG dy, const RECTL* prclScroll, const RECTL* prclClip, HRGN,
                     RECTL* prclUpdate, ULONG rgfsw) {
  ScrollPlan plan;
  {
    // The framebuffer's lock before the tree's, the order drawing takes them in: the pixels
    // move inside the window as it stands, with no move of any window in between.
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return RGN_ERROR;
    RECTL whole{0, 0, w->cx, w->cy};
    // A move further than any window reaches moves nothing into sight; it is held there.
    dx = clampCoordinate(dx);
    dy = clampCoordinate(dy);
    RECTL scroll = rectIntersection(prclScroll ? *prclScroll : whole, whole);
    RECTL clip = rectIntersection(prclClip ? *prclClip : whole, whole);
    plan = planScroll(w, dx, dy, scroll, clip);
    moveInvalid(w, dx, dy, scroll, clip);
    if (rgfsw & SW_INVALIDATERGN) addInvalid(w, plan.uncovered);
    noteActivity();
    if (!plan.landing.isEmpty()) fb.moveArea(plan.source, dx, dy, plan.landing);
  }
  if (prclUpdate) *prclUpdate = plan.uncovered.bounds();
  return complexity(plan.uncovered);
}
