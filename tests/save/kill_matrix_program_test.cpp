// Every write path against a kill -9 at every step: for each way of writing a file, the program is
// killed (SIGKILL) just before its first, second, … write, size change, flush, rename, link,
// removal or close in turn, through the base services' injection point. Then the program is
// started again, as the user would, and puts back what the cut-off write had begun. After each,
// the file is byte for byte the old one or wholly the new one, and no temporary or journal is
// left. Each path ends with the run that completes, and reports its number of kill points.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/base/fault_injection.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"

namespace {

constexpr uid_t user = 4321;       // the user of the owner-kept path
constexpr uid_t otherUser = 4322;  // the owner of the file that user writes

using harness::type;

const std::string original = "0123456789abcdefghijklmnopqrstuvwxyz";
const std::string firstByteA = "A" + original.substr(1);

struct WritePath {
  const char* name;
  const char* target;
  std::string oldBytes;  // empty: the target does not exist before the write
  std::string newBytes;  // empty: learnt from a run without a kill (the profile)
  std::function<void(const TempDir&)> arrange;  // in the test, before each run
  std::function<void(const TempDir&)> prepare;  // in the program, before the kill is armed
  std::function<void(const TempDir&)> write;    // the user's steps that write
  bool asOtherUser = false;                     // the program runs as user, not root
};

void PrintTo(const WritePath& path, std::ostream* out) { *out << path.name; }

void press41(const TempDir&) { type("41"); }
void pressF2(const TempDir&) { headless::press(VK_F2); }
void nothing(const TempDir&) {}

std::vector<WritePath> writePaths() {
  std::string section = original;
  section[16] = 'Z';
  return {
      {"F2Replace", "data.bin", original, firstByteA, nothing, press41, pressF2},
      {"F2InPlaceHardLink", "data.bin", original, firstByteA,
       [](const TempDir& dir) { link(dir.path("data.bin").c_str(), dir.path("second.bin").c_str()); }, press41,
       pressF2},
      {"F2InPlaceOwnerKept", "data.bin", original, firstByteA,
       [](const TempDir& dir) {
         chown(dir.path("data.bin").c_str(), otherUser, otherUser);
         chmod(dir.path("data.bin").c_str(), 0666);
       },
       press41, pressF2, true},
      {"F2InPlaceClosedDirectory", "closed/data.bin", original, firstByteA,
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.path("closed"));
         dir.write("closed/data.bin", original);
         chown(dir.path("closed/data.bin").c_str(), user, user);
         chmod(dir.path("closed").c_str(), 0755);  // root's: the user makes no file here
       },
       [](const TempDir& dir) {
         harness::command(cmdOpenFile);
         ASSERT_TRUE(harness::chooseFile(dir.path("closed/data.bin"), "Öffnen"));
         type("41");
       },
       pressF2, true},
      {"Overwrite", "other.bin", "what was there before", firstByteA,
       [](const TempDir& dir) { dir.write("other.bin", "what was there before"); }, press41,
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::saveAs(dir.path("other.bin")));
         ASSERT_TRUE(harness::pressButton("Überschreiben"));
       }},
      {"Append", "other.bin", "old:", "old:" + firstByteA, [](const TempDir& dir) { dir.write("other.bin", "old:"); },
       press41,
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::saveAs(dir.path("other.bin")));
         ASSERT_TRUE(harness::pressButton("Anhängen"));
       }},
      {"NewFile", "new.bin", "", firstByteA, nothing, press41,
       [](const TempDir& dir) { ASSERT_TRUE(harness::saveAs(dir.path("new.bin"))); }},
      {"SectionWriteBack", "data.bin", original, section, nothing,
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "0x10", "0x15"));
         type("5A");
       },
       pressF2},
      {"Settings", "VELOX.INI", "", "", nothing, nothing, [](const TempDir&) { harness::command(cmdSaveSettings); }},
  };
}

// Every name below directory but the settings file, which each run of the program writes.
std::vector<std::string> sortedNames(const std::string& directory) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(directory)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    std::string name = entry.path().lexically_relative(directory).string();
    if (name != "VELOX.INI") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class KillMatrix : public ::testing::TestWithParam<WritePath> {
protected:
  void SetUp() override {
    if (GetParam().asOtherUser && geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  }

  harness::Options optionsFor(const TempDir& dir, const TempDir& state) {
    harness::Options options;
    options.writeProfile = true;
    options.arguments = {dir.path("data.bin")};
    options.stateDirectory = state.dir();
    if (GetParam().asOtherUser) {
      chmod(dir.dir().c_str(), 0777);
      chmod(state.dir().c_str(), 0777);
      options.beforeStart = [] {
        // The user's own settings file, which the program writes at its end.
        if (chown("VELOX.INI", user, user) != 0) _exit(5);
        if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(5);
      };
    }
    return options;
  }

  // What the settings file holds before and after a write of the settings that no kill cut off, in
  // this directory (the recent-file entry holds its path).
  void learnSettings(const TempDir& dir, const TempDir& state, std::string& oldBytes, std::string& newBytes) {
    TempDir notes;
    harness::runProgram(dir.dir(), optionsFor(dir, state), [&] {
      notes.write("old", dir.read("VELOX.INI"));
      harness::command(cmdSaveSettings);
      notes.write("new", dir.read("VELOX.INI"));
    });
    oldBytes = notes.read("old");
    newBytes = notes.read("new");
  }

  // One write killed before its nth step, then a start that recovers. True when step n was
  // reached (the program was killed); mixed counts the results that were neither old nor new.
  bool killAt(int nth, int& mixed) {
    const WritePath& path = GetParam();
    TempDir dir, state, notes;
    dir.write("data.bin", original);
    path.arrange(dir);
    harness::Options options = optionsFor(dir, state);
    std::string oldBytes = path.oldBytes, newBytes = path.newBytes;
    if (newBytes.empty()) learnSettings(dir, state, oldBytes, newBytes);
    const std::string where = std::string(path.name) + ", killed before step " + std::to_string(nth);
    const std::vector<std::string> namesBefore = sortedNames(dir.dir());
    const bool killed = harness::runProgramUntilKilled(dir.dir(), options, [&] {
      path.prepare(dir);
      base::injectKill(nth);
      path.write(dir);
      harness::settle();
      base::clearFault();
      while (harness::activeDialog() != NULLHANDLE) {
        harness::press(VK_NEWLINE);
      }
    });
    if (HasFailure()) return false;

    // The next start, as the user makes it: the program puts back what it finds.
    options.arguments.clear();
    if (path.target == std::string("VELOX.INI")) options.writeProfile = false;  // the file under test
    harness::runProgram(dir.dir(), options, [&] {
      for (int boxes = 0; harness::activeDialog() != NULLHANDLE && boxes < 4; ++boxes) {
        notes.write("told", harness::windowText(harness::activeDialog()));
        harness::press(VK_NEWLINE);
      }
      const bool exists = std::filesystem::exists(dir.path(path.target));
      const std::string now = exists ? dir.read(path.target) : "";
      const bool old = path.oldBytes.empty() && path.target != std::string("VELOX.INI") ? !exists : now == oldBytes;
      if (!killed) {
        EXPECT_EQ(now, newBytes) << where << ": the write that was not killed did not end well";
      }
      if (!old && now != newBytes) notes.write("mixed", now);
      EXPECT_TRUE(old || now == newBytes) << where << ": the file is neither old nor new: " << now.substr(0, 60);
      std::vector<std::string> namesAfter = sortedNames(dir.dir());
      std::vector<std::string> expected = namesBefore;
      if (exists && path.target != std::string("VELOX.INI")) expected.push_back(path.target);
      std::sort(expected.begin(), expected.end());
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
      EXPECT_EQ(namesAfter, expected) << where << ": a file was left behind";
      EXPECT_EQ(sortedNames(state.path("velox")), std::vector<std::string>{}) << where << ": a journal was left";
    });
    if (std::filesystem::exists(notes.path("mixed"))) ++mixed;
    return killed;
  }
};

TEST_P(KillMatrix, EveryKillLeavesTheOldOrTheNewFileOnceTheProgramStartsAgain) {
  const WritePath& path = GetParam();
  int killPoints = 0, mixed = 0;
  for (int nth = 1; nth <= 64; ++nth) {
    if (!killAt(nth, mixed)) break;  // the write ran to its end
    ++killPoints;
    if (HasFailure()) break;
  }
  EXPECT_GT(killPoints, 0) << "no step of the write was reached";
  EXPECT_EQ(mixed, 0);
  std::cout << "kill test " << path.name << ": " << killPoints << " kill points, " << mixed << " mixed\n";
  RecordProperty("killPoints", killPoints);
  RecordProperty("mixed", mixed);
}

INSTANTIATE_TEST_SUITE_P(WritePaths, KillMatrix, ::testing::ValuesIn(writePaths()),
                         [](const ::testing::TestParamInfo<WritePath>& info) { return std::string(info.param.name); });

}  // namespace
