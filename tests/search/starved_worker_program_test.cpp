// The window never waits on the search worker, however little of the processor the worker gets:
// the worker is starved as a busy machine starves it (the lowest priority, on one processor
// with threads that never sleep), and a combine of the whole data must still be done
// at once, while the worker is still in the middle of its scan.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "document/document.h"
#include "platform/base/stop_check_hook.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "search/search_state.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/search/slow_data.h"
#include "tests/support/program_harness.h"

namespace {

using namespace searchdrive;

std::atomic<int> starvedCpu{-1};
std::atomic<bool> workerStarved{false};
std::atomic<bool> combineComing{false};
std::atomic<bool> combineChecked{false};
std::atomic<int> stopChecks{0};

// The worker looks for a stop after each MiB; at this look, three quarters through the data,
// it waits for the combine to be checked. Starved as it is, it may still scan the rest before
// a slow machine has even filled in the dialog, and a search that has ended proves nothing.
constexpr int stopCheckThatWaits = 24;

void waitUntilSet(const std::atomic<bool>& flag) {
  for (int tenth = 0; tenth < 300 && !flag; ++tenth) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Run by the worker at each look for a stop. At the first it takes the lowest priority on the
// busy processor and waits there until the combine dialog is up; from then on it gets a turn
// now and then, wherever its scan stands.
void starveTheWorker() {
  if (workerStarved.exchange(true)) {
    if (++stopChecks == stopCheckThatWaits) waitUntilSet(combineChecked);
    return;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(starvedCpu.load(), &one);
  sched_setaffinity(0, sizeof one, &one);
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
  waitUntilSet(combineComing);
}

// Threads that keep one processor busy for as long as they live.
class BusyProcessor {
public:
  BusyProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int cpu = 0;
    while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &allowed)) ++cpu;
    starvedCpu = cpu;
    for (std::thread& spinner : spinners) {
      spinner = std::thread([this, cpu] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
        while (!done.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyProcessor() {
    done = true;
    for (std::thread& spinner : spinners) spinner.join();
  }

private:
  std::atomic<bool> done{false};
  std::thread spinners[2];
};

// 32 MiB of the letters a and b at random, and 40 of them that stand nowhere in it: many
// starts pass the scan's first tests, so even the unhindered scan takes a while.
struct Letters {
  std::string data;
  std::string pattern;
  Letters() : data(32u << 20, 'a') {
    fillWithLetters(data.data(), data.size());
    for (unsigned seed = 1; pattern.empty() || data.find(pattern) != std::string::npos; ++seed) {
      pattern.clear();
      for (unsigned i = 0; i < 40; ++i) pattern += ((seed * 2654435761u) >> (i % 32)) & 1 ? 'b' : 'a';
    }
  }
};

void clickControl(HWND dialog, USHORT id) {
  HWND control = WinWindowFromID(dialog, id);
  ASSERT_NE(control, NULLHANDLE) << "no control " << id;
  harness::clickWindow(control);
}

TEST(StarvedWorker, AWholeDataCombineIsDoneWhileTheWorkerScans) {
  TempDir dir;
  const Letters letters;
  dir.write("letters.bin", letters.data);
  harness::Options options;
  options.arguments = {dir.path("letters.bin")};
  harness::runProgram(dir.dir(), options, [&letters] {
    answerBox("Zu ladene länge größer 1MB.", "Datei laden ?");
    ASSERT_TRUE(waitUntil([] { return document.data != nullptr; }));
    BusyProcessor busy;
    base::setStopCheckHook(starveTheWorker);
    search("", letters.pattern);
    ASSERT_TRUE(waitUntil([] { return workerStarved.load(); }));

    harness::command(cmdCombine);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    // While the user fills in the dialog, the worker scans on in its rare turns.
    combineComing = true;
    for (USHORT id : {ctlCombine8Bit, ctlCombineXor, ctlCombineWholeFile}) clickControl(dialog, id);
    ASSERT_TRUE(harness::typeInto(WinWindowFromID(dialog, ctlCombineOperand), "FF"));
    ASSERT_TRUE(harness::pressButton("OK"));

    // Every byte combined, the first and the last included, while the search still runs: a
    // combine that waits for the starved worker waits for one of its rare turns on the
    // processor for each MiB, and so for about as long as the whole search.
    EXPECT_EQ(document.data[0], letters.data[0] ^ 0xFF);
    EXPECT_EQ(document.data[(32u << 20) - 1], letters.data.back() ^ 0xFF);
    EXPECT_EQ(searchRunning, 1);
    combineChecked = true;

    base::setStopCheckHook(nullptr);
    harness::command(cmdStopSearch);
    answerBox("Laufende Suche Abrechen ?", "Suchen Info", "OK");
    EXPECT_EQ(searchRunning, 0);
  });
}

}  // namespace
