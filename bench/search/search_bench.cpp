// findPattern over one 1 GiB Document, each case timed in one loop with its floors on the same
// bytes, the order rotating from round to round (bench/support/paired.h): glibc's memmem
// (memchr for a 1-byte pattern), memchr for a byte that is not there (one pass over the data, the
// floor of any scan), and for random bytes and text also `grep -F -c -a` reading a cached file of
// them. Each case reports findPattern's GBps and x_memmem, x_memchr, x_grep: the medians of the
// paired ratios of findPattern's speed over the floor's (above 1 is faster).
//
// The cases are the ordinary data, then data made to slow a scan down: stretches of two letters
// at the start of every MiB of random bytes, periodic data, runs of one byte, patterns whose every
// byte is frequent, patterns of 2, 3, 33 and 49 bytes. BM_SlowInputSearch then tries random
// families of such data and patterns on 64 MiB and reports the worst ratio to memmem it met
// (the input is printed on stderr).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/paired.h"
#include "bench/support/search_data.h"
#include "document/document.h"
#include "search/search_pattern.h"
#include "search/search_request.h"

extern char** environ;

namespace {

using namespace searchdata;

constexpr LONG bufferBytes = 1 << 30;

bool present(const std::vector<BYTE>& pattern) {
  return memmem(document.data, static_cast<size_t>(document.length), pattern.data(), pattern.size()) != nullptr;
}

// A pattern of length letters of alphabet that stands nowhere in the data; where every such
// pattern stands somewhere, its last one with its middle byte made 0xFE, which no data of
// letters hold.
std::vector<BYTE> absentLetters(const char* alphabet, size_t length, uint64_t seed) {
  const size_t count = std::strlen(alphabet);
  Bits bits(seed);
  std::vector<BYTE> pattern(length);
  for (int tries = 0; tries < 100; ++tries) {
    for (BYTE& b : pattern) b = static_cast<BYTE>(alphabet[bits.below(static_cast<unsigned>(count))]);
    if (!present(pattern)) return pattern;
  }
  pattern[length / 2] = 0xFE;
  return pattern;
}

void usePattern(const std::vector<BYTE>& pattern) {
  std::memset(searchPattern, 0, sizeof searchPattern);
  std::memcpy(searchPattern, pattern.data(), pattern.size());
  searchRequest.patternLength = static_cast<LONG>(pattern.size());
  searchRequest.startOffset = 0;
}

void haveBuffer(LONG size) {
  if (document.data != nullptr && document.length == size) return;
  document.release();
  if (document.allocate(size) != NO_ERROR) std::abort();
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
void runGrep(const std::string& pattern, const std::string& path) {
  std::string patternArg = pattern;
  std::string fileArg = path;
  char grep[] = "grep", fixed[] = "-F", countArg[] = "-c", binary[] = "-a", e[] = "-e";
  char* argv[] = {grep, fixed, countArg, binary, e, patternArg.data(), fileArg.data(), nullptr};
  std::vector<char*> env{const_cast<char*>("LC_ALL=C"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, "grep", &actions, nullptr, argv, env.data()) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

// The floors on the current data: memmem (memchr for one byte), and memchr for a byte that is
// not there, which reads every byte once.
std::vector<bench::NamedFloor> floorsFor(const std::vector<BYTE>& pattern, BYTE absentByte) {
  return {
      {"memmem",
       [pattern] {
         const void* hit = pattern.size() == 1
                               ? std::memchr(document.data, pattern[0], static_cast<size_t>(document.length))
                               : memmem(document.data, static_cast<size_t>(document.length), pattern.data(), pattern.size());
         benchmark::DoNotOptimize(hit);
       }},
      {"memchr",
       [absentByte] {
         const void* hit = std::memchr(document.data, absentByte, static_cast<size_t>(document.length));
         benchmark::DoNotOptimize(hit);
       }},
  };
}

// A byte the data do not hold, for the memchr floor; 0 when they hold every byte (the floor then
// stops at the first 0, which the cases never meet).
BYTE absentByteOf(const BYTE* bytes, size_t n) {
  bool seen[256] = {};
  for (size_t i = 0; i < n; i += 4093) seen[bytes[i]] = true;
  for (unsigned b = 255; b > 0; --b)
    if (!seen[b] && std::memchr(bytes, static_cast<int>(b), n) == nullptr) return static_cast<BYTE>(b);
  return 0;
}

void reportSpeeds(benchmark::State& state, bool withGrep) {
  const double gigabytes = static_cast<double>(document.length) / 1e9;
  const double workUs = state.counters["work_us"];
  state.counters["GBps"] = workUs > 0 ? gigabytes / (workUs / 1e6) : 0;
  for (const char* floor : {"memmem", "memchr", "grep"}) {
    if (!withGrep && std::strcmp(floor, "grep") == 0) continue;
    const double ratio = state.counters[std::string(floor) + "_ratio"];
    state.counters[std::string("x_") + floor] = ratio > 0 ? 1 / ratio : 0;
  }
}

// One case: the data filled, the pattern (absent from them) set, findPattern against the floors.
void runCase(benchmark::State& state, const std::function<void(BYTE*, size_t)>& fill,
             const std::function<std::vector<BYTE>()>& makePattern, bool withGrep = false) {
  haveBuffer(bufferBytes);
  fill(document.data, static_cast<size_t>(document.length));
  const std::vector<BYTE> pattern = makePattern();
  if (present(pattern)) {
    state.SkipWithError("the pattern stands in the data");
    return;
  }
  usePattern(pattern);
  std::vector<bench::NamedFloor> floors =
      floorsFor(pattern, absentByteOf(document.data, static_cast<size_t>(document.length)));
  const std::string path = dataFile();
  if (withGrep) {
    writeCachedFile(path);
    const std::string text(pattern.begin(), pattern.end());
    floors.push_back({"grep", [text, path] { runGrep(text, path); }});
  }
  LONG result = 0;
  bench::pairedFloors(state, floors, [&result] {
    result = findPattern();
    benchmark::DoNotOptimize(result);
  });
  if (withGrep) std::remove(path.c_str());
  if (result != -1) state.SkipWithError("findPattern found what is not there");
  reportSpeeds(state, withGrep);
}

std::vector<BYTE> zerosWithOneAt(size_t length, size_t one) {
  std::vector<BYTE> p(length, 0);
  p[one] = 1;
  return p;
}

// The ordinary data.
void BM_RandomBytes16(benchmark::State& state) {
  runCase(
      state, [](BYTE* b, size_t n) { fillRandom(b, n, 0x0A); },
      [] { return std::vector<BYTE>{0x3C, 0xA7, 0x11, 0xF0, 0x5E, 0x92, 0xC4, 0x2B, 0x77, 0xD9, 0x08, 0x6E, 0xB3, 0x45, 0xE1, 0x9A}; },
      true);
}
void BM_Text16(benchmark::State& state) {
  runCase(state, fillText, [] { return bytesOf("seven tea estate"); }, true);  // common letters
}
void BM_OneByte(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillRandom(b, n, 0xFF); }, [] { return std::vector<BYTE>{0xFF}; });
}
void BM_ZerosThenOne(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { std::memset(b, 0, n); }, [] { return zerosWithOneAt(16, 15); });
}
void BM_OneInsideZeros(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { std::memset(b, 0, n); }, [] { return zerosWithOneAt(16, 7); });
}

// The data made to slow a scan down.
void BM_TwoLetters40(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillLetters(b, n, "ab", 5); }, [] { return absentLetters("ab", 40, 1); });
}
void BM_PoisonedChunks40(benchmark::State& state) {
  runCase(state, fillPoisoned, [] { return bytesOf("abbabaabbbababbaabaabbbabaababbbaababbab"); });
}
void BM_Periodic33(benchmark::State& state) {
  // The period of seven bytes, broken at one place.
  runCase(
      state, [](BYTE* b, size_t n) { fillPeriodic(b, n, "abcdefg"); },
      [] {
        std::string p;
        for (size_t k = 0; k < 33; ++k) p += "abcdefg"[k % 7];
        p[20] = 'a';
        return bytesOf(p);
      });
}
void BM_RunsOfOneByte16(benchmark::State& state) {
  runCase(state, fillRuns, [] { return bytesOf("xxxxxxxxzzzzzzzz"); });
}
void BM_FrequentBytesText16(benchmark::State& state) {
  runCase(state, fillText, [] { return absentLetters("et ao", 16, 3); });
}
void BM_TwoBytes(benchmark::State& state) {
  runCase(state, fillLoneCs, [] { return bytesOf("cc"); });
}
void BM_ThreeBytes(benchmark::State& state) {
  runCase(state, fillLoneCs, [] { return bytesOf("bcc"); });
}
void BM_TwoLetters33(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillLetters(b, n, "ab", 5); }, [] { return absentLetters("ab", 33, 2); });
}
void BM_TwoLetters49(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillLetters(b, n, "ab", 5); }, [] { return absentLetters("ab", 49, 4); });
}
void BM_ZerosWithOne49(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { std::memset(b, 0, n); }, [] { return zerosWithOneAt(49, 24); });
}

BENCHMARK(BM_RandomBytes16)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text16)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneByte)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZerosThenOne)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneInsideZeros)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetters40)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoisonedChunks40)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Periodic33)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsOfOneByte16)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequentBytesText16)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoBytes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeBytes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetters33)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetters49)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZerosWithOne49)->Iterations(7)->Unit(benchmark::kMillisecond);

// One random input of the slow-input search: a family, its data in the buffer, the pattern.
struct Trial {
  std::string description;
  std::vector<BYTE> pattern;
};

Trial makeTrial(Bits& bits) {
  const size_t lengths[] = {2, 3, 4, 5, 8, 9, 16, 17, 24, 32, 33, 40, 48, 49};
  const size_t n = lengths[bits.below(sizeof lengths / sizeof lengths[0])];
  BYTE* data = document.data;
  const auto size = static_cast<size_t>(document.length);
  static const char* const alphabets[] = {"ab", "abc", "abcd", "aab", "aaab", "ab \n", "et ao"};
  const char* alphabet = alphabets[bits.below(sizeof alphabets / sizeof alphabets[0])];
  Trial trial;
  char text[160];
  switch (bits.below(4)) {
    case 0: {  // letters at random, a pattern of them
      fillLetters(data, size, alphabet, bits.next());
      std::snprintf(text, sizeof text, "letters \"%s\", %zu of them", alphabet, n);
      break;
    }
    case 1: {  // periodic data, a pattern of the same period broken at one place
      std::string period;
      for (unsigned k = 1 + bits.below(8); k > 0; --k) period += alphabet[bits.below(static_cast<unsigned>(std::strlen(alphabet)))];
      fillPeriodic(data, size, period);
      std::string p;
      for (size_t k = 0; k < n; ++k) p += period[k % period.size()];
      p[bits.below(static_cast<unsigned>(n))] ^= 0x20;
      std::snprintf(text, sizeof text, "period \"%s\", %zu bytes broken once", period.c_str(), n);
      trial.pattern = bytesOf(p);
      break;
    }
    case 2: {  // random bytes with stretches of letters every so often
      fillRandom(data, size, 0x0A);
      const size_t every = size_t{1} << (12 + bits.below(9)), stretch = every / (2 + bits.below(30));
      for (size_t at = 0; at < size; at += every) fillLetters(data + at, std::min(stretch, size - at), alphabet, at + 7);
      std::snprintf(text, sizeof text, "random bytes, %zu letters \"%s\" every %zu, %zu of them", stretch, alphabet, every, n);
      break;
    }
    default: {  // near-matches packed densely: copies of a pattern with one byte changed
      std::vector<BYTE> p(n);
      for (BYTE& b : p) b = static_cast<BYTE>(alphabet[bits.below(static_cast<unsigned>(std::strlen(alphabet)))]);
      const size_t gap = 1 + bits.below(static_cast<unsigned>(n));
      for (size_t at = 0; at + n <= size; at += gap) {
        std::memcpy(data + at, p.data(), n);
        data[at + bits.below(static_cast<unsigned>(n))] ^= 1;
      }
      std::snprintf(text, sizeof text, "near-matches of %zu letters \"%s\" every %zu bytes", n, alphabet, gap);
      trial.pattern = p;
      break;
    }
  }
  trial.description = text;
  for (size_t at = trial.description.find('\n'); at != std::string::npos; at = trial.description.find('\n'))
    trial.description.replace(at, 1, "\\n");
  if (trial.pattern.empty()) trial.pattern = absentLetters(alphabet, n, bits.next());
  // A pattern that stands in the data is made absent by a byte the data do not hold; where
  // they hold every byte, the trial is left out (an empty pattern).
  if (present(trial.pattern)) trial.pattern[bits.below(static_cast<unsigned>(n))] = absentByteOf(data, size);
  if (present(trial.pattern)) trial.pattern.clear();
  return trial;
}

// findPattern's speed over memmem's on the trial's data: the median of five paired rounds.
double ratioToMemmem(const std::vector<BYTE>& pattern) {
  usePattern(pattern);
  std::vector<double> ratios;
  for (int round = 0; round < 5; ++round) {
    LONG result = 0;
    auto search = [&result] { result = findPattern(); };
    auto floor = [&pattern] {
      benchmark::DoNotOptimize(memmem(document.data, static_cast<size_t>(document.length), pattern.data(), pattern.size()));
    };
    double floorUs = 0, workUs = 0;
    if (round % 2 == 0) {
      floorUs = bench::microseconds(floor);
      workUs = bench::microseconds(search);
    } else {
      workUs = bench::microseconds(search);
      floorUs = bench::microseconds(floor);
    }
    if (result != -1) {
      std::fprintf(stderr, "findPattern found the absent pattern at %d (memmem: %p)\n", static_cast<int>(result),
                   memmem(document.data, static_cast<size_t>(document.length), pattern.data(), pattern.size()));
      std::abort();
    }
    ratios.push_back(floorUs / workUs);
  }
  return bench::median(ratios);
}

void BM_SlowInputSearch(benchmark::State& state) {
  haveBuffer(64 << 20);
  Bits bits(2027);
  double worst = 1e9, worstGBps = 0;
  std::string worstInput;
  int trials = 0;
  for (auto _ : state) {
    const Trial trial = makeTrial(bits);
    if (trial.pattern.empty()) continue;
    const double ratio = ratioToMemmem(trial.pattern);
    ++trials;
    if (ratio < worst) {
      worst = ratio;
      worstInput = trial.description;
      const double us = bench::microseconds([] { benchmark::DoNotOptimize(findPattern()); });
      worstGBps = static_cast<double>(document.length) / 1e3 / us;
    }
  }
  std::fprintf(stderr, "slow-input search: worst of %d trials %.2fx memmem (%.1f GB/s): %s\n", trials, worst, worstGBps,
               worstInput.c_str());
  state.counters["worst_x_memmem"] = worst;
  state.counters["worst_GBps"] = worstGBps;
}
BENCHMARK(BM_SlowInputSearch)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  document.release();
  return 0;
}
