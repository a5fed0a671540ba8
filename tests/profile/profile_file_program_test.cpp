// What the editor does to the VELOX.INI it finds in its directory when it writes its settings at
// the end: a link planted by someone else is not followed, and a file that is no profile is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t otherUser = 4322;
const std::string profileMagic = "VXPROF\r\n";

class ProfileFile : public ::testing::Test {
protected:
  // Starts the editor in dir and ends it, which writes the settings.
  void runEditor() {
    harness::Options options;
    harness::runProgram(dir.dir(), options, [] {});
  }
  bool holdsAProfile(const std::string& name) const { return dir.read(name).rfind(profileMagic, 0) == 0; }
  TempDir dir;
};

TEST_F(ProfileFile, ALinkOfAnotherUserIsReplacedNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the link to another user";
  dir.write("victim", "a file the link points at");
  fs::create_symlink(dir.path("victim"), dir.path("VELOX.INI"));
  ASSERT_EQ(lchown(dir.path("VELOX.INI").c_str(), otherUser, otherUser), 0);
  runEditor();
  EXPECT_EQ(dir.read("victim"), "a file the link points at");
  EXPECT_FALSE(fs::is_symlink(dir.path("VELOX.INI")));
  EXPECT_TRUE(holdsAProfile("VELOX.INI"));
}

TEST_F(ProfileFile, ALinkToAFileOfAnotherUserIsReplacedNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  dir.write("theirs", "another user's file");
  ASSERT_EQ(chown(dir.path("theirs").c_str(), otherUser, otherUser), 0);
  fs::create_symlink(dir.path("theirs"), dir.path("VELOX.INI"));
  runEditor();
  EXPECT_EQ(dir.read("theirs"), "another user's file");
  EXPECT_TRUE(holdsAProfile("VELOX.INI"));
}

TEST_F(ProfileFile, OurOwnLinkToOurOwnFileIsFollowed) {
  fs::create_directory(dir.path("settings"));
  fs::create_symlink(dir.path("settings/velox.ini"), dir.path("VELOX.INI"));
  dir.write("settings/velox.ini", "");
  runEditor();
  EXPECT_TRUE(fs::is_symlink(dir.path("VELOX.INI")));
  EXPECT_TRUE(holdsAProfile("settings/velox.ini"));
}

TEST_F(ProfileFile, ADanglingLinkBecomesTheProfileAndCreatesNothingElsewhere) {
  fs::create_symlink(dir.path("nowhere/target.ini"), dir.path("VELOX.INI"));
  runEditor();
  EXPECT_FALSE(fs::is_symlink(dir.path("VELOX.INI")));
  EXPECT_TRUE(holdsAProfile("VELOX.INI"));
  EXPECT_FALSE(fs::exists(dir.path("nowhere")));
}

// A VELOX.INI that is no profile (random bytes, a text, one too large to be one) is kept as
// VELOX.INI.bak, byte for byte, before the new profile takes the name.
TEST_F(ProfileFile, AFileThatIsNoProfileIsKeptAsBackup) {
  std::mt19937 random(12);
  std::string noise(20 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  for (const std::string& contents : {std::string("[VELOX]\nWINDOWX=10\n"), noise}) {
    fs::remove(dir.path("VELOX.INI.bak"));
    dir.write("VELOX.INI", contents);
    runEditor();
    EXPECT_TRUE(holdsAProfile("VELOX.INI"));
    EXPECT_EQ(dir.read("VELOX.INI.bak"), contents) << contents.size();
  }
  // A sound profile is simply replaced.
  fs::remove(dir.path("VELOX.INI.bak"));
  runEditor();
  EXPECT_FALSE(fs::exists(dir.path("VELOX.INI.bak")));
}

// Settings that cannot be written are not dropped without a word: "E~instellung speichern" says
// so in a box, and the old file stays as it was.
TEST_F(ProfileFile, AFailedWriteOfTheSettingsIsShownAndTheOldFileKept) {
  harness::Options options;
  options.writeProfile = true;
  options.beforeStart = [] { chmod("VELOX.INI", 0444); };
  harness::runProgram(dir.dir(), options, [this] {
    const std::string before = dir.read("VELOX.INI");
    harness::command(cmdSaveSettings);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_EQ(harness::windowText(box), "Fehler");
    EXPECT_TRUE(harness::showsText(box, "PrfCloseProfile - ERROR ! Code=5"));
    harness::press(VK_NEWLINE);
    EXPECT_EQ(dir.read("VELOX.INI"), before);
    chmod("VELOX.INI", 0644);  // the end of the program writes them again
  });
}

// The same at the end: the box comes before the desktop closes.
TEST_F(ProfileFile, AFailedWriteOfTheSettingsAtTheEndIsShownBeforeTheProgramCloses) {
  harness::Options options;
  options.writeProfile = true;
  options.beforeStart = [] { chmod("VELOX.INI", 0444); };
  harness::runProgram(dir.dir(), options, [this] {
    const std::string before = dir.read("VELOX.INI");
    WinPostMsg(harness::client(), WM_CLOSE, MPVOID, MPVOID);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "PrfCloseProfile - ERROR ! Code=5"));
    headless::press(VK_NEWLINE);
    harness::closeProgram();
    EXPECT_EQ(dir.read("VELOX.INI"), before);
  });
}

}  // namespace
