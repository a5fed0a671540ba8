// SDL wants its video and clipboard calls on one thread: the one that opened the video, which
// is also the one that pumps (the window system's first thread). ThreadCalls carries a call
// made on another thread there: the call waits in a queue, the pump is woken, and the caller
// returns once the host's thread has run it. Until the host is opened and after it is closed
// nobody pumps; a call then runs where it is made, one at a time (no window is open, so
// nothing else is using SDL's video).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sdl {

class ThreadCalls {
 public:
  // wake makes the host's thread look at the queue soon; any thread, never waits.
  explicit ThreadCalls(std::function<void()> wake) : wake(std::move(wake)) {}
  ThreadCalls(const ThreadCalls&) = delete;
  ThreadCalls& operator=(const ThreadCalls&) = delete;

  // The calling thread is the host's thread from now on.
  void bind();
  // The host's thread, as the host closes: runs what waits; later calls run where they are made.
  void unbind();
  // Runs call on the host's thread and returns after it; any thread.
  void run(const std::function<void()>& call);
  // The host's thread: runs every call that waits for it.
  void runWaiting();

 private:
  struct Waiting {
    const std::function<void()>* call = nullptr;
    bool done = false;
  };

  std::function<void()> wake;
  std::mutex lock;
  std::condition_variable ran;
  std::deque<Waiting*> waiting;
  std::thread::id hostThread;
  bool bound = false;
  std::mutex unboundCalls;  // one call at a time while no thread is the host's
};

}  // namespace sdl
