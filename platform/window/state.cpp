// The one System object, handles and the per-thread records.
#include "platform/window/state.h"

namespace pmwin {

System& sys() {
  // Never destroyed: threads that outlive main must still find a valid lock.
  static System* system = new System;
  return *system;
}

Window* findWindow(HWND hwnd) {
  auto& windows = sys().windows;
  auto it = windows.find(hwnd);
  if (it == windows.end()) return nullptr;
  return it->second.get();
}

ThreadState& currentThread() {
  thread_local ThreadState* current = nullptr;
  if (!current) {
    sys().threads.push_back(std::make_unique<ThreadState>());
    current = sys().threads.back().get();
  }
  return *current;
}

ULONG newHandle() { return sys().nextHandle++; }

bool isOnCurrentThread(const Window* w) {
  return w->queue && w->queue->thread == &currentThread();
}

void wakeThread(ThreadState* thread) {
  if (!thread) return;
  thread->woken = true;
  thread->wake.notify_all();
  if (thread->isFirst && sys().host) sys().host->wake();
  noteActivity();
}

void noteActivity() {
  sys().activity.fetch_add(1, std::memory_order_relaxed);
  sys().idleCheck.notify_all();
}

}  // namespace pmwin
