#include <gtest/gtest.h>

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
