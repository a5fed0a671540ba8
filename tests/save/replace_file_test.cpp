// The base services behind a safe save: a replacement takes the old name only when complete.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/base/temp_dir.h"
#include "tests/support/small_disk.h"

namespace {

// Only the mode bits are kept, without the file type. If stat fails, the zeroed struct gives 0,
// which cannot pass for an expected 0640.
mode_t permissionsOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// A write can report success and still have taken fewer bytes than asked. That counts as a full
// disk here, so a result of 0 means the whole string went out.
APIRET writeAll(HFILE file, const std::string& bytes) {
  ULONG written = 0;
  APIRET rc = DosWrite(file, bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  if (rc == 0 && written != bytes.size()) return ERROR_DISK_FULL;
  return rc;
}

TEST(Replacement, CommitPutsTheNewBytesUnderTheOldNameWithItsPermissions) {
  TempDir dir;
  dir.write("data.bin", "old contents that are longer");
  // A newly created file would normally get 0644 or the like, so finding 0640 after the commit
  // shows that the mode was taken over from the old file.
  chmod(dir.path("data.bin").c_str(), 0640);
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("data.bin").c_str(), &file), 0u);
  EXPECT_EQ(dir.read("data.bin"), "old contents that are longer");  // untouched until the commit
  // Three bytes against a much longer old content: if the old file were written over without being
  // cut, its tail would show in the read below.
  ASSERT_EQ(writeAll(file, "new"), 0u);
  ASSERT_EQ(DosCommitReplacement(file), 0u);
  EXPECT_EQ(dir.read("data.bin"), "new");
  EXPECT_EQ(permissionsOf(dir.path("data.bin")), 0640u);
  EXPECT_EQ(dir.names().size(), 1u);  // no temporary file left behind
}

TEST(Replacement, AbandonLeavesTheOldFileAndNoTrace) {
  TempDir dir;
  dir.write("data.bin", "keep me");
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("data.bin").c_str(), &file), 0u);
  ASSERT_EQ(writeAll(file, "half"), 0u);
  ASSERT_EQ(DosAbandonReplacement(file), 0u);
  EXPECT_EQ(dir.read("data.bin"), "keep me");
  EXPECT_EQ(dir.names().size(), 1u);
}

TEST(Replacement, CreatesAMissingFile) {
  TempDir dir;
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("fresh.bin").c_str(), &file), 0u);
  ASSERT_EQ(writeAll(file, "abc"), 0u);
  ASSERT_EQ(DosCommitReplacement(file), 0u);
  EXPECT_EQ(dir.read("fresh.bin"), "abc");
}

// A new file that another program created meanwhile is never replaced by ours.
TEST(Replacement, ANewFileDoesNotTakeTheNameOfOneThatAppearedMeanwhile) {
  TempDir dir;
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("fresh.bin").c_str(), &file), 0u);
  ASSERT_EQ(writeAll(file, "ours"), 0u);
  // The name is free when the replacement is opened and is taken only now, so it is the commit
  // that has to notice it.
  dir.write("fresh.bin", "theirs");
  EXPECT_NE(DosCommitReplacement(file), 0u);
  EXPECT_EQ(dir.read("fresh.bin"), "theirs");
  // The one name left is the other program's file. The failed commit has dropped our bytes by
  // itself, with no call to DosAbandonReplacement.
  EXPECT_EQ(dir.names().size(), 1u);
}

// A save that is killed half-way leaves no temporary file behind, for a replaced file and a new one.
TEST(Replacement, AKilledSaveLeavesNothingBehind) {
  TempDir dir;
  dir.write("data.bin", "old");
  // The first round replaces an existing file, the second saves under a free name. The directory
  // must list only data.bin after both, so fresh.bin may not appear even in part.
  for (const char* name : {"data.bin", "fresh.bin"}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HFILE file = 0;
      // The forked child leaves with _exit, which skips destructors and exit handlers. Otherwise
      // the copy of the test would clean up, or go on running, beside its parent.
      if (DosOpenReplacement(dir.path(name).c_str(), &file) != 0) _exit(1);
      if (writeAll(file, std::string(100000, 'n')) != 0) _exit(1);
      // SIGKILL cannot be caught, so no code of the child gets a chance to remove anything.
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child whose open or write failed ends with code 1 and stops the test here, so an early
    // failure does not pass for a kill that left nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << name;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"data.bin"}) << name;
    EXPECT_EQ(dir.read("data.bin"), "old");
  }
}

// Where no unnamed file can be linked into place (here: no /proc), a killed save leaves a named
// one behind; the next save of the same file removes it.
TEST(Replacement, WithoutUnnamedFilesTheNextSaveRemovesWhatAKilledOneLeft) {
  TempDir dir;
  dir.write("data.bin", "old");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child gets a mount namespace of its own and makes it private first. Without that step
    // the empty tmpfs over /proc could spread to the rest of the system. Where this is not
    // permitted, code 3 asks the parent to skip.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/proc", "tmpfs", 0, "size=16k") != 0)
      _exit(3);
    HFILE file = 0;
    if (DosOpenReplacement(dir.path("data.bin").c_str(), &file) != 0) _exit(1);
    if (writeAll(file, "half") != 0) _exit(1);
    if (dir.names().size() != 2) _exit(2);  // the named new file beside the old one
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // This has to come before the check for a signal, since a child that could not hide /proc has
  // exited normally. Codes 1 and 2 still fail there, and the message shows which one it was.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot hide /proc in a mount namespace";
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ASSERT_EQ(dir.names().size(), 2u);
  // Only the child's namespace was changed, so this save runs with the usual /proc. It must clear
  // away the named leftover even if it does not need a named file itself.
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("data.bin").c_str(), &file), 0u);
  ASSERT_EQ(writeAll(file, "new"), 0u);
  ASSERT_EQ(DosCommitReplacement(file), 0u);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"data.bin"});
  EXPECT_EQ(dir.read("data.bin"), "new");
}

TEST(Replacement, ALinkKeepsPointingAtTheReplacedFile) {
  TempDir dir;
  dir.write("real.bin", "old");
  std::filesystem::create_symlink(dir.path("real.bin"), dir.path("link.bin"));
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(dir.path("link.bin").c_str(), &file), 0u);
  ASSERT_EQ(writeAll(file, "new"), 0u);
  ASSERT_EQ(DosCommitReplacement(file), 0u);
  // Putting the new file under the link's own name would turn the link into a plain file and leave
  // real.bin with the old bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.bin")));
  EXPECT_EQ(dir.read("real.bin"), "new");
}

TEST(Replacement, RefusesWhatCannotBeReplaced) {
  TempDir dir;
  HFILE file = 0;
  EXPECT_EQ(DosOpenReplacement(dir.path("missing/data.bin").c_str(), &file), (APIRET)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DosOpenReplacement(dir.dir().c_str(), &file), (APIRET)ERROR_ACCESS_DENIED);  // a directory
  // Both refusals must leave the handle null, so a caller has nothing to commit or abandon after a
  // failed open.
  EXPECT_EQ(file, NULLHANDLE);
}

TEST(Replacement, AFileOpenedDenyingWritersIsNotReplaced) {
  TempDir dir;
  dir.write("data.bin", "held");
  HFILE holder = 0;
  ULONG action = 0;
  // The holder shares the file with readers but not with writers. A replacement counts as writing,
  // although it would not touch the bytes of the held file.
  ASSERT_EQ(DosOpen(dir.path("data.bin").c_str(), &holder, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                    OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE, nullptr),
            0u);
  HFILE file = 0;
  EXPECT_EQ(DosOpenReplacement(dir.path("data.bin").c_str(), &file), (APIRET)ERROR_SHARING_VIOLATION);
  DosClose(holder);
  EXPECT_EQ(dir.read("data.bin"), "held");
}

// A file without write permission is read-only for everybody, root included.
TEST(Replacement, AReadOnlyFileGivesAccessDenied) {
  TempDir dir;
  dir.write("data.bin", "read only");
  chmod(dir.path("data.bin").c_str(), 0444);
  HFILE file = 0;
  EXPECT_EQ(DosOpenReplacement(dir.path("data.bin").c_str(), &file), (APIRET)ERROR_ACCESS_DENIED);
  EXPECT_EQ(dir.read("data.bin"), "read only");
  EXPECT_EQ(dir.names().size(), 1u);
}

// A medium that fills up part-way through the write: the old file survives whole.
TEST(Replacement, AFullMediumLeavesTheOldFile) {
  TempDir dir;
  const std::string mountPoint = dir.path("small");
  if (!mountSmallDisk(mountPoint)) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string name = mountPoint + "/data.bin";
  {
    // The stream is a temporary that is closed at the end of this statement, so the old file is
    // completely written before its replacement is opened.
    std::ofstream(name, std::ios::binary) << std::string(20000, 'o');
  }
  HFILE file = 0;
  ASSERT_EQ(DosOpenReplacement(name.c_str(), &file), 0u);
  // The old 20000 bytes fit on the disk, the 200000 new ones do not. The error may come from
  // DosWrite or from the short count that writeAll checks.
  EXPECT_NE(writeAll(file, std::string(200000, 'n')), 0u);
  DosAbandonReplacement(file);
  std::ifstream in(name, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(20000, 'o'));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mountPoint), {}), 1);
  umount(mountPoint.c_str());
}

TEST(FileSize, CutsAnAppendBack) {
  TempDir dir;
  dir.write("data.bin", "0123456789");
  HFILE file = 0;
  ULONG action = 0;
  ASSERT_EQ(DosOpen(dir.path("data.bin").c_str(), &file, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                    OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE, nullptr),
            0u);
  ULONG end = 0;
  // Moving by 0 from the end changes no data and returns the length, 10, which is the size to go
  // back to.
  DosSetFilePtr(file, 0, FILE_END, &end);
  ASSERT_EQ(writeAll(file, "appended"), 0u);
  // The eight appended bytes had made the file 18 long. Setting the size to 10 drops exactly
  // those.
  ASSERT_EQ(DosSetFileSize(file, end), 0u);
  DosClose(file);
  EXPECT_EQ(dir.read("data.bin"), "0123456789");
}

}  // namespace
