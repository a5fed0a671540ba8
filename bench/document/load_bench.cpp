// Loading from the page cache, openFile to data ready, against read() of the same file into a
// fresh buffer: a 1 GiB file, and a 1 MiB file right after the 1 GiB one (the Document keeps
// its largest capacity, so the small load gets a 1 GiB block of which it touches 1 MiB). The
// files are made in VELOX_BENCH_DIR (default /tmp) and removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/support/paired.h"
#include "document/document.h"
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

// The floor: the file read into a buffer the kernel has never handed out before.
void readIntoFreshBuffer(const std::string& path, size_t size) {
  void* buffer = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  int fd = open(path.c_str(), O_RDONLY);
  if (buffer == MAP_FAILED || fd < 0 || read(fd, buffer, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  benchmark::DoNotOptimize(buffer);
  munmap(buffer, size);
}

// The load as the program runs it at start-up, by name. A file above 1 MiB asks whether to
// load it; the Enter waiting in the input queue answers the box as soon as it is up.
void load(const std::string& path, size_t size) {
  if (size > smallLoad) headless::press(VK_ENTER);
  if (document.openNamedFile(HWND_DESKTOP, path.c_str(), 0) != 0 || static_cast<size_t>(document.length) != size) std::abort();
}

void BM_LoadOneGibibyte(benchmark::State& state) {
  bench::paired(state, [] { readIntoFreshBuffer(bigFile, bigLoad); }, [] { load(bigFile, bigLoad); });
}
BENCHMARK(BM_LoadOneGibibyte)->Unit(benchmark::kMillisecond)->Iterations(15);

// Each round first loads the big file again (untimed): the small load then releases a block
// of 1 GiB of touched pages and gets a fresh one of the same size.
void BM_LoadOneMebibyteAfterOneGibibyte(benchmark::State& state) {
  bench::paired(
      state, [] { readIntoFreshBuffer(smallFile, smallLoad); }, [] { load(smallFile, smallLoad); },
      [] { load(bigFile, bigLoad); });
}
BENCHMARK(BM_LoadOneMebibyteAfterOneGibibyte)->Unit(benchmark::kMillisecond)->Iterations(15);

// Small loads one after the other once the capacity is 1 GiB.
void BM_LoadOneMebibyteInAOneGibibyteCapacity(benchmark::State& state) {
  load(bigFile, bigLoad);
  load(smallFile, smallLoad);
  bench::paired(state, [] { readIntoFreshBuffer(smallFile, smallLoad); }, [] { load(smallFile, smallLoad); });
}
BENCHMARK(BM_LoadOneMebibyteInAOneGibibyteCapacity)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  if (!writeFile(bigFile, bigLoad) || !writeFile(smallFile, smallLoad)) {
    std::fprintf(stderr, "load_bench: cannot write the files in %s\n", benchDir().c_str());
    return 1;
  }
  readIntoFreshBuffer(bigFile, bigLoad);  // into the page cache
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
