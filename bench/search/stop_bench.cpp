// How long "~Suche Abrechen" answered with OK takes to bring the program back to idle: the
// worker runs over 1 GiB, and stopSearch is timed from its call until the running flags are
// clear (the kill has been answered at the worker's next chunk). Once on the fast scan (a
// pattern whose first byte never occurs) and once on the slowest (every start a candidate).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "document/document.h"
#include "search/search.h"
#include "search/search_pattern.h"
#include "search/search_state.h"
#include "view/editor_view.h"

namespace {

using Clock = std::chrono::steady_clock;

void stopAfter(benchmark::State& state, const BYTE* pattern, ULONG n) {
  if (document.data == nullptr && document.allocate(1 << 30) != NO_ERROR) std::abort();
  std::memset(document.data, 0, static_cast<size_t>(document.length));
  std::memcpy(searchPattern, pattern, n);
  EditorView view;
  view.searchPatternLength = n;
  for (auto _ : state) {
    if (startSearch(view, 0) != 0) {
      state.SkipWithError("the worker did not start");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    stopSearch(view);
    const auto end = Clock::now();
    if (view.searchThreadActive) {
      state.SkipWithError("the worker had ended before the stop");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_StopFastScan(benchmark::State& state) {
  const BYTE pattern[16] = {0x3C, 0xA7, 0x11, 0xF0, 0x5E, 0x92, 0xC4, 0x2B, 0x77, 0xD9, 0x08, 0x6E, 0xB3, 0x45, 0xE1, 0x9A};
  stopAfter(state, pattern, 16);
}

void BM_StopSlowestScan(benchmark::State& state) {
  BYTE pattern[16] = {};
  pattern[7] = 1;
  stopAfter(state, pattern, 16);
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
