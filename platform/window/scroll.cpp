// WinScrollWindow: moves the pixels of a window's area inside the framebuffer and invalidates
// exactly what the move could not fill with pixels it had.
#include "platform/window/internal.h"

namespace {

// Our own region complexity codes.
constexpr LONG kRegionError = 0;
constexpr LONG kRegionEmpty = 1;
constexpr LONG kRegionSimple = 2;
constexpr LONG kRegionComplex = 3;

LONG complexity(const Region& r) {
  if (r.isEmpty()) return kRegionEmpty;
  return r.rectangles().size() == 1 ? kRegionSimple : kRegionComplex;
}

}  // namespace

using namespace pmwin;

LONG WinScrollWindow(HWND hwnd, LONG dx, LONG dy, const RECTL* prclScroll, const RECTL* prclClip, HRGN,
                     RECTL* prclUpdate, ULONG rgfsw) {
  RECTL moveSource{};
  Region moveClip;  // desktop coordinates: where moved pixels may land
  Region uncovered;  // window coordinates
  bool move = false;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return kRegionError;
    RECTL whole{0, 0, w->cx, w->cy};
    RECTL scroll = rectIntersection(prclScroll ? *prclScroll : whole, whole);
    RECTL clip = rectIntersection(prclClip ? *prclClip : whole, whole);
    POINTL origin = desktopOrigin(w);
    Region visible;
    if (isShowing(w) && updatesEnabled(w)) {
      visible = visibleRegion(w);
      visible.offset(-origin.x, -origin.y);
    }
    // Only pixels that are the window's own and visible can be moved; they land inside the
    // clip rectangle and the visible part of the window.
    Region landed = visible;
    landed.intersect(scroll);
    landed.offset(dx, dy);
    landed.intersect(clip);
    landed.intersect(visible);
    // Everything inside the scroll area or its moved copy (within the clip) that received no
    // good pixel must be drawn again.
    Region affected(scroll);
    RECTL shifted{scroll.xLeft + dx, scroll.yBottom + dy, scroll.xRight + dx, scroll.yTop + dy};
    affected.unite(shifted);
    affected.intersect(clip);
    affected.intersect(visible);
    uncovered = affected;
    uncovered.subtract(landed);
    // A pending invalid area inside the scroll rectangle travels with the pixels.
    Region travelling = w->invalid;
    travelling.intersect(scroll);
    if (!travelling.isEmpty()) {
      w->invalid.subtract(scroll);
      travelling.offset(dx, dy);
      travelling.intersect(clip);
      w->invalid.unite(travelling);
    }
    if (rgfsw & SW_INVALIDATERGN) addInvalid(w, uncovered);
    if (!landed.isEmpty()) {
      move = true;
      moveSource = RECTL{scroll.xLeft + origin.x, scroll.yBottom + origin.y, scroll.xRight + origin.x,
                         scroll.yTop + origin.y};
      moveClip = landed;
      moveClip.offset(origin.x, origin.y);
    }
    noteActivity();
  }
  if (move) {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    fb.moveArea(moveSource, dx, dy, moveClip);
    fb.dirty = true;
  }
  if (prclUpdate) *prclUpdate = uncovered.bounds();
  return complexity(uncovered);
}
