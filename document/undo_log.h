// The last 501 single-byte changes, newest last, in one 4096-byte page of 8-byte entries:
// bytes 0-3 the changed address (least significant first), byte 4 zero, byte 6 the old value.
// The inherited topOffset is the write position (count * 8).
#pragma once

#include "document/byte_buffer.h"

class UndoLog : public ByteBuffer {
public:
  UndoLog();
  ~UndoLog();
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;

  // Always a pair, recordAddress then recordByte, before the Document is written.
  LONG recordAddress(ULONG address);
  LONG recordByte(BYTE previous);
  LONG isEmpty() const;
  // The newest entry's address; all bits set when empty.
  ULONG lastAddress() const;
  // The newest entry's old value, and the entry is gone; 255 when empty.
  BYTE popByte();
  void clear();
  void dropOldest();

  BYTE* entries;
  LONG count;
};

extern UndoLog undoLog;
