// Saving files that a new file must not take the place of: another user's file, a file with more
// than one name, a file in a directory where no new file may be made. They are written in place,
// keep their owner and names, and get their old bytes back when the write fails.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/document.h"
#include "resources/ids.h"
#include "platform/host/headless/driver.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"
#include "tests/support/small_disk.h"

namespace {

constexpr uid_t user = 4321;       // the user running the editor in the cases that need one
constexpr uid_t otherUser = 4322;  // the owner of a file that user may write

using harness::type;

struct stat statOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

class InPlaceSave : public ::testing::Test {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hand files to other users";
    chmod(dir.dir().c_str(), 0777);
    options.writeProfile = true;
    options.frameCx = 800;
    options.frameCy = 420;
  }
  // Runs the editor as user instead of root.
  void asUser() {
    options.beforeStart = [] {
      // The user's own settings file, which the program writes at its end.
      if (chown("VELOX.INI", user, user) != 0) _exit(5);
      if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(5);
    };
  }
  // Loads name, types 41 over its first byte and presses F2.
  void editAndSave(const std::string& name, const std::function<void()>& check) {
    options.arguments = {dir.path(name)};
    harness::runProgram(dir.dir(), options, [&] {
      type("41");
      harness::press(VK_F2);
      check();
    });
  }
  TempDir dir;
  harness::Options options;
};

TEST_F(InPlaceSave, RootSavingAnotherUsersSetuidFileKeepsItsOwnerAndBits) {
  dir.write("prog", "0123456789");
  ASSERT_EQ(chown(dir.path("prog").c_str(), otherUser, otherUser), 0);
  ASSERT_EQ(chmod(dir.path("prog").c_str(), 04755), 0);
  editAndSave("prog", [] {
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(unsavedChanges, 0);
  });
  EXPECT_EQ(dir.read("prog"), "A123456789");
  struct stat st = statOf(dir.path("prog"));
  EXPECT_EQ(st.st_uid, otherUser);
  EXPECT_EQ(st.st_gid, otherUser);
  EXPECT_EQ(st.st_mode & 07777, 04755u);
}

// A user may write another user's file but not give a new one away: it is written in place, stays
// the other user's, and loses its set-user and set-group bits as any write by another user does.
TEST_F(InPlaceSave, AUserSavingAnotherUsersFileWritesItInPlace) {
  dir.write("shared.bin", "0123456789");
  ASSERT_EQ(chown(dir.path("shared.bin").c_str(), otherUser, otherUser), 0);
  ASSERT_EQ(chmod(dir.path("shared.bin").c_str(), 06777), 0);
  asUser();
  editAndSave("shared.bin", [] { EXPECT_EQ(harness::activeDialog(), NULLHANDLE); });
  EXPECT_EQ(dir.read("shared.bin"), "A123456789");
  struct stat st = statOf(dir.path("shared.bin"));
  EXPECT_EQ(st.st_uid, otherUser);
  EXPECT_EQ(st.st_mode & 06000, 0u);
}

TEST_F(InPlaceSave, EveryNameOfAHardLinkedFileSeesTheSave) {
  dir.write("data.bin", "0123456789");
  ASSERT_EQ(link(dir.path("data.bin").c_str(), dir.path("other-name.bin").c_str()), 0);
  const ino_t inode = statOf(dir.path("data.bin")).st_ino;
  editAndSave("data.bin", [] { EXPECT_EQ(harness::activeDialog(), NULLHANDLE); });
  EXPECT_EQ(dir.read("other-name.bin"), "A123456789");
  EXPECT_EQ(statOf(dir.path("data.bin")).st_ino, inode);
  EXPECT_EQ(statOf(dir.path("data.bin")).st_nlink, 2u);
}

TEST_F(InPlaceSave, AWritableFileInADirectoryClosedToNewFilesIsSaved) {
  std::filesystem::create_directory(dir.path("closed"));
  dir.write("closed/data.bin", "0123456789");
  ASSERT_EQ(chown(dir.path("closed/data.bin").c_str(), user, user), 0);
  ASSERT_EQ(chmod(dir.path("closed").c_str(), 0755), 0);  // root's: the user cannot create files here
  asUser();
  editAndSave("closed/data.bin", [] {
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(unsavedChanges, 0);
  });
  EXPECT_EQ(dir.read("closed/data.bin"), "A123456789");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("closed")), {}), 1);
}

TEST_F(InPlaceSave, AnInPlaceWriteThatFailsPutsTheOldBytesBack) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string old(30000, 'o');
  dir.write("small/data.bin", old);
  ASSERT_EQ(link(dir.path("small/data.bin").c_str(), dir.path("small/link.bin").c_str()), 0);
  dir.write("big.bin", std::string(100000, 'n'));
  options.arguments = {dir.path("big.bin")};
  harness::runProgram(dir.dir(), options, [&] {
    // Save-as onto the linked file: "Überschreiben" replaces it in place.
    ASSERT_TRUE(harness::saveAs(dir.path("small/data.bin")));
    ASSERT_TRUE(harness::pressButton("Überschreiben"));
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "DosWrite - ERROR ! Code=112"));
    harness::press(VK_NEWLINE);
  });
  EXPECT_EQ(dir.read("small/data.bin"), old);
  EXPECT_EQ(dir.read("small/link.bin"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small), {}), 2);
  umount(small.c_str());
}

// The old bytes go to a journal beside the file before the first of them changes: where the disk
// has no room for them, the save is refused with a message and the file never changes.
TEST_F(InPlaceSave, AnInPlaceSaveWhoseJournalFindsNoRoomIsRefusedBeforeTheFileChanges) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string old(40000, 'o');
  dir.write("small/data.bin", old);
  ASSERT_EQ(link(dir.path("small/data.bin").c_str(), dir.path("small/link.bin").c_str()), 0);
  options.arguments = {dir.path("small/data.bin")};
  harness::runProgram(dir.dir(), options, [&] {
    type("41");
    headless::press(VK_F2);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "DosWriteOpen - ERROR ! Code=112"));
    harness::press(VK_NEWLINE);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(dir.read("small/data.bin"), old);
  });
  EXPECT_EQ(dir.read("small/link.bin"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small), {}), 2);
  umount(small.c_str());
}

}  // namespace
