// Undo as a user reaches it: Ctrl+U after typed bytes, through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell_state.h"
#include "document/document.h"
#include "document/undo_log.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

// Waits for the program to finish handling the key, so a caller can check state at once. The loops
// below send the bare key instead and settle once after the last one.
void undo() {
  headless::pressChar('u', KC_CTRL);
  harness::settle();
}

using harness::type;

class UndoProgram : public harness::FileProgramTest {};

TEST_F(UndoProgram, AnEmptyLogBeepsAndChangesNothing) {
  run(harness::counting(64, 7, 3), [] {
    undo();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(view().cursorOffset, 0u);
  });
}

// Tab first moves to the character column, where one key is one whole edit; in hex, 501 digits
// would make only 250 bytes and leave one digit pending.
TEST_F(UndoProgram, FiveHundredOneEditsComeBackAndTheNextUndoBeeps) {
  const std::string original = harness::counting(1024, 7, 3);
  run(original, [original] {
    headless::press(VK_TAB);
    type(std::string(501, 'x'));
    ASSERT_EQ(view().cursorOffset, 501u);
    for (int i = 0; i < 501; ++i) headless::pressChar('u', KC_CTRL);
    harness::settle();
    // No beep so far means that each of the 501 keys found an entry. The 502nd then beeps, which
    // fixes the log's capacity from below.
    EXPECT_TRUE(headless::beeps().empty());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data), 1024), original);
    EXPECT_EQ(view().cursorOffset, 0u);
    undo();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
  });
}

TEST_F(UndoProgram, AfterFiveHundredTwoEditsOnlyTheLast501ComeBack) {
  const std::string original = harness::counting(1024, 7, 3);
  run(original, [original] {
    headless::press(VK_TAB);
    type(std::string(502, 'x'));
    // Undo walks back from byte 501 to byte 1 in 501 steps. The 502nd key finds the log empty,
    // beeps once and leaves byte 0 as typed.
    for (int i = 0; i < 502; ++i) headless::pressChar('u', KC_CTRL);
    harness::settle();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
    EXPECT_EQ(document.data[0], 'x');  // the oldest edit was dropped
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data) + 1, 1023), original.substr(1));
  });
}

TEST_F(UndoProgram, UndoOfAnEditOutOfViewPutsItsRowOnTop) {
  run(harness::counting(8192, 7, 3), [] {
    type("ab");  // byte 0 becomes 0xAB
    harness::press(VK_END);
    ASSERT_GT(document.topOffset, 0);
    // The edit is at byte 0 while End has moved the view away, so undo has to scroll as well as
    // restore. Byte 0 returns to 0 * 7 + 3 = 3.
    harness::command(cmdUndo);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 0u);
    EXPECT_EQ(document.data[0], 3);
    EXPECT_TRUE(headless::overlays().cursorVisible);

    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0x30, SB_SLIDERPOSITION));
    harness::settle();
    harness::clickByte(0x305);
    type("99");
    harness::press(VK_HOME);
    harness::command(cmdUndo);
    // Row 0x300 holds byte 0x305 and becomes the top row. The byte goes from 0x99 back to 5414
    // modulo 256, which is 0x26.
    EXPECT_EQ(document.topOffset, 0x300);
    EXPECT_EQ(view().cursorOffset, 0x305u);
    EXPECT_EQ(document.data[0x305], static_cast<BYTE>(0x305 * 7 + 3));
  });
}

TEST_F(UndoProgram, UndoOfAnEditOnScreenMovesOnlyTheCursor) {
  run(harness::counting(256, 7, 3), [] {
    harness::clickByte(0x21);
    type("ff");
    harness::press(VK_DOWN);
    // Typing left the cursor on 0x22 and Down took it to 0x32. Row 0x20 is still on screen, so
    // undo moves the cursor back to 0x21 without scrolling.
    harness::command(cmdUndo);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 0x21u);
    EXPECT_EQ(document.data[0x21], static_cast<BYTE>(0x21 * 7 + 3));
  });
}

TEST_F(UndoProgram, TypingAByteItsOwnValueThenUndoingLeavesTheDataMarkedChanged) {
  run(std::string("\x41\x42", 2), [] {
    type("41");
    harness::command(cmdUndo);
    EXPECT_EQ(document.data[0], 0x41);
    // Writing an equal value still counts as an edit, and undo does not clear the flag even though
    // the bytes match the file again.
    EXPECT_EQ(unsavedChanges, 1);
  });
}

TEST_F(UndoProgram, ALoneFirstDigitThenUndoUndoesThePreviousByte) {
  run(harness::counting(64, 7, 3), [] {
    type("12");
    type("3");
    // The high half holds the pending digit 3, the low half the 1 that marks it as pending.
    ASSERT_EQ(view().nibbleState, 0x31u);
    undo();
    EXPECT_EQ(view().nibbleState, 0u);  // the digit was dropped first
    EXPECT_EQ(document.data[0], 3);
    EXPECT_EQ(document.data[1], 10);
    EXPECT_EQ(view().cursorOffset, 0u);
    // The pending digit never had an entry of its own: one undo drops it, restores byte 0 and
    // empties the log.
    EXPECT_EQ(undoLog.isEmpty(), 1);
  });
}

TEST_F(UndoProgram, UndoAfterASaveMarksTheDataChangedAgain) {
  run(harness::counting(64, 7, 3), [this] {
    type("ee");
    harness::press(VK_F2);
    ASSERT_EQ(unsavedChanges, 0);
    ASSERT_EQ(static_cast<BYTE>(dir.read("data.bin")[0]), 0xEE);
    // Saving clears the flag but keeps the log. Undo then makes the data differ from the saved
    // file, so the flag must come back.
    undo();
    EXPECT_EQ(document.data[0], 3);
    EXPECT_EQ(unsavedChanges, 1);
  });
}

TEST_F(UndoProgram, ALoadClearsTheLog) {
  run(harness::counting(64, 7, 3), [this] {
    type("ee");
    dir.write("other.bin", "xyz");
    headless::press(VK_F3);
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE);  // the data is not saved: load all the same
    harness::press(VK_NEWLINE);
    ASSERT_TRUE(harness::chooseFile(dir.path("other.bin"), "Öffnen"));
    ASSERT_EQ(document.length, 3);
    // An entry surviving the load would write the old document's byte 0 over the x of the new one.
    undo();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data), 3), "xyz");
  });
}

}  // namespace
