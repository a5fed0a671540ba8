// The scan tests a block of 32 starts at once: first whether three of the pattern's bytes, the
// rarest ones, stand there, and only where some start passes does it go on, position after
// position, until no start of the block is left, at most two are left (those are compared
// whole), or every position has been tested (what is left is a match).
//
// What bounds the slowest data: a block costs at most one vector test per pattern position
// plus two comparisons of the pattern, whatever the bytes hold, so the scan never falls below
// about n tests per 32 bytes (n the pattern's length). Data made of the pattern's own bytes
// only make the blocks take a few more tests; nothing carries over from one block to the next,
// so a dense stretch slows the scan only while it lasts.
#include "search/pattern_scan.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Bytes that fill ordinary files, the most frequent first: zeros, blanks, the common letters
// of text, 0xFF. A probe on one of them passes more often than on any other byte.
constexpr char commonBytes[] = "\0 e\xFFtaoinsrhldcum\nfpgwyb,.vk\x01" "01\rTSAEI2\t-";

int commonness(BYTE b) {
  for (size_t i = 0; i < sizeof commonBytes - 1; ++i) {
    if (static_cast<BYTE>(commonBytes[i]) == b) return static_cast<int>(sizeof commonBytes - i);
  }
  return 0;
}

// Positions with equal bytes are tested spread over the pattern: by the reversed bits of the
// position, so that a stretch of data that matches one part of the pattern meets a test of
// another part early.
unsigned spreadRank(unsigned position) {
  unsigned reversed = 0;
  for (int bit = 0; bit < 6; ++bit) reversed |= ((position >> bit) & 1u) << (5 - bit);
  return reversed;
}

// Shift-And: bit k of state is set while the last k + 1 bytes read equal pattern[0..k]. A
// fresh state at from sees only matches that start at from or later.
LONG scanByAutomaton(const ScanPlan& plan, const BYTE* bytes, size_t from, size_t to, size_t end) {
  const size_t n = plan.length;
  uint64_t masks[256] = {};
  for (size_t k = 0; k < n; ++k) masks[plan.pattern[k]] |= uint64_t{1} << k;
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
LONG scanRest(const ScanPlan& plan, const BYTE* bytes, size_t from, size_t to, size_t end) {
  const size_t n = plan.length;
  const size_t rare = plan.probes[0];
  for (size_t s = from; s < to && s + n <= end; ++s) {
    if (bytes[s + rare] == plan.pattern[rare] && std::memcmp(bytes + s, plan.pattern, n) == 0)
      return static_cast<LONG>(s);
  }
  return -1;
}

// The starts i + bit for the set bits, lowest first, compared whole.
LONG compareStarts(const ScanPlan& plan, const BYTE* bytes, size_t i, uint32_t bits) {
  for (; bits != 0; bits &= bits - 1) {
    const size_t start = i + static_cast<size_t>(__builtin_ctz(bits));
    if (std::memcmp(bytes + start, plan.pattern, plan.length) == 0) return static_cast<LONG>(start);
  }
  return -1;
}

#if defined(__x86_64__)

#define WIDE __attribute__((target("avx2,popcnt")))

// How many probes go between two looks at what passed.
constexpr size_t probeGroup = 6;

WIDE inline __m256i probe(const BYTE* bytes, size_t i, const ScanPlan& plan, size_t k) {
  const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + k));
  return _mm256_cmpeq_epi8(here, _mm256_set1_epi8(static_cast<char>(plan.pattern[k])));
}

// A block of starts i .. i + 31 whose first `tested` probes passed at the starts in passed.
// At most two starts left are compared whole; more go through further probes, several at a
// time: on data where many starts pass, a branch after each would be guessed wrong half the
// time.
WIDE LONG narrowBlock(const ScanPlan& plan, const BYTE* bytes, size_t i, __m256i passed, size_t tested) {
  const size_t n = plan.length;
  for (;;) {
    const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(passed));
    // Every position tested: each start left is a match.
    if (tested == n) return static_cast<LONG>(i + static_cast<size_t>(__builtin_ctz(bits)));
    if (__builtin_popcount(bits) <= 2) return compareStarts(plan, bytes, i, bits);
    const size_t group = n - tested < probeGroup ? n : tested + probeGroup;
    for (; tested < group; ++tested) passed = _mm256_and_si256(passed, probe(bytes, i, plan, plan.probes[tested]));
    if (_mm256_testz_si256(passed, passed)) return -1;
  }
}

// The probes every block gets: three, or both of a pattern of two.
constexpr size_t firstProbes(size_t n) { return n < 3 ? n : 3; }

WIDE inline __m256i firstTests(const ScanPlan& plan, const BYTE* bytes, size_t i) {
  const __m256i two = _mm256_and_si256(probe(bytes, i, plan, plan.probes[0]), probe(bytes, i, plan, plan.probes[1]));
  return plan.length < 3 ? two : _mm256_and_si256(two, probe(bytes, i, plan, plan.probes[2]));
}

WIDE LONG scanWide(const ScanPlan& plan, const BYTE* bytes, size_t from, size_t to, size_t end) {
  const size_t n = plan.length;
  size_t i = from;
  // A block of 32 starts reads up to byte i + 31 + n - 1; two blocks go between two branches.
  for (; i + 64 <= to && i + 63 + n <= end; i += 64) {
    const __m256i low = firstTests(plan, bytes, i);
    const __m256i high = firstTests(plan, bytes, i + 32);
    const __m256i either = _mm256_or_si256(low, high);
    if (_mm256_testz_si256(either, either)) continue;
    if (!_mm256_testz_si256(low, low)) {
      const LONG hit = narrowBlock(plan, bytes, i, low, firstProbes(n));
      if (hit >= 0) return hit;
    }
    if (!_mm256_testz_si256(high, high)) {
      const LONG hit = narrowBlock(plan, bytes, i + 32, high, firstProbes(n));
      if (hit >= 0) return hit;
    }
  }
  for (; i + 32 <= to && i + 31 + n <= end; i += 32) {
    const __m256i passed = firstTests(plan, bytes, i);
    if (_mm256_testz_si256(passed, passed)) continue;
    const LONG hit = narrowBlock(plan, bytes, i, passed, firstProbes(n));
    if (hit >= 0) return hit;
  }
  return scanRest(plan, bytes, i, to, end);
}

// A processor without AVX2 reads each byte once through the automaton.
LONG scanBlocks(const ScanPlan& plan, const BYTE* bytes, size_t from, size_t to, size_t end) {
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return wide ? scanWide(plan, bytes, from, to, end) : scanByAutomaton(plan, bytes, from, to, end);
}

#else

LONG scanBlocks(const ScanPlan& plan, const BYTE* bytes, size_t from, size_t to, size_t end) {
  return scanByAutomaton(plan, bytes, from, to, end);
}

#endif

}  // namespace

void planScan(ScanPlan& plan, const BYTE* pattern, ULONG n) {
  plan.length = n;
  std::memcpy(plan.pattern, pattern, n);
  unsigned counts[256] = {};
  for (ULONG k = 0; k < n; ++k) ++counts[pattern[k]];
  // Rarest first: the byte that stands least often in the pattern, then the one least common in
  // files, then spread over the pattern. Insertion sort: at most 64 positions.
  auto key = [&](ULONG k) {
    return (counts[pattern[k]] * 64u + static_cast<unsigned>(commonness(pattern[k]))) * 64u + spreadRank(k);
  };
  for (ULONG k = 0; k < n; ++k) {
    ULONG j = k;
    for (; j > 0 && key(plan.probes[j - 1]) > key(k); --j) plan.probes[j] = plan.probes[j - 1];
    plan.probes[j] = static_cast<BYTE>(k);
  }
  // The second probe tests another byte than the first where the pattern has one, so that a
  // run of the first byte passes no start.
  for (ULONG j = 1; j < n; ++j) {
    if (pattern[plan.probes[j]] == pattern[plan.probes[0]]) continue;
    const BYTE other = plan.probes[j];
    for (; j > 1; --j) plan.probes[j] = plan.probes[j - 1];
    plan.probes[1] = other;
    break;
  }
}

LONG scanWithPlan(const ScanPlan& plan, const BYTE* bytes, ULONG from, ULONG to, ULONG end) {
  const ULONG n = plan.length;
  if (from >= to || static_cast<size_t>(from) + n > end) return -1;
  if (n == 1) {
    const void* hit = std::memchr(bytes + from, plan.pattern[0], to - from);
    return hit == nullptr ? -1 : static_cast<LONG>(static_cast<const BYTE*>(hit) - bytes);
  }
  return scanBlocks(plan, bytes, from, to, end);
}

LONG scanForPattern(const BYTE* bytes, ULONG from, ULONG to, ULONG end, const BYTE* pattern, ULONG n) {
  if (n == 0 || n > longestScanPattern) return -1;
  ScanPlan plan;
  planScan(plan, pattern, n);
  return scanWithPlan(plan, bytes, from, to, end);
}
