// A test's way to make one system call of a save fail, to prove that no failure at any step
// loses or damages a file. Nothing sets it in the program, where each check is one relaxed
// load of a value that never changes.
#pragma once

#include <atomic>
#include <cerrno>

namespace base {

// The kinds of call that can lose written data.
enum class FaultPoint { write, setSize, flush, rename, close };

struct FaultPlan {
  std::atomic<int> point{-1};  // none
  std::atomic<int> nth{0};
  std::atomic<int> error{0};
  std::atomic<int> calls{0};
  std::atomic<bool> fired{false};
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

inline void clearFault() { faultPlan.point = -1; }

// The injected call was reached and failed.
inline bool faultFired() { return faultPlan.fired; }

// Asked before each call of that kind: true, with errno set, when this call is to fail.
inline bool faultDue(FaultPoint point) {
  if (faultPlan.point.load(std::memory_order_relaxed) != static_cast<int>(point)) return false;
  if (++faultPlan.calls != faultPlan.nth) return false;
  faultPlan.fired = true;
  errno = faultPlan.error;
  return true;
}

}  // namespace base
