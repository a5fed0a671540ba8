// Starting the window system on a host, anchor blocks, and the idle wait the tests use.
#include "platform/window/system.h"

#include "platform/gpi/surface.h"
#include "platform/window/internal.h"
#include "platform/window/state.h"

namespace window {

namespace {

std::unique_ptr<Window> makeRoot(HWND handle, LONG cx, LONG cy, ULONG style) {
  auto w = std::make_unique<Window>();
  w->handle = handle;
  w->proc = desktopWindowProc;
  w->style = style;
  w->cx = cx;
  w->cy = cy;
  return w;
}

}  // namespace

bool startSystem(std::unique_ptr<Host> newHost) {
  LONG cx = 0, cy = 0;
  if (!newHost || !newHost->open(HostSystemCalls{waitUntilIdle}, cx, cy)) return false;
  cx = clampDesktopSide(cx);
  cy = clampDesktopSide(cy);
  {
    Lock lock(sys().lock);
    System& s = sys();
    s.host = std::move(newHost);
    ThreadState& thread = currentThread();
    thread.isFirst = true;
    s.first = &thread;
    s.desktopCx = cx;
    s.desktopCy = cy;
    s.windows[HWND_DESKTOP] = makeRoot(HWND_DESKTOP, cx, cy, WS_VISIBLE);
    s.windows[HWND_OBJECT] = makeRoot(HWND_OBJECT, 0, 0, 0);
    s.windows[HWND_DESKTOP]->invalid = Region(RECTL{0, 0, cx, cy});
    s.pointerPos = POINTL{cx / 2, cy / 2};
  }
  {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    fb.resize(cx, cy);
  }
  gpi::setTargetResolver(resolveDrawTarget);
  gpi::layoutChanged();
  installBeepHandler();
  return true;
}

namespace {

// The host while it is open; it lives as long as the process, so the pointer stays valid.
Host* openHost() {
  Lock lock(sys().lock);
  return hostOpen(sys()) ? sys().host.get() : nullptr;
}

}  // namespace

bool setHostClipboardText(const std::string& utf8) {
  Host* host = openHost();
  if (!host) return false;
  host->setClipboardText(utf8);
  return true;
}

std::string hostClipboardText() {
  Host* host = openHost();
  return host ? host->clipboardText() : std::string();
}

void serveHost() {
  {
    Lock lock(sys().lock);
    if (!hostOpen(sys()) || &currentThread() != sys().first) return;
  }
  pumpHost(0);
}

HAB anchorBlockForCurrentThread() {
  Lock lock(sys().lock);
  ThreadState& thread = currentThread();
  if (thread.hab == NULLHANDLE) thread.hab = newHandle();
  return thread.hab;
}

BOOL releaseAnchorBlock(HAB hab) {
  Lock lock(sys().lock);
  ThreadState& thread = currentThread();
  if (hab == NULLHANDLE || thread.hab != hab) return FALSE;
  thread.hab = NULLHANDLE;
  // The first thread is done with the window system: the real window goes away now rather
  // than with the process. Marked closed under the lock, so no other thread wakes the host
  // while it closes.
  if (!thread.isFirst || !hostOpen(sys())) return TRUE;
  sys().hostClosed = true;
  lock.unlock();
  sys().host->close();
  return TRUE;
}

void setAccelTranslator(BOOL (*translate)(HAB hab, QMSG* qmsg)) {
  Lock lock(sys().lock);
  sys().accelTranslator = translate;
}

namespace {

// Needs the lock. True when no thread with a queue has anything to do and each is waiting.
bool everyQueueIdle() {
  System& s = sys();
  if (rawInputQueued()) return false;
  Clock::time_point now = Clock::now();
  for (auto& [handle, queue] : s.queues) {
    if (!queue->thread || !queue->thread->blocked || queue->thread->woken) return false;
    if (!queue->sent.empty() || !queue->posted.empty() || !queue->input.empty() || queue->quit) return false;
    for (const Timer& timer : queue->timers)
      if (timer.due <= now) return false;
  }
  for (auto& [handle, window] : s.windows)
    if (needsPaint(window.get())) return false;
  return true;
}

}  // namespace

bool waitUntilIdle(int timeoutMs, bool (*hostQueueEmpty)()) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    uint64_t before = sys().activity.load();
    bool idle;
    {
      Lock lock(sys().lock);
      idle = everyQueueIdle();
    }
    // The host's predicate is asked without our lock: the host may take its own.
    if (idle && (!hostQueueEmpty || hostQueueEmpty())) {
      Lock lock(sys().lock);
      if (everyQueueIdle() && sys().activity.load() == before) return true;
    }
    if (Clock::now() >= deadline) return false;
    Lock lock(sys().lock);
    sys().idleCheck.wait_for(lock, std::chrono::milliseconds(2));
  }
}

void deliverHostEventsNow() {
  {
    Lock lock(sys().lock);
    if (!hostOpen(sys()) || &currentThread() != sys().first) return;
    inputAsked(currentThread());  // the caller stands in for the message loop
  }
  pumpHost(0);
  routePendingInput();
}

void presentNow() {
  {
    Lock lock(sys().lock);
    if (!hostOpen(sys()) || &currentThread() != sys().first) return;
  }
  presentIfChanged();
}

}  // namespace window

HAB WinQueryAnchorBlock(HWND hwnd) {
  using namespace window;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w || !w->queue || !w->queue->thread) return NULLHANDLE;
  return w->queue->thread->hab;
}
