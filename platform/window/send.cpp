// WinSendMsg: a direct call on the window's own thread; across threads the message waits in
// the receiver's queue while the sender keeps handling what is sent to it, so two threads
// sending to each other never deadlock.
#include "platform/base/verify.h"
#include "platform/window/internal.h"

namespace window {

bool handleOneSent(Lock& lock, ThreadState& t) {
  // A sent message runs on the receiving window's own thread, never on the sender's.
  VERIFY(lock.owns_lock() && &t == &currentThread());
  if (!t.queue || t.queue->sent.empty()) return false;
  SentMessage* m = t.queue->sent.front();
  t.queue->sent.pop_front();
  Window* w = findWindow(m->hwnd);
  PFNWP proc = w ? w->proc : nullptr;
  MRESULT result = nullptr;
  ++t.inSend;
  lock.unlock();
  if (m->msg == destroyRequest) {
    destroyOnThisThread(m->hwnd);
  } else if (proc) {
    result = proc(m->hwnd, m->msg, m->mp1, m->mp2);
  }
  lock.lock();
  --t.inSend;
  // The sender waits on its stack for `done`; it cannot leave before it sees it under the lock.
  m->result = result;
  m->done = true;
  wakeThread(m->sender);
  return true;
}

}  // namespace window

using namespace window;

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return nullptr;
  ThreadState& me = currentThread();
  if (!w->queue || w->queue->thread == &me) {
    PFNWP proc = w->proc;
    lock.unlock();
    return proc ? proc(hwnd, msg, mp1, mp2) : nullptr;
  }
  SentMessage m;
  m.hwnd = hwnd;
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  m.sender = &me;
  w->queue->sent.push_back(&m);
  wakeThread(w->queue->thread);
  while (!m.done) {
    if (handleOneSent(lock, me)) continue;
    if (me.isFirst && inputPending()) {
      lock.unlock();
      routePendingInput();
      lock.lock();
      continue;
    }
    waitForWork(lock, me, Clock::time_point::max());
  }
  return m.result;
}

BOOL WinInSendMsg(HAB) {
  Lock lock(sys().lock);
  return currentThread().inSend > 0 ? TRUE : FALSE;
}
