/*
 * Works as a stack of old byte values, taken back newest first. recordAddress fills the slot at
 * topOffset without moving on; recordByte completes it and advances topOffset and count, which
 * must stay in step.
 */
#include "document/undo_log.h"

#include <cstring>

UndoLog undoLog;

namespace {
const LONG pageSize = 4096;
const LONG entrySize = 8;
// One entry more than 500 is held: the oldest is dropped only once more than 500 are there.
const LONG mostHeldBeforeDrop = 500;
}  // namespace

UndoLog::UndoLog() : entries(nullptr), count(0) {
  allocate(pageSize);
  setTopOffset(0);
  entries = data;
}

UndoLog::~UndoLog() { release(); }

LONG UndoLog::recordAddress(ULONG address) {
  if (entries == nullptr) return 0;  // no page: nothing is recorded anywhere
  // At 501 entries the drop lowers topOffset from 4008 to 4000, and recordByte then restores both.
  if (count > mostHeldBeforeDrop) dropOldest();
  BYTE* entry = entries + topOffset;
  entry[0] = static_cast<BYTE>(address);
  entry[1] = static_cast<BYTE>(address >> 8);
  entry[2] = static_cast<BYTE>(address >> 16);
  entry[3] = static_cast<BYTE>(address >> 24);
  entry[4] = 0;
  return 0;
}

LONG UndoLog::recordByte(BYTE previous) {
  if (entries == nullptr) return 0;
  entries[topOffset + 6] = previous;
  setTopOffset(topOffset + entrySize);
  ++count;
  return 0;
}

LONG UndoLog::isEmpty() const { return count <= 0 ? 1 : 0; }

ULONG UndoLog::lastAddress() const {
  if (isEmpty()) return 0xFFFFFFFFu;
  const BYTE* entry = entries + (count - 1) * entrySize;
  // Widened before shifting, so a top byte of 0x80 or more cannot overflow int.
  return static_cast<ULONG>(entry[0]) | static_cast<ULONG>(entry[1]) << 8 | static_cast<ULONG>(entry[2]) << 16 |
         static_cast<ULONG>(entry[3]) << 24;
}

BYTE UndoLog::popByte() {
  // 255 may also be a genuine old value; only isEmpty tells them apart.
  if (isEmpty()) return 255;
  const BYTE previous = entries[(count - 1) * entrySize + 6];
  --count;
  setTopOffset(topOffset - entrySize);
  return previous;
}

void UndoLog::clear() {
  count = 0;
  setTopOffset(0);
}

void UndoLog::dropOldest() {
  --count;
  // The lowered count covers just the surviving entries; the ranges overlap, hence memmove.
  std::memmove(entries, entries + entrySize, static_cast<size_t>(count) * entrySize);
  setTopOffset(topOffset - entrySize);
}
