// One block of committed memory with a length and a movable first-shown offset. The Document
// keeps the loaded bytes in it; the UndoLog keeps its entries in it.
#pragma once

#include <atomic>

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
  // A search may read the byte meanwhile.
  LONG putByte(LONG p, BYTE b);
  LONG isBeyondEnd(LONG p) const;
  // The first absolute position from s on that holds b, or -1.
  LONG findByte(LONG s, BYTE b) const;

  BYTE* data;
  LONG topOffset;
  LONG capacity;
  LONG length;

  // The bytes may be read by one other thread (the search worker) while the first thread
  // writes them. No lock stands between the two: a reader that the kernel leaves without a
  // processor for a while must never hold up the window. Instead every write while such a
  // reader may run goes through putByte or storeBytes, and that reader copies the bytes out
  // with copyOut; both access them atomically, so the reader sees each byte as it was before
  // or after a write. The first thread's own reads need nothing, as nobody else writes.
  // Freeing or replacing the block is not guarded: whoever does that stops the reader first.

  // The first thread counts a reader in before it starts one; the reader counts itself out
  // once it reads no more. While none is counted, the first thread may write the bytes in
  // place as it likes (the combine's passes do, at the speed of a plain loop).
  void addSharedReader() { sharedReaders.fetch_add(1, std::memory_order_relaxed); }
  void dropSharedReader() { sharedReaders.fetch_sub(1, std::memory_order_release); }
  bool hasSharedReaders() const { return sharedReaders.load(std::memory_order_acquire) != 0; }

  // For the reader on another thread: copies count bytes from the absolute position at into
  // to. The range must lie inside the block.
  void copyOut(ULONG at, ULONG count, BYTE* to) const;
  // For the first thread: writes count bytes from from at the absolute position at, so that
  // copyOut may run meanwhile. The range must lie inside the block; the caller sets
  // unsavedChanges.
  void storeBytes(ULONG at, const BYTE* from, ULONG count);

private:
  std::atomic<int> sharedReaders{0};
};
