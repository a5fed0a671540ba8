// A ratio against a floor that means something on a shared, noisy machine: the floor (a
// memset, a read) and the work are timed alternately in the same loop, so both see the same
// load, caches and clock, and each round gives one ratio. The counters are medians over the
// rounds: work_us, floor_us and ratio (work over floor), and work_cpu_us, the CPU time of the
// work on this thread (less than work_us where the work waits, as on the display).
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Fn>
double microseconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

inline double threadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// One round per benchmark iteration; which of the two goes first alternates from round to
// round, so neither always finds the caches as the other left them.
// beforeRound runs untimed ahead of each round.
template <typename Floor, typename Work, typename Before>
void paired(benchmark::State& state, Floor&& floor, Work&& work, Before&& beforeRound) {
  std::vector<double> floors, works, ratios, workCpu;
  bool floorFirst = true;
  for (auto _ : state) {
    state.PauseTiming();
    beforeRound();
    state.ResumeTiming();
    double floorUs = 0, workUs = 0;
    double cpuBefore = 0, cpuAfter = 0;
    auto timedWork = [&] {
      cpuBefore = threadCpuMicroseconds();
      workUs = microseconds(work);
      cpuAfter = threadCpuMicroseconds();
    };
    if (floorFirst) {
      floorUs = microseconds(floor);
      timedWork();
    } else {
      timedWork();
      floorUs = microseconds(floor);
    }
    workCpu.push_back(cpuAfter - cpuBefore);
    floorFirst = !floorFirst;
    floors.push_back(floorUs);
    works.push_back(workUs);
    ratios.push_back(floorUs > 0 ? workUs / floorUs : 0);
  }
  state.counters["work_us"] = median(works);
  state.counters["floor_us"] = median(floors);
  state.counters["ratio"] = median(ratios);
  state.counters["work_cpu_us"] = median(workCpu);
  state.counters["rounds"] = static_cast<double>(ratios.size());
}

template <typename Floor, typename Work>
void paired(benchmark::State& state, Floor&& floor, Work&& work) {
  paired(state, floor, work, [] {});
}

// The same against several floors at once (memmem and memchr beside a search, say): each
// round runs the work and every floor, the order rotating from round to round, and reports
// for each floor <name>_us and <name>_ratio (work over that floor), beside work_us.
struct NamedFloor {
  const char* name;
  std::function<void()> run;
};

template <typename Work>
void pairedFloors(benchmark::State& state, const std::vector<NamedFloor>& floors, Work&& work) {
  const size_t parts = floors.size() + 1;  // the work is part floors.size()
  std::vector<std::vector<double>> times(parts), ratios(floors.size());
  size_t first = 0;
  for (auto _ : state) {
    std::vector<double> round(parts);
    for (size_t step = 0; step < parts; ++step) {
      const size_t part = (first + step) % parts;
      round[part] = part == floors.size() ? microseconds(work) : microseconds(floors[part].run);
    }
    first = (first + 1) % parts;
    for (size_t part = 0; part < parts; ++part) times[part].push_back(round[part]);
    for (size_t f = 0; f < floors.size(); ++f) ratios[f].push_back(round[f] > 0 ? round[floors.size()] / round[f] : 0);
  }
  state.counters["work_us"] = median(times[floors.size()]);
  for (size_t f = 0; f < floors.size(); ++f) {
    state.counters[std::string(floors[f].name) + "_us"] = median(times[f]);
    state.counters[std::string(floors[f].name) + "_ratio"] = median(ratios[f]);
  }
  state.counters["rounds"] = static_cast<double>(times[0].size());
}

}  // namespace bench
