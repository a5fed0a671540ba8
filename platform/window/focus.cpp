// Activation of top-level windows, the keyboard focus and the mouse capture.
//
// WM_SETFOCUS is never delivered re-entrantly: a focus change made while one is being
// announced only records the new focus, and the outer announcement then tells the windows
// what the focus finally became. A window that moves the activation while it gains the focus
// (the main window brings the found-address list up beside itself) thus ends in a stable
// state instead of an endless exchange of focus messages.
#include <algorithm>

#include "platform/window/internal.h"

namespace window {

namespace {

constexpr int maxFocusRounds = 8;

// Top-level windows whose owner chain leads into `top` (dialogs and their own dialogs).
bool isOwnedBy(Window* w, HWND top) {
  for (int depth = 0; w && depth < 32; ++depth) {
    Window* owner = findWindow(w->owner);
    if (!owner) return false;
    if (isDescendantOf(owner, top)) return true;
    w = topLevelOf(owner);
  }
  return false;
}

// Lock held. Brings `top` and the windows it owns to the top of the desktop's z-order.
void raise(Window* top) {
  Window* desktop = findWindow(HWND_DESKTOP);
  std::vector<HWND> order = desktop->children;  // bottom to top
  std::vector<HWND> owned;
  for (HWND h : order) {
    Window* w = findWindow(h);
    if (w && h != top->handle && isOwnedBy(w, top->handle)) owned.push_back(h);
  }
  std::vector<HWND> moving{top->handle};
  moving.insert(moving.end(), owned.begin(), owned.end());
  std::vector<Region> before;
  for (HWND h : moving) before.push_back(outerVisibleRegion(findWindow(h)));
  for (HWND h : moving) insertChild(desktop, h, HWND_TOP);
  if (order == desktop->children) return;
  for (size_t i = 0; i < moving.size(); ++i) {
    Window* w = findWindow(moving[i]);
    Region revealed = outerVisibleRegion(w);
    revealed.subtract(before[i]);
    invalidateSubtree(w, revealed);
  }
  noteActivity();
}

HWND focusTargetIn(Window* top) {
  Window* focus = findWindow(sys().focus);
  if (focus && isDescendantOf(focus, top->handle)) return focus->handle;
  Window* last = findWindow(top->lastFocus);
  if (last && isDescendantOf(last, top->handle)) return last->handle;
  for (HWND child : top->children) {
    Window* c = findWindow(child);
    if (c && c->id == FID_CLIENT) return child;
  }
  return top->handle;
}

}  // namespace

HWND nextActiveCandidate(HWND leaving) {
  Window* w = findWindow(leaving);
  Window* top = topLevelOf(w);
  // The owner of a closing dialog comes back first, even while it is still disabled: a modal
  // dialog hides itself before it enables its owner again.
  if (top) {
    Window* ownerTop = topLevelOf(findWindow(top->owner));
    if (ownerTop && ownerTop != top && !ownerTop->destroying && isShowing(ownerTop)) return ownerTop->handle;
  }
  Window* desktop = findWindow(HWND_DESKTOP);
  for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
    Window* c = findWindow(*it);
    if (!c || c == top || c->destroying || !isShowing(c) || (c->style & WS_DISABLED)) continue;
    return c->handle;
  }
  return NULLHANDLE;
}

void changeFocus(HWND target) {
  Lock lock(sys().lock);
  System& s = sys();
  if (target && !findWindow(target)) return;
  s.focus = target;
  noteActivity();
  if (s.focusNotifying) return;  // the announcement under way tells the final state
  s.focusNotifying = true;
  for (int round = 0; round < maxFocusRounds; ++round) {
    HWND from = s.focusNotified, to = s.focus;
    if (from == to) break;
    s.focusNotified = to;
    bool fromExists = findWindow(from) != nullptr;
    bool toExists = findWindow(to) != nullptr;
    lock.unlock();
    if (fromExists) WinSendMsg(from, WM_SETFOCUS, MPFROMHWND(to), MPFROMSHORT(FALSE));
    if (toExists) WinSendMsg(to, WM_SETFOCUS, MPFROMHWND(from), MPFROMSHORT(TRUE));
    lock.lock();
  }
  s.focusNotifying = false;
}

void activateWindow(HWND topHandle, HWND focusTarget) {
  HWND previous, focusTo;
  {
    Lock lock(sys().lock);
    System& s = sys();
    Window* top = findWindow(topHandle);
    if (!top || top->parent != HWND_DESKTOP) return;
    previous = s.active;
    if (Window* old = findWindow(previous); old && old != top) {
      Window* focus = findWindow(s.focus);
      if (focus && isDescendantOf(focus, previous)) old->lastFocus = s.focus;
    }
    raise(top);
    s.active = topHandle;
    focusTo = focusTarget ? focusTarget : focusTargetIn(top);
    gpi::layoutChanged();
  }
  if (previous != topHandle) {
    if (previous) WinSendMsg(previous, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(previous));
    WinSendMsg(topHandle, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(topHandle));
  }
  changeFocus(focusTo);
}

void deactivateAll() {
  HWND previous;
  {
    Lock lock(sys().lock);
    previous = sys().active;
    if (Window* old = findWindow(previous)) {
      Window* focus = findWindow(sys().focus);
      if (focus && isDescendantOf(focus, previous)) old->lastFocus = sys().focus;
    }
    sys().active = NULLHANDLE;
  }
  if (previous) WinSendMsg(previous, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(previous));
  changeFocus(NULLHANDLE);
}

}  // namespace window

using namespace window;

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  HWND top;
  {
    Lock lock(sys().lock);
    Window* w = topLevelOf(findWindow(hwnd));
    if (!w || w->destroying) return FALSE;
    top = w->handle;
  }
  activateWindow(top, NULLHANDLE);
  return TRUE;
}

HWND WinQueryActiveWindow(HWND) {
  Lock lock(sys().lock);
  return sys().active;
}

BOOL WinSetFocus(HWND, HWND hwndSetFocus) {
  if (hwndSetFocus == NULLHANDLE || hwndSetFocus == HWND_DESKTOP) {
    changeFocus(NULLHANDLE);
    return TRUE;
  }
  HWND top = NULLHANDLE;
  bool activate;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwndSetFocus);
    if (!w || w->destroying) return FALSE;
    Window* t = topLevelOf(w);
    if (t) top = t->handle;
    activate = top && top != sys().active;
  }
  // The focus lives in the active window: focusing into another one activates it.
  if (activate) activateWindow(top, hwndSetFocus);
  else changeFocus(hwndSetFocus);
  return TRUE;
}

HWND WinQueryFocus(HWND) {
  Lock lock(sys().lock);
  return sys().focus;
}

BOOL WinSetCapture(HWND, HWND hwnd) {
  Lock lock(sys().lock);
  if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP) {
    sys().capture = NULLHANDLE;
    return TRUE;
  }
  if (!findWindow(hwnd)) return FALSE;
  sys().capture = hwnd;
  return TRUE;
}

HWND WinQueryCapture(HWND) {
  Lock lock(sys().lock);
  return sys().capture;
}

BOOL WinQueryPointerPos(HWND, POINTL* pptl) {
  if (!pptl) return FALSE;
  Lock lock(sys().lock);
  *pptl = sys().pointerPos;
  return TRUE;
}
