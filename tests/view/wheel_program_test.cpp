// The mouse wheel through the whole program: three lines a notch for the dump, the text
// window's field, the file dialog's list and the found-address list on its own thread,
// always for the window under the pointer; nothing for a frame behind a modal dialog.
#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/search/search_driver.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

// Only cx and cy of the queried position are used, so the middle is first in the window's own
// coordinates; mapping it to HWND_DESKTOP gives the point that wheelOver hands on.
POINTL middleOf(HWND window) {
  SWP box{};
  WinQueryWindowPos(window, &box);
  POINTL middle{box.cx / 2, box.cy / 2};
  WinMapWindowPoints(window, HWND_DESKTOP, &middle, 1);
  return middle;
}

// Negative notches scroll towards the end: -2 raises the dump's topOffset from 0 to 96. Settling
// before the return lets the caller check the result on its next line.
void wheelOver(POINTL at, LONG notches) {
  headless::wheel(at.x, at.y, notches);
  harness::settle();
}

// The first child of this class whose answer to the message is at least least.
HWND childAnswering(HWND parent, PCSZ windowClass, ULONG msg, LONG least) {
  for (HWND child = WinQueryWindow(parent, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT)) {
    char name[32] = {};
    WinQueryClassName(child, sizeof name, name);
    // The cast to LONG makes the comparison signed, so an answer of -1 counts as less than least
    // and not as a huge number.
    if (std::string(name) == windowClass && static_cast<LONG>(LONGFROMMR(WinSendMsg(child, msg, MPVOID, MPVOID))) >= least) return child;
  }
  return NULLHANDLE;
}

// Searches direct children only and tests just the style bit, not the class, so it suits windows
// whose children are scroll bars. NULLHANDLE means no vertical bar was found.
HWND verticalBarOf(HWND window) {
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT))
    if (WinQueryWindowULong(child, QWL_STYLE) & SBS_VERT) return child;
  return NULLHANDLE;
}

LONG topIndex(HWND list) { return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID))); }

// lines(400) gives 3890 bytes: 10 lines of 8, 90 of 9 and 300 of 10. At 16 bytes a row that is 244
// rows, ample for the six the test scrolls.
std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "Zeile " + std::to_string(i) + "\n";
  return text;
}

class WheelProgram : public harness::FileProgramTest {};

TEST_F(WheelProgram, TheDumpScrollsThreeRowsANotchAndNotBehindAModalDialog) {
  run(lines(400), [] {
    const POINTL dump = middleOf(harness::client());
    wheelOver(dump, -2);
    // Two notches of three rows at 16 bytes each make 96; the notch back takes off 48.
    EXPECT_EQ(document.topOffset, 2 * 3 * 16);
    wheelOver(dump, 1);
    EXPECT_EQ(document.topOffset, 3 * 16);

    // The text window's field scrolls its own lines; the dump, disabled behind it, does not.
    harness::command(cmdShowText);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    HWND field = WinWindowFromID(dialog, ctlTextField);
    HWND fieldBar = verticalBarOf(field);
    ASSERT_NE(fieldBar, NULLHANDLE);
    wheelOver(middleOf(field), -1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(fieldBar, SBM_QUERYPOS, MPVOID, MPVOID)), 3);
    SWP box{};
    WinQueryWindowPos(dialog, &box);
    // Y grows upwards, so this point lies just above the client's lower edge, and box.y is the
    // dialog's lower edge. The assertion below proves that the point is under the dialog and not
    // on it.
    const POINTL uncovered{dump.x, harness::clientOrigin().y + 4};
    ASSERT_LT(uncovered.y, box.y) << "no part of the dump is left uncovered";
    wheelOver(uncovered, -1);
    // Still 48 from the notch back, although the pointer was over the dump itself.
    EXPECT_EQ(document.topOffset, 3 * 16);
    harness::press(VK_ESC);
  });
}

TEST_F(WheelProgram, TheFileDialogsListScrollsUnderThePointer) {
  // Starting at 100 gives names of equal length, datei100.bin to datei159.bin. They must exist
  // before run, so that the dialog finds them.
  for (int i = 0; i < 60; ++i) dir.write("datei" + std::to_string(100 + i) + ".bin", "x");
  run("x", [] {
    headless::press(VK_F3);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    // The item count tells the file list from any other list box in the dialog.
    HWND files = childAnswering(dialog, WC_LISTBOX, LM_QUERYITEMCOUNT, 60);
    ASSERT_NE(files, NULLHANDLE) << "no list shows the 60 files";
    wheelOver(middleOf(files), -2);
    EXPECT_EQ(topIndex(files), 6);
    wheelOver(middleOf(files), 1);
    EXPECT_EQ(topIndex(files), 3);
    harness::press(VK_ESC);
  });
}

TEST_F(WheelProgram, TheFoundListScrollsOnItsOwnThread) {
  std::string data(1024, '.');
  // A const int with a constant initialiser can be read in the lambda below without a capture.
  const int hits = 16;
  // The hits stand at offsets 0, 32 and so on up to 480, inside the 1024 bytes.
  for (int i = 0; i < hits; ++i) data[static_cast<size_t>(i) * 32] = 'Q';
  run(data, [] {
    searchdrive::search("", "Q");
    ASSERT_TRUE(searchdrive::waitForLines(1));
    // Each further search must add its line before the next command goes out; the list fills on
    // another thread.
    for (size_t n = 2; n <= hits; ++n) {
      harness::command(cmdSearchNext);
      ASSERT_TRUE(searchdrive::waitForLines(n));
    }
    HWND list = WinWindowFromID(searchdrive::list(), ctlFoundList);
    ASSERT_NE(verticalBarOf(list), NULLHANDLE) << "the lines fit: nothing to scroll";
    wheelOver(middleOf(list), -1);
    // Polled, since the list's thread may scroll only after wheelOver has returned.
    EXPECT_TRUE(searchdrive::waitUntil([list] { return topIndex(list) == 3; }));
  });
}

}  // namespace
