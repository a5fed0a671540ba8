// The data the search benchmarks scan: ordinary data (random bytes, text) and data made to slow
// a scan down. Shared by the scan's benchmark (bench/search) and the whole program's
// (bench/process), so that both measure the same cases.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pmtypes.h"

namespace searchdata {

// xorshift: fast enough to fill a gigabyte in a moment.
struct Bits {
  uint64_t state;
  explicit Bits(uint64_t seed) : state(seed | 1) {}
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
};

inline void fillRandom(BYTE* bytes, size_t n, BYTE avoided) {
  Bits bits(0x9E3779B97F4A7C15ull);
  for (size_t i = 0; i + 8 <= n; i += 8) {
    const uint64_t word = bits.next();
    std::memcpy(bytes + i, &word, 8);
  }
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] == avoided) bytes[i] = static_cast<BYTE>(avoided ^ 1);
}

// Letters of alphabet at random, one byte from each 8 random bits.
inline void fillLetters(BYTE* bytes, size_t n, const char* alphabet, uint64_t seed) {
  const size_t count = std::strlen(alphabet);
  Bits bits(seed);
  for (size_t i = 0; i < n; i += 8) {
    uint64_t word = bits.next();
    for (size_t k = 0; k < 8 && i + k < n; ++k, word >>= 8) bytes[i + k] = static_cast<BYTE>(alphabet[(word & 0xFF) % count]);
  }
}

// English words in a pseudo-random order, separated by blanks, a line break now and then.
inline void fillText(BYTE* bytes, size_t n) {
  static const char* const words[] = {
      "the", "of", "and", "to", "in", "is", "was", "that", "for", "it", "with", "as", "his", "on",
      "be", "at", "by", "had", "this", "not", "but", "from", "have", "they", "which", "one", "you",
      "were", "her", "all", "she", "there", "would", "their", "we", "him", "been", "has", "when",
      "who", "will", "more", "no", "if", "out", "so", "said", "what", "up", "its", "about", "into",
      "than", "them", "can", "only", "other", "new", "some", "could", "time", "these", "two",
      "may", "then", "do", "first", "any", "my", "now", "such", "like", "our", "over", "man", "me",
      "even", "most", "made", "after", "also", "did", "many", "before", "must", "through", "years",
      "where", "much", "your", "way", "well", "down", "should", "because", "each", "just", "those"};
  constexpr size_t count = sizeof words / sizeof words[0];
  uint64_t state = 12345;
  size_t at = 0;
  unsigned sinceBreak = 0;
  while (at < n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const char* word = words[(state >> 33) % count];
    for (const char* c = word; *c && at < n; ++c) bytes[at++] = static_cast<BYTE>(*c);
    if (at < n) bytes[at++] = ++sinceBreak % 12 == 0 ? '\n' : ' ';
  }
}

// Random bytes, and at the start of every MiB 2 KiB of the letters a and b: a scan that gives
// up on a whole chunk once candidates come thick reads the rest of each MiB slowly.
inline void fillPoisoned(BYTE* bytes, size_t n) {
  fillRandom(bytes, n, 0x0A);
  for (size_t at = 0; at < n; at += 1 << 20) fillLetters(bytes + at, std::min<size_t>(2048, n - at), "ab", at + 1);
}

inline void fillPeriodic(BYTE* bytes, size_t n, const std::string& period) {
  for (size_t i = 0; i < n;) {
    const size_t part = std::min(period.size(), n - i);
    std::memcpy(bytes + i, period.data(), part);
    i += part;
  }
}

// Runs of x and of z, each 1 to 4096 bytes long, a w between two runs.
inline void fillRuns(BYTE* bytes, size_t n) {
  Bits bits(77);
  bool x = true;
  for (size_t i = 0; i < n;) {
    const size_t run = std::min<size_t>(1 + bits.below(4096), n - i);
    std::memset(bytes + i, x ? 'x' : 'z', run);
    i += run;
    if (i < n) bytes[i++] = 'w';
    x = !x;
  }
}

// a and b at random with a lone c now and then, never two c's in a row.
inline void fillLoneCs(BYTE* bytes, size_t n) {
  fillLetters(bytes, n, "ababababababababababababababc", 99);
  for (size_t i = 1; i < n; ++i)
    if (bytes[i] == 'c' && bytes[i - 1] == 'c') bytes[i] = 'a';
}

inline std::vector<BYTE> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace searchdata
