#include "search/pattern_scan.h"

#include <gtest/gtest.h>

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

}  // namespace
