// findPattern over one 1 GiB Document, each case timed alternately with its floor on the same
// bytes: glibc's memmem (memchr for a 1-byte pattern), and for random bytes and text also
// `grep -F -c -a` reading a cached file of them. Each reports findPattern's GB/s, the floor's,
// and the median of the paired ratios (findPattern's speed over the floor's; above 1 is
// faster). The buffer is refilled for each case and freed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "search/search_pattern.h"
#include "search/search_request.h"

extern char** environ;

namespace {

constexpr LONG bufferBytes = 1 << 30;

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// xorshift: fast enough to fill a gigabyte in a moment.
void fillRandom(BYTE* bytes, size_t n, BYTE avoided) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::memcpy(bytes + i, &state, 8);
  }
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] == avoided) bytes[i] = static_cast<BYTE>(avoided ^ 1);
}

// English words in a pseudo-random order, separated by blanks, a line break now and then.
void fillText(BYTE* bytes, size_t n) {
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

// The floor on the same bytes: memmem, or memchr for one byte.
double timeFloor(const std::vector<BYTE>& pattern) {
  const auto start = Clock::now();
  const void* hit = pattern.size() == 1 ? std::memchr(document.data, pattern[0], static_cast<size_t>(document.length))
                                        : memmem(document.data, static_cast<size_t>(document.length), pattern.data(),
                                                 pattern.size());
  benchmark::DoNotOptimize(hit);
  return secondsOf(Clock::now() - start);
}

double timeSearch(LONG& result) {
  const auto start = Clock::now();
  result = findPattern();
  benchmark::DoNotOptimize(result);
  return secondsOf(Clock::now() - start);
}

std::string dataFile() { return "/tmp/velox-search-bench-" + std::to_string(getpid()) + ".bin"; }

// Writes the buffer to a file and reads it once, so grep finds it in the page cache.
void writeCachedFile(const std::string& path) {
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(document.data), document.length);
  }
  std::vector<char> chunk(1 << 20);
  std::ifstream in(path, std::ios::binary);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
  }
}

// A whole grep process: LC_ALL=C, so bytes are bytes.
double timeGrep(const std::string& pattern, const std::string& path) {
  std::string patternArg = pattern;
  std::string fileArg = path;
  char grep[] = "grep", fixed[] = "-F", countArg[] = "-c", binary[] = "-a", e[] = "-e";
  char* argv[] = {grep, fixed, countArg, binary, e, patternArg.data(), fileArg.data(), nullptr};
  std::vector<char*> env{const_cast<char*>("LC_ALL=C"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "grep", &actions, nullptr, argv, env.data()) != 0) return 0;
  int status = 0;
  waitpid(child, &status, 0);
  const double seconds = secondsOf(Clock::now() - start);
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

enum class Fill { random, randomWithoutFF, text, zeros, twoLetters };

// The letters a and b at random: a few of a pattern's bytes pass at one start in eight.
void fillTwoLetters(BYTE* bytes, size_t n) {
  fillRandom(bytes, n, 0x0A);
  for (size_t i = 0; i < n; ++i) bytes[i] = bytes[i] & 1 ? 'b' : 'a';
}

void prepare(Fill fill, const std::vector<BYTE>& pattern) {
  if (document.data == nullptr && document.allocate(bufferBytes) != NO_ERROR) std::abort();
  BYTE* bytes = document.data;
  const auto n = static_cast<size_t>(document.length);
  switch (fill) {
    case Fill::random: fillRandom(bytes, n, 0x0A); break;
    case Fill::randomWithoutFF: fillRandom(bytes, n, 0xFF); break;
    case Fill::text: fillText(bytes, n); break;
    case Fill::zeros: std::memset(bytes, 0, n); break;
    case Fill::twoLetters: fillTwoLetters(bytes, n); break;
  }
  std::memcpy(searchPattern, pattern.data(), pattern.size());
  searchRequest.patternLength = static_cast<LONG>(pattern.size());
  searchRequest.startOffset = 0;
}

void runCase(benchmark::State& state, Fill fill, const std::vector<BYTE>& pattern, bool withGrep) {
  prepare(fill, pattern);
  if (memmem(document.data, static_cast<size_t>(document.length), pattern.data(), pattern.size()) != nullptr) {
    state.SkipWithError("the pattern stands in the data");
    return;
  }
  const std::string path = dataFile();
  if (withGrep) writeCachedFile(path);
  const std::string patternText(pattern.begin(), pattern.end());
  std::vector<double> searchSeconds, floorSeconds, floorRatios, grepSeconds, grepRatios;
  for (auto _ : state) {
    LONG result = 0;
    floorSeconds.push_back(timeFloor(pattern));
    const double search = timeSearch(result);
    if (result != -1) state.SkipWithError("findPattern found what is not there");
    searchSeconds.push_back(search);
    floorRatios.push_back(floorSeconds.back() / search);
    if (withGrep) {
      grepSeconds.push_back(timeGrep(patternText, path));
      const double again = timeSearch(result);
      grepRatios.push_back(grepSeconds.back() / again);
    }
    state.SetIterationTime(search);
  }
  if (withGrep) std::remove(path.c_str());
  const double gigabytes = static_cast<double>(document.length) / 1e9;
  state.counters["GBps"] = gigabytes / median(searchSeconds);
  state.counters["floor_GBps"] = gigabytes / median(floorSeconds);
  state.counters["x_floor"] = median(floorRatios);
  if (withGrep) {
    state.counters["grep_GBps"] = gigabytes / median(grepSeconds);
    state.counters["x_grep"] = median(grepRatios);
  }
}

std::vector<BYTE> randomPattern() {
  return {0x3C, 0xA7, 0x11, 0xF0, 0x5E, 0x92, 0xC4, 0x2B, 0x77, 0xD9, 0x08, 0x6E, 0xB3, 0x45, 0xE1, 0x9A};
}

std::vector<BYTE> textPattern() {
  const std::string text = "seven tea estate";  // common letters, words not in the text
  return {text.begin(), text.end()};
}

std::vector<BYTE> zerosThenOne() {
  std::vector<BYTE> p(16, 0);
  p[15] = 1;
  return p;
}

std::vector<BYTE> oneInsideZeros() {
  std::vector<BYTE> p(16, 0);
  p[7] = 1;
  return p;
}

void BM_RandomBytes16(benchmark::State& state) { runCase(state, Fill::random, randomPattern(), true); }
void BM_Text16(benchmark::State& state) { runCase(state, Fill::text, textPattern(), true); }
void BM_ZerosThenOne(benchmark::State& state) { runCase(state, Fill::zeros, zerosThenOne(), false); }
void BM_OneByte(benchmark::State& state) { runCase(state, Fill::randomWithoutFF, {0xFF}, false); }
void BM_OneInsideZeros(benchmark::State& state) { runCase(state, Fill::zeros, oneInsideZeros(), false); }
// Not among the aims: the worst data there is, where the scan reads every byte one by one.
void BM_TwoLetters40(benchmark::State& state) {
  const std::string letters = "abbabaabbbababbaabaabbbabaababbbaababbab";
  runCase(state, Fill::twoLetters, std::vector<BYTE>(letters.begin(), letters.end()), false);
}

BENCHMARK(BM_RandomBytes16)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text16)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZerosThenOne)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneByte)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneInsideZeros)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetters40)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  document.release();
  return 0;
}
