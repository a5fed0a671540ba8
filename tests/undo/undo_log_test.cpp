/*
 * Checks the undo log as a last-in, first-out store of changed bytes. A change is recorded in two
 * calls, address first and then the previous byte. It is taken back by reading lastAddress and
 * then calling popByte, which removes the entry, so the address must be read before the pop. The
 * cases also pin the record layout in memory and the loss of the oldest entries once 501 are held.
 */
#include "document/undo_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The log is a process-wide object; each case starts from an emptied one.
class UndoLogTest : public ::testing::Test {
protected:
  void SetUp() override { undoLog.clear(); }
  void record(ULONG address, BYTE previous) {
    undoLog.recordAddress(address);
    undoLog.recordByte(previous);
  }
};

TEST_F(UndoLogTest, EmptyLogAnswersWithItsMarkers) {
  EXPECT_EQ(undoLog.isEmpty(), 1);
  EXPECT_EQ(undoLog.lastAddress(), 0xFFFFFFFFu);
  // 255 is also a valid previous byte, so isEmpty has to be asked before a pop.
  EXPECT_EQ(undoLog.popByte(), 255);
  EXPECT_EQ(undoLog.count, 0);
  EXPECT_EQ(undoLog.topOffset, 0);
}

TEST_F(UndoLogTest, EntriesAreLaidOutAsEightByteRecords) {
  ASSERT_NE(undoLog.entries, nullptr);
  EXPECT_EQ(undoLog.length, 4096);
  undoLog.entries[5] = 0xEE;  // bytes 5 and 7 are never written
  undoLog.entries[7] = 0xEE;
  // Byte 4, unlike its neighbour, must be overwritten with zero.
  undoLog.entries[4] = 0x77;
  record(0x12345678u, 0xAB);
  const BYTE* entry = undoLog.entries;
  EXPECT_EQ(entry[0], 0x78);
  EXPECT_EQ(entry[1], 0x56);
  EXPECT_EQ(entry[2], 0x34);
  EXPECT_EQ(entry[3], 0x12);
  EXPECT_EQ(entry[4], 0x00);
  EXPECT_EQ(entry[5], 0xEE);
  EXPECT_EQ(entry[6], 0xAB);
  EXPECT_EQ(entry[7], 0xEE);
  EXPECT_EQ(undoLog.topOffset, 8);
}

TEST_F(UndoLogTest, NewestComesBackFirst) {
  record(0x10, 1);
  record(0x20000, 2);
  // The highest address that differs from the empty log's marker 0xFFFFFFFF.
  record(0xFFFFFFFEu, 3);
  EXPECT_EQ(undoLog.lastAddress(), 0xFFFFFFFEu);
  EXPECT_EQ(undoLog.popByte(), 3);
  EXPECT_EQ(undoLog.lastAddress(), 0x20000u);
  EXPECT_EQ(undoLog.popByte(), 2);
  EXPECT_EQ(undoLog.lastAddress(), 0x10u);
  EXPECT_EQ(undoLog.popByte(), 1);
  EXPECT_EQ(undoLog.isEmpty(), 1);
  EXPECT_EQ(undoLog.topOffset, 0);
}

TEST_F(UndoLogTest, HoldsTheLast501Changes) {
  for (ULONG i = 0; i < 600; ++i) {
    record(i * 3, static_cast<BYTE>(i));
    // 501 entries of 8 bytes end at 4008, within the 4096 bytes of the log.
    EXPECT_LE(undoLog.topOffset, 4008);
    EXPECT_EQ(undoLog.topOffset, undoLog.count * 8);
  }
  EXPECT_EQ(undoLog.count, 501);
  // Changes 99 ... 599 are held, newest first.
  for (ULONG i = 599; i >= 99; --i) {
    ASSERT_EQ(undoLog.lastAddress(), i * 3) << i;
    ASSERT_EQ(undoLog.popByte(), static_cast<BYTE>(i)) << i;
  }
  EXPECT_EQ(undoLog.isEmpty(), 1);
}

TEST_F(UndoLogTest, ExactlyFiveHundredOneFitWithoutLoss) {
  for (ULONG i = 0; i < 501; ++i) record(i, static_cast<BYTE>(i + 1));
  EXPECT_EQ(undoLog.count, 501);
  ULONG restored = 0;
  while (undoLog.isEmpty() == 0) {
    ULONG address = undoLog.lastAddress();
    // The byte was stored as address + 1 cut to 8 bits, so address 255 gives 0.
    EXPECT_EQ(undoLog.popByte(), static_cast<BYTE>(address + 1));
    ++restored;
  }
  EXPECT_EQ(restored, 501u);
}

TEST_F(UndoLogTest, ClearEmptiesAndRecordingStartsOver) {
  record(1, 1);
  record(2, 2);
  undoLog.clear();
  EXPECT_EQ(undoLog.isEmpty(), 1);
  EXPECT_EQ(undoLog.topOffset, 0);
  record(9, 9);
  EXPECT_EQ(undoLog.lastAddress(), 9u);
  EXPECT_EQ(undoLog.count, 1);
}

}  // namespace
