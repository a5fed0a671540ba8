// The load path against real files, with the message boxes, the file dialog and the section
// dialog played from a script.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "platform/base/beep.h"
#include "resources/ids.h"
#include "tests/document/fake_pm.h"

namespace {

namespace fs = std::filesystem;

// An arbitrary handle with no window behind it; the tests just check that a message box is given
// this same value.
constexpr HWND owner = 42;
const ULONG errorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// Replaces the beep handler so that no tone sounds. The calls are still logged, and dosBeepLog()
// is what the section dialog test reads.
void noTone(ULONG, ULONG) {}

// The paths the loads handed on to be entered into the recent-file list.
std::vector<std::string> recordedLoads;
// Has the signature recordLoadedFile points to. The path is copied into a string, so the caller's
// buffer need not outlive the call.
LONG recordLoad(const char* fullPath) {
  recordedLoads.push_back(fullPath);
  return 0;
}

// The name, directory, type and scope texts, unsavedChanges and recordLoadedFile are globals that
// outlive each Document. The fixture therefore puts them back before each test; otherwise a check
// could pass on what an earlier test left.
class LoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    fakepm::reset();
    dosSetBeepHandler(noTone);
    dosClearBeepLog();
    // Process id and counter together give each test its own directory, also when several test
    // processes run at once: the second test of process 4711 gets vl-4711-2. The directory is
    // removed first because a process id can come round again after a run that ended without
    // TearDown.
    static int count = 0;
    directory = fs::temp_directory_path() / ("vl-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::remove_all(directory);
    fs::create_directories(directory);
    unsavedChanges = 0;
    recordedLoads.clear();
    recordLoadedFile = recordLoad;
    std::strcpy(fileNamePart, "");
    std::strcpy(fileDirectory, "");
    std::strcpy(fileTypeText, "");
    std::strcpy(loadScopeLabel, "");
  }
  void TearDown() override {
    recordLoadedFile = nullptr;
    fs::remove_all(directory);
  }

  // Replaces a file of the same name, which the tests looping over one name rely on. An empty
  // vector still creates the file. The stream closes on return, so the bytes are in the file
  // before a load opens it.
  std::string makeFile(const std::string& name, const std::vector<BYTE>& bytes) {
    std::string path = (directory / name).string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A file of the given size whose bytes are their offsets' low bytes (sparse beyond 64 KiB).
  std::string makeSizedFile(const std::string& name, uint64_t size) {
    // At most 64 KiB are really written; resize_file extends the rest, which reads as zeros and
    // takes hardly any disk space, so even the 4 GiB cases stay cheap. Byte 299 of a 300-byte file
    // holds 299 - 256 = 43.
    std::vector<BYTE> head(std::min<uint64_t>(size, 65536));
    for (size_t i = 0; i < head.size(); ++i) head[i] = static_cast<BYTE>(i);
    std::string path = makeFile(name, head);
    if (size > head.size()) fs::resize_file(path, size);
    return path;
  }
  // Queues one choice for the file dialog; an empty path plays a cancel. If the load stops before
  // the dialog is shown, the path stays in the queue and the next dialog would take it.
  LONG openByDialog(Document& doc, const std::string& path) {
    fakepm::fileDialogChoices.push_back(path);
    return doc.openFile(owner);
  }
  // Runs the section dialog with the two entry fields typed as given and the button pressed.
  LONG openSectionTyped(Document& doc, const std::string& path, const std::string& start, const std::string& end,
                        USHORT button = DID_OK) {
    fakepm::fileDialogChoices.push_back(path);
    // Captured by value, so a script that is left in the queue because its dialog never came up
    // holds no references to this call's arguments.
    fakepm::dialogScripts.push_back([=](fakepm::DialogSession& dialog) {
      dialog.setText(ctlSectionStartEntry, start);
      dialog.setText(ctlSectionEndEntry, end);
      dialog.press(button);
    });
    return doc.openSection(owner);
  }
  // Lets a test compare the whole sequence of boxes at once, so that an extra, missing or
  // misplaced box fails too.
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : fakepm::messageBoxes) texts.push_back(box.text);
    return texts;
  }

  fs::path directory;
};

// Call this only while the document holds data: a released buffer keeps its old length with a null
// pointer, and the range would then be invalid.
std::vector<BYTE> bytesOf(const Document& doc) { return std::vector<BYTE>(doc.data, doc.data + doc.length); }

TEST_F(LoadTest, AWholeFileLoadsWithItsNameDirectoryAndScope) {
  std::string path = makeFile("TEST.BIN", {1, 2, 3, 4, 5});
  Document doc;
  // A fresh Document holds no data, so the set flag must not bring up the unsaved-changes
  // question; the load then clears it.
  unsavedChanges = 1;
  ASSERT_EQ(openByDialog(doc, path), 0);
  EXPECT_EQ(bytesOf(doc), (std::vector<BYTE>{1, 2, 3, 4, 5}));
  EXPECT_EQ(doc.bytesRead, 5u);
  EXPECT_EQ(doc.topOffset, 0);
  EXPECT_EQ(doc.fileLoaded, 1u);
  EXPECT_EQ(unsavedChanges, 0);
  EXPECT_EQ(doc.loadedSection, 0u);
  EXPECT_STREQ(fileNamePart, "TEST.BIN");
  EXPECT_EQ(std::string(fileDirectory), directory.string() + "/");
  EXPECT_STREQ(loadScopeLabel, "alles");
  EXPECT_EQ(recordedLoads, (std::vector<std::string>{path}));
  EXPECT_TRUE(fakepm::messageBoxes.empty());
  // The file dialog was set up for opening.
  EXPECT_STREQ(doc.fileDialog.pszTitle, "Datei öffnen");
  EXPECT_STREQ(doc.fileDialog.pszOKButton, "Öffnen");
  EXPECT_EQ(doc.fileDialog.fl, static_cast<ULONG>(FDS_OPEN_DIALOG | FDS_CENTER));
}

TEST_F(LoadTest, ALoadResetsTheTopOfTheView) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, makeSizedFile("big", 64)), 0);
  // Position 48 lies beyond the 20 bytes of the next file. Were it kept, getByte, which counts
  // from the top, would give nothing but zeros.
  doc.topOffset = 48;
  ASSERT_EQ(openByDialog(doc, makeSizedFile("small", 20)), 0);
  EXPECT_EQ(doc.topOffset, 0);
  EXPECT_EQ(doc.length, 20);
}

TEST_F(LoadTest, ANameWithoutADirectoryIsAllName) {
  makeFile("TEST.BIN", {7});
  fs::path previous = fs::current_path();
  fs::current_path(directory);
  Document doc;
  LONG result = doc.openNamedFile(owner, "TEST.BIN", 0);
  // The working directory belongs to the whole process. It is restored before the first ASSERT,
  // because a failing ASSERT leaves the test at once and later tests would then start in a removed
  // directory.
  fs::current_path(previous);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(fakepm::fileDialogsShown, 0);
  EXPECT_STREQ(fileNamePart, "TEST.BIN");
  EXPECT_STREQ(fileDirectory, "");
  EXPECT_EQ(doc.loadByName, 0u);
}

TEST_F(LoadTest, LongNamesAndDirectoriesAreCutToWholeCharactersOfTheirFields) {
  // 48 letters and an ä (two bytes) do not fit 49 bytes: the ä is left out whole.
  std::string name = std::string(48, 'n') + "äz";
  std::string path = makeFile(name, {1});
  Document doc;
  ASSERT_EQ(openByDialog(doc, path), 0);
  EXPECT_EQ(std::string(fileNamePart), std::string(48, 'n'));
  std::string longDirectory = directory.string() + "/" + std::string(60, 'd');
  fs::create_directories(longDirectory);
  std::string inner = longDirectory + "/x";
  std::ofstream(inner) << "x";
  ASSERT_EQ(openByDialog(doc, inner), 0);
  // The 60 letters alone exceed 49 bytes, so the cut happens wherever the temporary directory
  // lies. Cutting by bytes gives the expected text here as long as the path is plain ASCII.
  EXPECT_EQ(std::string(fileDirectory), (longDirectory + "/").substr(0, 49));
  EXPECT_STREQ(fileNamePart, "x");
}

TEST_F(LoadTest, TheTypeComesFromTheFirstTwoBytes) {
  struct Case {
    std::vector<BYTE> bytes;
    const char* type;
  };
  const Case cases[] = {
      {{'M', 'Z', 0x90}, "Programmdatei"}, {{'B', 'M', 0}, "Bitmap-Datei"}, {{'C', 'I'}, "Icon für OS/2"},
      {{'m', 'z'}, "unbekannt"},          {{'M'}, "unbekannt"},            {{'Z', 'M'}, "unbekannt"},
  };
  // One Document serves all cases, so "unbekannt" after "Icon für OS/2" also shows that the text
  // is rewritten when no type matches. The last cases pin that letter case, both bytes and their
  // order count.
  Document doc;
  for (const Case& c : cases) {
    ASSERT_EQ(openByDialog(doc, makeFile("typed", c.bytes)), 0);
    EXPECT_STREQ(fileTypeText, c.type);
  }
}

TEST_F(LoadTest, AMissingFileIsReportedAndTheOldDocumentStays) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, makeFile("old", {9, 8})), 0);
  // Sets unsavedChanges, which is why the question comes before the error. No answer is queued, so
  // the question is answered with Ok and the load gets as far as opening the file.
  doc.putByte(0, 1);
  ASSERT_EQ(openByDialog(doc, (directory / "missing").string()), 1);
  ASSERT_EQ(fakepm::messageBoxes.size(), 2u);  // the unsaved-changes question, then the error
  EXPECT_EQ(fakepm::messageBoxes[1].text, "DosOpen - ERROR ! Code=2");
  EXPECT_EQ(fakepm::messageBoxes[1].title, "Fehler");
  EXPECT_EQ(fakepm::messageBoxes[1].style, errorStyle);
  EXPECT_EQ(fakepm::messageBoxes[1].owner, owner);
  // The edited byte is still there: the old data must not be released until the new file has been
  // opened.
  EXPECT_EQ(bytesOf(doc), (std::vector<BYTE>{1, 8}));
  EXPECT_EQ(doc.fileLoaded, 1u);
  EXPECT_EQ(unsavedChanges, 1);
}

TEST_F(LoadTest, UnsavedChangesAreAskedAboutBeforeTheFileDialog) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, makeFile("old", {9})), 0);
  doc.putByte(0, 1);
  fakepm::messageBoxAnswers.push_back(MBID_CANCEL);
  EXPECT_EQ(openByDialog(doc, makeFile("new", {5})), 1);
  ASSERT_EQ(fakepm::messageBoxes.size(), 1u);
  EXPECT_EQ(fakepm::messageBoxes[0].text,
            "Aktuelle Datei wurde nach einer Änderung, nicht gesichert !\nNeue Datei laden ?");
  EXPECT_EQ(fakepm::messageBoxes[0].title, "Information");
  EXPECT_EQ(fakepm::messageBoxes[0].style, static_cast<ULONG>(MB_OKCANCEL | MB_WARNING | MB_MOVEABLE));
  EXPECT_EQ(fakepm::fileDialogsShown, 1);  // only the first load's
  EXPECT_EQ(bytesOf(doc), (std::vector<BYTE>{1}));
  // Answering Ok goes on to the file dialog and loads.
  fakepm::fileDialogChoices.clear();
  // The refused attempt never reached the file dialog, so its path had to be dropped from the
  // queue first. With no answer queued, the question now gets Ok.
  EXPECT_EQ(openByDialog(doc, makeFile("new", {5})), 0);
  EXPECT_EQ(bytesOf(doc), (std::vector<BYTE>{5}));
  EXPECT_EQ(unsavedChanges, 0);
}

TEST_F(LoadTest, CancellingTheFileDialogKeepsTheDocumentAndItsChanges) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, makeFile("old", {9, 9})), 0);
  doc.putByte(1, 3);
  fakepm::messageBoxAnswers.push_back(MBID_OK);
  // The result 2 tells a cancelled file dialog from the 1 that the other refusals give.
  EXPECT_EQ(openByDialog(doc, ""), 2);
  EXPECT_EQ(bytesOf(doc), (std::vector<BYTE>{9, 3}));
  EXPECT_EQ(doc.fileLoaded, 1u);
  EXPECT_EQ(unsavedChanges, 1);
}

TEST_F(LoadTest, TheSizeQuestionComesAboveOneMegabyteAndPlusOne) {
  Document doc;
  // 1048576 + 1 bytes is the largest size loaded without a question; 1048578 is the first that
  // asks.
  ASSERT_EQ(openByDialog(doc, makeSizedFile("limit", 1048577)), 0);
  EXPECT_TRUE(fakepm::messageBoxes.empty());
  EXPECT_EQ(doc.length, 1048577);

  struct Case {
    uint64_t size;
    const char* text;
  };
  // Before the comma stand whole MiB, after it the KiB left over, modulo 512 and without padding.
  // 2500000 is 2 MiB and 402848 bytes, which is 393 KiB: "2,393". 1572864 leaves 512 KiB, shown as
  // 0.
  const Case cases[] = {
      {1048578, "Zu ladene länge größer 1MB.\nLänge: 1,0MB"},
      {1572864, "Zu ladene länge größer 1MB.\nLänge: 1,0MB"},
      {2500000, "Zu ladene länge größer 1MB.\nLänge: 2,393MB"},
      {5550080, "Zu ladene länge größer 1MB.\nLänge: 5,300MB"},
  };
  for (const Case& c : cases) {
    fakepm::messageBoxes.clear();
    ASSERT_EQ(openByDialog(doc, makeSizedFile("large", c.size)), 0) << c.size;
    ASSERT_EQ(fakepm::messageBoxes.size(), 1u);
    EXPECT_EQ(fakepm::messageBoxes[0].text, c.text);
    EXPECT_EQ(fakepm::messageBoxes[0].title, "Datei laden ?");
    EXPECT_EQ(fakepm::messageBoxes[0].style, static_cast<ULONG>(MB_OKCANCEL | MB_ERROR | MB_MOVEABLE));
    EXPECT_EQ(static_cast<uint64_t>(doc.length), c.size);
  }
}

TEST_F(LoadTest, CancellingTheSizeQuestionLeavesNoDocument) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, makeFile("old", {1})), 0);
  fakepm::messageBoxAnswers.push_back(MBID_CANCEL);
  EXPECT_EQ(openByDialog(doc, makeSizedFile("large", 1048578)), 1);
  // Unlike a failed open, a cancel here comes after the old data has been released. The file name
  // is not yet replaced at that point and still reads "old".
  EXPECT_EQ(doc.data, nullptr);
  EXPECT_EQ(doc.fileLoaded, 0u);
  EXPECT_STREQ(loadScopeLabel, "alles");
  EXPECT_STREQ(fileNamePart, "old");
  // With the old data gone, the next load asks nothing even though the flag may be set.
  unsavedChanges = 1;
  fakepm::messageBoxes.clear();
  EXPECT_EQ(openByDialog(doc, makeFile("next", {2})), 0);
  EXPECT_TRUE(fakepm::messageBoxes.empty());
}

TEST_F(LoadTest, AnEmptyFileLoadsAsAnEmptyDocumentFirstAndLater) {
  std::string empty = makeFile("empty", {});
  Document doc;
  // allocate(0) fails on a buffer that never had a block, so the first load of an empty file is a
  // case of its own. The later one, further down, finds a block already there.
  EXPECT_EQ(openByDialog(doc, empty), 0);
  EXPECT_TRUE(messageTexts().empty());
  EXPECT_EQ(doc.fileLoaded, 1u);
  EXPECT_EQ(doc.length, 0);
  // A non-null pointer with length 0 is an empty document; a null pointer means no document.
  EXPECT_NE(doc.data, nullptr);
  ASSERT_EQ(openByDialog(doc, makeFile("one", std::vector<BYTE>(40, 1))), 0);
  doc.setTopOffset(32);
  ASSERT_EQ(openByDialog(doc, empty), 0);
  EXPECT_EQ(doc.length, 0);
  EXPECT_EQ(doc.topOffset, 0);
  EXPECT_NE(doc.data, nullptr);
}

// A /proc file reports no size but holds bytes: they are read to its end.
TEST_F(LoadTest, AFileWithoutASizeIsReadToItsEnd) {
  Document doc;
  ASSERT_EQ(openByDialog(doc, "/proc/self/status"), 0);
  ASSERT_GT(doc.length, 0);
  // The text differs from run to run, so the count is checked against the length instead of a
  // fixed number.
  EXPECT_EQ(doc.bytesRead, static_cast<ULONG>(doc.length));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(doc.data), 5), "Name:");
}

// Sizes a document cannot hold, around the edges of the 32-bit types: the size question still
// tells the size right (its numbers taken unsigned), then the allocation refuses it.
TEST_F(LoadTest, SizesBeyondTheLargestBlockAreRefusedAtTheAllocation) {
  struct Case {
    uint64_t size;
    const char* question;
  };
  // Rounded up to 4096-byte pages, 0x7FFFF001 becomes 0x80000000, one more than a LONG holds. The
  // other two are negative when taken as a LONG, yet the question must show them as 2048 and 4095
  // MiB.
  const Case cases[] = {
      {0x7FFFF001ULL, "Zu ladene länge größer 1MB.\nLänge: 2047,508MB"},  // whole pages would pass 2 GiB - 1
      {0x80000000ULL, "Zu ladene länge größer 1MB.\nLänge: 2048,0MB"},
      {0xFFFFFFFFULL, "Zu ladene länge größer 1MB.\nLänge: 4095,511MB"},
  };
  for (const Case& c : cases) {
    Document doc;
    // Loaded first so that the null pointer checked below proves a release, not just a Document
    // that never held anything.
    ASSERT_EQ(openByDialog(doc, makeFile("old", {1})), 0);
    fakepm::messageBoxes.clear();
    EXPECT_EQ(openByDialog(doc, makeSizedFile("huge", c.size)), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{c.question, "Initspeicher - ERROR ! Code=8"})) << c.size;
    EXPECT_EQ(doc.data, nullptr);
    EXPECT_EQ(doc.fileLoaded, 0u);
  }
}

TEST_F(LoadTest, AStartupNameTooLongIsRefusedNotCut) {
  Document doc;
  // The file exists and its own name is a single letter, so code 206 comes from the length of the
  // full path and not from a failed open.
  EXPECT_EQ(doc.openNamedFile(owner, makeFile("x", {1}).c_str(), 1), 1);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"DosOpen - ERROR ! Code=206"}));
  EXPECT_EQ(doc.data, nullptr);
}

TEST_F(LoadTest, TheSectionDialogShowsTheWholeFileAtFirst) {
  std::string path = makeSizedFile("sec", 300);
  Document doc;
  // Serves only to show that the script ran. The session may be gone once openSection returns, so
  // the pointer must not be dereferenced there.
  fakepm::DialogSession* seen = nullptr;
  std::map<ULONG, std::string> fields;
  fakepm::fileDialogChoices.push_back(path);
  fakepm::dialogScripts.push_back([&](fakepm::DialogSession& dialog) {
    seen = &dialog;
    for (ULONG id : {ctlSectionFileName, ctlSectionStart, ctlSectionEnd, ctlSectionLength, ctlSectionStartEntry,
                     ctlSectionEndEntry})
      fields[id] = dialog.text(id);
    dialog.press(DID_OK);  // unchanged: the whole file
  });
  // Left over from an imagined earlier section; the dialog must still begin at 0.
  doc.sectionStart = 77;
  ASSERT_EQ(doc.openSection(owner), 0);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(fakepm::dialogsShown, (std::vector<ULONG>{dlgSection}));
  EXPECT_EQ(fields[ctlSectionFileName], path);
  EXPECT_EQ(fields[ctlSectionStart], "00000000h");
  EXPECT_EQ(fields[ctlSectionStartEntry], "0x00000000h");
  // The end is inclusive: 300 bytes end at offset 299, which is 0x12B, while the length is 0x12C.
  EXPECT_EQ(fields[ctlSectionEnd], "0000012Bh");
  EXPECT_EQ(fields[ctlSectionEndEntry], "0x0000012Bh");
  EXPECT_EQ(fields[ctlSectionLength], "0000012Ch");
  EXPECT_EQ(doc.length, 300);
  EXPECT_STREQ(loadScopeLabel, "Abschnitt");
  EXPECT_EQ(doc.loadedSection, 1u);
  EXPECT_EQ(doc.loadedSectionStart, 0u);
}

TEST_F(LoadTest, ASectionLoadsTheChosenRangeInAnyNotation) {
  std::string path = makeSizedFile("sec", 64);
  struct Case {
    const char* start;
    const char* end;
  };
  // All four spell 16 to 31: hexadecimal, decimal, octal by the leading 0, and the form with a
  // trailing h that the dialog itself puts into the entry fields.
  for (Case c : {Case{"0x10", "0x1F"}, Case{"16", "31"}, Case{"020", "037"}, Case{"0x00000010h", "0x0000001Fh"}}) {
    Document doc;
    ASSERT_EQ(openSectionTyped(doc, path, c.start, c.end), 0) << c.start;
    ASSERT_EQ(doc.length, 16) << c.start;
    EXPECT_EQ(doc.data[0], 16);
    EXPECT_EQ(doc.data[15], 31);
    EXPECT_EQ(doc.bytesRead, 16u);
    // The status holds the size of the section, not the 64 bytes of the file.
    EXPECT_EQ(doc.fileStatus.cbFile, 16u);
    EXPECT_EQ(doc.loadedSection, 1u);
    EXPECT_EQ(doc.loadedSectionStart, 16u);
    EXPECT_EQ(doc.sectionMode, 0u);
  }
}

TEST_F(LoadTest, AWrongRangeIsReportedAfterTheDialogAndLeavesNoDocument) {
  std::string path = makeSizedFile("sec", 64);
  struct Case {
    const char* start;
    const char* end;
  };
  // An end at the file size or beyond, and a start beyond the end plus one.
  for (Case c : {Case{"0", "64"}, Case{"0", "0xFFFFFFFE"}, Case{"40", "38"}}) {
    Document doc;
    fakepm::messageBoxes.clear();
    ASSERT_EQ(openByDialog(doc, makeFile("old", {1})), 0);
    EXPECT_EQ(openSectionTyped(doc, path, c.start, c.end), 1) << c.start << ".." << c.end;
    ASSERT_EQ(messageTexts(), (std::vector<std::string>{"Falsche Angaben -> Datei wird nicht geöffnet !"}));
    EXPECT_EQ(fakepm::messageBoxes[0].title, "Fehler");
    EXPECT_EQ(doc.sectionChoice, -1);
    EXPECT_EQ(doc.data, nullptr);
    EXPECT_EQ(doc.fileLoaded, 0u);
    EXPECT_STREQ(loadScopeLabel, "Abschnitt");
  }
}

TEST_F(LoadTest, AnEmptySectionLoadsAsAnEmptyDocument) {
  std::string path = makeSizedFile("sec", 64);
  // A start of 64 equals the file size and is still accepted, because its end of 63 makes the
  // length 0.
  for (const char* start : {"64", "10"}) {
    Document doc;
    EXPECT_EQ(openSectionTyped(doc, path, start, std::to_string(std::stoi(start) - 1)), 0) << start;
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_EQ(doc.length, 0) << start;
    EXPECT_NE(doc.data, nullptr);
  }
}

TEST_F(LoadTest, CancellingOrClosingTheSectionDialogLeavesNoDocument) {
  std::string path = makeSizedFile("sec", 64);
  for (bool closeFromSystemMenu : {false, true}) {
    Document doc;
    ASSERT_EQ(openByDialog(doc, makeFile("old", {1})), 0);
    // A dialog that ended without storing its choice would leave this 1 behind, and the check for
    // 2 would catch it.
    doc.sectionChoice = 1;  // what an earlier dialog left
    fakepm::fileDialogChoices.push_back(path);
    fakepm::dialogScripts.push_back([=](fakepm::DialogSession& dialog) {
      if (closeFromSystemMenu) {
        dialog.send(WM_CLOSE);
      } else {
        dialog.press(DID_CANCEL);
      }
      EXPECT_TRUE(dialog.dismissed);
    });
    fakepm::messageBoxes.clear();
    EXPECT_EQ(doc.openSection(owner), 1);
    EXPECT_EQ(doc.sectionChoice, 2);
    EXPECT_TRUE(fakepm::messageBoxes.empty());
    EXPECT_EQ(doc.data, nullptr);
    EXPECT_EQ(doc.fileLoaded, 0u);
  }
}

TEST_F(LoadTest, ShowingTheRangeBeepsAndFillsTheFieldsOnlyWhenItFits) {
  std::string path = makeSizedFile("sec", 64);
  Document doc;
  std::vector<std::string> afterGood, afterBad;
  size_t beepsAfterGood = 0;
  fakepm::fileDialogChoices.push_back(path);
  fakepm::dialogScripts.push_back([&](fakepm::DialogSession& dialog) {
    dialog.setText(ctlSectionStartEntry, "0x10");
    dialog.setText(ctlSectionEndEntry, "0x1F");
    dialog.press(ctlSectionShow);
    EXPECT_FALSE(dialog.dismissed);
    afterGood = {dialog.text(ctlSectionStart), dialog.text(ctlSectionEnd), dialog.text(ctlSectionLength)};
    // Counted inside the script, right after the good range. The full log checked at the end holds
    // the same four tones, so the refused range added none.
    beepsAfterGood = dosBeepLog().size();
    dialog.setText(ctlSectionEndEntry, "64");
    dialog.press(ctlSectionShow);
    afterBad = {dialog.text(ctlSectionStart), dialog.text(ctlSectionEnd), dialog.text(ctlSectionLength)};
    dialog.press(DID_CANCEL);
  });
  doc.openSection(owner);
  EXPECT_EQ(afterGood, (std::vector<std::string>{"00000010h", "0000001Fh", "00000010h"}));
  EXPECT_EQ(afterBad, afterGood);
  using Tone = std::pair<ULONG, ULONG>;
  EXPECT_EQ(beepsAfterGood, 4u);
  EXPECT_EQ(dosBeepLog(), (std::vector<Tone>{{1000, 50}, {2000, 50}, {3000, 50}, {4000, 50}}));
}

// The seek reaches a start from 2 GiB on at its place, not at the place with its top bit cleared.
TEST_F(LoadTest, ASectionStartBeyondTwoGigabytesIsReadFromItsPlace) {
  std::string path = makeSizedFile("huge", 0x80000100ULL);
  {
    // Opening for both input and output keeps the contents; an output-only stream would truncate
    // the file. The enclosing block closes the stream, so the bytes are written before the load
    // starts.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0x80000000LL);
    file << "far";
  }
  Document doc;
  EXPECT_EQ(openSectionTyped(doc, path, "0x80000000", "0x8000000F"), 0);
  EXPECT_TRUE(fakepm::messageBoxes.empty());
  ASSERT_EQ(doc.length, 16);
  // With its top bit cleared, 0x80000000 would be 0, where the file holds 0, 1, 2, 3. The fourth
  // byte here is a zero from the extended part, so the expected string needs its explicit length
  // of 4.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc.data), 4), std::string("far\0", 4));
  EXPECT_EQ(doc.loadedSectionStart, 0x80000000u);
}

}  // namespace
