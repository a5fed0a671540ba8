// How the window system keeps the promise of DosKillThread: every post from a thread that
// DosCreateThread started goes through that thread's gate, and a kill closes the gate.
//
//   base::PostGate gate;
//   if (!gate.isOpen()) return FALSE;   // killed: the message is dropped
//   ... queue the message while the gate object lives ...
//
// The gate holds the thread's state locked while it lives, so a kill either happens before
// the check (and the message is dropped) or waits until the message is queued. Threads not
// started by DosCreateThread (the first thread among them) always find the gate open.
#pragma once

#include <memory>
#include <mutex>

namespace base {

struct ThreadControl;

class PostGate {
public:
  PostGate();
  ~PostGate();
  PostGate(const PostGate&) = delete;
  PostGate& operator=(const PostGate&) = delete;

  bool isOpen() const { return open; }

private:
  std::shared_ptr<ThreadControl> control;
  std::unique_lock<std::mutex> held;
  bool open = true;
};

}  // namespace base

// True when the calling thread has been killed. Asking counts as the thread's answer to the
// kill, so a DosKillThread waiting for it returns. A check only: use PostGate around a post.
bool dosCurrentThreadKilled();
