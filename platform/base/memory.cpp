// DosAllocMem and DosFreeMem on anonymous mappings: whole pages that the kernel zero-fills
// when they are first touched. Nothing is populated up front: the Document asks for its
// largest size ever, and a small load after a large one must cost only what it touches. The
// kernel still weighs the whole request at mmap time (no MAP_NORESERVE), so a block it cannot
// back is refused here, as a clear error, rather than at some later touch.
//
// Unmapping a large block that was touched throughout takes the kernel milliseconds (a GiB:
// 4 to 6 ms), and DosFreeMem mostly comes right before the next DosAllocMem, in the middle of
// a load. Such a block leaves the table at once, but its pages go back on a thread of the
// memory service's own, a moment later. A request the kernel refuses while some are still
// on their way back waits for them and is tried once more, so the delay never turns into an
// error.
#include "platform/base/memory_policy.h"
#include "platform/dos.h"

#include <sys/mman.h>

#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr size_t pageSize = 4096;
constexpr size_t hugePage = size_t(2) << 20;

// munmap needs the length, and DosFreeMem must refuse what DosAllocMem did not hand out.
struct MappingTable {
  std::mutex lock;
  std::map<void*, size_t> lengths;
};

MappingTable& mappings() {
  static MappingTable* instance = new MappingTable;  // outlives every static destructor
  return *instance;
}

// From this size on the unmapping costs more than a load of a megabyte.
constexpr size_t releasedLater = size_t(16) << 20;

// Blocks on their way back to the kernel, and the thread that unmaps them. After a fork the
// child has no such thread: it unmaps at once.
struct Releaser {
  std::mutex lock;
  std::condition_variable work;
  std::condition_variable done;
  std::vector<std::pair<void*, size_t>> queued;
  size_t unmapping = 0;  // taken off the queue by the thread, not unmapped yet
  pid_t owner = 0;       // the process whose thread runs; 0: none started

  void run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
      work.wait(guard, [&] { return !queued.empty(); });
      std::pair<void*, size_t> block = queued.back();
      queued.pop_back();
      ++unmapping;
      guard.unlock();
      munmap(block.first, block.second);
      guard.lock();
      --unmapping;
      done.notify_all();
    }
  }

  // false: no thread in this process to hand the block to.
  bool handOver(void* block, size_t length) {
    std::lock_guard<std::mutex> guard(lock);
    const pid_t self = getpid();
    if (owner == 0) {
      std::thread(&Releaser::run, this).detach();
      owner = self;
    }
    if (owner != self) return false;
    queued.emplace_back(block, length);
    work.notify_one();
    return true;
  }

  // Every block handed over is back with the kernel when this returns.
  void finish() {
    std::vector<std::pair<void*, size_t>> left;
    std::unique_lock<std::mutex> guard(lock);
    left.swap(queued);
    if (owner == getpid()) done.wait(guard, [&] { return unmapping == 0; });
    guard.unlock();
    for (const auto& block : left) munmap(block.first, block.second);
  }
};

Releaser& releaser() {
  static Releaser* instance = new Releaser;  // its thread runs until the process ends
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
  if (block == MAP_FAILED) {
    releaser().finish();
    block = mmap(nullptr, length, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  }
  if (block == MAP_FAILED) return ERROR_NOT_ENOUGH_MEMORY;
  // A large block in 2 MiB pages faults in 512 times fewer steps and goes back to the kernel
  // as fast: a 1 GiB load and its release cost a fraction of what they cost in small pages.
  // Only a hint; without it the block works the same.
  if (length >= hugePage && base::hugePagesForLargeBlocks.load(std::memory_order_relaxed))
    madvise(block, length, MADV_HUGEPAGE);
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
  // The pages go back to the kernel now (a large block a moment later), not when the process
  // ends. The block was ours and whole, so only a bad address could make munmap fail.
  if (length >= releasedLater && releaser().handOver(pb, length)) return NO_ERROR;
  if (munmap(pb, length) != 0) return ERROR_INVALID_ADDRESS;
  return NO_ERROR;
}
