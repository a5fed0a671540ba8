#include <gtest/gtest.h>

#include <cstring>

#include "document/document.h"

namespace {

class ByteBufferTest : public ::testing::Test {
protected:
  // 32 bytes holding 0, 1, ..., 31.
  void SetUp() override {
    ASSERT_EQ(buffer.allocate(32), 0u);
    // Each byte equals its position, so a wrong offset shows up as a wrong value. Writing to data
    // directly bypasses putByte and its change mark.
    for (int i = 0; i < 32; ++i) buffer.data[i] = static_cast<BYTE>(i);
    unsavedChanges = 0;
  }
  ByteBuffer buffer;
};

TEST(ByteBufferAllocate, CapacityGrowsInPagesAndNeverShrinks) {
  ByteBuffer buffer;
  struct Step {
    LONG size;
    LONG capacity;
  };
  // Pages are 4096 bytes: 5000 needs two (8192) and 9000 three (12288). The smaller requests keep
  // the capacity already reached.
  for (Step step : {Step{5000, 8192}, Step{100, 8192}, Step{9000, 12288}, Step{4096, 12288}}) {
    // The block is released before each request, yet the capacity survives; the first release
    // meets an empty buffer.
    buffer.release();
    ASSERT_EQ(buffer.allocate(step.size), 0u) << step.size;
    EXPECT_EQ(buffer.length, step.size);
    EXPECT_EQ(buffer.capacity, step.capacity) << step.size;
    ASSERT_NE(buffer.data, nullptr);
    // The block is zero-filled up to its capacity.
    for (LONG i = 0; i < buffer.capacity; ++i) ASSERT_EQ(buffer.data[i], 0) << i;
  }
}

TEST(ByteBufferAllocate, NothingAskedOfAFreshBufferFails) {
  ByteBuffer buffer;
  // A fresh buffer has no capacity and 0 bytes round up to no page at all, so there is nothing to
  // allocate.
  EXPECT_NE(buffer.allocate(0), 0u);
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.length, 0);
  // Once a block was needed, a length of 0 fits in it.
  ASSERT_EQ(buffer.allocate(10), 0u);
  buffer.release();
  EXPECT_EQ(buffer.allocate(0), 0u);
  EXPECT_NE(buffer.data, nullptr);
}

TEST(ByteBufferAllocate, ASizeWhoseWholePagesDoNotFitIsRefused) {
  ByteBuffer buffer;
  // Rounded up to whole pages this is 0x80000000, one more than a signed 32-bit LONG can hold.
  EXPECT_EQ(buffer.allocate(0x7FFFF001), static_cast<APIRET>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(buffer.data, nullptr);
  // The length keeps the requested size even though no block exists, so data is what tells whether
  // there is one.
  EXPECT_EQ(buffer.length, 0x7FFFF001);
  EXPECT_GE(buffer.capacity, 0);
}

TEST_F(ByteBufferTest, GetByteIsRelativeToTheTopAndZeroBeyondTheEnd) {
  EXPECT_EQ(buffer.getByte(31), 31);
  EXPECT_EQ(buffer.getByte(32), 0);
  EXPECT_EQ(buffer.getByte(-1), 0);  // taken unsigned: far beyond the end
  ASSERT_EQ(buffer.setTopOffset(16), 0);
  EXPECT_EQ(buffer.getByte(0), 16);
  EXPECT_EQ(buffer.getByte(15), 31);
  EXPECT_EQ(buffer.getByte(16), 0);
}

TEST_F(ByteBufferTest, SetTopOffsetMovesRefusesOrClamps) {
  struct Case {
    LONG start;
    LONG request;
    LONG result;
    LONG top;
  };
  const Case cases[] = {
      {0, 16, 0, 16},    // inside
      {0, 31, 0, 31},    // the last byte
      {16, 32, 1, 16},   // the length itself is refused
      {16, 1000, 1, 16},
      {32, -16, 0, 0},   // before the start clamps to 0 ...
      {0, -16, 1, 0},        // ... and counts as a move only when something changed
  };
  for (const Case& c : cases) {
    // The start is set directly because setTopOffset would refuse 32, the length itself.
    buffer.topOffset = c.start;
    EXPECT_EQ(buffer.setTopOffset(c.request), c.result) << c.start << " -> " << c.request;
    EXPECT_EQ(buffer.topOffset, c.top) << c.start << " -> " << c.request;
  }
}

TEST_F(ByteBufferTest, PutByteWritesInsideOnlyAndMarksTheChange) {
  EXPECT_EQ(buffer.putByte(32, 0xAA), 1);
  EXPECT_EQ(buffer.putByte(-1, 0xAA), 1);
  EXPECT_EQ(unsavedChanges, 0);
  buffer.topOffset = 16;  // positions are absolute
  // Counted from the top, 31 would be position 47 and be refused; success shows that the top plays
  // no part.
  EXPECT_EQ(buffer.putByte(31, 0xAA), 0);
  EXPECT_EQ(buffer.data[31], 0xAA);
  EXPECT_EQ(unsavedChanges, 1);
}

TEST_F(ByteBufferTest, FindByteScansAbsolutelyFromTheStart) {
  buffer.topOffset = 16;
  // The first argument is the start and the second the value: from 6 on there is no 5 left, and
  // from 0 the value 31 is found at 31.
  EXPECT_EQ(buffer.findByte(5, 5), 5);
  EXPECT_EQ(buffer.findByte(6, 5), -1);
  EXPECT_EQ(buffer.findByte(0, 31), 31);
  EXPECT_EQ(buffer.findByte(32, 0), -1);
  EXPECT_EQ(buffer.findByte(-1, 0), -1);
  EXPECT_EQ(buffer.findByte(0, 200), -1);
  EXPECT_EQ(buffer.findByte(1, 0), -1);  // the zeros of the block past the length do not count
}

TEST_F(ByteBufferTest, AReleasedBufferKeepsItsLengthButHoldsNothing) {
  buffer.release();
  EXPECT_EQ(buffer.data, nullptr);
  EXPECT_EQ(buffer.length, 32);
  EXPECT_EQ(buffer.getByte(1), 0);
  EXPECT_EQ(buffer.putByte(1, 7), 1);
  EXPECT_EQ(buffer.findByte(0, 0), -1);
  EXPECT_EQ(unsavedChanges, 0);
  // The end is judged by the length, which outlives the block, so 31 is still inside.
  EXPECT_EQ(buffer.isBeyondEnd(31), 0);
  EXPECT_EQ(buffer.isBeyondEnd(32), 1);
}

// The copies a reader on another thread takes and the stores the first thread makes go a word
// at a time in the middle and a byte at a time at unaligned ends: every start and length
// around a word's edges gives exactly the bytes, and writes nothing outside its range.
TEST(ByteBufferSharing, CopiesAndStoresAreExactAtEveryAlignment) {
  ByteBuffer buffer;
  ASSERT_EQ(buffer.allocate(200), 0u);
  for (ULONG at = 0; at < 20; ++at) {
    for (ULONG count = 0; count < 80; ++count) {
      for (LONG i = 0; i < 200; ++i) buffer.data[i] = static_cast<BYTE>(i * 7 + 1);
      BYTE copy[100];
      std::memset(copy, 0xEE, sizeof copy);
      buffer.copyOut(at, count, copy + 1);
      for (ULONG i = 0; i < count; ++i) ASSERT_EQ(copy[1 + i], buffer.data[at + i]) << at << " " << count;
      ASSERT_EQ(copy[0], 0xEE);
      ASSERT_EQ(copy[1 + count], 0xEE) << at << " " << count;

      BYTE source[100];
      for (ULONG i = 0; i < count; ++i) source[i] = static_cast<BYTE>(0x80 + i);
      buffer.storeBytes(at, source, count);
      for (LONG i = 0; i < 200; ++i) {
        const bool inside = static_cast<ULONG>(i) >= at && static_cast<ULONG>(i) < at + count;
        ASSERT_EQ(buffer.data[i], inside ? source[static_cast<ULONG>(i) - at] : static_cast<BYTE>(i * 7 + 1))
            << at << " " << count << " byte " << i;
      }
    }
  }
}

}  // namespace
