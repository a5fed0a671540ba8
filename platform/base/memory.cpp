// DosAllocMem and DosFreeMem on anonymous mappings: whole pages that the kernel zero-fills
// when they are first touched. Nothing is populated up front: the Document asks for its
// largest size ever, and a small load after a large one must cost only what it touches. The
// kernel still weighs the whole request at mmap time (no MAP_NORESERVE), so a block it cannot
// back is refused here, as a clear error, rather than at some later touch.
#include "platform/dos.h"

#include <sys/mman.h>

#include <map>
#include <mutex>

namespace {

constexpr size_t pageSize = 4096;
constexpr size_t kHugePage = size_t(2) << 20;

// munmap needs the length, and DosFreeMem must refuse what DosAllocMem did not hand out.
struct MappingTable {
  std::mutex lock;
  std::map<void*, size_t> lengths;
};

MappingTable& mappings() {
  static MappingTable* instance = new MappingTable;  // outlives every static destructor
  return *instance;
}

}  // namespace

APIRET DosAllocMem(void** ppb, ULONG cb, ULONG flag) {
  if (!ppb) return ERROR_INVALID_PARAMETER;
  *ppb = nullptr;
  if (cb == 0) return ERROR_INVALID_PARAMETER;
  if ((flag & fPERM) == 0 || (flag & ~fALLOC & ~PAG_GUARD) != 0) return ERROR_INVALID_PARAMETER;
  size_t length = (static_cast<size_t>(cb) + pageSize - 1) / pageSize * pageSize;
  int protection = PROT_READ | ((flag & PAG_WRITE) ? PROT_WRITE : 0);
  void* block = mmap(nullptr, length, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return ERROR_NOT_ENOUGH_MEMORY;
  // A large block in 2 MiB pages faults in 512 times fewer steps and goes back to the kernel
  // as fast: a 1 GiB load and its release cost a fraction of what they cost in small pages.
  // Only a hint; without it the block works the same.
  if (length >= kHugePage) madvise(block, length, MADV_HUGEPAGE);
  MappingTable& table = mappings();
  std::lock_guard<std::mutex> guard(table.lock);
  table.lengths.emplace(block, length);
  *ppb = block;
  return NO_ERROR;
}

APIRET DosFreeMem(void* pb) {
  size_t length;
  {
    MappingTable& table = mappings();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.lengths.find(pb);
    if (it == table.lengths.end()) return ERROR_INVALID_ADDRESS;
    length = it->second;
    table.lengths.erase(it);
  }
  // The pages go back to the kernel now, not when the process ends.
  if (munmap(pb, length) != 0) return ERROR_INVALID_ADDRESS;
  return NO_ERROR;
}
