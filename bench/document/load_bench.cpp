// Loading from the page cache, openFile to data ready, against read() of the same file into a
// fresh buffer: a 1 GiB file, and a 1 MiB file right after the 1 GiB one (the Document keeps
// its largest capacity, so the small load gets a 1 GiB block of which it touches 1 MiB). Floor
// and load get the same page policy: the floor's buffer takes the hint for 2 MiB pages exactly
// when DosAllocMem gives it (the benchmark argument hint: 1 with it, 0 without), and the blocks
// of both are given back outside the timed part.
//
// BM_FirstLoad times the first load of the 1 GiB file in a fresh process, against a fresh
// process reading it with read() into a fresh buffer: each child times its own work and the
// two alternate. A warm reload only finds pages the kernel has just taken back; a first load
// faults in every page of its block. The files are made in VELOX_BENCH_DIR (default /tmp) and
// removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/paired.h"
#include "document/document.h"
#include "platform/base/memory_policy.h"
#include "platform/host/headless/driver.h"
#include "platform/pm.h"

namespace {

constexpr size_t bigLoad = size_t(1) << 30;
constexpr size_t smallLoad = size_t(1) << 20;

std::string benchDir() {
  const char* dir = std::getenv("VELOX_BENCH_DIR");
  return dir && *dir ? dir : "/tmp";
}

const std::string bigFile = benchDir() + "/velox_load_bench_big.bin";
const std::string smallFile = benchDir() + "/velox_load_bench_small.bin";

bool writeFile(const std::string& path, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  std::vector<char> chunk(size_t(1) << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 7);
  bool ok = true;
  for (size_t done = 0; ok && done < size; done += chunk.size())
    ok = write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
  return close(fd) == 0 && ok;
}

void usePolicy(bool hugePages) { base::hugePagesForLargeBlocks = hugePages; }

// The floor: the file read into a buffer the kernel has never handed out before, with the
// page hint DosAllocMem gives a block of that size. The buffer stays until freeFloorBuffer.
void* floorBuffer = nullptr;
size_t floorSize = 0;

void freeFloorBuffer() {
  if (floorBuffer != nullptr) munmap(floorBuffer, floorSize);
  floorBuffer = nullptr;
}

void readIntoFreshBuffer(const std::string& path, size_t size) {
  freeFloorBuffer();
  floorBuffer = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  floorSize = size;
  if (floorBuffer == MAP_FAILED) std::abort();
  if (size >= (size_t(2) << 20) && base::hugePagesForLargeBlocks) madvise(floorBuffer, size, MADV_HUGEPAGE);
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0 || read(fd, floorBuffer, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  benchmark::DoNotOptimize(floorBuffer);
}

// The load as the program runs it at start-up, by name. A file above 1 MiB asks whether to
// load it; the Enter waiting in the input queue answers the box as soon as it is up.
void load(const std::string& path, size_t size) {
  if (size > smallLoad) headless::press(VK_ENTER);
  if (document.openNamedFile(HWND_DESKTOP, path.c_str(), 0) != 0 || static_cast<size_t>(document.length) != size) std::abort();
}

// Untimed ahead of a round: both blocks of the last round go back.
void giveBack() {
  freeFloorBuffer();
  document.release();
}

void BM_LoadOneGibibyte(benchmark::State& state) {
  usePolicy(state.range(0) != 0);
  bench::paired(state, [] { readIntoFreshBuffer(bigFile, bigLoad); }, [] { load(bigFile, bigLoad); }, giveBack);
  giveBack();
}
BENCHMARK(BM_LoadOneGibibyte)->ArgName("hint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(15);

// Each round first loads the big file again (untimed): the small load then releases a block
// of 1 GiB of touched pages and gets a fresh one of the same size.
void BM_LoadOneMebibyteAfterOneGibibyte(benchmark::State& state) {
  usePolicy(state.range(0) != 0);
  bench::paired(
      state, [] { readIntoFreshBuffer(smallFile, smallLoad); }, [] { load(smallFile, smallLoad); },
      [] {
        freeFloorBuffer();
        load(bigFile, bigLoad);
      });
  giveBack();
}
BENCHMARK(BM_LoadOneMebibyteAfterOneGibibyte)->ArgName("hint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(15);

// Small loads one after the other once the capacity is 1 GiB.
void BM_LoadOneMebibyteInAOneGibibyteCapacity(benchmark::State& state) {
  usePolicy(state.range(0) != 0);
  load(bigFile, bigLoad);
  load(smallFile, smallLoad);
  bench::paired(state, [] { readIntoFreshBuffer(smallFile, smallLoad); }, [] { load(smallFile, smallLoad); });
  giveBack();
}
BENCHMARK(BM_LoadOneMebibyteInAOneGibibyteCapacity)->ArgName("hint")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);

// A child of this benchmark, run as `load_bench --first load|read <hint>`: its one load or read
// of the big file, timed inside, in microseconds on stdout.
int runFirst(const char* what, bool hugePages) {
  usePolicy(hugePages);
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  const bool isLoad = std::strcmp(what, "load") == 0;
  const double us = bench::microseconds([isLoad] {
    if (isLoad) load(bigFile, bigLoad);
    else readIntoFreshBuffer(bigFile, bigLoad);
  });
  std::printf("%.0f\n", us);
  return 0;
}

// Runs a child and reads its time; 0 when it failed.
double timeChild(const char* what, bool hugePages) {
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = "/proc/self/exe", first = "--first", kind = what, hint = hugePages ? "1" : "0";
  char* argv[] = {self.data(), first.data(), kind.data(), hint.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char text[64] = {};
  const ssize_t got = spawned == 0 ? read(out[0], text, sizeof text - 1) : -1;
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text) : 0;
}

// The two children alternate, the read first in every other round; reported are the medians
// of the load's and the read's times (first_load_us, first_read_us) and of the paired ratios
// load / read.
void BM_FirstLoad(benchmark::State& state) {
  const bool hugePages = state.range(0) != 0;
  std::vector<double> loads, reads, ratios;
  bool readFirst = true;
  for (auto _ : state) {
    double readUs = 0, loadUs = 0;
    if (readFirst) readUs = timeChild("read", hugePages);
    loadUs = timeChild("load", hugePages);
    if (!readFirst) readUs = timeChild("read", hugePages);
    readFirst = !readFirst;
    if (readUs <= 0 || loadUs <= 0) {
      state.SkipWithError("a child failed");
      return;
    }
    loads.push_back(loadUs);
    reads.push_back(readUs);
    ratios.push_back(loadUs / readUs);
    state.SetIterationTime(loadUs / 1e6);
  }
  state.counters["first_load_us"] = bench::median(loads);
  state.counters["first_read_us"] = bench::median(reads);
  state.counters["ratio"] = bench::median(ratios);
  state.counters["load_min_us"] = *std::min_element(loads.begin(), loads.end());
  state.counters["load_max_us"] = *std::max_element(loads.begin(), loads.end());
}
BENCHMARK(BM_FirstLoad)->ArgName("hint")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--first") == 0) return runFirst(argv[2], std::strcmp(argv[3], "1") == 0);
  if (!writeFile(bigFile, bigLoad) || !writeFile(smallFile, smallLoad)) {
    std::fprintf(stderr, "load_bench: cannot write the files in %s\n", benchDir().c_str());
    return 1;
  }
  readIntoFreshBuffer(bigFile, bigLoad);  // into the page cache
  freeFloorBuffer();
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  document.release();
  unlink(bigFile.c_str());
  unlink(smallFile.c_str());
  return 0;
}
