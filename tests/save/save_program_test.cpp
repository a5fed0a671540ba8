// Saving as a user does it: F2, the save-as dialog and the question for an existing file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/shell_state.h"
#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

void type(const std::string& text) {
  headless::typeText(text);
  harness::settle();
}

void press(USHORT vk) {
  headless::press(vk);
  harness::settle();
}


// Answers a message box with its default button once it showed the text.
void expectMessage(const std::string& text) {
  HWND box = harness::waitForDialog();
  ASSERT_NE(box, NULLHANDLE) << "no message box for " << text;
  EXPECT_TRUE(harness::showsText(box, text)) << "expected " << text;
  press(VK_NEWLINE);
  EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
}

class SaveProgram : public ::testing::Test {
protected:
  void run(const std::function<void()>& drive) {
    options.writeProfile = true;
    options.frameX = 20;
    options.frameY = 20;
    options.frameCx = 800;
    options.frameCy = 420;
    harness::runProgram(dir.dir(), options, drive);
  }
  void runWith(const std::string& contents, const std::function<void()>& drive) {
    dir.write("data.bin", contents);
    options.arguments = {dir.path("data.bin")};
    run(drive);
  }
  // Save-as onto name; the question for an existing file is left to the caller.
  void saveAs(const std::string& name) {
    harness::command(cmdSaveAs);
    ASSERT_TRUE(harness::chooseFile(dir.path(name), "Speichern"));
  }
  TempDir dir;
  harness::Options options;
};

TEST_F(SaveProgram, SaveAsToANewNameWritesExactlyTheDataWithoutAQuestion) {
  runWith("0123456789", [this] {
    type("41");
    saveAs("new.bin");
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("new.bin"), "A123456789");
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
    EXPECT_EQ(unsavedChanges, 0);
  });
}

TEST_F(SaveProgram, OverwritingAnExistingFileLeavesExactlyTheDocument) {
  dir.write("other.bin", "a longer file that was there before");
  chmod(dir.path("other.bin").c_str(), 0640);
  runWith("0123456789", [this] {
    type("42");
    saveAs("other.bin");
    ASSERT_TRUE(harness::pressButton("Überschreiben"));
    EXPECT_EQ(dir.read("other.bin"), "B123456789");
    EXPECT_EQ(unsavedChanges, 0);
    struct stat st {};
    stat(dir.path("other.bin").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.names().size(), 3u);  // data.bin, other.bin, VELOX.INI: no temporary file left
  });
}

TEST_F(SaveProgram, AppendingPutsTheDocumentAfterTheOldContent) {
  dir.write("other.bin", "old:");
  runWith("0123456789", [this] {
    type("43");
    saveAs("other.bin");
    ASSERT_TRUE(harness::pressButton("Anhängen"));
    EXPECT_EQ(dir.read("other.bin"), "old:C123456789");
    EXPECT_EQ(unsavedChanges, 0);
    // A later save-now writes the document back where it was appended, not over the old content.
    type("44");
    press(VK_F2);
    EXPECT_EQ(dir.read("other.bin"), "old:CD23456789");
  });
}

struct Refusal {
  const char* name;
  std::function<void()> refuse;
};

class SaveRefused : public SaveProgram, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveRefused, LeavesTheExistingFileAsItWas) {
  dir.write("other.bin", "keep this");
  runWith("0123456789", [this] {
    type("45");
    saveAs("other.bin");
    ASSERT_NE(harness::activeDialog(), NULLHANDLE);
    GetParam().refuse();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("other.bin"), "keep this");
    EXPECT_EQ(unsavedChanges, 1);
    // Nor does a later save-now touch the file whose overwriting was refused.
    press(VK_F2);
    EXPECT_EQ(dir.read("other.bin"), "keep this");
    EXPECT_EQ(dir.read("data.bin"), "E123456789");
  });
}

INSTANTIATE_TEST_SUITE_P(
    Dialog5087, SaveRefused,
    ::testing::Values(Refusal{"Abbruch", [] { ASSERT_TRUE(harness::pressButton("Abbruch")); }},
                      Refusal{"Esc", [] { press(VK_ESC); }},
                      Refusal{"Close",
                              [] {
                                WinPostMsg(harness::activeDialog(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
                                           MPFROM2SHORT(CMDSRC_MENU, FALSE));
                                harness::settle();
                              }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(SaveProgram, ASecondSaveAsClosedAfterAnEarlierOverwriteWritesNothing) {
  dir.write("other.bin", "before");
  runWith("0123456789", [this] {
    saveAs("other.bin");
    ASSERT_TRUE(harness::pressButton("Überschreiben"));
    ASSERT_EQ(dir.read("other.bin"), "0123456789");
    type("46");
    saveAs("other.bin");
    WinPostMsg(harness::activeDialog(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    harness::settle();
    EXPECT_EQ(dir.read("other.bin"), "0123456789");
    EXPECT_EQ(unsavedChanges, 1);
  });
}

TEST_F(SaveProgram, SaveNowReplacesTheFileWithTheEditedBytes) {
  runWith(std::string(100, 'z'), [this] {
    type("0102");
    press(VK_F2);
    EXPECT_EQ(dir.read("data.bin"), std::string("\x01\x02", 2) + std::string(98, 'z'));
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
  });
}

TEST_F(SaveProgram, SaveNowOnAReadOnlyFileReportsTheOpenAndKeepsTheChanges) {
  runWith("0123456789", [this] {
    type("47");
    chmod(dir.path("data.bin").c_str(), 0444);
    headless::press(VK_F2);
    expectMessage("DosWriteOpen - ERROR ! Code=5");
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
  });
}

TEST_F(SaveProgram, AWriteFailingPartWayLeavesTheOldFile) {
  const std::string small = dir.path("small");
  std::filesystem::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string original(40000, 'o');
  dir.write("small/data.bin", original);
  options.arguments = {dir.path("small/data.bin")};
  run([this, &original] {
    type("48");
    headless::press(VK_F2);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "DosWrite - ERROR ! Code=112") ||
                harness::showsText(box, "DosWrite - ERROR ! Code=39"));
    press(VK_NEWLINE);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(dir.read("small/data.bin"), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("small")), {}), 1);
  });
  umount(small.c_str());
}

TEST_F(SaveProgram, AnAppendThatFailsIsCutBackToTheOldLength) {
  const std::string small = dir.path("small");
  std::filesystem::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs";
  const std::string old(30000, 'o');
  dir.write("small/other.bin", old);
  runWith(std::string(40000, 'd'), [this, &old] {
    type("50");
    saveAs("small/other.bin");
    ASSERT_TRUE(harness::pressButton("Anhängen"));
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "DosWrite - ERROR ! Code=112") ||
                harness::showsText(box, "DosWrite - ERROR ! Code=39"));
    press(VK_NEWLINE);
    EXPECT_EQ(dir.read("small/other.bin"), old);
    EXPECT_EQ(unsavedChanges, 1);
  });
  umount(small.c_str());
}

TEST_F(SaveProgram, SaveNowAfterASectionLoadChangesExactlyThatRange) {
  std::string original(256, '\0');
  for (int i = 0; i < 256; ++i) original[i] = static_cast<char>(255 - i);
  dir.write("data.bin", original);
  run([this, &original] {
    harness::command(cmdOpenSection);
    ASSERT_TRUE(harness::chooseFile(dir.path("data.bin"), "Öffnen"));
    HWND section = harness::waitForDialog();
    ASSERT_NE(section, NULLHANDLE);
    WinSetDlgItemText(section, ctlSectionStartEntry, "0x10");
    WinSetDlgItemText(section, ctlSectionEndEntry, "0x1F");
    ASSERT_TRUE(harness::pressButton("Öffnen"));
    ASSERT_EQ(document.length, 16);
    type("AABB");
    press(VK_DOWN);  // below a full last row: the last byte of the section
    type("CC");
    press(VK_F2);
    std::string expected = original;
    expected[16] = '\xAA';
    expected[17] = '\xBB';
    expected[31] = '\xCC';
    EXPECT_EQ(dir.read("data.bin"), expected);
    EXPECT_EQ(unsavedChanges, 0);
  });
}

TEST_F(SaveProgram, SaveAsOfASectionWritesItAsAFileOfItsOwnAndSaveNowGoesThere) {
  dir.write("data.bin", "0123456789abcdefghijklmnopqrstuvwxyz");
  run([this] {
    harness::command(cmdOpenSection);
    ASSERT_TRUE(harness::chooseFile(dir.path("data.bin"), "Öffnen"));
    HWND section = harness::waitForDialog();
    ASSERT_NE(section, NULLHANDLE);
    WinSetDlgItemText(section, ctlSectionStartEntry, "10");
    WinSetDlgItemText(section, ctlSectionEndEntry, "15");
    ASSERT_TRUE(harness::pressButton("Öffnen"));
    ASSERT_EQ(document.length, 6);
    saveAs("part.bin");
    EXPECT_EQ(dir.read("part.bin"), "abcdef");
    type("5A");
    press(VK_F2);
    EXPECT_EQ(dir.read("part.bin"), "Zbcdef");
    EXPECT_EQ(dir.read("data.bin"), "0123456789abcdefghijklmnopqrstuvwxyz");
  });
}

TEST_F(SaveProgram, AfterSaveAsUnderANewNameSaveNowWritesThere) {
  runWith("0123456789", [this] {
    saveAs("new.bin");
    type("49");
    press(VK_F2);
    EXPECT_EQ(dir.read("new.bin"), "I123456789");
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
  });
}

TEST_F(SaveProgram, NothingLoadedHasNothingToSave) {
  run([] {
    headless::press(VK_F2);
    expectMessage("Keine Datei zum Spichern geladen !");
    harness::command(cmdSaveAs);
    expectMessage("Keine Datei zum Spichern geladen !");
  });
}

}  // namespace
