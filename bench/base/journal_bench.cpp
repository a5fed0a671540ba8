// A save into a file itself with its rollback journal (DosOpen, DosBeginInPlaceWrite, DosWrite,
// DosCommitReplacement: the old bytes streamed into the journal, both flushed, the journal
// removed) against its floor, the bare pwrite and fsync of the same new bytes over the same
// file. A 64 MiB range of a 64 MiB file, in VELOX_BENCH_DIR (default /tmp), removed at the end.
// rss_growth_mib: how much the peak resident memory grew over all rounds beyond the document's
// own bytes, which the journal must keep at a few MiB whatever the range's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/paired.h"
#include "platform/dos.h"

namespace {

constexpr size_t rangeSize = size_t(64) << 20;

std::string benchDir() {
  const char* dir = std::getenv("VELOX_BENCH_DIR");
  return dir && *dir ? dir : "/tmp";
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_JournaledWriteIntoTheFile(benchmark::State& state) {
  const std::string path = benchDir() + "/velox_journal_bench.bin";
  const std::string stateDir = benchDir() + "/velox_journal_bench_state";
  setenv("XDG_STATE_HOME", stateDir.c_str(), 1);
  std::vector<char> bytes(rangeSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    state.SkipWithError("cannot write the file");
    return;
  }
  const double before = peakResidentMiB();
  bool failed = false;
  auto floor = [&] {
    failed |= ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size());
    failed |= ::fsync(fd) != 0;
  };
  auto work = [&] {
    HFILE file = 0;
    ULONG action = 0, written = 0;
    failed |= DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                      OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE, nullptr) != NO_ERROR;
    failed |= DosBeginInPlaceWrite(file, 0, ULONG(rangeSize)) != NO_ERROR;
    failed |= DosWrite(file, bytes.data(), ULONG(rangeSize), &written) != NO_ERROR || written != rangeSize;
    failed |= DosCommitReplacement(file) != NO_ERROR;
  };
  bench::paired(state, floor, work);
  if (failed) state.SkipWithError("a write failed");
  state.counters["rss_growth_mib"] = peakResidentMiB() - before;
  ::close(fd);
  ::unlink(path.c_str());
  ::rmdir((stateDir + "/velox").c_str());
  ::rmdir(stateDir.c_str());
}
BENCHMARK(BM_JournaledWriteIntoTheFile)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
