// The order of the recent-file entries and what reaches the Datei menu.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/recent_files.h"
#include "app/shell_state.h"
#include "resources/ids.h"
#include "tests/document/fake_pm.h"

namespace {

// A snapshot of the three slots. The defaulted comparison goes through them in order, so one
// EXPECT_EQ checks both the names and their places.
struct Entries {
  std::string first, second, third;
  bool operator==(const Entries&) const = default;
};

// Lets a failed EXPECT_EQ print the names. It stands in the same namespace as Entries so that the
// test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Entries& e) {
  return out << "{" << e.first << ", " << e.second << ", " << e.third << "}";
}

class RecentFilesTest : public ::testing::Test {
protected:
  // The recorded menu messages are global and outlive a test, so they are reset before each one.
  void SetUp() override {
    fakepm::reset();
    set({"K", "L", "M"});
  }
  // strcpy checks no lengths: the names given here must fit the slots with their terminating null.
  void set(const Entries& e) {
    std::strcpy(files.recentFile1, e.first.c_str());
    std::strcpy(files.recentFile2, e.second.c_str());
    std::strcpy(files.recentFile3, e.third.c_str());
  }
  Entries entries() const { return {files.recentFile1, files.recentFile2, files.recentFile3}; }
  RecentFiles files;
};

TEST_F(RecentFilesTest, ALoadedFileMovesToTheFront) {
  struct Case {
    const char* path;
    LONG result;
    Entries after;
  };
  // The result is 1 for a path already listed and 0 for a new one. A listed path leaves its old
  // slot and those before it slide down; a new one pushes M out.
  const Case cases[] = {
      {"L", 1, {"L", "K", "M"}},
      {"M", 1, {"M", "K", "L"}},
      {"N", 0, {"N", "K", "L"}},
      {"k", 0, {"k", "K", "L"}},  // the comparison is exact
  };
  for (const Case& c : cases) {
    set({"K", "L", "M"});
    // Emptied for each case, so that the check below sees the messages of this one call.
    fakepm::menuMessages.clear();
    EXPECT_EQ(files.addRecentFile(c.path), c.result) << c.path;
    EXPECT_EQ(entries(), c.after) << c.path;
    EXPECT_FALSE(fakepm::menuMessages.empty()) << c.path;
  }
}

TEST_F(RecentFilesTest, TheNewestFileAgainChangesNothingAndLeavesTheMenu) {
  EXPECT_EQ(files.addRecentFile("K"), 1);
  EXPECT_EQ(entries(), (Entries{"K", "L", "M"}));
  EXPECT_TRUE(fakepm::menuMessages.empty());
}

// With its terminating null a 256-character path needs 257 bytes and is refused; 255 characters
// just fit.
TEST_F(RecentFilesTest, APathThatDoesNotFitAnEntryIsNotRecorded) {
  std::string longPath(256, 'p');
  EXPECT_EQ(files.addRecentFile(longPath.c_str()), 0);
  EXPECT_EQ(entries(), (Entries{"K", "L", "M"}));
  EXPECT_TRUE(fakepm::menuMessages.empty());
  std::string fitting(255, 'p');
  files.addRecentFile(fitting.c_str());
  EXPECT_EQ(entries(), (Entries{fitting, "K", "L"}));
}

TEST_F(RecentFilesTest, TheMenuShowsTheEntriesAndDropsTheEmptyOnes) {
  set({"/data/a.bin", "", ""});
  files.updateRecentMenu();
  ASSERT_EQ(fakepm::menuMessages.size(), 3u);
  EXPECT_EQ(fakepm::menuMessages[0].msg, static_cast<ULONG>(MM_SETITEMTEXT));
  EXPECT_EQ(fakepm::menuMessages[0].item, cmdRecentFile1);
  EXPECT_EQ(fakepm::menuMessages[0].text, "/data/a.bin");
  EXPECT_EQ(fakepm::menuMessages[1].msg, static_cast<ULONG>(MM_REMOVEITEM));
  EXPECT_EQ(fakepm::menuMessages[1].item, cmdRecentFile2);
  EXPECT_EQ(fakepm::menuMessages[2].msg, static_cast<ULONG>(MM_REMOVEITEM));
  EXPECT_EQ(fakepm::menuMessages[2].item, cmdRecentFile3);  // and the separator stays

  // With all three slots empty the separator goes too, after the entries.
  fakepm::menuMessages.clear();
  files.clearAll();
  files.updateRecentMenu();
  std::vector<USHORT> removed;
  for (const auto& m : fakepm::menuMessages) {
    EXPECT_EQ(m.msg, static_cast<ULONG>(MM_REMOVEITEM));
    removed.push_back(m.item);
  }
  EXPECT_EQ(removed, (std::vector<USHORT>{cmdRecentFile1, cmdRecentFile2, cmdRecentFile3, itemRecentFilesSeparator}));
}

TEST_F(RecentFilesTest, TakingAnEntryMakesItTheStartupName) {
  startupFileName[0] = '\0';
  // Entries count from 1, so these three lie outside 1 to 3 and must leave the name empty.
  for (LONG n : {0, 4, -1}) {
    files.takeRecentFile(n);
    EXPECT_STREQ(startupFileName, "") << n;
  }
  files.takeRecentFile(2);
  EXPECT_STREQ(startupFileName, "L");
  files.takeRecentFile(3);
  EXPECT_STREQ(startupFileName, "M");
}

}  // namespace
