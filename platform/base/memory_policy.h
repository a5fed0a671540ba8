// Whether DosAllocMem asks the kernel to back a block of 2 MiB or more with 2 MiB pages. The
// program never changes it; the load benchmark turns it over to time both policies.
#pragma once

#include <atomic>

namespace base {

inline std::atomic<bool> hugePagesForLargeBlocks{true};

}  // namespace base
