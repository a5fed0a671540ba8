#include "search/pattern_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The whole buffer, every start allowed.
LONG scanAll(const std::vector<BYTE>& data, const std::vector<BYTE>& pattern) {
  const auto length = static_cast<ULONG>(data.size());
  return scanForPattern(data.data(), 0, length, length, pattern.data(), static_cast<ULONG>(pattern.size()));
}

// What the scan must give: memmem over the bytes a match starting in [from, to) may use.
LONG expected(const std::vector<BYTE>& data, size_t from, size_t to, const std::vector<BYTE>& pattern) {
  const size_t limit = std::min(data.size(), to + pattern.size() - 1);
  if (from >= to || limit < from) return -1;
  const void* hit = memmem(data.data() + from, limit - from, pattern.data(), pattern.size());
  return hit == nullptr ? -1 : static_cast<LONG>(static_cast<const BYTE*>(hit) - data.data());
}

struct Case {
  const char* name;
  std::string data;
  std::string pattern;
  LONG found;
};

TEST(PatternScan, SmallCases) {
  const std::vector<Case> cases{
      {"one byte, the last", "xxxxA", "A", 4},
      {"three bytes ending on the last", "xxxxxxABC", "ABC", 6},
      {"a failed tail restarts after the candidate", "AAAB", "AAB", 1},
      {"second byte apart from the first", "AXBAB", "AB", 3},
      {"the pattern is the data", "ABCD", "ABCD", 0},
      {"longer than the data", "ABC", "ABCD", -1},
      {"absent", "ABABABAB", "ABBA", -1},
      {"zero bytes in the pattern", std::string("\0\0A\0\0\0A", 7), std::string("\0\0A", 3), 0},
      {"a cut match at the end", "xxxxAB", "ABC", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scanAll(bytesOf(c.data), bytesOf(c.pattern)), c.found) << c.name;
  }
}

TEST(PatternScan, EmptyAndEmptyRangesFindNothing) {
  const std::vector<BYTE> data = bytesOf("AAAA");
  const BYTE pattern[] = {'A'};
  EXPECT_EQ(scanForPattern(data.data(), 0, 4, 4, pattern, 0), -1);
  EXPECT_EQ(scanForPattern(data.data(), 2, 2, 4, pattern, 1), -1);
  EXPECT_EQ(scanForPattern(data.data(), 4, 4, 4, pattern, 1), -1);
}

// A match may start anywhere before to and run past it, but no start at to or later counts,
// and nothing past end is read (the buffers end exactly there, for the address checker).
TEST(PatternScan, RangeLimitsHold) {
  std::vector<BYTE> data(300, 'x');
  std::memcpy(data.data() + 199, "NEEDLE", 6);
  const std::vector<BYTE> needle = bytesOf("NEEDLE");
  EXPECT_EQ(scanForPattern(data.data(), 0, 200, 300, needle.data(), 6), 199);
  EXPECT_EQ(scanForPattern(data.data(), 0, 199, 300, needle.data(), 6), -1);
  EXPECT_EQ(scanForPattern(data.data(), 199, 200, 300, needle.data(), 6), 199);
  EXPECT_EQ(scanForPattern(data.data(), 0, 200, 204, needle.data(), 6), -1);
  std::vector<BYTE> exact(data.begin(), data.begin() + 205);
  EXPECT_EQ(scanForPattern(exact.data(), 0, 205, 205, needle.data(), 6), 199);
}

// Data made of the pattern's own bytes: runs of zeros, and two letters at random, where one
// start in eight passes the byte tests and fails later. The scan then hands over to its
// automaton; the hit must still be the first one.
TEST(PatternScan, DataOfThePatternsOwnBytes) {
  struct Run {
    const char* name;
    std::vector<BYTE> pattern;
    bool twoLetters;
  };
  std::mt19937 random(11);
  std::vector<BYTE> letters(20);
  for (BYTE& b : letters) b = static_cast<BYTE>('a' + random() % 2);
  const std::vector<Run> runs{
      {"fifteen zeros and a one", [] { std::vector<BYTE> p(16, 0); p[15] = 1; return p; }(), false},
      {"a one inside zeros", [] { std::vector<BYTE> p(16, 0); p[7] = 1; return p; }(), false},
      {"forty-nine bytes, a one in the middle", [] { std::vector<BYTE> p(49, 0); p[24] = 1; return p; }(), false},
      {"two zeros", std::vector<BYTE>{0, 0}, false},
      {"twenty of two letters", letters, true},
  };
  for (const Run& run : runs) {
    for (size_t at : {size_t{0}, size_t{31}, size_t{4096}, size_t{99999}, size_t{1 << 20}}) {
      std::vector<BYTE> data((1 << 20) + 200, 0);
      if (run.twoLetters) {
        for (BYTE& b : data) b = static_cast<BYTE>('a' + random() % 2);
      }
      std::memcpy(data.data() + at, run.pattern.data(), run.pattern.size());
      EXPECT_EQ(scanAll(data, run.pattern), expected(data, 0, data.size(), run.pattern)) << run.name << " at " << at;
    }
  }
}

// Against memmem on random buffers, patterns and ranges. Small alphabets make partial matches
// common; the patterns are taken from the data half the time, so they are found.
TEST(PatternScan, AgreesWithMemmem) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    const size_t length = random() % (seed % 10 == 0 ? 70000 : 700);
    const unsigned alphabet = 1 + random() % (seed % 3 == 0 ? 256 : 3);
    std::vector<BYTE> data(length);
    for (BYTE& b : data) b = static_cast<BYTE>(random() % alphabet);
    std::vector<BYTE> pattern(1 + random() % 49);
    if (length >= pattern.size() && random() % 2 == 0) {
      const size_t from = random() % (length - pattern.size() + 1);
      std::copy_n(data.begin() + static_cast<long>(from), pattern.size(), pattern.begin());
    } else {
      for (BYTE& b : pattern) b = static_cast<BYTE>(random() % alphabet);
    }
    const size_t to = length == 0 ? 0 : random() % (length + 1);
    const size_t from = to == 0 ? 0 : random() % (to + 1);
    const LONG found = scanForPattern(data.data(), static_cast<ULONG>(from), static_cast<ULONG>(to),
                                      static_cast<ULONG>(length), pattern.data(), static_cast<ULONG>(pattern.size()));
    ASSERT_EQ(found, expected(data, from, to, pattern)) << "seed " << seed;
  }
}

// Data built to make the block filter's first tests pass at many starts, each against memmem
// over the whole buffer and over a random range of starts: periodic data and patterns that
// break the period at one place, runs of one byte, near-matches (the pattern with one byte
// changed) packed densely, and stretches of two letters inside random bytes. The lengths
// include the edges of the scan's groups of tests (2, 3, 5, 9, 33, 49 and 64).
TEST(PatternScan, AdversarialDataAgreesWithMemmem) {
  std::mt19937 random(2027);
  auto pick = [&random](unsigned below) { return static_cast<unsigned>(random() % below); };
  const unsigned lengths[] = {2, 3, 4, 5, 8, 9, 15, 16, 17, 31, 32, 33, 40, 48, 49, 64};
  for (unsigned n : lengths) {
    for (int family = 0; family < 5; ++family) {
      for (int round = 0; round < 6; ++round) {
        std::vector<BYTE> pattern(n), data(20000 + pick(3000));
        const unsigned period = 1 + pick(5);
        switch (family) {
          case 0:  // periodic data, a pattern of the same period broken at one place
            for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>('a' + i % period);
            for (unsigned k = 0; k < n; ++k) pattern[k] = static_cast<BYTE>('a' + k % period);
            pattern[pick(n)] = static_cast<BYTE>('a' + pick(period + 1));
            break;
          case 1:  // a run of one byte, the pattern that byte but one or two places
            std::fill(data.begin(), data.end(), BYTE{0});
            std::fill(pattern.begin(), pattern.end(), BYTE{0});
            for (unsigned changed = 1 + pick(2); changed > 0; --changed) pattern[pick(n)] = 1;
            break;
          case 2:  // near-matches packed densely: copies of the pattern with one byte changed
            for (BYTE& b : pattern) b = static_cast<BYTE>('a' + pick(2));
            for (size_t at = 0; at + n <= data.size(); at += 1 + pick(n)) {
              std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<long>(at));
              data[at + pick(n)] ^= 3;
            }
            break;
          case 3:  // two letters at random, the pattern of them
            for (BYTE& b : data) b = static_cast<BYTE>('a' + pick(2));
            for (BYTE& b : pattern) b = static_cast<BYTE>('a' + pick(2));
            break;
          case 4:  // random bytes with stretches of two letters, the pattern of them
            for (BYTE& b : data) b = static_cast<BYTE>(random());
            for (size_t at = 0; at + 2048 <= data.size(); at += 8192) {
              for (size_t i = at; i < at + 2048; ++i) data[i] = static_cast<BYTE>('a' + pick(2));
            }
            for (BYTE& b : pattern) b = static_cast<BYTE>('a' + pick(2));
            break;
        }
        // Half the rounds plant the pattern once, near a random place.
        if (round % 2 == 1) {
          const size_t at = pick(static_cast<unsigned>(data.size() - n + 1));
          std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<long>(at));
        }
        ASSERT_EQ(scanAll(data, pattern), expected(data, 0, data.size(), pattern))
            << "family " << family << ", length " << n << ", round " << round;
        const size_t to = pick(static_cast<unsigned>(data.size() + 1));
        const size_t from = pick(static_cast<unsigned>(to + 1));
        ASSERT_EQ(scanForPattern(data.data(), static_cast<ULONG>(from), static_cast<ULONG>(to),
                                 static_cast<ULONG>(data.size()), pattern.data(), n),
                  expected(data, from, to, pattern))
            << "family " << family << ", length " << n << ", round " << round << ", from " << from << " to " << to;
      }
    }
  }
}

// Every probe order ends in the same first match: the scan is run over the same data with the
// pattern planned on the spot and through a plan made once and used for pieces of the data,
// as the worker does.
TEST(PatternScan, APlanServesEveryPiece) {
  std::mt19937 random(5);
  std::vector<BYTE> data(100000);
  for (BYTE& b : data) b = static_cast<BYTE>('a' + random() % 3);
  for (unsigned n : {2u, 7u, 33u, 49u}) {
    std::vector<BYTE> pattern(data.begin() + 70001, data.begin() + 70001 + n);
    ScanPlan plan;
    planScan(plan, pattern.data(), n);
    LONG found = -1;
    for (ULONG at = 0; found < 0 && at < data.size(); at += 4096) {
      const auto end = static_cast<ULONG>(std::min<size_t>(data.size(), at + 4096 + n - 1));
      const LONG hit = scanWithPlan(plan, data.data() + at, 0, std::min<ULONG>(4096, static_cast<ULONG>(data.size()) - at),
                                    end - at);
      if (hit >= 0) found = static_cast<LONG>(at) + hit;
    }
    EXPECT_EQ(found, expected(data, 0, data.size(), pattern)) << "length " << n;
  }
}

}  // namespace
