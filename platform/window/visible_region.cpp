// Where a window may draw: its rectangle inside every parent, minus its children and minus
// the siblings above it and above each of its ancestors.
#include "platform/window/internal.h"

namespace window {

// Works out which part of the desktop a window may draw on by following parent handles upward.
// Positions are relative to the parent, so their sum gives the desktop origin, and rectangles in
// desktop coordinates can then be clipped and subtracted. resolveDrawTarget combines these steps
// under the lock; the other functions take no lock themselves.
bool isShowing(const Window* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (w->handle == HWND_DESKTOP) return true;
    w = findWindow(w->parent);
  }
  return false;  // under the object window, or detached
}

POINTL desktopOrigin(const Window* w) {
  POINTL origin{0, 0};
  while (w && w->handle != HWND_DESKTOP) {
    origin.x += w->x;
    origin.y += w->y;
    w = findWindow(w->parent);
  }
  return origin;
}

RECTL desktopRect(const Window* w) {
  POINTL o = desktopOrigin(w);
  return RECTL{o.x, o.y, o.x + w->cx, o.y + w->cy};
}

Region outerVisibleRegion(const Window* w) {
  // A showing window has an unbroken chain of parents up to the desktop, so the loop below can use
  // every parent it looks up.
  if (!isShowing(w)) return Region();
  Region region(desktopRect(w));
  const Window* current = w;
  while (current->handle != HWND_DESKTOP) {
    const Window* parent = findWindow(current->parent);
    region.intersect(desktopRect(parent));
    bool above = false;
    // Children are listed bottom to top, so only those after the current window can cover it.
    for (HWND sibling : parent->children) {
      if (sibling == current->handle) {
        above = true;
        continue;
      }
      if (!above) continue;
      const Window* s = findWindow(sibling);
      if (s && (s->style & WS_VISIBLE)) region.subtract(desktopRect(s));
    }
    current = parent;
  }
  return region;
}

Region visibleRegion(const Window* w) {
  Region region = outerVisibleRegion(w);
  if (region.isEmpty()) return region;
  for (HWND child : w->children) {
    const Window* c = findWindow(child);
    if (c && (c->style & WS_VISIBLE)) region.subtract(desktopRect(c));
  }
  return region;
}

bool updatesEnabled(const Window* w) {
  // One disabled ancestor is enough to stop drawing in everything beneath it.
  for (; w; w = findWindow(w->parent))
    if (!w->updateEnabled) return false;
  return true;
}

bool resolveDrawTarget(HWND hwnd, gpi::DrawTarget& target) {
  Lock lock(sys().lock);
  const Window* w = findWindow(hwnd);
  if (!w || !isShowing(w) || !updatesEnabled(w)) return false;
  POINTL origin = desktopOrigin(w);
  target.originX = origin.x;
  target.originY = origin.y;
  target.clip = visibleRegion(w);
  return true;
}

}  // namespace window
