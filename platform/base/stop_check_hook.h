// A test's way to make a worker thread slow, the thread itself and not the machine: a function
// that runs on the calling thread at each DosThreadStopRequested of a thread DosCreateThread
// started (a long worker asks between the steps of its work). It may sleep, or lower the
// thread's share of the processor. Nothing sets it in the program, where each check is one
// relaxed load of a value that never changes.
#pragma once

#include <atomic>

namespace base {

inline std::atomic<void (*)()> stopCheckHook{nullptr};

// hook = nullptr: no more.
inline void setStopCheckHook(void (*hook)()) { stopCheckHook = hook; }

}  // namespace base
