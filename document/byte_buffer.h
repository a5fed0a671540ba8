// One block of committed memory with a length and a movable first-shown offset. The Document
// keeps the loaded bytes in it; the UndoLog keeps its entries in it.
#pragma once

#include <mutex>
#include <shared_mutex>

#include "platform/pmtypes.h"

class ByteBuffer {
public:
  ByteBuffer();
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  // Frees the block; length, topOffset and capacity stay. 0.
  LONG release();
  // length = n; capacity grows in 4096-byte steps to at least n and never shrinks; a fresh
  // zero-filled block of capacity bytes goes into data. The memory service's code, 0 = done.
  // Does not free an earlier block: callers release first.
  APIRET allocate(LONG n);
  // 0 = moved, 1 = refused. A position before the start clamps to 0.
  LONG setTopOffset(LONG n);
  // The byte at topOffset + r; 0 beyond the end or with nothing loaded.
  BYTE getByte(LONG r) const;
  // Stores b at the absolute position p and marks the data changed; 1 when p is outside.
  // Takes dataLock for the one byte.
  LONG putByte(LONG p, BYTE b);
  LONG isBeyondEnd(LONG p) const;
  // The first absolute position from s on that holds b, or -1.
  LONG findByte(LONG s, BYTE b) const;

  BYTE* data;
  LONG topOffset;
  LONG capacity;
  LONG length;

  // The bytes may be read by one other thread (the search worker) while the first thread
  // writes them. Every write holds this lock exclusively, that reader holds it shared; the
  // first thread's own reads need no lock, as nobody else writes. Freeing or replacing the
  // block is not guarded by it: whoever does that stops the reader first.
  mutable std::shared_mutex dataLock;
  // Neither side holds the lock for more bytes than this at a time, so the other waits
  // about a tenth of a millisecond at most.
  static constexpr LONG lockChunk = 1 << 20;
};

// For a writer of many bytes (the combine): while a DataWriteLock lives, no other thread
// reads the data, and its holder reads and writes data[] directly, without putByte's lock
// per byte. Hold one per ByteBuffer::lockChunk bytes, not for a whole pass, so that a running
// search keeps moving. The holder sets unsavedChanges itself.
//
//   for (LONG at = first; at < end; at += ByteBuffer::lockChunk) {
//     DataWriteLock lock(document);
//     ... change data[at] up to data[min(at + lockChunk, end) - 1] ...
//   }
class DataWriteLock {
public:
  explicit DataWriteLock(const ByteBuffer& buffer) : held(buffer.dataLock) {}

private:
  std::unique_lock<std::shared_mutex> held;
};

// For the reader on another thread: the bytes stay as they are while it lives. One per
// ByteBuffer::lockChunk bytes read.
class DataReadLock {
public:
  explicit DataReadLock(const ByteBuffer& buffer) : held(buffer.dataLock) {}

private:
  std::shared_lock<std::shared_mutex> held;
};
