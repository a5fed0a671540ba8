// Creating and destroying windows, and walking the window tree.
#include <algorithm>
#include <cstring>

#include "platform/base/verify.h"
#include "platform/window/internal.h"

namespace window {

// Keeps the window tree, in which a window names its parent by handle and lists its children
// bottom to top, and creates, moves and destroys the windows in it. The tree changes under the
// system lock, but messages go out after that scope ends, so code that continues after a message
// looks the window up again. Destruction runs on the window's own thread: focus and activation
// leave, the children go, WM_DESTROY is sent, and only then is the record unlinked.
Window* topLevelOf(Window* w) {
  while (w && w->parent != HWND_DESKTOP) w = findWindow(w->parent);
  return w;
}

// The walk starts at the window itself, so a window counts as its own descendant. WinSetParent
// relies on this to refuse a window as its own parent.
bool isDescendantOf(const Window* w, HWND ancestor) {
  for (; w; w = findWindow(w->parent))
    if (w->handle == ancestor) return true;
  return false;
}

// Removing the child first keeps it in the list once, so the call also serves to reorder. With
// children A, B, C from the bottom, inserting X behind B gives A, X, B, C. An insertBehind that is
// not among the children puts X on top, like HWND_TOP.
void insertChild(Window* parent, HWND child, HWND insertBehind) {
  auto& list = parent->children;
  list.erase(std::remove(list.begin(), list.end(), child), list.end());
  if (insertBehind == HWND_BOTTOM) {
    list.insert(list.begin(), child);
    return;
  }
  auto sibling = std::find(list.begin(), list.end(), insertBehind);
  if (insertBehind == HWND_TOP || sibling == list.end()) {
    list.push_back(child);
    return;
  }
  list.insert(sibling, child);  // just below the sibling
}

namespace {

void removeChild(Window* parent, HWND child) {
  if (!parent) return;
  auto& list = parent->children;
  list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

// Everything that still names the window forgets it; lock held, the window is leaving.
void forgetWindow(Window* w) {
  System& s = sys();
  if (s.capture == w->handle) s.capture = NULLHANDLE;
  if (s.cursor.window == w->handle) s.cursor = CursorRecord();
  if (s.clicks.downWindow == w->handle) s.clicks.downWindow = NULLHANDLE;
  if (s.clicks.lastUpWindow == w->handle) s.clicks.lastUpWindow = NULLHANDLE;
  if (s.focusNotified == w->handle) s.focusNotified = NULLHANDLE;
  if (s.focus == w->handle) s.focus = NULLHANDLE;
  if (s.active == w->handle) s.active = NULLHANDLE;
  // Other windows may remember this one as their last focus, so the whole table is searched.
  for (auto& [handle, other] : s.windows)
    if (other->lastFocus == w->handle) other->lastFocus = NULLHANDLE;
  if (Queue* q = w->queue) {
    std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == w->handle; });
    // A quit posted through the window still ends its thread's loop; the rest is dropped.
    for (QMSG& m : q->posted)
      if (m.hwnd == w->handle && m.msg == WM_QUIT) m.hwnd = NULLHANDLE;
    // The quit messages changed above no longer carry this handle, so they survive the erase.
    std::erase_if(q->posted, [&](const QMSG& m) { return m.hwnd == w->handle; });
    std::erase_if(q->input, [&](const QMSG& m) { return m.hwnd == w->handle; });
    // A sender waiting for this window gets 0.
    for (auto it = q->sent.begin(); it != q->sent.end();) {
      if ((*it)->hwnd != w->handle) {
        ++it;
        continue;
      }
      (*it)->result = nullptr;
      (*it)->done = true;
      // The result and the done flag are set before the wake, so the sender finds its answer when
      // it looks.
      wakeThread((*it)->sender);
      it = q->sent.erase(it);
    }
  }
}

// Before a window goes: the focus and the activation leave it. Lock NOT held.
void moveFocusAwayFrom(HWND hwnd) {
  // The decision is made under the lock and carried out after it. Activation comes first: when the
  // active window is inside the leaving one, the next candidate is activated, and the focus goes
  // to the parent only when the activation stays where it is.
  HWND nextActive = NULLHANDLE;
  HWND focusTo = NULLHANDLE;
  bool activeGoes = false, focusGoes = false;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return;
    Window* focus = findWindow(sys().focus);
    focusGoes = focus && isDescendantOf(focus, hwnd);
    activeGoes = sys().active != NULLHANDLE && (sys().active == hwnd || isDescendantOf(findWindow(sys().active), hwnd));
    if (activeGoes) nextActive = nextActiveCandidate(hwnd);
    else if (focusGoes && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) focusTo = w->parent;
  }
  if (activeGoes) {
    if (nextActive) activateWindow(nextActive, NULLHANDLE);
    else {
      deactivateAll();
    }
  } else if (focusGoes) {
    changeFocus(focusTo);
  }
}

}  // namespace

// Destroys the window on its own thread: children first, then WM_DESTROY, then the record.
void destroyOnThisThread(HWND hwnd) {
  std::vector<HWND> children;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w || w->destroying) return;
    VERIFY(!w->queue || isOnCurrentThread(w));  // another thread's window goes by destroyRequest
    w->destroying = true;
    children = w->children;
  }
  moveFocusAwayFrom(hwnd);
  for (auto it = children.rbegin(); it != children.rend(); ++it) WinDestroyWindow(*it);
  WinSendMsg(hwnd, WM_DESTROY, nullptr, nullptr);
  std::unique_ptr<Window> record;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return;
    Region exposed = outerVisibleRegion(w);
    // Children created during WM_DESTROY are orphans of a dying window: they go too, quietly.
    for (HWND child : w->children)
      if (Window* c = findWindow(child)) c->parent = HWND_OBJECT;
    removeChild(findWindow(w->parent), hwnd);
    forgetWindow(w);
    record = std::move(sys().windows[hwnd]);
    sys().windows.erase(hwnd);
    invalidateDesktopArea(exposed);
    gpi::layoutChanged();
    noteActivity();
  }
}

}  // namespace window

using namespace window;

// Builds the record and links it under the lock, then sends WM_CREATE, so the procedure already
// has a window it can query. NULLHANDLE comes back when the class or parent is unknown, the parent
// is being destroyed, the thread has no queue or the procedure refuses.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, void* pCtlData, void* pPresParams) {
  HWND hwnd;
  {
    Lock lock(sys().lock);
    ThreadState& thread = currentThread();
    if (!pszClass || !thread.queue) return NULLHANDLE;  // windows belong to a thread with a queue
    auto cls = sys().classes.find(pszClass);
    Window* parent = findWindow(hwndParent);
    if (cls == sys().classes.end() || !parent || parent->destroying) return NULLHANDLE;
    auto w = std::make_unique<Window>();
    hwnd = newHandle();
    w->handle = hwnd;
    w->cls = cls->second.get();
    w->proc = w->cls->proc;
    w->style = flStyle;
    w->id = static_cast<USHORT>(id);
    w->parent = hwndParent;
    w->owner = findWindow(hwndOwner) ? hwndOwner : NULLHANDLE;
    w->x = clampCoordinate(x);
    w->y = clampCoordinate(y);
    w->cx = clampExtent(cx);
    w->cy = clampExtent(cy);
    w->text = pszName ? pszName : "";
    w->words.assign(w->cls->cbWindowData, 0);
    w->queue = thread.queue;
    // A new window starts wholly invalid, in its own coordinates, so its first paint covers
    // everything.
    w->invalid = Region(RECTL{0, 0, w->cx, w->cy});
    insertChild(parent, hwnd, hwndInsertBehind ? hwndInsertBehind : HWND_TOP);
    sys().windows[hwnd] = std::move(w);
    gpi::layoutChanged();
    noteActivity();
  }
  CREATESTRUCT create{pPresParams, pCtlData,  id, hwndInsertBehind, hwndOwner, cy, cx, y, x, flStyle, pszName,
                      pszClass,    hwndParent};
  if (WinSendMsg(hwnd, WM_CREATE, pCtlData, &create)) {  // TRUE: the window refuses to exist
    WinDestroyWindow(hwnd);
    return NULLHANDLE;
  }
  // The procedure may have destroyed the window during WM_CREATE while still returning FALSE.
  if (!WinIsWindow(NULLHANDLE, hwnd)) return NULLHANDLE;
  if (cx > 0 || cy > 0) WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(cx, cy));
  return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
  ThreadState* owner;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return FALSE;
    if (w->destroying) return TRUE;
    owner = w->queue ? w->queue->thread : nullptr;
    if (owner && owner != &currentThread()) {
      lock.unlock();
      // The window's own thread destroys it, so its procedure never runs on a foreign thread.
      WinSendMsg(hwnd, destroyRequest, nullptr, nullptr);
      return TRUE;
    }
  }
  destroyOnThisThread(hwnd);
  return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
  Lock lock(sys().lock);
  return findWindow(hwnd) != nullptr;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return NULLHANDLE;
  if (cmd == QW_PARENT) return w->parent;
  if (cmd == QW_OWNER || cmd == QW_FRAMEOWNER) return w->owner;
  if (cmd == QW_TOP) return w->children.empty() ? NULLHANDLE : w->children.back();
  if (cmd == QW_BOTTOM) return w->children.empty() ? NULLHANDLE : w->children.front();
  Window* parent = findWindow(w->parent);
  if (!parent) return NULLHANDLE;
  auto& list = parent->children;
  // With siblings A, B, C from the bottom, QW_NEXT for B gives A and QW_PREV gives C. At either
  // end the answer is NULLHANDLE.
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it == list.end()) return NULLHANDLE;
  // The list runs bottom to top; "next" is the next one down the z-order.
  if (cmd == QW_NEXT || cmd == QW_NEXTTOP) return it == list.begin() ? NULLHANDLE : *(it - 1);
  if (cmd == QW_PREV || cmd == QW_PREVTOP) return it + 1 == list.end() ? NULLHANDLE : *(it + 1);
  return NULLHANDLE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  // NULLHANDLE is accepted and clears the owner, while any other handle must name an existing
  // window.
  if (!w || (hwndNewOwner && !findWindow(hwndNewOwner))) return FALSE;
  w->owner = hwndNewOwner;
  return TRUE;
}

BOOL WinIsChild(HWND hwnd, HWND hwndParent) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  return w && isDescendantOf(w, hwndParent);
}

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  Lock lock(sys().lock);
  Window* parent = findWindow(hwndParent);
  if (!parent) return NULLHANDLE;
  // Looks only at direct children, topmost first, so of two with the same id the upper one is
  // found. Ids compare in 16 bits: 0x10005 finds 5.
  for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
    Window* c = findWindow(*it);
    if (c && c->id == static_cast<USHORT>(id)) return *it;
  }
  return NULLHANDLE;
}
