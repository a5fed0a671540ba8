#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/dos.h"

namespace {

TEST(Memory, ABlockIsWholeZeroedWritablePages) {
  void* block = nullptr;
  ASSERT_EQ(DosAllocMem(&block, 5000, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<unsigned char*>(block);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4096, 0u);
  for (size_t i = 0; i < 8192; ++i) ASSERT_EQ(bytes[i], 0) << "at " << i;
  bytes[0] = 1;
  bytes[8191] = 2;  // the rest of the last page belongs to the block too
  EXPECT_EQ(bytes[8191], 2);
  EXPECT_EQ(DosFreeMem(block), NO_ERROR);
}

TEST(Memory, WriteOnlyRequestsAreReadableToo) {
  void* block = nullptr;
  ASSERT_EQ(DosAllocMem(&block, 228 * 3, PAG_COMMIT | PAG_WRITE), NO_ERROR);
  static_cast<volatile char*>(block)[10] = 'a';
  EXPECT_EQ(static_cast<volatile char*>(block)[10], 'a');
  EXPECT_EQ(DosFreeMem(block), NO_ERROR);
}

// Pages are handed out lazily; a block that follows a freed one of the same size (most likely
// the very same addresses) must still read as zero everywhere, not as the old block's bytes.
TEST(Memory, ABlockAfterAFreedOneOfTheSameSizeReadsZero) {
  for (ULONG size : {ULONG(4096), ULONG(5000), ULONG(3) << 20}) {
    SCOPED_TRACE(size);
    void* block = nullptr;
    ASSERT_EQ(DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
    std::memset(block, 0xA5, size);
    ASSERT_EQ(DosFreeMem(block), NO_ERROR);
    ASSERT_EQ(DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
    const auto* bytes = static_cast<const unsigned char*>(block);
    size_t nonZero = 0;
    for (size_t i = 0; i < size; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    EXPECT_EQ(DosFreeMem(block), NO_ERROR);
  }
}

// The process's address space in bytes, from the kernel's own count.
size_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A block the system cannot give is refused at once with the out-of-memory code, not handed
// out to fail at its first touch. A child process whose address space is capped shows it.
TEST(Memory, ABlockTheSystemCannotBackIsRefused) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = addressSpaceInUse() + (size_t(64) << 20);
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(2);
    void* block = reinterpret_cast<void*>(1);
    APIRET rc = DosAllocMem(&block, ULONG(1) << 30, PAG_COMMIT | PAG_READ | PAG_WRITE);
    _exit(rc == ERROR_NOT_ENOUGH_MEMORY && block == nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A large block goes back to the kernel a moment after DosFreeMem. A request right after it
// that fits only once the old block is gone must still be granted, never refused because of
// the delay. A child whose address space holds one such block at a time shows it.
TEST(Memory, ABlockThatFitsOnceTheFreedOneIsGoneIsGranted) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const ULONG size = ULONG(512) << 20;
    void* block = nullptr;
    // The first block starts the releasing thread, before the cap.
    if (DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) _exit(2);
    if (DosFreeMem(block) != NO_ERROR) _exit(2);
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = addressSpaceInUse() + size + (size_t(64) << 20);
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(2);
    for (int round = 0; round < 20; ++round) {
      if (DosAllocMem(&block, size, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) _exit(1);
      std::memset(block, 0x5A, size_t(4) << 20);
      if (DosFreeMem(block) != NO_ERROR) _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Memory, RefusedRequests) {
  void* block = reinterpret_cast<void*>(1);
  EXPECT_EQ(DosAllocMem(&block, 0, PAG_COMMIT | PAG_READ | PAG_WRITE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(DosAllocMem(&block, 10, PAG_COMMIT), ERROR_INVALID_PARAMETER);  // no access at all
  EXPECT_EQ(DosAllocMem(nullptr, 10, PAG_COMMIT | PAG_WRITE), ERROR_INVALID_PARAMETER);
}

TEST(Memory, FreeTakesOnlyWhatAllocHandedOut) {
  void* block = nullptr;
  ASSERT_EQ(DosAllocMem(&block, 4096, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
  int local;
  EXPECT_NE(DosFreeMem(&local), NO_ERROR);
  EXPECT_NE(DosFreeMem(static_cast<char*>(block) + 1), NO_ERROR);
  EXPECT_NE(DosFreeMem(nullptr), NO_ERROR);
  EXPECT_EQ(DosFreeMem(block), NO_ERROR);
  EXPECT_NE(DosFreeMem(block), NO_ERROR);
}

}  // namespace
