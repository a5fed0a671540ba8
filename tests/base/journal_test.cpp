// The rollback journal against what a start may find: a write cut off at its middle is put back
// byte for byte; a journal that is damaged, cut short, a symbolic link, someone else's, or for a
// file that was replaced, removed or may not be written is never applied; a journal that a
// running write holds is left alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/in_place.h"
#include "tests/base/temp_dir.h"

namespace {

constexpr uid_t otherUser = 4322;
const std::string oldBytes = "0123456789abcdefghijklmnopqrstuvwxyz";

class Journal : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", state.dir().c_str(), 1);
    dir.write("data.bin", oldBytes);
    target = dir.path("data.bin");
  }
  void TearDown() override { unsetenv("XDG_STATE_HOME"); }

  // A write into the target as the program makes it, from offset on, cut off after half of its
  // bytes as a kill would leave it: the journal on disk, its lock gone with the process.
  std::string cutOffWrite(uint64_t offset, const std::string& newBytes, bool cutAtEnd = false) {
    int fd = ::open(target.c_str(), O_RDWR);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX), 0);
    base::InPlaceWrite write;
    EXPECT_EQ(base::beginInPlace(fd, offset, newBytes.size(), cutAtEnd, write), 0u);
    const std::string journal = write.journal.path;
    EXPECT_EQ(::pwrite(fd, newBytes.data(), newBytes.size() / 2, off_t(offset)), ssize_t(newBytes.size() / 2));
    base::closeJournal(write.journal);
    ::close(fd);
    return journal;
  }
  std::vector<std::string> stateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(state.path("velox")))
      names.push_back(entry.path().filename().string());
    return names;
  }
  TempDir dir, state;
  std::string target;
};

TEST_F(Journal, ACutOffWriteIsPutBackByteForByteAndTheJournalGoes) {
  struct Case {
    const char* name;
    uint64_t offset;
    std::string newBytes;
    bool cutAtEnd;
  } cases[] = {
      {"a byte range inside", 10, "XXXXXXXXXX", false},
      {"a byte range over the end", 30, std::string(40, 'X'), false},
      {"an append", 36, std::string(20, 'X'), false},
      {"a whole file written over", 0, std::string(60, 'X'), true},
  };
  for (const Case& c : cases) {
    dir.write("data.bin", oldBytes);
    const std::string journal = cutOffWrite(c.offset, c.newBytes, c.cutAtEnd);
    EXPECT_NE(dir.read("data.bin"), oldBytes) << c.name;
    std::vector<base::JournalFinding> found = base::recoverAllJournals();
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_TRUE(found[0].restored) << c.name;
    EXPECT_EQ(found[0].target, target) << c.name;
    EXPECT_EQ(dir.read("data.bin"), oldBytes) << c.name;
    EXPECT_FALSE(std::filesystem::exists(journal)) << c.name;
    EXPECT_TRUE(stateNames().empty()) << c.name;
  }
}

// A journal that no start may apply: the file stays as the cut-off write left it, the journal is
// kept aside (never followed, never written), and the user is told.
TEST_F(Journal, AJournalThatDoesNotMatchIsKeptAsideAndNotApplied) {
  struct Case {
    const char* name;
    std::function<void(const std::string& journal)> spoil;
    bool namesTheFile;  // the finding says which file the write was for
  } cases[] = {
      {"a damaged byte",
       [](const std::string& journal) {
         int fd = ::open(journal.c_str(), O_WRONLY);
         ::pwrite(fd, "?", 1, 80);
         ::close(fd);
       },
       false},
      {"a damaged header",  // its magic cut off and zeros in its place
       [](const std::string& journal) {
         std::filesystem::resize_file(journal, 4);
         std::filesystem::resize_file(journal, 200);
       },
       false},
      {"a symbolic link",
       [this](const std::string& journal) {
         std::filesystem::rename(journal, dir.path("elsewhere"));
         std::filesystem::create_symlink(dir.path("elsewhere"), journal);
       },
       false},
      {"another user's",
       [](const std::string& journal) { ASSERT_EQ(chown(journal.c_str(), otherUser, otherUser), 0); }, false},
      {"the file replaced",
       [this](const std::string&) {
         std::string now = dir.read("data.bin");
         std::filesystem::remove(target);
         dir.write("data.bin", now);
       },
       true},
      {"the file gone", [this](const std::string&) { std::filesystem::remove(target); }, true},
      {"the file longer than the write could make it",
       [this](const std::string&) { std::filesystem::resize_file(target, 1000); }, true},
      {"the file made read-only", [this](const std::string&) { chmod(target.c_str(), 0444); }, true},
  };
  for (const Case& c : cases) {
    if (geteuid() != 0 && std::string(c.name) == "another user's") continue;
    dir.write("data.bin", oldBytes);
    chmod(target.c_str(), 0644);
    const std::string journal = cutOffWrite(10, "XXXXXXXXXX");
    c.spoil(journal);
    const std::string before = std::filesystem::exists(target) ? dir.read("data.bin") : "";
    std::vector<base::JournalFinding> found = base::recoverAllJournals();
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_FALSE(found[0].restored) << c.name;
    EXPECT_EQ(found[0].target, c.namesTheFile ? target : "") << c.name;
    EXPECT_EQ(found[0].keptAt, journal + ".kept") << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(journal + ".kept") || std::filesystem::exists(journal + ".kept")) << c.name;
    if (std::filesystem::exists(target)) {
      EXPECT_EQ(dir.read("data.bin"), before) << c.name;
    }
    EXPECT_TRUE(stateNames().empty()) << c.name << ": the note stays";
    EXPECT_TRUE(base::recoverAllJournals().empty()) << c.name << ": told twice";
    std::filesystem::remove(journal + ".kept");
    std::filesystem::remove(dir.path("elsewhere"));
  }
}

// Cut off before it was complete, the journal was never followed by a write: it is dropped in
// silence, and the file, untouched, stays.
TEST_F(Journal, AJournalCutShortIsDroppedWithoutAWord) {
  for (uintmax_t length : {0, 30, 72, 100, 117}) {
    dir.write("data.bin", oldBytes);
    const std::string journal = cutOffWrite(10, "XXXXXXXXXX");
    dir.write("data.bin", oldBytes);  // a write cut off this early never reached the file
    std::filesystem::resize_file(journal, length);
    EXPECT_TRUE(base::recoverAllJournals().empty()) << length;
    EXPECT_FALSE(std::filesystem::exists(journal)) << length;
    EXPECT_TRUE(stateNames().empty()) << length;
    EXPECT_EQ(dir.read("data.bin"), oldBytes);
  }
}

// A second program that starts while the first one writes leaves that write's journal alone, and
// a second write of the same file is refused before it journals anything.
TEST_F(Journal, AJournalOfARunningWriteIsLeftAlone) {
  int fd = ::open(target.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  base::InPlaceWrite write;
  ASSERT_EQ(base::beginInPlace(fd, 10, 10, false, write), 0u);
  ASSERT_EQ(::pwrite(fd, "XXXXX", 5, 10), 5);
  EXPECT_TRUE(base::recoverAllJournals().empty());
  EXPECT_TRUE(std::filesystem::exists(write.journal.path));
  EXPECT_EQ(stateNames().size(), 1u);  // the note that names it
  ASSERT_EQ(base::undoInPlace(fd, write), 0u);
  ::close(fd);
  EXPECT_EQ(dir.read("data.bin"), oldBytes);
  EXPECT_TRUE(stateNames().empty());
}

// A journal for a file of another user that the journal's owner may not write is not applied:
// no journal makes the program write where its user could not.
TEST_F(Journal, AJournalForAFileItsOwnerMayNotWriteIsNotApplied) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as two users";
  constexpr uid_t user = 4321;
  chmod(dir.dir().c_str(), 0777);
  chmod(state.dir().c_str(), 0777);
  ASSERT_EQ(chown(target.c_str(), user, user), 0);
  pid_t child = fork();
  if (child == 0) {
    if (setgid(user) != 0 || setuid(user) != 0) _exit(2);
    cutOffWrite(10, "XXXXXXXXXX");
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string now = dir.read("data.bin");
  ASSERT_EQ(chown(target.c_str(), otherUser, otherUser), 0);  // the file is given away meanwhile
  chmod(target.c_str(), 0644);
  child = fork();
  if (child == 0) {
    if (setgid(user) != 0 || setuid(user) != 0) _exit(2);
    std::vector<base::JournalFinding> found = base::recoverAllJournals();
    _exit(found.size() == 1 && !found[0].restored && found[0].target == target ? 0 : 1);
  }
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.read("data.bin"), now);
}

}  // namespace
