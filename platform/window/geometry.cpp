// Position, size, z-order, visibility and enabling of windows, and coordinate mapping.
#include <algorithm>

#include "platform/window/internal.h"

namespace window {

namespace {

bool notifiesMoves(const Window* w) {
  // A window without a class never qualifies. Otherwise either style bit is enough, and WC_FRAME
  // qualifies by name even with neither.
  if (!w->cls) return false;
  return (w->cls->style & (CS_MOVENOTIFY | CS_FRAME)) || w->cls->name == WC_FRAME;
}

// The window and its descendants that want WM_MOVE when their place on the desktop changes.
void collectMoveNotified(const Window* w, std::vector<HWND>& out) {
  // Handles are gathered instead of pointers, because the messages go out after the lock is
  // released and a window may be gone by then. A parent comes before its children.
  if (notifiesMoves(w)) out.push_back(w->handle);
  for (HWND child : w->children)
    if (const Window* c = findWindow(child)) collectMoveNotified(c, out);
}

// Records what really changed, not what was asked for, and carries both sizes out of the lock for
// the WM_SIZE message.
struct Applied {
  bool moved = false, sized = false, shown = false, hidden = false, zordered = false;
  LONG oldCx = 0, oldCy = 0;
  LONG newCx = 0, newCy = 0;
};

// Applies a final SWP under the lock and invalidates what it uncovers or reveals.
Applied applyPosition(Window* w, const SWP& swp) {
  Applied a;
  a.oldCx = w->cx;
  a.oldCy = w->cy;
  // Must be taken before any field changes; the areas to repaint come from comparing it with the
  // region afterwards.
  Region before = outerVisibleRegion(w);
  ULONG fl = swp.fl;
  // Clamping comes before the comparisons, so a request that clamps to the present value counts as
  // no change.
  const LONG x = clampCoordinate(swp.x), y = clampCoordinate(swp.y);
  const LONG cx = clampExtent(swp.cx), cy = clampExtent(swp.cy);
  if ((fl & SWP_SIZE) && (cx != w->cx || cy != w->cy)) {
    w->cx = cx;
    w->cy = cy;
    a.sized = true;
  }
  if ((fl & SWP_MOVE) && (x != w->x || y != w->y)) {
    w->x = x;
    w->y = y;
    a.moved = true;
  }
  if (fl & SWP_ZORDER) {
    Window* parent = findWindow(w->parent);
    // A window cannot be placed behind itself; such a request leaves the order alone.
    if (parent && swp.hwndInsertBehind != w->handle) {
      std::vector<HWND> old = parent->children;
      insertChild(parent, w->handle, swp.hwndInsertBehind);
      a.zordered = old != parent->children;
    }
  }
  if ((fl & SWP_SHOW) && !(w->style & WS_VISIBLE)) {
    w->style |= WS_VISIBLE;
    a.shown = true;
  }
  if ((fl & SWP_HIDE) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    a.hidden = true;
  }
  a.newCx = w->cx;
  a.newCy = w->cy;
  if (!(a.sized || a.moved || a.zordered || a.shown || a.hidden)) return a;
  Region after = outerVisibleRegion(w);
  // Drops invalid parts that a smaller size has cut off. This happens even with SWP_NOREDRAW.
  w->invalid.intersect(RECTL{0, 0, w->cx, w->cy});
  if (!(fl & SWP_NOREDRAW)) {
    // What was visible and no longer is must be repainted by whatever lies there now. A window
    // covering columns 0 to 99 and moved right by 30 uncovers columns 0 to 29.
    Region uncovered = before;
    uncovered.subtract(after);
    invalidateDesktopArea(uncovered);
    if (a.moved || a.shown) {
      invalidateSubtree(w, after);  // nothing of its old pixels is reused
    } else {
      Region revealed = after;
      revealed.subtract(before);
      invalidateSubtree(w, revealed);
      // After a change of size the whole window is invalid, including pixels that stayed visible;
      // a mere change of z-order repaints only what was revealed.
      if (a.sized) w->invalid = Region(RECTL{0, 0, w->cx, w->cy});
    }
  }
  noteActivity();
  return a;
}

}  // namespace

}  // namespace window

using namespace window;

// Works in steps: let the window adjust the request, apply it under the lock, then announce the
// result. Messages are sent with this function's lock released, so a window procedure may call
// back into these functions.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  // The fields of SWP run in the reverse order of the parameters: cy before cx, y before x.
  SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w || hwnd <= HWND_OBJECT) return FALSE;
  }
  // The window may change the request (the frame keeps minimised and maximised sizes).
  if (!(fl & SWP_NOADJUST) && (fl & (SWP_SIZE | SWP_MOVE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)))
    WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, &swp, nullptr);
  Applied a;
  std::vector<HWND> moveNotified;
  bool wasActive = false;
  {
    Lock lock(sys().lock);
    // Looked up again, because the window may have been destroyed while it handled
    // WM_ADJUSTWINDOWPOS.
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    a = applyPosition(w, swp);
    if (a.sized || a.moved || a.zordered || a.shown || a.hidden) gpi::layoutChanged();
    if (a.moved) collectMoveNotified(w, moveNotified);
    wasActive = sys().active == hwnd;
  }
  if (a.shown || a.hidden) WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(a.shown ? TRUE : FALSE), nullptr);
  if (a.sized) WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(a.oldCx, a.oldCy), MPFROM2SHORT(a.newCx, a.newCy));
  for (HWND notified : moveNotified) WinSendMsg(notified, WM_MOVE, nullptr, nullptr);
  // A hidden window must not stay active: the next candidate takes over, or nothing is active if
  // there is none.
  if (a.hidden && wasActive) {
    HWND next;
    {
      Lock lock(sys().lock);
      next = nextActiveCandidate(hwnd);
    }
    if (next) activateWindow(next, NULLHANDLE);
    else deactivateAll();
  }
  // Tests the caller's own flags, not the copy in swp that the window may have altered. For a
  // child it is the top-level window that gets activated.
  if ((fl & SWP_ACTIVATE) && !(fl & SWP_HIDE)) {
    Window* top;
    HWND topHandle = NULLHANDLE;
    {
      Lock lock(sys().lock);
      top = topLevelOf(findWindow(hwnd));
      if (top) topHandle = top->handle;
    }
    if (topHandle) activateWindow(topHandle, NULLHANDLE);
  }
  return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp) {
  if (!pswp) return FALSE;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return FALSE;
  *pswp = SWP{};
  pswp->fl = (w->style & WS_MINIMIZED ? SWP_MINIMIZE : 0) | (w->style & WS_MAXIMIZED ? SWP_MAXIMIZE : 0) |
             (w->style & WS_VISIBLE ? SWP_SHOW : SWP_HIDE);
  pswp->x = w->x;
  pswp->y = w->y;
  pswp->cx = w->cx;
  pswp->cy = w->cy;
  pswp->hwnd = hwnd;
  pswp->hwndInsertBehind = HWND_TOP;
  if (Window* parent = findWindow(w->parent)) {
    // Children are listed bottom to top, so the next element is the window directly in front. With
    // A, B, C in the list, B reports C, and C, being topmost, reports HWND_TOP.
    auto& list = parent->children;
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it != list.end() && it + 1 != list.end()) pswp->hwndInsertBehind = *(it + 1);
  }
  return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl) {
  if (!prcl) return FALSE;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return FALSE;
  *prcl = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  // The zeros have no effect, since neither SWP_MOVE nor SWP_SIZE is set. Hiding the active window
  // this way also passes the activation on.
  return WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  return w && isShowing(w);
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    bool enabled = !(w->style & WS_DISABLED);
    // Asking for the state the window already has succeeds without sending WM_ENABLE.
    if (enabled == static_cast<bool>(fEnable)) return TRUE;
    if (fEnable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    noteActivity();
  }
  WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fEnable ? TRUE : FALSE), nullptr);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt) {
  Lock lock(sys().lock);
  Window* from = findWindow(hwndFrom ? hwndFrom : HWND_DESKTOP);
  Window* to = findWindow(hwndTo ? hwndTo : HWND_DESKTOP);
  if (!from || !to || (!prgptl && cwpt > 0)) return FALSE;
  // Each point shifts by the difference of the two origins: from a window at (100,50) to one at
  // (30,20), the point (5,5) becomes (75,35). A null handle stands for the desktop.
  POINTL a = desktopOrigin(from), b = desktopOrigin(to);
  for (LONG i = 0; i < cwpt; ++i) {
    prgptl[i].x = saturatingAdd(prgptl[i].x, a.x - b.x);
    prgptl[i].y = saturatingAdd(prgptl[i].y, a.y - b.y);
  }
  return TRUE;
}

HWND WinWindowFromPoint(HWND hwnd, const POINTL* pptl, BOOL fChildren) {
  if (!pptl) return NULLHANDLE;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd ? hwnd : HWND_DESKTOP);
  // The point is relative to hwnd. Outside the window the answer is NULLHANDLE; inside, it is a
  // child or at least the window itself.
  if (!w || pptl->x < 0 || pptl->y < 0 || pptl->x >= w->cx || pptl->y >= w->cy) return NULLHANDLE;
  POINTL base = desktopOrigin(w);
  Window* hit = childAt(w, base.x + pptl->x, base.y + pptl->y, fChildren != FALSE);
  return hit ? hit->handle : w->handle;
}

namespace window {

Window* childAt(Window* w, LONG desktopX, LONG desktopY, bool deep) {
  // Searches from the front child to the back, so the first hit is the topmost. Its right and top
  // edges are exclusive. A hit is final: siblings behind it are not tried, even if none of its own
  // children contains the point. The caller holds the lock.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    Window* c = findWindow(*it);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    RECTL r = desktopRect(c);
    if (desktopX < r.xLeft || desktopX >= r.xRight || desktopY < r.yBottom || desktopY >= r.yTop) continue;
    if (!deep) return c;
    Window* deeper = childAt(c, desktopX, desktopY, true);
    return deeper ? deeper : c;
  }
  return nullptr;
}

}  // namespace window
