// The platform's contracts, checked: VERIFY(condition) stops the program at once, naming the
// file, the line and the condition, when a caller breaks a rule the code relies on (a lock not
// held, the wrong thread, a dead handle, a state entered twice). A broken contract would
// otherwise corrupt shared state silently and fail far away. It costs one test and branch, so it
// stays on in every build, Release included. Never for what a caller of the API may pass: bad
// handles and sizes from the program are refused with an error code, as they always were.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace base {

[[noreturn]] inline void verifyFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: VERIFY(%s) failed\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace base

#define VERIFY(condition) \
  ((condition) ? static_cast<void>(0) : ::base::verifyFailed(#condition, __FILE__, __LINE__))
