// The whole program searching 1 GiB, as a user meets it: the program runs on the headless host
// in a process of its own with the file loaded, the hex text is typed into the search dialog,
// and the time runs from Enter to "Nichs mehr zu finden." on the screen. Against it, in the same
// rounds and in a rotating order, `grep -c -F -a` and `rg -c -F -a` read the same file from the
// page cache (a whole process each, LC_ALL=C). Reported per case: program_ms, grep_ms, rg_ms and
// x_grep, x_rg, the medians of the paired ratios of the program's speed over theirs (above 1 is
// faster). Without rg on the PATH the rg columns are missing and rg_missing is 1.
//
// The cases are those of bench/search (bench/support/search_data.h). The files go to
// VELOX_BENCH_DIR (default /tmp), one at a time, and are removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/paired.h"
#include "bench/support/search_data.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/search/search_driver.h"
#include "tests/support/program_harness.h"

extern char** environ;

namespace {

using namespace searchdata;

constexpr size_t fileBytes = size_t(1) << 30;

std::string benchDir() {
  const char* dir = std::getenv("VELOX_BENCH_DIR");
  return dir && *dir ? dir : "/tmp";
}

const std::string dataPath = benchDir() + "/velox_search_process_bench.bin";

std::string hexText(const std::vector<BYTE>& pattern) {
  std::string text;
  char pair[4];
  for (BYTE b : pattern) {
    std::snprintf(pair, sizeof pair, "%02X ", b);
    text += pair;
  }
  return text;
}

// Writes the case's data to the file and reads it once, so that every reader finds it in the
// page cache. False when the disk refused.
bool writeCase(const std::function<void(BYTE*, size_t)>& fill, const std::vector<BYTE>& pattern) {
  std::vector<BYTE> data(fileBytes);
  fill(data.data(), data.size());
  if (memmem(data.data(), data.size(), pattern.data(), pattern.size()) != nullptr) return false;
  std::ofstream out(dataPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  std::ifstream in(dataPath, std::ios::binary);
  std::vector<char> chunk(1 << 20);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
  }
  return static_cast<bool>(out);
}

// One run of the program: the file loaded, the pattern typed as hex, Enter, and the time until
// the search says there is nothing (more) to find, in milliseconds; 0 when the run failed.
double timeProgram(const std::string& hex, const std::string& characters) {
  const std::string resultPath = benchDir() + "/velox_search_process_bench.time";
  std::remove(resultPath.c_str());
  harness::Options options;
  options.arguments = {dataPath};
  harness::runProgram(benchDir(), options, [&hex, &characters, &resultPath] {
    searchdrive::answerBox("Zu ladene länge größer 1MB.", "Datei laden ?");
    HWND dialog = searchdrive::openSearchDialog();
    if (dialog == NULLHANDLE) return;
    // Letters go into the character field (the hex field holds 33 bytes at most), other bytes
    // as hex.
    searchdrive::typeIntoField(dialog, ctlSearchCharText, characters);
    searchdrive::typeIntoField(dialog, ctlSearchHexText, characters.empty() ? hex : "");
    const auto start = std::chrono::steady_clock::now();
    headless::press(VK_NEWLINE);
    while (searchdrive::windowShowing("Nichs mehr zu finden.") == NULLHANDLE &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(resultPath) << ms;
    searchdrive::answerBox("Nichs mehr zu finden.", "Information");
  });
  double ms = 0;
  std::ifstream(resultPath) >> ms;
  std::remove(resultPath.c_str());
  return ms;
}

bool onPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool isUtf8(const std::vector<BYTE>& pattern) {
  return std::all_of(pattern.begin(), pattern.end(), [](BYTE b) { return b < 0x80; });
}

// A whole process of tool -c -F -a on the file, in milliseconds; 0 when it failed. rg takes no
// fixed pattern that is not UTF-8: such a pattern goes to it as the regular expression of its
// bytes, (?-u)\xHH each, which it runs as a literal search all the same.
double timeTool(const char* tool, const std::vector<BYTE>& pattern) {
  std::string toolArg = tool, count = "-c", fixed = "-F", binary = "-a", e = "-e";
  std::string patternArg(pattern.begin(), pattern.end()), fileArg = dataPath;
  if (std::strcmp(tool, "rg") == 0 && !isUtf8(pattern)) {
    fixed = "--no-unicode";
    patternArg = "(?-u)";
    char escape[8];
    for (BYTE b : pattern) {
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      patternArg += escape;
    }
  }
  char* argv[] = {toolArg.data(), count.data(), fixed.data(), binary.data(), e.data(), patternArg.data(), fileArg.data(), nullptr};
  std::vector<char*> env{const_cast<char*>("LC_ALL=C"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  double ms = 0;
  if (posix_spawnp(&child, tool, &actions, nullptr, argv, env.data()) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // 0 and 1 are a count given (1: none found); anything else is a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  posix_spawn_file_actions_destroy(&actions);
  return ms;
}

void runCase(benchmark::State& state, const std::function<void(BYTE*, size_t)>& fill, const std::vector<BYTE>& pattern) {
  if (!writeCase(fill, pattern)) {
    state.SkipWithError("the pattern stands in the data, or the file could not be written");
    return;
  }
  const bool haveRg = onPath("rg");
  std::vector<const char*> tools{"grep"};
  if (haveRg) tools.push_back("rg");
  const std::string hex = hexText(pattern);
  const bool letters = std::all_of(pattern.begin(), pattern.end(), [](BYTE b) { return b >= 'a' && b <= 'z'; });
  const std::string characters = letters ? std::string(pattern.begin(), pattern.end()) : "";
  std::vector<double> programMs;
  std::vector<std::vector<double>> toolMs(tools.size()), ratios(tools.size());
  size_t first = 0;
  for (auto _ : state) {
    const size_t parts = tools.size() + 1;
    std::vector<double> round(parts);
    for (size_t step = 0; step < parts; ++step) {
      const size_t part = (first + step) % parts;
      round[part] = part == tools.size() ? timeProgram(hex, characters) : timeTool(tools[part], pattern);
    }
    first = (first + 1) % parts;
    if (std::find(round.begin(), round.end(), 0.0) != round.end()) {
      state.SkipWithError("the program's run, grep or rg failed");
      break;
    }
    programMs.push_back(round[tools.size()]);
    for (size_t t = 0; t < tools.size(); ++t) {
      toolMs[t].push_back(round[t]);
      ratios[t].push_back(round[t] / round[tools.size()]);
    }
  }
  std::remove(dataPath.c_str());
  state.counters["program_ms"] = bench::median(programMs);
  for (size_t t = 0; t < tools.size(); ++t) {
    state.counters[std::string(tools[t]) + "_ms"] = bench::median(toolMs[t]);
    state.counters[std::string("x_") + tools[t]] = bench::median(ratios[t]);
  }
  if (!haveRg) state.counters["rg_missing"] = 1;
}

void BM_RandomBytes16(benchmark::State& state) {
  runCase(
      state, [](BYTE* b, size_t n) { fillRandom(b, n, 0x0A); },
      {0x3C, 0xA7, 0x11, 0xF0, 0x5E, 0x92, 0xC4, 0x2B, 0x77, 0xD9, 0x08, 0x6E, 0xB3, 0x45, 0xE1, 0x9A});
}
void BM_Text16(benchmark::State& state) { runCase(state, fillText, bytesOf("seven tea estate")); }
void BM_OneByte(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillRandom(b, n, 0xFF); }, {0xFF});
}
void BM_TwoLetters40(benchmark::State& state) {
  runCase(state, [](BYTE* b, size_t n) { fillLetters(b, n, "ab", 5); },
          bytesOf("abbabaabbbababbaabaabbbabaababbbaababbab"));
}
void BM_PoisonedChunks40(benchmark::State& state) {
  runCase(state, fillPoisoned, bytesOf("abbabaabbbababbaabaabbbabaababbbaababbab"));
}
void BM_Periodic33(benchmark::State& state) {
  std::string p;
  for (size_t k = 0; k < 33; ++k) p += "abcdefg"[k % 7];
  p[20] = 'a';
  runCase(state, [](BYTE* b, size_t n) { fillPeriodic(b, n, "abcdefg"); }, bytesOf(p));
}
void BM_RunsOfOneByte16(benchmark::State& state) { runCase(state, fillRuns, bytesOf("xxxxxxxxzzzzzzzz")); }
void BM_TwoBytes(benchmark::State& state) { runCase(state, fillLoneCs, bytesOf("cc")); }
void BM_ThreeBytes(benchmark::State& state) { runCase(state, fillLoneCs, bytesOf("bcc")); }

BENCHMARK(BM_RandomBytes16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneByte)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetters40)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoisonedChunks40)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Periodic33)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunsOfOneByte16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoBytes)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
