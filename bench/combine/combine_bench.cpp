// The combine's passes over the whole data, 1 GiB of it, through runCombine: XOR in 8-bit
// units, ADD in 32-bit units, and XOR with another file of 1 GiB picked in the file dialog.
// Each round times the floor and the pass on the same buffer, in an order that alternates from
// round to round (bench/support/paired.h): a plain C loop doing the same to the bytes (for the
// pass with a file: reading that file, then the loop). Reported are the medians of the times
// (work_us, floor_us) and of the paired ratios pass / floor, and for the pass with a file the
// peak memory of the process (run it alone to see its own peak).
//
//   combine_bench --benchmark_filter=WholeFile
//   combine_bench --benchmark_filter=WithFile
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/paired.h"
#include "document/document.h"
#include "platform/dos.h"
#include "platform/host/headless/driver.h"
#include "platform/pm.h"
#include "tools/combine_engine.h"

namespace {

constexpr LONG dataSize = 1 << 30;
std::string otherPath;

// The floors: what a program without the Document around its bytes would do.
__attribute__((noinline)) void xorLoop(BYTE* bytes, size_t n, BYTE value) {
  for (size_t i = 0; i < n; ++i) bytes[i] ^= value;
}

// The same loop as the compiler makes it without vector code, for comparison. Each compiler
// has its own way to say so: GCC per function, clang per loop.
#if defined(__clang__)
#define SCALAR_FUNCTION __attribute__((noinline))
#define SCALAR_LOOP _Pragma("clang loop vectorize(disable) interleave(disable)")
#else
#define SCALAR_FUNCTION __attribute__((noinline, optimize("no-tree-vectorize")))
#define SCALAR_LOOP
#endif
SCALAR_FUNCTION void scalarXorLoop(BYTE* bytes, size_t n, BYTE value) {
  SCALAR_LOOP
  for (size_t i = 0; i < n; ++i) bytes[i] ^= value;
}

__attribute__((noinline)) void addLoop32(BYTE* bytes, size_t n, uint32_t value) {
  for (size_t i = 0; i + 4 <= n; i += 4) {
    uint32_t unit;
    std::memcpy(&unit, bytes + i, 4);
    unit += value;
    std::memcpy(bytes + i, &unit, 4);
  }
}

__attribute__((noinline)) void xorWithLoop(BYTE* bytes, const BYTE* other, size_t n) {
  for (size_t i = 0; i < n; ++i) bytes[i] ^= other[i];
}

void choose(LONG width, ULONG operations, const char* operand, LONG scope) {
  combineEngine.unitWidth = width;
  combineEngine.operations = operations;
  combineEngine.shiftDirection = 0;
  combineEngine.shiftCount = 0;
  std::snprintf(combineEngine.operandText, sizeof combineEngine.operandText, "%s", operand);
  combineEngine.combineScope = scope;
  combineEngine.dialogResult = 1;
}

void BM_WholeFileXor8Bit(benchmark::State& state) {
  choose(1, combineXor, "FF", scopeWholeFile);
  const BYTE first = document.data[0], last = document.data[dataSize - 1];
  LONG result = 0;
  // Each round XORs every byte with FF three times: by the loop, by the pass, and by the loop
  // as the compiler makes it without vector code.
  bench::pairedFloors(
      state,
      {{"loop", [] { xorLoop(document.data, dataSize, 0xFF); }},
       {"scalar_loop", [] { scalarXorLoop(document.data, dataSize, 0xFF); }}},
      [&result] { result = combineEngine.runCombine(0, NULLHANDLE); });
  if (result != dataSize - 1) state.SkipWithError("the pass failed");
  const bool flipped = static_cast<int>(state.counters["rounds"]) % 2 == 1;
  const BYTE flip = flipped ? 0xFF : 0x00;
  if (document.data[0] != (first ^ flip) || document.data[dataSize - 1] != (last ^ flip)) state.SkipWithError("wrong bytes");
  if (flipped) xorLoop(document.data, dataSize, 0xFF);
}
BENCHMARK(BM_WholeFileXor8Bit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WholeFileAdd32Bit(benchmark::State& state) {
  choose(4, combineAdd, "01 00 00 00", scopeWholeFile);
  LONG result = 0;
  // The loop takes 1 from every unit, the pass adds it back.
  bench::paired(
      state, [] { addLoop32(document.data, dataSize, 0xFFFFFFFFu); },
      [&result] { result = combineEngine.runCombine(0, NULLHANDLE); });
  if (result != dataSize - 1) state.SkipWithError("the pass failed");
}
BENCHMARK(BM_WholeFileAdd32Bit)->Unit(benchmark::kMillisecond)->Iterations(5);

HWND entryFieldOf(HWND window) {
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT)) {
    char name[32] = {};
    WinQueryClassName(child, sizeof name, name);
    if (std::strcmp(name, WC_ENTRYFIELD) == 0) return child;
  }
  return NULLHANDLE;
}

// Plays the user of the pass with a file: the file dialog gets the other file's name, the
// question for a file of more than 1 MB its OK.
void answerDialogs(const std::atomic<bool>& done) {
  while (!done) {
    headless::waitIdle(50);
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    if (active == NULLHANDLE) continue;
    HWND field = entryFieldOf(active);
    if (field != NULLHANDLE) {
      WinSetWindowText(field, otherPath.c_str());
      headless::press(VK_NEWLINE);
    } else {
      headless::press(VK_NEWLINE);  // the size question: OK
    }
    headless::waitIdle(200);
  }
}

// The floor of the pass with a file: read the file into memory as the load does, then the loop.
void readAndXor() {
  HFILE file = NULLHANDLE;
  ULONG action = 0, read = 0;
  void* block = nullptr;
  if (DosOpen(otherPath.c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr) != NO_ERROR)
    return;
  if (DosAllocMem(&block, dataSize, PAG_COMMIT | PAG_READ | PAG_WRITE) == NO_ERROR) {
    if (DosRead(file, block, dataSize, &read) == NO_ERROR) xorWithLoop(document.data, static_cast<BYTE*>(block), read);
    DosFreeMem(block);
  }
  DosClose(file);
}

void BM_WithFileXor8Bit(benchmark::State& state) {
  choose(1, combineXor, "", scopeWithFile);
  LONG result = 0;
  bench::paired(state, readAndXor, [&result] {
    std::atomic<bool> done{false};
    std::thread user(answerDialogs, std::cref(done));
    result = combineEngine.runCombine(0, NULLHANDLE);
    done = true;
    user.join();
  });
  if (result != dataSize - 1) state.SkipWithError("the pass with a file failed");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_WithFileXor8Bit)->Unit(benchmark::kMillisecond)->Iterations(3);

bool writeOtherFile() {
  char name[] = "/tmp/velox-combine-bench-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return false;
  otherPath = name;
  std::vector<BYTE> chunk(1 << 20);
  for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<BYTE>(i * 13 + 7);
  bool written = true;
  for (LONG at = 0; at < dataSize && written; at += static_cast<LONG>(chunk.size()))
    written = write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
  close(fd);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  if (document.allocate(dataSize) != NO_ERROR) {
    std::fprintf(stderr, "combine_bench: no memory for 1 GiB of data\n");
    return 1;
  }
  for (LONG i = 0; i < dataSize; ++i) document.data[i] = static_cast<BYTE>(i * 7 + (i >> 12));
  if (!writeOtherFile()) {
    std::fprintf(stderr, "combine_bench: cannot write the other file\n");
    if (!otherPath.empty()) unlink(otherPath.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink(otherPath.c_str());
  return 0;
}
