// Saving as a user does it: F2, the save-as dialog and the question for an existing file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <sys/time.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell_state.h"
#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"
#include "tests/support/small_disk.h"
#include "view/editor_view.h"

namespace {

using harness::press;
using harness::type;


// Answers a message box with its default button once it showed the text (line by line).
void expectMessage(const std::string& text) {
  HWND box = harness::waitForDialog();
  // A failed ASSERT returns only from this helper; the calling test goes on with its next step.
  ASSERT_NE(box, NULLHANDLE) << "no message box for " << text;
  harness::expectLinesShown(box, text);
  press(VK_NEWLINE);
  // No second box may follow the answer, so a message that comes twice fails here.
  EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
}

// Each test lays out its files in dir and then starts the program on it. The checks on document
// and unsavedChanges stand in the callback, where they see the state of the running program.
class SaveProgram : public ::testing::Test {
protected:
  // This sets no arguments, so the program starts without a file unless the test has filled
  // options.arguments itself. The profile written here is the VELOX.INI that turns up when a test
  // counts the names in dir.
  void run(const std::function<void()>& drive) {
    options.writeProfile = true;
    options.frameX = 20;
    options.frameY = 20;
    options.frameCx = 800;
    options.frameCy = 420;
    harness::runProgram(dir.dir(), options, drive);
  }
  // data.bin is handed over as the start argument, so it is already the loaded document when drive
  // begins.
  void runWith(const std::string& contents, const std::function<void()>& drive) {
    dir.write("data.bin", contents);
    options.arguments = {dir.path("data.bin")};
    run(drive);
  }
  // Save-as onto name; the question for an existing file is left to the caller.
  void saveAs(const std::string& name) { ASSERT_TRUE(harness::saveAs(dir.path(name))); }
  TempDir dir;
  harness::Options options;
};

TEST_F(SaveProgram, SaveAsToANewNameWritesExactlyTheDataWithoutAQuestion) {
  runWith("0123456789", [this] {
    // The digits are typed as hex and overwrite the byte at the cursor: 41 turns the leading 0
    // into A and leaves the length at ten.
    type("41");
    saveAs("new.bin");
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("new.bin"), "A123456789");
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
    EXPECT_EQ(unsavedChanges, 0);
  });
}

TEST_F(SaveProgram, OverwritingAnExistingFileLeavesExactlyTheDocument) {
  // These 35 characters are longer than the ten of the document, so a save that did not shorten
  // the file would leave a visible tail.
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
    // The cursor had moved on behind the C, so 44 became the second byte, D. The ten bytes went
    // back to offset 4, behind the four characters of the old content.
    EXPECT_EQ(dir.read("other.bin"), "old:CD23456789");
  });
}

// One way to turn down the question for an existing file; name becomes the last part of the test's
// name.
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
    // The question must be up before it is refused, or the checks below would hold for a save that
    // had not begun.
    ASSERT_NE(harness::activeDialog(), NULLHANDLE);
    GetParam().refuse();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("other.bin"), "keep this");
    EXPECT_EQ(unsavedChanges, 1);
    // Nor does a later save-now touch the file whose overwriting was refused.
    press(VK_F2);
    EXPECT_EQ(dir.read("other.bin"), "keep this");
    // The refused name must not stay with the document: F2 still goes to data.bin, with the E
    // typed above.
    EXPECT_EQ(dir.read("data.bin"), "E123456789");
  });
}

INSTANTIATE_TEST_SUITE_P(
    Dialog5087, SaveRefused,
    ::testing::Values(Refusal{"Abbruch", [] { ASSERT_TRUE(harness::pressButton("Abbruch")); }},
                      Refusal{"Esc", [] { press(VK_ESC); }},
                      Refusal{"Close",
                              [] {
                                // The close is only posted and is handled later by the program's
                                // message loop. settle lets that happen before the test looks at
                                // the file.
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
    // Closing the box presses none of its buttons. If the answer to the first question still
    // counted, other.bin would now be overwritten and begin with F.
    WinPostMsg(harness::activeDialog(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    harness::settle();
    EXPECT_EQ(dir.read("other.bin"), "0123456789");
    EXPECT_EQ(unsavedChanges, 1);
  });
}

TEST_F(SaveProgram, SaveNowReplacesTheFileWithTheEditedBytes) {
  runWith(std::string(100, 'z'), [this] {
    // Four digits make two bytes, 01 and 02. The other 98 bytes must come back unchanged and the
    // length must stay 100.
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
    // The permission is taken away only after the load, so it is the opening for the save that
    // fails, with code 5, access denied.
    chmod(dir.path("data.bin").c_str(), 0444);
    headless::press(VK_F2);
    expectMessage("DosWriteOpen - ERROR ! Code=5");
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
  });
}

TEST_F(SaveProgram, AWriteFailingPartWayLeavesTheOldFile) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  // The old file stays in place while its replacement is written, so the disk would need room for
  // 80000 bytes.
  const std::string original(40000, 'o');
  dir.write("small/data.bin", original);
  options.arguments = {dir.path("small/data.bin")};
  run([this, &original] {
    type("48");
    headless::press(VK_F2);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    // Two codes stand for a full disk, 112 and 39, and the test takes either.
    EXPECT_TRUE(harness::showsText(box, "DosWrite - ERROR ! Code=112") ||
                harness::showsText(box, "DosWrite - ERROR ! Code=39"));
    press(VK_NEWLINE);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(dir.read("small/data.bin"), original);
    // Only data.bin may be left in the directory; a second entry would be the unfinished
    // replacement.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("small")), {}), 1);
  });
  umount(small.c_str());
}

TEST_F(SaveProgram, AnAppendThatFailsIsCutBackToTheOldLength) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  // An append goes into the existing file itself, so there is no untouched copy to fall back on.
  // After the failure the file has to be cut back to these 30000 bytes.
  const std::string old(30000, 'o');
  dir.write("small/other.bin", old);
  runWith(std::string(40000, 'd'), [this, &old] {
    // This edit makes the document count as changed, so that the check after the failure can tell
    // whether the change is still marked as unsaved.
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
  // The bytes run down from 255 to 0, so every offset holds its own value and a section written at
  // a wrong place cannot go unnoticed.
  for (int i = 0; i < 256; ++i) original[i] = static_cast<char>(255 - i);
  dir.write("data.bin", original);
  run([this, &original] {
    // Both ends belong to the section: 0x10 to 0x1F are 16 bytes, one full row of the view.
    ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "0x10", "0x1F"));
    ASSERT_EQ(document.length, 16);
    type("AABB");
    press(VK_DOWN);  // below a full last row: the last byte of the section
    type("CC");
    press(VK_F2);
    // An index in the section plus 16 is the offset in the file: the two bytes typed first land at
    // 16 and 17, and the last one, index 15, at 31.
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
    // Without 0x the bounds are decimal. Offsets 10 to 15 hold abcdef, while 0x10 would start at
    // g.
    ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "10", "15"));
    ASSERT_EQ(document.length, 6);
    saveAs("part.bin");
    EXPECT_EQ(dir.read("part.bin"), "abcdef");
    type("5A");
    // In part.bin the document starts at 0. If the section's old offset were still used, the Z
    // would land at 10, behind the end of the six bytes.
    press(VK_F2);
    EXPECT_EQ(dir.read("part.bin"), "Zbcdef");
    EXPECT_EQ(dir.read("data.bin"), "0123456789abcdefghijklmnopqrstuvwxyz");
  });
}

// A load that fails before the old document is dropped keeps the document's name with it: the
// next F2 writes the file that is shown, never one named in the failed load.
struct FailedLoad {
  // Becomes the last part of the test's name.
  const char* name;
  std::function<void(const TempDir&)> prepare;  // makes dir/bad, a name that cannot be loaded
  // The text of the box expected for this load; it names the call that failed and its code.
  const char* message;
};

class FailedLoadThenSave : public SaveProgram, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedLoadThenSave, WritesTheFileThatIsShown) {
  // The bad name is set up before the program starts, so the same state can be compared before the
  // failed load and after the save.
  GetParam().prepare(dir);
  // What stands under the bad name: its size and first bytes, read without blocking on a pipe.
  auto contents = [this] {
    std::error_code ignored;
    // With an error code a missing name gives false instead of an exception. A pipe and a dangling
    // link end here too; opening a pipe without a writer would block.
    if (!std::filesystem::is_regular_file(dir.path("bad"), ignored)) return std::string("-");
    std::ifstream in(dir.path("bad"), std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    // The size stands for the rest of the file, so that 5 GiB need not be read. The large file
    // gives 5368709120 followed by its first 16 bytes.
    return std::to_string(std::filesystem::file_size(dir.path("bad"))) + std::string(head, in.gcount());
  };
  const std::string before = contents();
  runWith("0123456789", [this, &before, &contents] {
    type("41");
    headless::press(VK_F3);
    ASSERT_TRUE(harness::showsText(harness::waitForDialog(), "Neue Datei laden ?"));
    press(VK_NEWLINE);
    ASSERT_TRUE(harness::chooseFile(dir.path("bad"), "Öffnen"));
    expectMessage(GetParam().message);
    // The failed load has left the old document in place, with its edit still marked as unsaved.
    EXPECT_EQ(unsavedChanges, 1);
    press(VK_F2);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("data.bin"), "A123456789");
    EXPECT_EQ(unsavedChanges, 0);
    // F2 must not have written through the bad name either, nor created a file where there was
    // none.
    EXPECT_EQ(contents(), before);
  });
}

INSTANTIATE_TEST_SUITE_P(
    F3, FailedLoadThenSave,
    ::testing::Values(FailedLoad{"Missing", [](const TempDir&) {}, "DosOpen - ERROR ! Code=2"},
                      FailedLoad{"DanglingLink",
                                 [](const TempDir& d) { symlink(d.path("nowhere").c_str(), d.path("bad").c_str()); },
                                 "DosOpen - ERROR ! Code=2"},
                      FailedLoad{"NotAPlainFile", [](const TempDir& d) { mkfifo(d.path("bad").c_str(), 0644); },
                                 "DosOpen - ERROR ! Code=5"},
                      FailedLoad{"LargerThan4GiB",
                                 [](const TempDir& d) {
                                   d.write("bad", "big");
                                   // 5 GiB is 5368709120, above the 4294967296 that 32 bits can
                                   // count. The suffix is needed because the shift would overflow
                                   // a 32-bit int. The file grows by a hole, which on most file
                                   // systems takes no space.
                                   std::filesystem::resize_file(d.path("bad"), 5ull << 30);
                                 },
                                 "DosFileInfo - ERROR ! Code=223"}),
    [](const ::testing::TestParamInfo<FailedLoad>& info) { return std::string(info.param.name); });

TEST_F(SaveProgram, ARefusedSaveAsOfASectionLeavesSaveNowWritingTheSectionInPlace) {
  const std::string original = "0123456789abcdefghijklmnopqrstuvwxyz";
  dir.write("data.bin", original);
  dir.write("other.bin", "keep this");
  run([this, &original] {
    ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "0x10", "0x15"));
    ASSERT_EQ(document.length, 6);
    type("5A");
    saveAs("other.bin");
    // The refusal must keep both the old name and the section's place in it. With the place lost,
    // F2 would write the six bytes at 0 or make them the whole file.
    ASSERT_TRUE(harness::pressButton("Abbruch"));
    press(VK_F2);
    std::string expected = original;
    // The section begins at 0x10, so its first byte, g, stands at offset 16.
    expected[16] = 'Z';
    EXPECT_EQ(dir.read("data.bin"), expected);
    EXPECT_EQ(dir.read("other.bin"), "keep this");
  });
}

// A section written back in place that fails part way gives the file back the bytes that
// stood there when the save began, and its size. Here another program cut the file short
// meanwhile, so the write must grow it and runs out of room.
TEST_F(SaveProgram, ASectionWriteFailingPartWayGetsTheOldBytesBack) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs";
  dir.write("small/data.bin", std::string(40000, 'o'));
  run([this, &small] {
    // 0x9C3F is 39999, so the section covers the whole file of 40000 bytes. It is still a section
    // and is written in place, not by a replacement.
    ASSERT_TRUE(harness::loadSection(dir.path("small/data.bin"), "0x0", "0x9C3F"));
    ASSERT_EQ(document.length, 40000);
    type("48");
    // Now half as long as the section: the save overwrites 20000 bytes and has to add another
    // 20000.
    const std::string meanwhile(20000, 'x');
    dir.write("small/data.bin", meanwhile);
    // Room for the journal of the 20000 bytes the write overwrites (24 KiB in whole pages), and
    // for less than the 20000 bytes it adds.
    const auto room = std::filesystem::space(small).available;
    // The sizes are unsigned. With less room than this the subtraction for the filler would wrap
    // round to a huge length.
    ASSERT_GT(room, 8192u + 24576u);
    // The filler leaves 32 KiB free. The journal takes 24 of them, and the remaining 8 are too few
    // for the 20000 new bytes, so the write fails after the journal is in place.
    dir.write("small/filler", std::string(room - 8192 - 24576, 'f'));
    headless::press(VK_F2);
    HWND question = harness::waitForDialog();  // the file changed since the load
    ASSERT_TRUE(harness::showsText(question, "Trotzdem speichern ?"));
    ASSERT_TRUE(harness::pressButton("OK"));
    expectMessage("DosWrite - ERROR ! Code=112");
    // This covers both halves of the undo: the overwritten bytes are back, and what had been added
    // behind 20000 is cut off again.
    EXPECT_EQ(dir.read("small/data.bin"), meanwhile);
    EXPECT_EQ(unsavedChanges, 1);
  });
  umount(small.c_str());
}

// A file with a second name is written over in place; its section lands under both names.
TEST_F(SaveProgram, ASectionOfAFileWithTwoNamesIsWrittenUnderBoth) {
  dir.write("data.bin", "0123456789abcdefghijklmnopqrstuvwxyz");
  // Both names lead to the same file. A replacement would give data.bin a new file and leave
  // second.bin with the old bytes, so this one must be written in place.
  ASSERT_EQ(link(dir.path("data.bin").c_str(), dir.path("second.bin").c_str()), 0);
  run([this] {
    ASSERT_TRUE(harness::loadSection(dir.path("data.bin"), "0x10", "0x15"));
    type("5A");
    press(VK_F2);
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(dir.read("data.bin"), "0123456789abcdefZhijklmnopqrstuvwxyz");
    EXPECT_EQ(dir.read("second.bin"), "0123456789abcdefZhijklmnopqrstuvwxyz");
  });
}

// The end of a file beyond 4 GiB cannot be told in 32 bits: the append is refused, the file
// keeps its bytes, and F2 still writes the document's own file.
TEST_F(SaveProgram, AnAppendWhoseEndCannotBeToldIsRefused) {
  dir.write("other.bin", "head");
  // Only the first four bytes hold data. The length alone, 5 GiB, puts the end beyond what a
  // 32-bit position can express.
  std::filesystem::resize_file(dir.path("other.bin"), 5ull << 30);
  runWith("0123456789", [this] {
    type("41");
    saveAs("other.bin");
    ASSERT_TRUE(harness::pressButton("Anhängen"));
    expectMessage("DosSetFilePtr - ERROR ! Code=223");
    EXPECT_EQ(unsavedChanges, 1);
    // The refusal comes from asking for the end, before anything is written, so the length must be
    // exactly the old one.
    EXPECT_EQ(std::filesystem::file_size(dir.path("other.bin")), 5ull << 30);
    press(VK_F2);
    EXPECT_EQ(dir.read("data.bin"), "A123456789");
    std::ifstream in(dir.path("other.bin"), std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "head");
    EXPECT_EQ(std::filesystem::file_size(dir.path("other.bin")), 5ull << 30);
  });
}

// The file shrinks while the size question is up: the document is what was read, and a save
// writes all of it.
TEST_F(SaveProgram, AFileThatShrankBeforeTheReadLoadsAsWhatWasRead) {
  // Large enough for the program to ask before it loads; the test needs that pause to change the
  // file.
  dir.write("big.bin", std::string(1500000, 'b'));
  run([this] {
    harness::command(cmdOpenFile);
    ASSERT_TRUE(harness::chooseFile(dir.path("big.bin"), "Öffnen"));
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE);  // "Datei laden ?"
    // The question came up for a file of 1500000 bytes, but the read after it finds only 100. The
    // length has to follow the read, or the document would hold bytes that did not come from the
    // file.
    ASSERT_EQ(truncate(dir.path("big.bin").c_str(), 100), 0);
    press(VK_NEWLINE);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(document.length, 100);
    // The menu gives the length in decimal and in hex: 100 is 64h.
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 100 - 00000064h");
    type("41");
    press(VK_F2);
    // The file shrank before it was read, so the save must not take this for a change by another
    // program.
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("big.bin"), "A" + std::string(99, 'b'));
  });
}

TEST_F(SaveProgram, ANewFileOnAFullDiskLeavesNoCutOffFile) {
  const std::string small = dir.path("small");
  if (!mountSmallDisk(small)) GTEST_SKIP() << "cannot mount a small tmpfs (needs CAP_SYS_ADMIN)";
  // data.bin lies outside the small disk. Only the save under the new name can run out of room,
  // and the F2 at the end can succeed.
  runWith(std::string(100000, 'd'), [this, &small] {
    type("41");
    saveAs("small/new.bin");
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "DosWrite - ERROR ! Code=112"));
    press(VK_NEWLINE);
    // The directory must be empty, as it was before the save: neither a cut-off new.bin nor a
    // temporary file may stay.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small), {}), 0);
    EXPECT_EQ(unsavedChanges, 1);
    // The document still belongs to its own file.
    press(VK_F2);
    EXPECT_EQ(dir.read("data.bin"), "A" + std::string(99999, 'd'));
  });
  umount(small.c_str());
}

TEST_F(SaveProgram, AnEmptyFileAsTheFirstLoadIsAnEmptyDocument) {
  runWith("", [this] {
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    // An empty file still has a data pointer, with length 0. That sets it apart from no document
    // at all, where F2 brings up a message instead of saving.
    ASSERT_NE(document.data, nullptr);
    EXPECT_EQ(document.length, 0);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 0 - 00000000h");
    press(VK_F2);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("data.bin"), "");
  });
}

TEST_F(SaveProgram, ANameWithWildcardsThatNamesAFileOpensAndSavesIt) {
  // The star and the question mark are part of the name here. The dialog must look for such a file
  // before it treats the text as a pattern.
  dir.write("a*?.bin", "wild");
  run([this] {
    harness::command(cmdOpenFile);
    ASSERT_TRUE(harness::chooseFile(dir.path("a*?.bin"), "Öffnen"));
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    ASSERT_EQ(document.length, 4);
    type("57");
    press(VK_F2);
    EXPECT_EQ(dir.read("a*?.bin"), "Wild");
  });
}

// Another program changed the file after the load: F2 and an overwrite of the same file ask;
// Cancel keeps both the file and the edits, OK saves.
struct OutsideChange {
  // Becomes the last part of the test's name.
  const char* name;
  // Alters data.bin behind the running program's back, after the load and the first edit.
  std::function<void(const TempDir&)> change;
  // Starts a save and returns while the question is still to be answered. The test calls it twice,
  // so it must also work when run again.
  std::function<void(const TempDir&)> save;
};

class SaveAfterOutsideChange : public SaveProgram, public ::testing::WithParamInterface<OutsideChange> {};

// Two lines of the box; expectMessage looks for them one by one and then presses Enter, which here
// means OK.
const char* changedQuestion = "Datei wurde inzwischen von einem anderen Programm geändert !\nTrotzdem speichern ?";

TEST_P(SaveAfterOutsideChange, AsksAndCancelKeepsBoth) {
  runWith("0123456789", [this] {
    type("41");
    GetParam().change(dir);
    // Read after the change, because the bytes to be kept on Cancel are the other program's, not
    // those that were loaded.
    const std::string changed = dir.read("data.bin");
    GetParam().save(dir);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "Trotzdem speichern ?"));
    ASSERT_TRUE(harness::pressButton("Abbrechen"));
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("data.bin"), changed);
    EXPECT_EQ(unsavedChanges, 1);
    // The question has to come again. Cancel must not make the changed file count as known, or
    // this save would overwrite it without asking.
    GetParam().save(dir);
    expectMessage(changedQuestion);
    EXPECT_EQ(dir.read("data.bin"), "A123456789");
    EXPECT_EQ(unsavedChanges, 0);
    // The file is now what was saved: the next save asks nothing.
    type("42");
    press(VK_F2);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(dir.read("data.bin"), "AB23456789");
  });
}

// 26 bytes instead of 10, so the size alone gives the change away.
void growFile(const TempDir& dir) { dir.write("data.bin", "written by another program"); }

void touchFile(const TempDir& dir) {
  // An hour ahead, so the time differs from the loaded file's even if the write falls into the
  // same tick of the clock. The size stays at ten bytes, which leaves the time as the sign.
  struct timeval later[2] = {{time(nullptr) + 3600, 0}, {time(nullptr) + 3600, 0}};
  dir.write("data.bin", "9876543210");
  utimes(dir.path("data.bin").c_str(), later);
}

// Same size, and a time of the last write within the same second as the loaded file's.
void changeWithinTheSameSecond(const TempDir& dir) {
  struct stat loaded{};
  ASSERT_EQ(stat(dir.path("data.bin").c_str(), &loaded), 0);
  dir.write("data.bin", "9876543210");
  struct timespec when[2] = {loaded.st_mtim, loaded.st_mtim};
  // Flipping the lowest bit moves the time by one nanosecond and cannot leave the second: 0
  // becomes 1, and 999999999 becomes 999999998. A comparison in whole seconds would miss it.
  when[1].tv_nsec ^= 1;
  // The time is set after the write, since writing sets a new one. utimensat takes nanoseconds;
  // utimes would round the difference away.
  ASSERT_EQ(utimensat(AT_FDCWD, dir.path("data.bin").c_str(), when, 0), 0);
}

// Another file of the same size and the very same time of its last write takes the name.
void replaceByAnotherFile(const TempDir& dir) {
  struct stat loaded{};
  ASSERT_EQ(stat(dir.path("data.bin").c_str(), &loaded), 0);
  dir.write("other.bin", "9876543210");
  // The first entry is the time of access, the second that of the last write. The second is copied
  // to the nanosecond, so neither it nor the size tells the two files apart.
  struct timespec when[2] = {loaded.st_mtim, loaded.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.path("other.bin").c_str(), when, 0), 0);
  // A rename keeps the moved file's size and time of last write. What differs under the name
  // data.bin is the file itself, with another inode number.
  ASSERT_EQ(rename(dir.path("other.bin").c_str(), dir.path("data.bin").c_str()), 0);
}

// The directory is not needed here; the parameter is there to fit OutsideChange::save.
void pressF2(const TempDir&) { headless::press(VK_F2); }

// Save-as onto an existing name asks first whether to overwrite. The question about the outside
// change comes after that answer and is left to the caller.
void overwrite(const TempDir& dir, const std::string& name) {
  ASSERT_TRUE(harness::saveAs(dir.path(name)));
  ASSERT_TRUE(harness::pressButton("Überschreiben"));
}

// The loaded file chosen again under another name of it.
void overwriteThroughASymlink(const TempDir& dir) {
  // The save runs twice in a test, and the second time the link is already there. That one error
  // is accepted, any other fails.
  if (symlink(dir.path("data.bin").c_str(), dir.path("alias.bin").c_str()) != 0) {
    ASSERT_EQ(errno, EEXIST);
  }
  overwrite(dir, "alias.bin");
}

void overwriteThroughAHardLink(const TempDir& dir) {
  // Unlike a symlink, a hard link has no target to follow. Only the identity of the file shows
  // that alias.bin is the loaded data.bin.
  if (link(dir.path("data.bin").c_str(), dir.path("alias.bin").c_str()) != 0) {
    ASSERT_EQ(errno, EEXIST);
  }
  overwrite(dir, "alias.bin");
}

// The changes differ in what gives them away: size, time, a nanosecond, or another file under the
// name. The ways to save differ in the name used: the document's own, or a second one for the same
// file.
INSTANTIATE_TEST_SUITE_P(
    ChangedFile, SaveAfterOutsideChange,
    ::testing::Values(OutsideChange{"SizeF2", growFile, pressF2}, OutsideChange{"TimeF2", touchFile, pressF2},
                      OutsideChange{"SameSecondF2", changeWithinTheSameSecond, pressF2},
                      OutsideChange{"AnotherFileF2", replaceByAnotherFile, pressF2},
                      OutsideChange{"OverwriteThroughASymlink", growFile, overwriteThroughASymlink},
                      OutsideChange{"OverwriteThroughAHardLink", growFile, overwriteThroughAHardLink},
                      OutsideChange{"SameSecondOverwrite", changeWithinTheSameSecond,
                                    [](const TempDir& dir) { overwrite(dir, "data.bin"); }},
                      OutsideChange{"Overwrite", growFile,
                                    [](const TempDir& dir) { overwrite(dir, "data.bin"); }}),
    [](const ::testing::TestParamInfo<OutsideChange>& info) { return std::string(info.param.name); });

TEST_F(SaveProgram, AfterSaveAsUnderANewNameSaveNowWritesThere) {
  runWith("0123456789", [this] {
    // The name is free, so no question comes up and the document belongs to new.bin from here on.
    saveAs("new.bin");
    type("49");
    press(VK_F2);
    EXPECT_EQ(dir.read("new.bin"), "I123456789");
    EXPECT_EQ(dir.read("data.bin"), "0123456789");
  });
}

TEST_F(SaveProgram, NothingLoadedHasNothingToSave) {
  // No start argument is set, so the program runs without a document.
  run([] {
    headless::press(VK_F2);
    expectMessage("Keine Datei zum Spichern geladen !");
    // Save-as must give the same message as F2, in place of its file dialog.
    harness::command(cmdSaveAs);
    expectMessage("Keine Datei zum Spichern geladen !");
  });
}

}  // namespace
