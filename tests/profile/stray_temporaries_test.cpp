// A write of the profile leaves the old file or the new one and no temporary; the temporaries that
// writes of older runs left when they were cut off are removed when the profile is next opened, and
// nothing else is; a failed write says why.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/fault_injection.h"
#include "platform/profile.h"
#include "tests/base/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sortedNames(const TempDir& dir) {
  std::vector<std::string> names = dir.names();
  std::sort(names.begin(), names.end());
  return names;
}

void writeProfile(const std::string& path) {
  HINI profile = PrfOpenProfile(0, path.c_str());
  ASSERT_NE(profile, NULLHANDLE);
  const LONG value = 1;
  PrfWriteProfileData(profile, "VELOX", "ENDESAVE", &value, sizeof value);
  ASSERT_TRUE(PrfCloseProfile(profile));
}

TEST(StrayTemporaries, AWriteLeavesOnlyTheProfile) {
  TempDir dir;
  writeProfile(dir.path("VELOX.INI"));
  writeProfile(dir.path("VELOX.INI"));
  EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"VELOX.INI"});
}

TEST(StrayTemporaries, OnlyTheLeftoversOfCutOffWritesAreRemoved) {
  TempDir dir;
  writeProfile(dir.path("VELOX.INI"));
  struct Case {
    const char* name;
    const char* contents;
    mode_t mode;
    bool removed;
  } cases[] = {
      {"VELOX.INI.velox-4242-0", "VXPROF\r\n\1", 0644, true},  // ours, complete but not in place
      {"VELOX.INI.aB3dE9", "VXPR", 0600, true},                // an older run's, cut off
      {"VELOX.INI.Zz0000", "", 0600, true},                    // an older run's, nothing written yet
      {"VELOX.INI.backup", "VXPROF\r\n\1", 0644, false},       // a copy the user made
      {"VELOX.INI.Qw12er", "hello", 0600, false},              // no profile
      {"VELOX.INI.aB3dE9x", "VXPR", 0600, false},              // not a temporary's name
      {"OTHER.INI.aB3dE9", "VXPR", 0600, false},               // another profile's
  };
  for (const Case& c : cases) {
    dir.write(c.name, c.contents);
    ASSERT_EQ(chmod(dir.path(c.name).c_str(), c.mode), 0);
  }
  // One that a write running now holds.
  dir.write("VELOX.INI.velox-4243-0", "VXPR");
  int held = ::open(dir.path("VELOX.INI.velox-4243-0").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  HINI profile = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(profile, NULLHANDLE);
  PrfCloseProfile(profile);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.path(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(dir.path("VELOX.INI.velox-4243-0")));
  ::close(held);
}

TEST(StrayTemporaries, AFailedWriteSaysWhyAndKeepsTheOldProfile) {
  TempDir dir;
  writeProfile(dir.path("VELOX.INI"));
  const std::string before = dir.read("VELOX.INI");
  ASSERT_EQ(chmod(dir.path("VELOX.INI").c_str(), 0444), 0);
  HINI profile = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
  ASSERT_NE(profile, NULLHANDLE);
  const LONG value = 0;
  PrfWriteProfileData(profile, "VELOX", "ENDESAVE", &value, sizeof value);
  EXPECT_FALSE(PrfCloseProfile(profile));
  EXPECT_EQ(PrfQueryLastError(), 5u);
  EXPECT_EQ(dir.read("VELOX.INI"), before);
  EXPECT_EQ(sortedNames(dir), std::vector<std::string>{"VELOX.INI"});
}

// Killed before each step of its write in turn (in a child process), over a profile and over a
// file that is no profile (which is kept as VELOX.INI.bak): VELOX.INI is the old file or the new
// profile, and once the profile is opened again nothing else is left but that backup.
TEST(StrayTemporaries, AKillAtAnyStepLeavesTheOldFileOrTheNewOne) {
  for (const std::string old : {"", "no profile at all"}) {
    std::string newBytes;
    for (int nth = 1;; ++nth) {
      TempDir dir;
      if (old.empty()) {
        writeProfile(dir.path("VELOX.INI"));
      } else {
        dir.write("VELOX.INI", old);
      }
      const std::string oldBytes = dir.read("VELOX.INI");
      pid_t child = fork();
      if (child == 0) {
        HINI profile = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());
        const LONG value = 7;
        PrfWriteProfileData(profile, "VELOX", "WINDOWX", &value, sizeof value);
        base::injectKill(nth);
        _exit(PrfCloseProfile(profile) ? 0 : 1);
      }
      int status = 0;
      waitpid(child, &status, 0);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      if (!killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << nth;
        newBytes = dir.read("VELOX.INI");
      }
      HINI again = PrfOpenProfile(0, dir.path("VELOX.INI").c_str());  // as the next start does
      PrfCloseProfile(again);
      const std::string now = dir.read("VELOX.INI");
      EXPECT_TRUE(now == oldBytes || now.rfind("VXPROF", 0) == 0) << "killed before step " << nth;
      std::vector<std::string> names = sortedNames(dir);
      names.erase(std::remove(names.begin(), names.end(), "VELOX.INI.bak"), names.end());
      EXPECT_EQ(names, std::vector<std::string>{"VELOX.INI"}) << "killed before step " << nth;
      if (!old.empty() && fs::exists(dir.path("VELOX.INI.bak"))) {
        EXPECT_EQ(dir.read("VELOX.INI.bak"), old);
      }
      if (!killed || HasFailure()) break;
    }
    EXPECT_FALSE(newBytes.empty());
  }
}

}  // namespace
