/*
 * Queues pointers to records on the callers' own stacks, so run must not return before its record
 * is done. One mutex guards the queue, flags and binding. A second one lets calls made while
 * unbound run singly.
 */
#include "platform/host/sdl/thread_calls.h"

namespace sdl {

void ThreadCalls::bind() {
  std::lock_guard<std::mutex> guard(lock);
  hostThread = std::this_thread::get_id();
  bound = true;
}

void ThreadCalls::unbind() {
  // Calls made from now on run where they are made, but only after the ones already waiting.
  std::lock_guard<std::mutex> alone(unboundCalls);
  {
    std::lock_guard<std::mutex> guard(lock);
    bound = false;
  }
  runWaiting();
}

void ThreadCalls::run(const std::function<void()>& call) {
  std::unique_lock<std::mutex> guard(lock);
  if (bound && std::this_thread::get_id() == hostThread) {
    guard.unlock();
    call();
    return;
  }
  if (!bound) {
    guard.unlock();
    std::lock_guard<std::mutex> alone(unboundCalls);
    call();
    return;
  }
  Waiting mine;
  mine.call = &call;
  waiting.push_back(&mine);
  guard.unlock();
  wake();
  guard.lock();
  ran.wait(guard, [&] { return mine.done; });
}

void ThreadCalls::runWaiting() {
  std::unique_lock<std::mutex> guard(lock);
  while (!waiting.empty()) {
    Waiting* next = waiting.front();
    waiting.pop_front();
    // Unlocked because the call may itself use run, which takes this mutex.
    guard.unlock();
    (*next->call)();
    guard.lock();
    next->done = true;
    // Callers share one condition variable, so all wake and each checks its own flag.
    ran.notify_all();
  }
}

}  // namespace sdl
