// Input from the host: keys go to the focus window's thread, the mouse to the window under
// it (or the capture), a wheel notch to the vertical scroll bar nearest the pointer. Events are routed one at a time, each only once the previous one has
// been handled, so every event finds the focus and capture its predecessor left.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/verify.h"
#include "platform/window/internal.h"

namespace window {

namespace {

constexpr LONG clickSlop = 4;  // a click may move this far between down and up
constexpr LONG linesPerNotch = 3;
constexpr auto doubleClickTime = std::chrono::milliseconds(500);

// Keys held down now, so a repeat carries KC_PREVDOWN. First thread only.
std::set<std::pair<USHORT, USHORT>> keysDown;

// Disabled windows, and windows inside a disabled top-level window (the owner of a modal
// dialog), take no input.
bool acceptsInput(Window* w) {
  for (; w && w->handle != HWND_DESKTOP; w = findWindow(w->parent))
    if (w->style & WS_DISABLED) return false;
  return w != nullptr;
}

void routeKey(const HostKeyEvent& e) {
  Lock lock(sys().lock);
  Window* target = findWindow(sys().focus);
  if (!target) target = findWindow(sys().active);
  if (!target || !target->queue || !acceptsInput(target)) return;
  USHORT flags = e.flags & (KC_SHIFT | KC_CTRL | KC_ALT | KC_KEYUP);
  if (e.character) flags |= KC_CHAR;
  if (e.virtualKey) flags |= KC_VIRTUALKEY;
  if (e.scanCode) flags |= KC_SCANCODE;
  auto id = std::make_pair(e.virtualKey, e.scanCode ? USHORT(e.scanCode) : e.character);
  if (flags & KC_KEYUP) {
    keysDown.erase(id);
  } else if (!keysDown.insert(id).second) {
    flags |= KC_PREVDOWN;
  }
  postInput(target->queue, makeQmsg(target->handle, WM_CHAR, MPFROMSH2CH(flags, 1, e.scanCode),
                                    MPFROM2SHORT(e.character, e.virtualKey)));
}

ULONG buttonMessage(int button, ULONG first) {
  // WM_BUTTON1DOWN, 1UP, 1DBLCLK, 2DOWN ... run in threes.
  return first + static_cast<ULONG>(button - 1) * 3;
}

void postMouse(Window* w, ULONG msg, LONG x, LONG y, USHORT mods) {
  POINTL origin = desktopOrigin(w);
  postInput(w->queue, makeQmsg(w->handle, msg, MPFROM2SHORT(static_cast<SHORT>(x - origin.x),
                                                            static_cast<SHORT>(y - origin.y)),
                               MPFROM2SHORT(0, mods)));
}

// Lock held. The capture, or the deepest visible window under the point; null when that
// window takes no input.
Window* mouseTarget(LONG x, LONG y) {
  Window* target = findWindow(sys().capture);
  if (!target) {
    Window* desktop = findWindow(HWND_DESKTOP);
    target = childAt(desktop, x, y, true);
    if (!target) target = desktop;
  }
  if (!target || !target->queue || !acceptsInput(target)) return nullptr;
  return target;
}

// Lock held. The top-level window a button-down must activate first, or NULLHANDLE. A menu's
// popup is used without taking the activation from the window it belongs to.
HWND activatedByClick(Window* target) {
  Window* top = topLevelOf(target);
  if (!top || top->handle == sys().active) return NULLHANDLE;
  if (top->cls && top->cls->name == WC_MENU) return NULLHANDLE;
  return top->handle;
}

void buttonDown(Window* target, int button, const HostMouseEvent& e, USHORT mods) {
  ClickTracker& c = sys().clicks;
  bool dbl = c.lastUpWindow == target->handle && c.lastUpButton == button && Clock::now() - c.lastUp <= doubleClickTime &&
             std::abs(e.x - c.lastUpX) <= clickSlop && std::abs(e.y - c.lastUpY) <= clickSlop;
  postMouse(target, buttonMessage(button, dbl ? WM_BUTTON1DBLCLK : WM_BUTTON1DOWN), e.x, e.y, mods);
  c.downWindow = dbl ? NULLHANDLE : target->handle;  // the up after a double click is no click
  c.button = button;
  c.downX = e.x;
  c.downY = e.y;
  c.lastUpWindow = NULLHANDLE;
}

void buttonUp(Window* target, int button, const HostMouseEvent& e, USHORT mods) {
  ClickTracker& c = sys().clicks;
  postMouse(target, buttonMessage(button, WM_BUTTON1UP), e.x, e.y, mods);
  bool click = c.downWindow == target->handle && c.button == button && std::abs(e.x - c.downX) <= clickSlop &&
               std::abs(e.y - c.downY) <= clickSlop;
  c.downWindow = NULLHANDLE;
  if (!click) return;
  postMouse(target, WM_BUTTON1CLICK + static_cast<ULONG>(button - 1), e.x, e.y, mods);
  c.lastUpWindow = target->handle;
  c.lastUpButton = button;
  c.lastUp = Clock::now();
  c.lastUpX = e.x;
  c.lastUpY = e.y;
}

bool isVerticalBar(const Window* w) {
  return w->cls && w->cls->name == WC_SCROLLBAR && (w->style & SBS_VERT) && (w->style & WS_VISIBLE);
}

// Lock held. The vertical scroll bar a wheel turns: the window under the pointer when it is
// one, else a shown one among its children; else the same for its owner, and so on up to its
// top-level window. A dialog's control without a bar of its own thus never scrolls a window
// behind the dialog.
Window* wheelBar(Window* w) {
  while (w && w->handle != HWND_DESKTOP) {
    if (isVerticalBar(w)) return w;
    for (HWND h : w->children)
      if (Window* child = findWindow(h); child && isVerticalBar(child)) return child;
    if (w->parent == HWND_DESKTOP) return nullptr;
    w = findWindow(w->owner ? w->owner : w->parent);
  }
  return nullptr;
}

// Lock held. A notch is three lines, sent as the bar's arrows send them: WM_VSCROLL with the
// bar's id to the bar's owner. The slider position means nothing to a line command and is 0.
void routeWheel(const HostMouseEvent& e) {
  Window* desktop = findWindow(HWND_DESKTOP);
  Window* under = desktop ? childAt(desktop, e.x, e.y, true) : nullptr;
  Window* bar = under ? wheelBar(under) : nullptr;
  Window* receiver = bar ? findWindow(bar->owner) : nullptr;
  if (!receiver || !receiver->queue || !acceptsInput(receiver) || e.notches == 0) return;
  const USHORT command = e.notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  const LONG lines = std::abs(e.notches) * linesPerNotch;
  for (LONG i = 0; i < lines; ++i)
    postInput(receiver->queue, makeQmsg(receiver->handle, WM_VSCROLL, MPFROMSHORT(bar->id), MPFROM2SHORT(0, command)));
}

void routeMouse(const HostMouseEvent& e) {
  if (e.action == HostMouseAction::wheel) {
    Lock lock(sys().lock);
    sys().pointerPos = POINTL{e.x, e.y};
    routeWheel(e);
    return;
  }
  HWND activate = NULLHANDLE;
  {
    Lock lock(sys().lock);
    sys().pointerPos = POINTL{e.x, e.y};
    Window* target = mouseTarget(e.x, e.y);
    if (!target) return;
    // Activation comes before the button message, so the window sees itself active.
    if (e.action == HostMouseAction::down) activate = activatedByClick(target);
  }
  if (activate) activateWindow(activate, NULLHANDLE);
  Lock lock(sys().lock);
  Window* target = mouseTarget(e.x, e.y);  // the activation may have changed the z-order
  if (!target) return;
  USHORT mods = e.flags & (KC_SHIFT | KC_CTRL | KC_ALT);
  int button = std::clamp(e.button, 1, 3);
  if (e.action == HostMouseAction::move) postMouse(target, WM_MOUSEMOVE, e.x, e.y, mods);
  if (e.action == HostMouseAction::down) buttonDown(target, button, e, mods);
  if (e.action == HostMouseAction::up) buttonUp(target, button, e, mods);
}

// The framebuffer and the tree change together: no draw sees the one resized and not the other.
void resizeDesktop(LONG cx, LONG cy) {
  cx = clampDesktopSide(cx);
  cy = clampDesktopSide(cy);
  std::vector<HWND> maximized;
  std::vector<std::pair<HWND, POINTL>> movedIn;
  {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    Lock lock(sys().lock);
    sys().desktopCx = cx;
    sys().desktopCy = cy;
    Window* desktop = findWindow(HWND_DESKTOP);
    if (desktop) {
      desktop->cx = cx;
      desktop->cy = cy;
    }
    fb.resize(cx, cy);
    invalidateDesktopArea(Region(RECTL{0, 0, cx, cy}));
    gpi::layoutChanged();
    if (desktop)
      for (HWND h : desktop->children) {
        Window* w = findWindow(h);
        if (!w || w->destroying) continue;
        if (w->style & WS_MAXIMIZED) {
          maximized.push_back(h);
        } else if ((w->style & WS_VISIBLE) && (w->y + w->cy > cy || w->x >= cx)) {
          // The desktop shrinks from its top and its right: a window whose top edge it cuts
          // off comes down until that edge is the desktop's top, and one left beyond its right
          // edge comes in until it ends there, so that title bars stay within reach.
          const LONG x = w->x >= cx ? std::max<LONG>(cx - w->cx, 0) : w->x;
          const LONG y = std::min(w->y, cy - w->cy);
          movedIn.push_back({h, POINTL{x, y}});
        }
      }
  }
  // A maximised window covers the desktop whatever its size becomes.
  for (HWND h : maximized) WinSetWindowPos(h, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
  for (const auto& [h, at] : movedIn) WinSetWindowPos(h, NULLHANDLE, at.x, at.y, 0, 0, SWP_MOVE);
}

void requestClose() {
  Lock lock(sys().lock);
  Window* active = findWindow(sys().active);
  if (!active || !active->queue) return;
  Window* target = active;
  for (HWND child : active->children)
    if (Window* c = findWindow(child); c && c->id == FID_CLIENT) target = c;
  if (target->queue) postInput(target->queue, makeQmsg(target->handle, WM_CLOSE, nullptr, nullptr));
}

}  // namespace

namespace {

// Set while the first thread routes an event; the waits inside (activation sends messages)
// must not route the next event before this one's messages are posted.
bool routing = false;

bool takeEvent(PendingInput& in) {
  std::lock_guard<std::mutex> guard(sys().inputLock);
  if (sys().pendingInput.empty()) return false;
  in = sys().pendingInput.front();
  sys().pendingInput.pop_front();
  return true;
}

bool inputHeld() {
  Lock lock(sys().lock);
  return sys().inputHolder != nullptr;
}

// The holder let go: the first thread routes the next event.
void releaseHolder() {
  ThreadState* holder = sys().inputHolder;
  sys().inputHolder = nullptr;
  if (holder != sys().first && rawInputQueued()) wakeThread(sys().first);
  noteActivity();
}

}  // namespace

bool rawInputQueued() {
  std::lock_guard<std::mutex> guard(sys().inputLock);
  return !sys().pendingInput.empty();
}

bool inputPending() { return !routing && !sys().inputHolder && rawInputQueued(); }

void postInput(Queue* q, const QMSG& m) {
  q->input.push_back(m);
  sys().inputHolder = q->thread;
  wakeThread(q->thread);
}

void inputAsked(ThreadState& t) {
  if (sys().inputHolder == &t && (!t.queue || t.queue->input.empty())) releaseHolder();
}

void dropHeldInput(ThreadState& t) {
  if (t.queue) t.queue->input.clear();
  if (sys().inputHolder == &t) releaseHolder();
}

void routePendingInput() {
  VERIFY(!treeLockHeld() && onFirstThread());
  if (routing) return;
  routing = true;
  PendingInput in;
  // Events that make no message (a resize, a key with no focus window) hold nothing, so the
  // next one follows at once; the first that makes messages holds the rest back.
  while (!inputHeld() && takeEvent(in)) {
    switch (in.kind) {
      case PendingInput::Kind::key: routeKey(in.key); break;
      case PendingInput::Kind::mouse: routeMouse(in.mouse); break;
      case PendingInput::Kind::resize: resizeDesktop(in.cx, in.cy); break;
      case PendingInput::Kind::close: requestClose(); break;
    }
  }
  routing = false;
}

}  // namespace window
