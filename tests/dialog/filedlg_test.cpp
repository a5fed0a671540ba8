// The file dialog: typed names, patterns, directories, Cancel, names too long for the record.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

// Ids of controls inside the file dialog. The tests reach the controls by these numbers, so they
// have to agree with the ones the dialog uses.
constexpr USHORT nameField = 258, directoryList = 260, filesList = 261;

// Gives each test its own directory with three files and one subdirectory, and a record that
// starts the dialog there. A test calls run with its key presses and reads the outcome from the
// record after run has returned.
class FileDialog : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    dir = testing::TempDir() + "filedlg_" + std::to_string(getpid());
    ::mkdir(dir.c_str(), 0700);
    ::mkdir((dir + "/unter").c_str(), 0700);
    for (const char* name : {"a.bin", "b.bin", "c.txt"}) std::ofstream(dir + "/" + name) << "x";
    std::ofstream(dir + "/unter/tief.bin") << "y";
    std::memset(&record, 0, sizeof record);
    record.cbSize = sizeof record;
    record.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    record.pszTitle = const_cast<PSZ>("Datei laden");
    record.pszOKButton = const_cast<PSZ>("Laden");
    // The directory part decides where the dialog opens and the last part becomes the pattern in
    // the name field.
    std::string start = dir + "/*.*";
    std::strcpy(record.szFullFile, start.c_str());
  }
  void TearDown() override {
    // A directory can be removed only when empty, so the files go first and the subdirectory
    // before its parent. A test that creates another file has to delete it itself.
    for (const char* name : {"/a.bin", "/b.bin", "/c.txt", "/unter/tief.bin"}) ::unlink((dir + name).c_str());
    ::rmdir((dir + "/unter").c_str());
    ::rmdir(dir.c_str());
  }
  // Shows the dialog on this thread and passes the active window, looked up on the second thread
  // once the dialog is up, to drive. The result stays NULLHANDLE when no dialog could be shown.
  HWND run(const std::function<void(HWND)>& drive) {
    HWND result = NULLHANDLE;
    runDriven([&] { result = WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &record); },
              [&] { drive(WinQueryActiveWindow(HWND_DESKTOP)); });
    return result;
  }
  static LONG lines(HWND dlg, USHORT list) {
    return static_cast<LONG>(LONGFROMMR(WinSendDlgItemMsg(dlg, list, LM_QUERYITEMCOUNT, nullptr, nullptr)));
  }
  // Types a name and Enter; the dialog stays open unless `ends` (then nothing is waited for).
  void typeName(const std::string& name, bool ends = false) {
    // No control is clicked first: the name field has the focus, and the tests rely on the typed
    // text replacing what stands there, such as the initial "*.*".
    headless::typeText(name);
    headless::press(VK_NEWLINE);
    if (!ends) {
      EXPECT_TRUE(headless::waitIdle());
    }
  }

  std::string dir;
  FILEDLG record{};
};

TEST_F(FileDialog, ReturnsATypedAbsolutePathWithDidOk) {
  std::string wanted = dir + "/neu.dat";  // need not exist
  HWND dlg = run([&](HWND d) {
    EXPECT_EQ(textOf(d), "Datei laden");
    EXPECT_EQ(textOf(WinWindowFromID(d, DID_OK)), "Laden");
    EXPECT_EQ(textOf(WinWindowFromID(d, nameField)), "*.*");
    // The three files only; the subdirectory appears in the other list.
    EXPECT_EQ(lines(d, filesList), 3);
    EXPECT_EQ(lines(d, directoryList), 2);  // ".." and "unter"
    typeName(wanted, true);
  });
  EXPECT_NE(dlg, NULLHANDLE);
  EXPECT_EQ(record.lReturn, DID_OK);
  EXPECT_STREQ(record.szFullFile, wanted.c_str());
}

TEST_F(FileDialog, ARelativeNameIsTakenInTheShownDirectory) {
  run([&](HWND) { typeName("b.bin", true); });
  EXPECT_EQ(record.lReturn, DID_OK);
  EXPECT_EQ(std::string(record.szFullFile), dir + "/b.bin");
}

TEST_F(FileDialog, CancelLeavesTheNameAsItWas) {
  std::string before = record.szFullFile;
  run([&](HWND) {
    headless::typeText("egal.bin");
    clickMiddle(WinWindowFromID(WinQueryActiveWindow(HWND_DESKTOP), DID_CANCEL));
  });
  EXPECT_EQ(record.lReturn, DID_CANCEL);
  EXPECT_EQ(std::string(record.szFullFile), before);
}

TEST_F(FileDialog, APatternFiltersAgainAndADirectoryIsEntered) {
  run([&](HWND d) {
    // A pattern is no name to return: the list shrinks to a.bin and b.bin and the dialog stays
    // open.
    typeName("*.bin");
    EXPECT_EQ(lines(d, filesList), 2);
    EXPECT_TRUE(WinIsWindowVisible(d));
    typeName("unter");
    EXPECT_EQ(lines(d, filesList), 1);
    char first[64] = {};
    WinSendDlgItemMsg(d, filesList, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof first), MPFROMP(first));
    EXPECT_STREQ(first, "tief.bin");
    // The name is now resolved in the entered directory, as the path checked below shows.
    typeName("tief.bin", true);
  });
  EXPECT_EQ(record.lReturn, DID_OK);
  EXPECT_EQ(std::string(record.szFullFile), dir + "/unter/tief.bin");
}

TEST_F(FileDialog, ANameWithWildcardsThatNamesAFileOpensIt) {
  // Both wildcard characters are allowed in a POSIX file name. As a file of exactly this name
  // exists, it must be opened and not used as a filter.
  const std::string name = dir + "/a*?.bin";
  std::ofstream(name) << "x";
  run([&](HWND) { typeName("a*?.bin", true); });
  ::unlink(name.c_str());
  EXPECT_EQ(record.lReturn, DID_OK);
  EXPECT_EQ(std::string(record.szFullFile), name);
}

TEST_F(FileDialog, ANameTooLongForTheRecordIsRefusedInTheDialog) {
  std::string tooLong(300, 'n');
  run([&](HWND d) {
    typeName(tooLong);
    // The active window is asked for again, since the message box should have taken over from the
    // dialog.
    HWND box = WinQueryActiveWindow(HWND_DESKTOP);
    EXPECT_NE(box, d) << "a message box says why";
    headless::press(VK_NEWLINE);
    EXPECT_TRUE(headless::waitIdle());
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), d) << "and the dialog stays";
    headless::press(VK_ESC);
  });
  EXPECT_EQ(record.lReturn, DID_CANCEL);
}

TEST_F(FileDialog, ARecordOfTheWrongSizeIsRefused) {
  // The size is checked before anything is shown, so the call returns at once and needs no second
  // thread to end a dialog.
  record.cbSize = 100;
  EXPECT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &record), NULLHANDLE);
  EXPECT_NE(record.lSRC, 0);
}

}  // namespace
