// Every save path against a failure at every step: for each way of saving, a write, a change of
// size, a flush, a rename, a link, a removal or a close fails (with ENOSPC, then EIO) at its first, second, … call in
// turn, through the base services' injection point. After each, the file is byte for byte the old
// one or wholly the new one, no temporary or journal is left, and the user was told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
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

using base::FaultPoint;

using harness::type;

struct SavePath {
  const char* name;
  const char* target;
  std::string oldBytes;  // empty: the target does not exist before the save
  std::string newBytes;  // empty: learnt from a save without a fault (the profile)
  std::function<void(const TempDir&)> prepare;  // in the program, before the fault is armed
  std::function<void(const TempDir&)> save;     // the user's steps that write
};

void PrintTo(const SavePath& path, std::ostream* out) { *out << path.name; }

const std::string original = "0123456789abcdefghijklmnopqrstuvwxyz";

std::vector<SavePath> savePaths() {
  std::string section = original;
  section[16] = 'Z';
  return {
      {"F2", "data.bin", original, "A" + original.substr(1), [](const TempDir&) { type("41"); },
       [](const TempDir&) { headless::press(VK_F2); }},
      {"Overwrite", "other.bin", "what was there before", "A" + original.substr(1), [](const TempDir&) { type("41"); },
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::saveAs(dir.path("other.bin")));
         ASSERT_TRUE(harness::pressButton("Überschreiben"));
       }},
      {"Append", "other.bin", "old:", "old:A" + original.substr(1), [](const TempDir&) { type("41"); },
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::saveAs(dir.path("other.bin")));
         ASSERT_TRUE(harness::pressButton("Anhängen"));
       }},
      {"Section", "data.bin", original, section,
       [](const TempDir& dir) {
         ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "0x10", "0x15"));
         type("5A");
       },
       [](const TempDir&) { headless::press(VK_F2); }},
      {"NewFile", "new.bin", "", "A" + original.substr(1), [](const TempDir&) { type("41"); },
       [](const TempDir& dir) { ASSERT_TRUE(harness::saveAs(dir.path("new.bin"))); }},
      {"Profile", "VELOX.INI", "", "", [](const TempDir&) {}, [](const TempDir&) { harness::command(cmdSaveSettings); }},
  };
}

struct Fault {
  FaultPoint point;
  const char* name;
};

const Fault faults[] = {{FaultPoint::write, "write"},
                        {FaultPoint::setSize, "size change"},
                        {FaultPoint::flush, "flush"},
                        {FaultPoint::rename, "rename"},
                        {FaultPoint::link, "link"},
                        {FaultPoint::remove, "removal"},
                        {FaultPoint::close, "close"}};

class FaultMatrix : public ::testing::TestWithParam<SavePath> {
protected:
  // One run of the editor: the save with the nth call of the fault's kind failing with error.
  // True when that call was reached.
  bool runWithFault(const Fault& fault, int nth, int error) {
    TempDir dir, notes, state;
    dir.write("data.bin", original);
    const SavePath& path = GetParam();
    if (path.target != std::string("data.bin") && !path.oldBytes.empty()) dir.write(path.target, path.oldBytes);
    harness::Options options;
    options.writeProfile = true;
    options.arguments = {dir.path("data.bin")};
    options.stateDirectory = state.dir();
    const std::string where = std::string(path.name) + ", " + fault.name + " " + std::to_string(nth) + ", errno " +
                              std::to_string(error);
    harness::runProgram(dir.dir(), options, [&] {
      path.prepare(dir);
      std::string oldBytes = path.oldBytes, newBytes = path.newBytes;
      if (newBytes.empty()) {  // the profile: what a save without a fault writes
        oldBytes = dir.read(path.target);
        path.save(dir);
        harness::settle();
        newBytes = dir.read(path.target);
        dir.write(path.target, oldBytes);
      }
      std::vector<std::string> namesBefore = dir.names();
      base::injectFault(fault.point, nth, error);
      path.save(dir);
      harness::settle();
      const bool fired = base::faultFired();
      base::clearFault();
      const bool told = harness::activeDialog() != NULLHANDLE;
      for (int i = 0; i < 4 && harness::activeDialog() != NULLHANDLE; ++i) {
        harness::press(VK_NEWLINE);
      }
      if (fired) notes.write("fired", "");
      if (fired) {
        EXPECT_TRUE(told) << where << ": the failure was not shown";
      }
      const bool exists = std::filesystem::exists(dir.path(path.target));
      const std::string now = exists ? dir.read(path.target) : "";
      if (!fired) {
        EXPECT_EQ(now, newBytes) << where;
      }
      const bool wasOld = path.oldBytes.empty() && path.newBytes.empty() ? now == oldBytes
                          : path.oldBytes.empty()                        ? !exists
                                                                         : now == oldBytes;
      EXPECT_TRUE(wasOld || now == newBytes) << where << ": the file is neither old nor new: " << now.substr(0, 60);
      std::vector<std::string> namesAfter = dir.names();
      namesBefore.push_back(path.target);
      std::sort(namesBefore.begin(), namesBefore.end());
      namesBefore.erase(std::unique(namesBefore.begin(), namesBefore.end()), namesBefore.end());
      std::sort(namesAfter.begin(), namesAfter.end());
      if (!exists) namesBefore.erase(std::find(namesBefore.begin(), namesBefore.end(), path.target));
      EXPECT_EQ(namesAfter, namesBefore) << where << ": a file was left behind";
    });
    if (std::filesystem::exists(state.path("velox"))) {
      EXPECT_TRUE(std::filesystem::is_empty(state.path("velox"))) << where << ": a journal was left behind";
    }
    return std::filesystem::exists(notes.path("fired"));
  }
};

TEST_P(FaultMatrix, EveryFailureLeavesTheOldOrTheNewFileAndIsShown) {
  for (const Fault& fault : faults) {
    for (int error : {ENOSPC, EIO}) {
      for (int nth = 1; nth <= 8; ++nth) {
        if (!runWithFault(fault, nth, error)) break;  // the save makes fewer calls of this kind
        if (HasFailure()) return;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SavePaths, FaultMatrix, ::testing::ValuesIn(savePaths()),
                         [](const ::testing::TestParamInfo<SavePath>& info) { return std::string(info.param.name); });

}  // namespace
