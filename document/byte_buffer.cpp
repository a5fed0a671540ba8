/*
 * Holds a single block of memory from the OS/2-style memory service, along with its length and
 * first shown offset. After a failed allocation or a release, data is null while length keeps its
 * value, so the readers test the pointer as well as the range. Single-byte writes mark the
 * document changed, bulk ones do not. The bulk copies use relaxed atomic accesses, which keep each
 * byte intact but give no order between words.
 */
#include "document/byte_buffer.h"

#include "document/document.h"
#include "platform/dos.h"

#include <cstdint>
#include <cstring>

ByteBuffer::ByteBuffer() : data(nullptr), topOffset(0), capacity(0), length(0) {}

ByteBuffer::~ByteBuffer() { release(); }

LONG ByteBuffer::release() {
  if (data != nullptr) {
    DosFreeMem(data);
    data = nullptr;
  }
  return 0;
}

APIRET ByteBuffer::allocate(LONG n) {
  length = n;
  data = nullptr;
  if (n < 0) return ERROR_INVALID_PARAMETER;
  // The block only ever grows, so each allocation asks for the largest size ever needed. A size
  // whose whole pages would not fit the signed capacity cannot be held at all.
  int64_t grown = capacity;
  while (grown - n < 0) grown += 4096;
  // From capacity 0, n = 5000 grows to 8192. n = 2147483647 grows to 2147483648, one past the
  // limit, and is refused with capacity unchanged.
  if (grown > INT32_MAX) return ERROR_NOT_ENOUGH_MEMORY;
  capacity = static_cast<LONG>(grown);
  void* block = nullptr;
  APIRET rc = DosAllocMem(&block, static_cast<ULONG>(capacity), PAG_COMMIT | PAG_READ | PAG_WRITE);
  data = rc == NO_ERROR ? static_cast<BYTE*>(block) : nullptr;
  return rc;
}

LONG ByteBuffer::setTopOffset(LONG n) {
  if (n >= 0 && n < length) {
    topOffset = n;
    return 0;
  }
  if (n >= length) return 1;
  // Only a negative n gets here; it counts as a move only if the offset was not 0 already.
  if (topOffset != 0) {
    topOffset = 0;
    return 0;
  }
  return 1;
}

BYTE ByteBuffer::getByte(LONG r) const {
  // Unsigned arithmetic lets one comparison catch both ends: with topOffset 0, r = -1 becomes
  // 4294967295 and yields 0, while with topOffset 16 it reads position 15.
  ULONG position = static_cast<ULONG>(topOffset) + static_cast<ULONG>(r);
  if (data == nullptr || length <= 0 || position >= static_cast<ULONG>(length)) return 0;
  return data[position];
}

LONG ByteBuffer::putByte(LONG p, BYTE b) {
  if (p < 0 || p >= length || data == nullptr) return 1;
  __atomic_store_n(data + p, b, __ATOMIC_RELAXED);
  unsavedChanges = 1;
  return 0;
}

LONG ByteBuffer::isBeyondEnd(LONG p) const { return p >= length ? 1 : 0; }

LONG ByteBuffer::findByte(LONG s, BYTE b) const {
  // The cast also turns a negative s into a value past any length.
  if (data == nullptr || length <= 0 || static_cast<ULONG>(s) >= static_cast<ULONG>(length)) return -1;
  const void* hit = std::memchr(data + s, b, static_cast<size_t>(length - s));
  return hit == nullptr ? -1 : static_cast<LONG>(static_cast<const BYTE*>(hit) - data);
}

namespace {

// Eight bytes of the block read or written as one, at an address that is a multiple of 8.
typedef uint64_t __attribute__((may_alias)) Word;

bool wordAligned(const BYTE* at) { return (reinterpret_cast<uintptr_t>(at) & 7u) == 0; }

}  // namespace

// Only the source gets aligned; memcpy takes the destination at any address. From an address
// ending in 5, 45 bytes go as 3 single, 32, 8 and 2 single.
void ByteBuffer::copyOut(ULONG at, ULONG count, BYTE* to) const {
  const BYTE* from = data + at;
  const BYTE* const end = from + count;
  while (from < end && !wordAligned(from)) *to++ = __atomic_load_n(from++, __ATOMIC_RELAXED);
  // Four words a round keep as many loads in flight as a plain copy does.
  for (; end - from >= 32; from += 32, to += 32) {
    const Word a = __atomic_load_n(reinterpret_cast<const Word*>(from), __ATOMIC_RELAXED);
    const Word b = __atomic_load_n(reinterpret_cast<const Word*>(from + 8), __ATOMIC_RELAXED);
    const Word c = __atomic_load_n(reinterpret_cast<const Word*>(from + 16), __ATOMIC_RELAXED);
    const Word d = __atomic_load_n(reinterpret_cast<const Word*>(from + 24), __ATOMIC_RELAXED);
    std::memcpy(to, &a, 8);
    std::memcpy(to + 8, &b, 8);
    std::memcpy(to + 16, &c, 8);
    std::memcpy(to + 24, &d, 8);
  }
  for (; end - from >= 8; from += 8, to += 8) {
    const Word a = __atomic_load_n(reinterpret_cast<const Word*>(from), __ATOMIC_RELAXED);
    std::memcpy(to, &a, 8);
  }
  while (from < end) *to++ = __atomic_load_n(from++, __ATOMIC_RELAXED);
}

// Here the destination is aligned, since that is the shared side.
void ByteBuffer::storeBytes(ULONG at, const BYTE* from, ULONG count) {
  BYTE* to = data + at;
  BYTE* const end = to + count;
  while (to < end && !wordAligned(to)) __atomic_store_n(to++, *from++, __ATOMIC_RELAXED);
  for (; end - to >= 8; to += 8, from += 8) {
    Word word;
    std::memcpy(&word, from, 8);
    __atomic_store_n(reinterpret_cast<Word*>(to), word, __ATOMIC_RELAXED);
  }
  while (to < end) __atomic_store_n(to++, *from++, __ATOMIC_RELAXED);
}
