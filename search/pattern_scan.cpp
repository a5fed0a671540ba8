// The scan tests, for a block of starts at once, whether the pattern's first, last and one
// further byte stand there, and compares the rest only at those candidates. Data that consists of the
// pattern's own bytes (a run of zeros searched for zeros ending in a one, and the like) can
// make a candidate of nearly every start; once the comparisons outnumber one per 16 bytes
// passed, the rest of the range goes through an automaton that reads each byte exactly once.
#include "search/pattern_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Comparisons allowed before the automaton takes over, for the bytes passed so far.
bool overBudget(size_t comparisons, size_t passed) { return comparisons > 64 + passed / 16; }

// Shift-And: bit k of state is set while the last k + 1 bytes read equal pattern[0..k]. A
// fresh state at from sees only matches that start at from or later.
LONG scanByAutomaton(const BYTE* bytes, size_t from, size_t to, size_t end, const BYTE* pattern, size_t n) {
  uint64_t masks[256] = {};
  for (size_t k = 0; k < n; ++k) masks[pattern[k]] |= uint64_t{1} << k;
  const uint64_t complete = uint64_t{1} << (n - 1);
  const size_t stop = to + n - 1 < end ? to + n - 1 : end;
  uint64_t state = 0;
  for (size_t j = from; j < stop; ++j) {
    state = ((state << 1) | 1) & masks[bytes[j]];
    if (state & complete) return static_cast<LONG>(j + 1 - n);
  }
  return -1;
}

// The starts from `from` on, fewer than a block, one by one.
LONG scanRest(const BYTE* bytes, size_t from, size_t to, size_t end, const BYTE* pattern, size_t n) {
  const BYTE first = pattern[0];
  const BYTE last = pattern[n - 1];
  for (size_t s = from; s < to && s + n <= end; ++s) {
    if (bytes[s] == first && bytes[s + n - 1] == last && std::memcmp(bytes + s + 1, pattern + 1, n - 2) == 0)
      return static_cast<LONG>(s);
  }
  return -1;
}

#if defined(__x86_64__)

// One block of starts: the bits of mask are the candidates i + bit. Returns the match, -1 for
// none, or -2 when the budget ran out at candidate *resume - 1.
inline LONG checkCandidates(const BYTE* bytes, size_t i, uint32_t mask, const BYTE* pattern, size_t n,
                            size_t& comparisons, size_t passed, size_t& resume) {
  while (mask != 0) {
    const size_t start = i + static_cast<size_t>(__builtin_ctz(mask));
    if (std::memcmp(bytes + start + 1, pattern + 1, n - 2) == 0) return static_cast<LONG>(start);
    mask &= mask - 1;
    if (overBudget(++comparisons, passed)) {
      resume = start + 1;
      return -2;
    }
  }
  return -1;
}

// A third byte of the pattern to test at every start besides its first and last: one that
// differs from both where there is one (so that runs of the first byte, or of the last, are no
// candidates), the middle one else. 0 for a pattern of two bytes.
size_t thirdPosition(const BYTE* pattern, size_t n) {
  if (n < 3) return 0;
  for (size_t k = 1; k <= n - 2; ++k) {
    if (pattern[k] != pattern[0] && pattern[k] != pattern[n - 1]) return k;
  }
  return n / 2;
}

__attribute__((target("avx2"))) LONG scanWide(const BYTE* bytes, size_t from, size_t to, size_t end,
                                             const BYTE* pattern, size_t n) {
  const size_t third = thirdPosition(pattern, n);
  const __m256i first = _mm256_set1_epi8(static_cast<char>(pattern[0]));
  const __m256i middle = _mm256_set1_epi8(static_cast<char>(pattern[third]));
  const __m256i last = _mm256_set1_epi8(static_cast<char>(pattern[n - 1]));
  size_t comparisons = 0;
  size_t i = from;
  // A block of 32 starts reads up to byte i + 31 + n - 1.
  for (; i + 32 <= to && i + 31 + n <= end; i += 32) {
    const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const __m256i inside = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + third));
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + n - 1));
    const __m256i ends = _mm256_and_si256(_mm256_cmpeq_epi8(head, first), _mm256_cmpeq_epi8(tail, last));
    const auto mask =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(ends, _mm256_cmpeq_epi8(inside, middle))));
    if (mask == 0) continue;
    size_t resume = 0;
    const LONG hit = checkCandidates(bytes, i, mask, pattern, n, comparisons, i - from, resume);
    if (hit == -2) return scanByAutomaton(bytes, resume, to, end, pattern, n);
    if (hit >= 0) return hit;
  }
  return scanRest(bytes, i, to, end, pattern, n);
}

// A processor without AVX2 reads each byte once through the automaton.
LONG scanBlocks(const BYTE* bytes, size_t from, size_t to, size_t end, const BYTE* pattern, size_t n) {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide ? scanWide(bytes, from, to, end, pattern, n) : scanByAutomaton(bytes, from, to, end, pattern, n);
}

#else

LONG scanBlocks(const BYTE* bytes, size_t from, size_t to, size_t end, const BYTE* pattern, size_t n) {
  return scanByAutomaton(bytes, from, to, end, pattern, n);
}

#endif

}  // namespace

LONG scanForPattern(const BYTE* bytes, ULONG from, ULONG to, ULONG end, const BYTE* pattern, ULONG n) {
  if (n == 0 || n > longestScanPattern || from >= to || static_cast<size_t>(from) + n > end) return -1;
  if (n == 1) {
    const void* hit = std::memchr(bytes + from, pattern[0], to - from);
    return hit == nullptr ? -1 : static_cast<LONG>(static_cast<const BYTE*>(hit) - bytes);
  }
  return scanBlocks(bytes, from, to, end, pattern, n);
}
