// The one System object, handles and the per-thread records.
#include "platform/window/state.h"

#include "platform/base/verify.h"
#include "platform/window/internal.h"

namespace window {

System& sys() {
  // Never destroyed: threads that outlive main must still find a valid lock.
  static System* system = new System;
  return *system;
}

Window* findWindow(HWND hwnd) {
  VERIFY(treeLockHeld());
  auto& windows = sys().windows;
  auto it = windows.find(hwnd);
  if (it == windows.end()) return nullptr;
  return it->second.get();
}

namespace {

// A worker thread that posted or sent leaves its record behind when it ends, unless a queue
// of it still names it (or it is the first thread, which the system keeps pointing to).
struct ThreadRecordRelease {
  ThreadState* state = nullptr;
  ~ThreadRecordRelease() {
    if (!state) return;
    Lock lock(sys().lock);
    // A thread gone with input in hand would hold back all input after it.
    if (sys().inputHolder == state) dropHeldInput(*state);
    if (state->queue || state->isFirst) return;
    std::erase_if(sys().threads, [&](const std::unique_ptr<ThreadState>& t) { return t.get() == state; });
  }
};

thread_local ThreadRecordRelease currentRecord;

}  // namespace

ThreadState& currentThread() {
  if (!currentRecord.state) {
    VERIFY(treeLockHeld());
    sys().threads.push_back(std::make_unique<ThreadState>());
    currentRecord.state = sys().threads.back().get();
  }
  return *currentRecord.state;
}

ULONG newHandle() {
  VERIFY(treeLockHeld());
  return sys().nextHandle++;
}

bool onFirstThread() { return currentRecord.state && currentRecord.state->isFirst; }

Queue* queueOf(HWND hwnd) {
  if (hwnd == NULLHANDLE) return currentThread().queue;
  Window* w = findWindow(hwnd);
  return w ? w->queue : nullptr;
}

bool isOnCurrentThread(const Window* w) {
  VERIFY(treeLockHeld());
  return w->queue && w->queue->thread == &currentThread();
}

void wakeThread(ThreadState* thread) {
  VERIFY(treeLockHeld());
  if (!thread) return;
  thread->woken = true;
  thread->wake.notify_all();
  if (thread->isFirst && hostOpen(sys())) sys().host->wake();
  noteActivity();
}

void noteActivity() {
  sys().activity.fetch_add(1, std::memory_order_relaxed);
  sys().idleCheck.notify_all();
}

}  // namespace window
