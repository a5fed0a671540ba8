// How long "~Suche Abrechen" answered with OK takes to bring the program back to idle: the
// worker runs over 1 GiB, and stopSearch is timed from its call until the running flags are
// clear (the kill has been answered at the worker's next chunk). Once on the fast scan (zeros
// and a pattern whose first byte never occurs) and once on a slow one (the letters a and b at
// random, searched for 40 of them, where many starts pass the scan's first tests).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "document/document.h"
#include "search/search.h"
#include "search/search_pattern.h"
#include "search/search_state.h"
#include "view/editor_view.h"

namespace {

using Clock = std::chrono::steady_clock;

void stopAfter(benchmark::State& state, const BYTE* pattern, ULONG n, bool letters) {
  if (document.data == nullptr && document.allocate(1 << 30) != NO_ERROR) std::abort();
  uint64_t bits = 0x9E3779B97F4A7C15ull;
  for (LONG i = 0; i < document.length; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    document.data[i] = letters ? static_cast<BYTE>(bits & 1 ? 'b' : 'a') : 0;
  }
  std::memcpy(searchPattern, pattern, n);
  EditorView view;
  searchPatternLength = n;
  for (auto _ : state) {
    if (startSearch(view, 0) != 0) {
      state.SkipWithError("the worker did not start");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    stopSearch(view);
    const auto end = Clock::now();
    if (searchRunning) {
      state.SkipWithError("the worker had ended before the stop");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_StopFastScan(benchmark::State& state) {
  const BYTE pattern[16] = {0x3C, 0xA7, 0x11, 0xF0, 0x5E, 0x92, 0xC4, 0x2B, 0x77, 0xD9, 0x08, 0x6E, 0xB3, 0x45, 0xE1, 0x9A};
  stopAfter(state, pattern, 16, false);
}

void BM_StopSlowestScan(benchmark::State& state) {
  const char letters[] = "abbabaabbbababbaabaabbbabaababbbaababbab";
  stopAfter(state, reinterpret_cast<const BYTE*>(letters), 40, true);
}

BENCHMARK(BM_StopFastScan)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StopSlowestScan)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  document.release();
  return 0;
}
