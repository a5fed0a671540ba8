// Data over which a search lasts: 256 MiB of the letters a and b at random, and a pattern of
// 40 of them that stands nowhere in it, so that many starts pass the scan's first tests and
// fail later. The cases that need the search to last also slow the worker itself
// (slow_search_test.h). Made once per test program (before the cases fork), removed when it
// ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace searchdrive {

// The letters a and b at random, the same ones on every run.
inline void fillWithLetters(char* data, size_t size) {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  for (size_t i = 0; i < size; i += 64) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    for (size_t bit = 0; bit < 64 && i + bit < size; ++bit) data[i + bit] = (state >> bit) & 1 ? 'b' : 'a';
  }
}

struct SlowData {
  std::string path;
  std::string pattern;  // as typed into the character field
  SlowData() {
    path = (std::filesystem::temp_directory_path() / ("velox-slow-search-" + std::to_string(getpid()) + ".bin")).string();
    std::vector<char> letters(256u << 20);
    fillWithLetters(letters.data(), letters.size());
    for (unsigned seed = 1; pattern.empty() || memmem(letters.data(), letters.size(), pattern.data(), pattern.size()); ++seed) {
      pattern.clear();
      for (unsigned i = 0; i < 40; ++i) pattern += ((seed * 2654435761u) >> (i % 32)) & 1 ? 'b' : 'a';
      pattern[0] = 'a';
      pattern[39] = 'b';
    }
    std::ofstream(path, std::ios::binary).write(letters.data(), static_cast<std::streamsize>(letters.size()));
  }
  ~SlowData() { std::remove(path.c_str()); }
};

inline const SlowData& slowData() {
  static const SlowData data;
  return data;
}

}  // namespace searchdrive
