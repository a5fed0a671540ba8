// Message queues: posting, and taking messages in their order (sent ones first, then posted
// and input, then WM_PAINT for invalid windows, then timers).
#include <algorithm>

#include "platform/base/verify.h"
#include "platform/base/thread_control.h"
#include "platform/window/internal.h"

namespace window {

namespace {

ULONG messageTime() {
  static const Clock::time_point start = Clock::now();
  return static_cast<ULONG>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

bool passesFilter(HWND hwnd, ULONG msg, HWND filter, ULONG first, ULONG last) {
  if (first != 0 || last != 0) {
    if (msg < first || msg > last) return false;
  }
  if (filter == NULLHANDLE || msg == WM_QUIT) return true;
  Window* w = findWindow(hwnd);
  return w && isDescendantOf(w, filter);
}

// Parents before children, so a parent paints before the children drawn over it.
Window* firstToPaint(Window* w, Queue* q, HWND filter) {
  if (w->queue == q && needsPaint(w) && (filter == NULLHANDLE || isDescendantOf(w, filter))) return w;
  for (HWND child : w->children)
    if (Window* c = findWindow(child))
      if (Window* found = firstToPaint(c, q, filter)) return found;
  return nullptr;
}

}  // namespace

QMSG makeQmsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  QMSG m{};
  m.hwnd = hwnd;
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  m.time = messageTime();
  m.ptl = sys().pointerPos;
  return m;
}

void postToQueue(Queue* q, const QMSG& m) {
  VERIFY(q != nullptr);
  q->posted.push_back(m);
  wakeThread(q->thread);
}

Clock::time_point nextTimerDue(const Queue* q) {
  Clock::time_point next = Clock::time_point::max();
  if (q)
    for (const Timer& t : q->timers) next = std::min(next, t.due);
  return next;
}

bool takeMessage(ThreadState& t, HWND filter, ULONG first, ULONG last, bool remove, QMSG* out) {
  Queue* q = t.queue;
  for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
    if (!passesFilter(it->hwnd, it->msg, filter, first, last)) continue;
    *out = *it;
    if (remove) q->posted.erase(it);
    return true;
  }
  for (auto it = q->input.begin(); it != q->input.end(); ++it) {
    if (!passesFilter(it->hwnd, it->msg, filter, first, last)) continue;
    *out = *it;
    if (remove) q->input.erase(it);
    return true;
  }
  if (passesFilter(NULLHANDLE, WM_PAINT, NULLHANDLE, first, last)) {
    Window* w = firstToPaint(findWindow(HWND_DESKTOP), q, filter);
    if (!w) w = firstToPaint(findWindow(HWND_OBJECT), q, filter);
    if (w) {
      *out = makeQmsg(w->handle, WM_PAINT, nullptr, nullptr);
      return true;
    }
  }
  Clock::time_point now = Clock::now();
  for (Timer& timer : q->timers) {
    if (timer.due > now || !passesFilter(timer.hwnd, WM_TIMER, filter, first, last)) continue;
    *out = makeQmsg(timer.hwnd, WM_TIMER, MPFROMSHORT(timer.id), nullptr);
    if (remove) {
      timer.due += timer.interval;
      if (timer.due <= now) timer.due = now + timer.interval;  // fell behind: no burst
    }
    return true;
  }
  return false;
}

// Lock held on entry and exit. Handles one sent message, routes pending host input, or
// takes a message; false when there was nothing of these to do. Asking here is what tells
// the system input queue that this thread is done with the input event it was given.
bool nextMessageStep(Lock& lock, ThreadState& t, HWND filter, ULONG first, ULONG last, bool remove, QMSG* out,
                     bool& got) {
  got = false;
  if (handleOneSent(lock, t)) return true;
  inputAsked(t);
  if (t.isFirst && inputPending()) {
    lock.unlock();
    routePendingInput();
    lock.lock();
    return true;
  }
  if (t.queue && takeMessage(t, filter, first, last, remove, out)) {
    got = true;
    return true;
  }
  return false;
}

void translateAccelerator(HAB hab, QMSG* m, BOOL (*translator)(HAB, QMSG*)) {
  if (translator && m->msg == WM_CHAR) translator(hab, m);
}

}  // namespace window

using namespace window;

HMQ WinCreateMsgQueue(HAB, LONG) {
  Lock lock(sys().lock);
  ThreadState& t = currentThread();
  if (t.queue) return t.queue->handle;
  auto q = std::make_unique<Queue>();
  q->handle = newHandle();
  q->thread = &t;
  t.queue = q.get();
  if (t.isFirst) {
    // The desktop's own painting happens on the first thread.
    for (HWND root : {HWND_DESKTOP, HWND_OBJECT})
      if (Window* w = findWindow(root)) w->queue = q.get();
  }
  HMQ handle = q->handle;
  sys().queues[handle] = std::move(q);
  noteActivity();
  return handle;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  std::vector<HWND> roots;
  {
    Lock lock(sys().lock);
    ThreadState& t = currentThread();
    if (!t.queue || t.queue->handle != hmq) return FALSE;
    // The thread's windows go with its queue: a root of each of its window trees.
    for (auto& [handle, w] : sys().windows) {
      if (w->queue != t.queue || handle <= HWND_OBJECT) continue;
      Window* parent = findWindow(w->parent);
      if (!parent || parent->queue != t.queue || w->parent <= HWND_OBJECT) roots.push_back(handle);
    }
  }
  std::sort(roots.begin(), roots.end());
  for (HWND root : roots) WinDestroyWindow(root);
  Lock lock(sys().lock);
  ThreadState& t = currentThread();
  Queue* q = t.queue;
  for (SentMessage* m : q->sent) {
    m->result = nullptr;
    m->done = true;
    wakeThread(m->sender);
  }
  dropHeldInput(t);
  for (auto& [handle, w] : sys().windows)
    if (w->queue == q) w->queue = nullptr;
  t.queue = nullptr;
  sys().queues.erase(hmq);
  noteActivity();
  return TRUE;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  base::PostGate gate;  // a killed thread posts nothing more
  if (!gate.isOpen()) return FALSE;
  Lock lock(sys().lock);
  Queue* q = queueOf(hwnd);
  if (!q) return FALSE;
  postToQueue(q, makeQmsg(hwnd, msg, mp1, mp2));
  return TRUE;
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
  base::PostGate gate;
  if (!gate.isOpen()) return FALSE;
  Lock lock(sys().lock);
  auto it = sys().queues.find(hmq);
  if (it == sys().queues.end()) return FALSE;
  postToQueue(it->second.get(), makeQmsg(NULLHANDLE, msg, mp1, mp2));
  return TRUE;
}

BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
  if (!pqmsg) return FALSE;
  Lock lock(sys().lock);
  ThreadState& t = currentThread();
  if (!t.queue) {
    *pqmsg = makeQmsg(NULLHANDLE, WM_QUIT, nullptr, nullptr);
    return FALSE;
  }
  for (;;) {
    bool got;
    if (nextMessageStep(lock, t, hwndFilter, msgFilterFirst, msgFilterLast, true, pqmsg, got)) {
      if (!got) continue;
      auto translator = sys().accelTranslator;
      lock.unlock();
      translateAccelerator(hab, pqmsg, translator);
      return pqmsg->msg != WM_QUIT;
    }
    if (!t.queue) return FALSE;
    waitForWork(lock, t, nextTimerDue(t.queue));
  }
}

BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl) {
  if (!pqmsg) return FALSE;
  bool remove = (fl & PM_REMOVE) != 0;
  Lock lock(sys().lock);
  ThreadState& t = currentThread();
  if (!t.queue) return FALSE;
  bool pumped = false;
  for (;;) {
    bool got;
    if (nextMessageStep(lock, t, hwndFilter, msgFilterFirst, msgFilterLast, remove, pqmsg, got)) {
      if (!got) continue;
      auto translator = sys().accelTranslator;
      lock.unlock();
      if (remove) translateAccelerator(hab, pqmsg, translator);
      return TRUE;
    }
    if (pumped || !t.isFirst || !hostOpen(sys())) return FALSE;
    // A peek loop on the first thread still takes input and shows frames.
    pumped = true;
    lock.unlock();
    presentIfChanged();
    pumpHost(0);
    lock.lock();
  }
}

MRESULT WinDispatchMsg(HAB, const QMSG* pqmsg) {
  if (!pqmsg || pqmsg->hwnd == NULLHANDLE) return nullptr;
  if (pqmsg->msg != WM_PAINT) return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
  Region before;
  unsigned paints;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(pqmsg->hwnd);
    if (!w || !needsPaint(w)) return nullptr;  // nothing invalid: nothing to do
    before = w->invalid;
    paints = w->paintCount;
  }
  MRESULT result = WinSendMsg(pqmsg->hwnd, WM_PAINT, pqmsg->mp1, pqmsg->mp2);
  Lock lock(sys().lock);
  // A procedure that neither painted nor validated would get WM_PAINT forever.
  Window* w = findWindow(pqmsg->hwnd);
  if (w && w->paintCount == paints) w->invalid.subtract(before);
  return result;
}
