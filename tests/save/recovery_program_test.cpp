// The start after a cut-off write into a file: before the file is loaded, the program puts its old
// bytes back and says so in a message box naming it; a journal that does not fit its file is not
// applied, and the box says where the old bytes lie. Each is told once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "platform/base/in_place.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"

namespace {

const std::string oldBytes = "0123456789abcdefghijklmnopqrstuvwxyz";

class Recovery : public ::testing::Test {
protected:
  void SetUp() override {
    dir.write("data.bin", oldBytes);
    options.writeProfile = true;
    options.frameX = 20;
    options.frameY = 20;
    options.frameCx = 800;
    options.frameCy = 420;
    options.stateDirectory = state.dir();
    options.arguments = {dir.path("data.bin")};
  }
  // A write of ten bytes at 10 cut off half-way, as a kill leaves it; the journal's path.
  std::string cutOffWrite(const std::string& name = "data.bin") {
    setenv("XDG_STATE_HOME", state.dir().c_str(), 1);
    int fd = ::open(dir.path(name).c_str(), O_RDWR);
    EXPECT_GE(fd, 0);
    flock(fd, LOCK_EX);
    base::InPlaceWrite write;
    EXPECT_EQ(base::beginInPlace(fd, 10, 10, false, write), 0u);
    EXPECT_EQ(::pwrite(fd, "XXXXX", 5, 10), 5);
    const std::string journal = write.journal.path;
    base::closeJournal(write.journal);
    ::close(fd);
    unsetenv("XDG_STATE_HOME");
    return journal;
  }
  // The box showing now, line by line; then answered with Enter.
  void expectBox(const std::string& title, const std::vector<std::string>& lines) {
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_EQ(harness::windowText(box), title);
    for (const std::string& line : lines) EXPECT_TRUE(harness::showsText(box, line)) << line;
    harness::press(VK_NEWLINE);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "told more than once";
  }
  TempDir dir, state;
  harness::Options options;
};

TEST_F(Recovery, TheFileIsPutBackBeforeItIsLoadedAndTheUserToldOnce) {
  const std::string journal = cutOffWrite();
  harness::runProgram(dir.dir(), options, [&] {
    expectBox("Information", {"Datei wurde nach einem Abbruch wiederhergestellt:", dir.path("data.bin")});
    ASSERT_EQ(document.length, static_cast<LONG>(oldBytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data), oldBytes.size()), oldBytes);
  });
  EXPECT_EQ(dir.read("data.bin"), oldBytes);
  EXPECT_FALSE(std::filesystem::exists(journal));
  harness::runProgram(dir.dir(), options, [] { EXPECT_EQ(harness::activeDialog(), NULLHANDLE); });
}

TEST_F(Recovery, AJournalForAFileReplacedSinceIsKeptAsideAndTheBoxSaysWhere) {
  const std::string journal = cutOffWrite();
  const std::string meanwhile = "written by another program";
  std::filesystem::remove(dir.path("data.bin"));
  dir.write("data.bin", meanwhile);
  harness::runProgram(dir.dir(), options, [&] {
    expectBox("Fehler", {"Datei wurde nach einem Abbruch nicht wiederhergestellt:", dir.path("data.bin"),
                         "Alte Daten in:", journal + ".kept"});
  });
  EXPECT_EQ(dir.read("data.bin"), meanwhile);
  EXPECT_TRUE(std::filesystem::exists(journal + ".kept"));
  harness::runProgram(dir.dir(), options, [] { EXPECT_EQ(harness::activeDialog(), NULLHANDLE); });
}

// The box's text as it reads, its lines run together (a line too wide for the desktop is broken).
std::string boxText(HWND box) {
  std::vector<std::pair<LONG, std::string>> lines;
  for (HWND child = WinQueryWindow(box, QW_TOP); child; child = WinQueryWindow(child, QW_NEXT)) {
    char className[8] = "";
    WinQueryClassName(child, sizeof className, className);
    if (std::strcmp(className, "#5") != 0 || (WinQueryWindowULong(child, QWL_STYLE) & 0x0F) != SS_TEXT) continue;
    SWP swp{};
    WinQueryWindowPos(child, &swp);
    lines.emplace_back(-swp.y, harness::windowText(child));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const auto& line : lines) text += line.second;
  return text;
}

// In a folder as deep as a file named at the start may lie, the journal's name beside the file
// is longer than any name the program opens: the box names the file and the journal's new place
// whole.
TEST_F(Recovery, TheBoxNamesAJournalKeptBesideTheLongestPathWhole) {
  // A folder whose file "x" has a path of 255 characters, the longest a start takes.
  const size_t longest = 255;
  std::string folder = "deep";
  while ((dir.dir() + "/" + folder).size() < longest - 40) folder += "/" + std::string(30, 'v');
  folder += "/" + std::string(longest - (dir.dir() + "/" + folder + "/x").size() - 1, 'w');
  std::filesystem::create_directories(dir.path(folder));
  const std::string deep = folder + "/x";
  const std::string target = dir.path(deep);
  ASSERT_EQ(target.size(), longest);
  dir.write(deep, oldBytes);
  const std::string journal = cutOffWrite(deep);
  ASSERT_GT(journal.size() + 5, size_t(CCHMAXPATH)) << "the journal does not lie beside the file";
  const std::string meanwhile = "written by another program";
  std::filesystem::remove(target);
  dir.write(deep, meanwhile);
  options.arguments = {target};
  harness::runProgram(dir.dir(), options, [&] {
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_EQ(boxText(box),
              "Datei wurde nach einem Abbruch nicht wiederhergestellt:" + target + "Alte Daten in:" + journal + ".kept");
    headless::press(VK_NEWLINE);
    harness::settle();
  });
  EXPECT_TRUE(std::filesystem::exists(journal + ".kept"));
  EXPECT_EQ(dir.read(deep), meanwhile);
}

// Two programs and one file: while one writes into it (here the test, holding its journal as a
// running save does), the other starts without touching that journal and is refused a save over
// the same file; the first then ends its write as if the second had never been there.
TEST_F(Recovery, ASecondProgramLeavesTheJournalOfARunningWriteAlone) {
  setenv("XDG_STATE_HOME", state.dir().c_str(), 1);
  int fd = ::open(dir.path("data.bin").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  base::InPlaceWrite write;
  ASSERT_EQ(base::beginInPlace(fd, 10, 10, false, write), 0u);
  ASSERT_EQ(::pwrite(fd, "XXXXX", 5, 10), 5);
  const std::string halfWritten = dir.read("data.bin");
  dir.write("other.bin", "the second program's file");
  options.arguments = {dir.path("other.bin")};
  harness::runProgram(dir.dir(), options, [&] {
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "the running write was taken for a cut-off one";
    ASSERT_TRUE(harness::saveAs(dir.path("data.bin")));
    expectBox("Fehler", {"DosWriteOpen - ERROR ! Code=32"});
    EXPECT_EQ(dir.read("data.bin"), halfWritten);
  });
  EXPECT_TRUE(std::filesystem::exists(write.journal.path));
  ASSERT_EQ(base::undoInPlace(fd, write), 0u);
  ::close(fd);
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(dir.read("data.bin"), oldBytes);
  EXPECT_TRUE(std::filesystem::is_empty(state.path("velox")));
}

}  // namespace
