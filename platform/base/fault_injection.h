// A test's way to make one system call of a save fail, or to end the process there as a kill -9
// would, to prove that no failure and no kill at any step loses or damages a file. Nothing sets
// it in the program, where each check is one relaxed load of a value that never changes.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace base {

// The kinds of call that change what is on disk.
enum class FaultPoint { write, setSize, flush, rename, close, link, remove };

struct FaultPlan {
  std::atomic<int> point{-1};  // none
  std::atomic<int> nth{0};
  std::atomic<int> error{0};
  std::atomic<int> calls{0};
  std::atomic<bool> fired{false};
  std::atomic<int> killAt{0};  // 0: no kill
  std::atomic<int> steps{0};
};

inline FaultPlan faultPlan;

// From now on the nth call (1 = the next) of that kind fails with error (an errno value).
inline void injectFault(FaultPoint point, int nth, int error) {
  faultPlan.point = -1;
  faultPlan.nth = nth;
  faultPlan.error = error;
  faultPlan.calls = 0;
  faultPlan.fired = false;
  faultPlan.point = static_cast<int>(point);
}

// From now on the process is killed (SIGKILL) just before its nth step of any kind.
inline void injectKill(int nth) {
  faultPlan.steps = 0;
  faultPlan.killAt = nth;
}

inline void clearFault() {
  faultPlan.point = -1;
  faultPlan.killAt = 0;
}

// The injected call was reached and failed.
inline bool faultFired() { return faultPlan.fired; }

// Asked before a step whose failure does no harm and is not reported (a kill there still counts).
inline void killDue() {
  if (faultPlan.killAt.load(std::memory_order_relaxed) != 0 && ++faultPlan.steps == faultPlan.killAt) {
    ::kill(::getpid(), SIGKILL);
    ::pause();
  }
}

// Asked before each call of that kind: true, with errno set, when this call is to fail.
inline bool faultDue(FaultPoint point) {
  killDue();
  if (faultPlan.point.load(std::memory_order_relaxed) != static_cast<int>(point)) return false;
  if (++faultPlan.calls != faultPlan.nth) return false;
  faultPlan.fired = true;
  errno = faultPlan.error;
  return true;
}

}  // namespace base
