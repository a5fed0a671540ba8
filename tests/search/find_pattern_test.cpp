// findPattern over the Document: the first hit at or after the start, chunk by chunk.
#include "search/search_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "search/search_pattern.h"

namespace {

// The data and pattern given, the search starting at start.
LONG find(const std::string& data, const std::string& pattern, ULONG start = 0) {
  document.release();
  if (document.allocate(static_cast<LONG>(data.size())) != NO_ERROR) return -2;
  std::memcpy(document.data, data.data(), data.size());
  std::memset(searchPattern, 0, sizeof searchPattern);
  std::memcpy(searchPattern, pattern.data(), pattern.size());
  searchRequest.patternLength = static_cast<LONG>(pattern.size());
  searchRequest.startOffset = start;
  return findPattern();
}

struct Case {
  const char* name;
  std::string data;
  std::string pattern;
  ULONG start;
  LONG found;
};

TEST(FindPattern, TheEdgesOfTheData) {
  const std::vector<Case> cases{
      {"one byte, the last", "xxxxxxxxxQ", "Q", 0, 9},
      {"three bytes ending on the last", "xxxxxxxABC", "ABC", 0, 7},
      {"A A B in A A A B", "AAAB", "AAB", 0, 1},
      {"A B in A X B A B", "AXBAB", "AB", 0, 3},
      {"the start byte counts", "ABAB", "AB", 2, 2},
      {"a hit before the start does not", "ABxx", "AB", 1, -1},
      {"starting on the last byte", "xxQ", "Q", 2, 2},
      {"starting at the end", "xxQ", "Q", 3, -1},
      {"starting beyond the end", "xxQ", "Q", 4000, -1},
      {"pattern length 0", "xxQ", "", 0, -1},
      {"a zero byte first", std::string("x\0A\0A", 5), std::string("\0A", 2), 2, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(find(c.data, c.pattern, c.start), c.found) << c.name;
  document.release();
}

// The scan reads a chunk at a time; a hit that runs over a chunk's end is found all the same,
// and the next chunk does not find one that starts before it.
TEST(FindPattern, HitsAcrossTheChunks) {
  const size_t chunk = static_cast<size_t>(searchChunk);
  std::string data(2 * chunk + 64, 'x');
  // The worker scans each chunk in pieces of 8 KiB: their edges too.
  for (size_t at : {size_t{8192} - 7, size_t{8192}, size_t{5 * 8192} - 1, chunk - 5, chunk - 1, chunk, 2 * chunk - 3,
                    2 * chunk + 64 - 16}) {
    std::string here = data;
    here.replace(at, 16, "0123456789abcdef");
    EXPECT_EQ(find(here, "0123456789abcdef"), static_cast<LONG>(at)) << "at " << at;
    EXPECT_EQ(find(here, "0123456789abcdef", static_cast<ULONG>(at + 1)), -1) << "after " << at;
  }
  document.release();
}

// Against memmem over buffers of a few chunks, small alphabets, random starts.
TEST(FindPattern, AgreesWithMemmem) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    std::string data(3 * static_cast<size_t>(searchChunk) + random() % 1000, '\0');
    for (char& c : data) c = static_cast<char>('a' + random() % 2);
    std::string pattern(18 + random() % 6, '\0');
    for (char& c : pattern) c = static_cast<char>('a' + random() % 2);
    const ULONG start = static_cast<ULONG>(random() % data.size());
    const void* hit = memmem(data.data() + start, data.size() - start, pattern.data(), pattern.size());
    const LONG expected = hit == nullptr ? -1 : static_cast<LONG>(static_cast<const char*>(hit) - data.data());
    EXPECT_EQ(find(data, pattern, start), expected) << "seed " << seed;
  }
  document.release();
}

}  // namespace
