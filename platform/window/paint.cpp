// Invalid regions and the presentation spaces that paint them.
#include "platform/window/internal.h"

namespace window {

// Gathers the areas of windows that need redrawing and hands them over to painting. Each window
// keeps its invalid region in its own coordinates; addInvalid grows it and wakes the owning
// thread, and needsPaint decides whether WM_PAINT is due. WinBeginPaint takes the region away and
// WinValidateRect cuts from it, both raising paintCount, by which WinDispatchMsg knows that the
// procedure dealt with the message. A hidden window, or one with updates off, still gathers
// invalid area but gets no WM_PAINT.
bool needsPaint(const Window* w) {
  return w->queue && !w->invalid.isEmpty() && isShowing(w) && updatesEnabled(w);
}

void addInvalid(Window* w, const Region& windowArea) {
  if (windowArea.isEmpty()) return;
  w->invalid.unite(windowArea);
  // Callers may pass areas reaching past the window, so the clip keeps the region inside it.
  w->invalid.intersect(RECTL{0, 0, w->cx, w->cy});
  if (w->queue) wakeThread(w->queue->thread);
  noteActivity();
}

// A window that isn't showing ends the walk, as its descendants can't show either. visibleRegion
// leaves out the children's area, so the recursion gives each child its own share.
void invalidateSubtree(Window* w, const Region& desktopArea) {
  if (desktopArea.isEmpty() || !isShowing(w)) return;
  Region part = visibleRegion(w);
  part.intersect(desktopArea);
  POINTL origin = desktopOrigin(w);
  part.offset(-origin.x, -origin.y);
  addInvalid(w, part);
  for (HWND child : w->children)
    if (Window* c = findWindow(child)) invalidateSubtree(c, desktopArea);
}

void invalidateDesktopArea(const Region& area) {
  if (Window* desktop = findWindow(HWND_DESKTOP)) invalidateSubtree(desktop, area);
}

namespace {

void invalidateRect(Window* w, const RECTL& rect, bool children) {
  addInvalid(w, Region(rect));
  if (!children) return;
  for (HWND child : w->children) {
    Window* c = findWindow(child);
    if (!c) continue;
    // With a rect from 10 to 50 and a child at 20, the child gets -10 to 30, which addInvalid
    // clips to start at 0.
    invalidateRect(c, RECTL{rect.xLeft - c->x, rect.yBottom - c->y, rect.xRight - c->x, rect.yTop - c->y}, true);
  }
}

void validateRect(Window* w, const RECTL& rect, bool children) {
  w->invalid.subtract(rect);
  ++w->paintCount;
  if (!children) return;
  for (HWND child : w->children) {
    Window* c = findWindow(child);
    if (!c) continue;
    validateRect(c, RECTL{rect.xLeft - c->x, rect.yBottom - c->y, rect.xRight - c->x, rect.yTop - c->y}, true);
  }
}

void collectPaintable(Window* w, std::vector<HWND>& out) {
  if (needsPaint(w)) out.push_back(w->handle);
  for (HWND child : w->children)
    if (Window* c = findWindow(child)) collectPaintable(c, out);
}

}  // namespace

}  // namespace window

using namespace window;

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd ? hwnd : HWND_DESKTOP);
  if (!w) return FALSE;
  invalidateRect(w, prcl ? *prcl : RECTL{0, 0, w->cx, w->cy}, fIncludeChildren != FALSE);
  return TRUE;
}

BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd ? hwnd : HWND_DESKTOP);
  if (!w) return FALSE;
  validateRect(w, prcl ? *prcl : RECTL{0, 0, w->cx, w->cy}, fIncludeChildren != FALSE);
  noteActivity();
  return TRUE;
}

BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prcl) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return FALSE;
  if (prcl) *prcl = w->invalid.bounds();
  return w->invalid.isEmpty() ? FALSE : TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  std::vector<HWND> paintable;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    collectPaintable(w, paintable);
  }
  // The handles were gathered under the lock but are dispatched without it, since window
  // procedures run here. One of them may destroy or validate a later window; WinDispatchMsg looks
  // each up again and skips it if nothing is left to paint.
  for (HWND p : paintable) {
    QMSG m{};
    m.hwnd = p;
    m.msg = WM_PAINT;
    WinDispatchMsg(NULLHANDLE, &m);  // sends it now, also to another thread's window
  }
  return TRUE;
}

HPS WinBeginPaint(HWND hwnd, HPS, RECTL* prclPaint) {
  Region paint;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return NULLHANDLE;
    paint = w->invalid;
    paint.intersect(RECTL{0, 0, w->cx, w->cy});
    // Cleared before any drawing, so whatever is invalidated during the painting stays for another
    // WM_PAINT.
    w->invalid.clear();
    ++w->paintCount;
    noteActivity();
  }
  if (prclPaint) *prclPaint = paint.bounds();
  return gpi::createPaintPS(hwnd, paint);
}

BOOL WinEndPaint(HPS hps) {
  if (!hps) return FALSE;
  gpi::destroyPS(hps);
  return TRUE;
}

HPS WinGetPS(HWND hwnd) {
  {
    Lock lock(sys().lock);
    if (!findWindow(hwnd)) return NULLHANDLE;
  }
  return gpi::createWindowPS(hwnd);
}

BOOL WinReleasePS(HPS hps) {
  if (!hps || gpi::windowOfPS(hps) == NULLHANDLE) return FALSE;
  gpi::destroyPS(hps);
  return TRUE;
}

HDC WinOpenWindowDC(HWND hwnd) {
  Lock lock(sys().lock);
  return findWindow(hwnd) ? newHandle() : NULLHANDLE;
}

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable) {
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    bool enable = fEnable != FALSE;
    // There is no nesting count: one enabling call undoes several disabling ones.
    if (w->updateEnabled == enable) return TRUE;
    w->updateEnabled = enable;
    // What was not drawn meanwhile is drawn now.
    if (enable) invalidateRect(w, RECTL{0, 0, w->cx, w->cy}, true);
    gpi::layoutChanged();
    noteActivity();
  }
  return TRUE;
}
