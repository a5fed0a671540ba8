// The combine as a user reaches it: the menu item and its dialog, Ctrl+v, the error box and
// the file dialog of the with-a-file scope, through the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

// The message box shows its text one line a window.
const char* const errorLines[] = {"Es ist ein Fehler aufgetreten", "oder falsche Eingabe."};
const char* const errorTitle = "Verknüpfung -> ABRUCH !";

std::string loaded() { return std::string(reinterpret_cast<const char*>(document.data), static_cast<size_t>(document.length)); }

void press(USHORT vk, int times = 1) {
  for (int i = 0; i < times; ++i) headless::press(vk);
  harness::settle();
}

void combineAgain() {
  headless::pressChar('v', KC_CTRL);
  harness::settle();
}

// The combine dialog, opened from the menu item; 0 when it did not come.
HWND openDialog() {
  harness::command(cmdCombine);
  HWND dialog = harness::waitForDialog();
  return dialog != NULLHANDLE && harness::showsText(dialog, "Roz-Idir Verknüpfung") ? dialog : NULLHANDLE;
}

HWND control(HWND dialog, USHORT id) { return WinWindowFromID(dialog, id); }

void click(HWND dialog, USHORT id) {
  HWND window = control(dialog, id);
  ASSERT_NE(window, NULLHANDLE) << "no control " << id;
  harness::clickWindow(window);
}

bool isChecked(HWND dialog, USHORT id) {
  return LONGFROMMR(WinSendMsg(control(dialog, id), BM_QUERYCHECK, MPVOID, MPVOID)) == 1;
}

// Replaces the byte entry with text, typed.
void typeOperand(HWND dialog, const std::string& text) {
  click(dialog, ctlCombineOperand);
  press(VK_END);
  press(VK_BACKSPACE, 100);
  harness::type(text);
}

LONG listCount(HWND dialog) {
  return LONGFROMMR(WinSendMsg(control(dialog, ctlCombineShiftCount), LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

LONG listSelection(HWND dialog) {
  return static_cast<SHORT>(SHORT1FROMMR(
      WinSendMsg(control(dialog, ctlCombineShiftCount), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

// Selects a rotation count as a user does: the list takes the focus, the arrows move its line.
void chooseShiftCount(HWND dialog, int count) {
  click(dialog, ctlCombineShiftCount);
  press(VK_HOME);
  press(VK_DOWN, count);
}

void pressOk() { ASSERT_TRUE(harness::pressButton("OK")); }

// Opens the dialog, turns on each box in turn and types the bytes; 0 when the dialog did not
// come.
HWND fillDialog(std::initializer_list<USHORT> boxes, const std::string& operand) {
  HWND dialog = openDialog();
  if (dialog == NULLHANDLE) return NULLHANDLE;
  for (USHORT id : boxes) click(dialog, id);
  typeOperand(dialog, operand);
  return dialog;
}

// The same, and presses OK; false when the dialog did not come.
bool combineWith(std::initializer_list<USHORT> boxes, const std::string& operand) {
  if (fillDialog(boxes, operand) == NULLHANDLE) return false;
  pressOk();
  return true;
}

// The error box of the combine is showing: it is answered, and no other window stays.
void expectErrorBox() {
  HWND box = harness::waitForDialog();
  ASSERT_NE(box, NULLHANDLE) << "no error box";
  for (const char* line : errorLines) EXPECT_TRUE(harness::showsText(box, line)) << line;
  EXPECT_TRUE(harness::showsText(box, errorTitle));
  press(VK_NEWLINE);
  EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
}

class CombineProgram : public ::testing::Test {
protected:
  void run(const std::string& contents, const std::function<void()>& drive) {
    dir.write("data.bin", contents);
    options.arguments = {dir.path("data.bin")};
    options.writeProfile = true;
    options.frameX = 20;
    options.frameY = 20;
    options.frameCx = 800;
    options.frameCy = 420;
    harness::runProgram(dir.dir(), options, drive);
  }
  TempDir dir;
  harness::Options options;
};

TEST_F(CombineProgram, WithNothingLoadedBothCommandsBeep) {
  options.writeProfile = true;
  harness::runProgram(dir.dir(), options, [] {
    harness::command(cmdCombine);
    combineAgain();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}, {2000, 50}}));
  });
}

TEST_F(CombineProgram, FirstUseCombinesTheCursorByteAsAnEightBitUnit) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    press(VK_RIGHT, 3);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    // At the first opening only "Nicht" is selected and the list holds the single line 0.
    EXPECT_TRUE(isChecked(dialog, ctlCombineNoShift));
    EXPECT_FALSE(isChecked(dialog, ctlCombine8Bit));
    EXPECT_EQ(listCount(dialog), 1);
    EXPECT_EQ(listSelection(dialog), LIT_NONE);
    click(dialog, ctlCombineXor);
    click(dialog, ctlCombineCurrentByte);
    typeOperand(dialog, "FF");
    pressOk();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    std::string expected = original;
    expected[3] = static_cast<char>(~expected[3]);
    EXPECT_EQ(loaded(), expected);
    EXPECT_EQ(view().cursorOffset, 3u);  // one byte redrawn: the cursor stays
    EXPECT_EQ(unsavedChanges, 1);
  });
}

TEST_F(CombineProgram, SixteenBitsAtTheCursorRedrawTwoBytesAndCtrlUTakesThemBack) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    press(VK_RIGHT, 4);
    ASSERT_TRUE(combineWith({ctlCombine16Bit, ctlCombineAdd, ctlCombineCurrentByte}, "01 01"));
    std::string expected = original;
    expected[4] = static_cast<char>(expected[4] + 1);
    expected[5] = static_cast<char>(expected[5] + 1);
    EXPECT_EQ(loaded(), expected);
    EXPECT_EQ(view().cursorOffset, 6u);
    // One undo per byte, the higher address first.
    headless::pressChar('u', KC_CTRL);
    harness::settle();
    EXPECT_EQ(view().cursorOffset, 5u);
    headless::pressChar('u', KC_CTRL);
    harness::settle();
    EXPECT_EQ(view().cursorOffset, 4u);
    EXPECT_EQ(loaded(), original);
  });
}

TEST_F(CombineProgram, TwentyTypedBytesRepaintTheWholeViewAndLeaveTheCursor) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    press(VK_RIGHT, 2);
    std::string entry;
    for (int i = 1; i <= 20; ++i) entry += (i > 1 ? " " : "") + std::string(1, "0123456789ABCDEF"[i / 16]) + "0123456789ABCDEF"[i % 16];
    ASSERT_TRUE(combineWith({ctlCombine8Bit, ctlCombineXor, ctlCombineOperandBytes}, entry));
    std::string expected = original;
    for (int i = 1; i <= 20; ++i) expected[static_cast<size_t>(1 + i)] = static_cast<char>(expected[static_cast<size_t>(1 + i)] ^ i);
    EXPECT_EQ(loaded(), expected);
    EXPECT_EQ(view().cursorOffset, 2u);
    // Every byte combined was recorded: twenty undos bring the data back.
    for (int i = 0; i < 20; ++i) headless::pressChar('u', KC_CTRL);
    harness::settle();
    EXPECT_EQ(loaded(), original);
    EXPECT_TRUE(headless::beeps().empty());
  });
}

TEST_F(CombineProgram, TheRotationListFollowsTheWidthAndAStoredCountOutOfRangeIsDropped) {
  run(harness::counting(64, 7, 3), [] {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    click(dialog, ctlCombine32Bit);
    EXPECT_EQ(listCount(dialog), 33);
    chooseShiftCount(dialog, 12);
    click(dialog, ctlCombineShiftLeft);
    click(dialog, ctlCombineXor);
    click(dialog, ctlCombineCurrentByte);
    typeOperand(dialog, "00");
    pressOk();  // XOR 00 rotated: a 32-bit unit whose operand is short passes with a count

    dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_TRUE(isChecked(dialog, ctlCombine32Bit));
    EXPECT_EQ(listCount(dialog), 33);
    EXPECT_EQ(listSelection(dialog), 12);
    click(dialog, ctlCombine8Bit);
    EXPECT_EQ(listCount(dialog), 9);
    EXPECT_EQ(listSelection(dialog), LIT_NONE);
    pressOk();

    // The count became 0: the dialog offers 0 to 8 with line 0 selected.
    dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(listCount(dialog), 9);
    EXPECT_EQ(listSelection(dialog), 0);
    ASSERT_TRUE(harness::pressButton("Abruch"));
  });
}

TEST_F(CombineProgram, TheDialogReopensWithTheLastChoices) {
  run(harness::counting(64, 7, 3), [] {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    click(dialog, ctlCombine16Bit);
    chooseShiftCount(dialog, 5);
    click(dialog, ctlCombineShiftLeft);
    click(dialog, ctlCombineSub);
    click(dialog, ctlCombineModulo);
    click(dialog, ctlCombineWholeFile);
    typeOperand(dialog, "01 02");
    pressOk();

    dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_TRUE(isChecked(dialog, ctlCombine16Bit));
    EXPECT_FALSE(isChecked(dialog, ctlCombine8Bit));
    EXPECT_TRUE(isChecked(dialog, ctlCombineShiftLeft));
    EXPECT_FALSE(isChecked(dialog, ctlCombineNoShift));
    EXPECT_TRUE(isChecked(dialog, ctlCombineWholeFile));
    EXPECT_EQ(listCount(dialog), 17);
    EXPECT_EQ(listSelection(dialog), 5);
    for (USHORT id : {ctlCombineXor, ctlCombineAnd, ctlCombineOr, ctlCombineNot, ctlCombineAdd, ctlCombineSub,
                      ctlCombineNeg, ctlCombineModulo}) {
      EXPECT_EQ(isChecked(dialog, id), id == ctlCombineSub || id == ctlCombineModulo) << "box " << id;
    }
    EXPECT_EQ(harness::windowText(control(dialog, ctlCombineOperand)), "01 02");
    ASSERT_TRUE(harness::pressButton("Abruch"));
  });
}

TEST_F(CombineProgram, CtrlVRepeatsTheCombineAtTheNewCursor) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    ASSERT_TRUE(combineWith({ctlCombineXor, ctlCombineCurrentByte}, "0F"));
    press(VK_DOWN);
    combineAgain();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);  // no dialog
    std::string expected = original;
    expected[0] = static_cast<char>(expected[0] ^ 0x0F);
    expected[16] = static_cast<char>(expected[16] ^ 0x0F);
    EXPECT_EQ(loaded(), expected);
  });
}

TEST_F(CombineProgram, AfterAbruchCtrlVDoesNothingUntilTheNextOk) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    HWND dialog = fillDialog({ctlCombineXor, ctlCombineCurrentByte}, "FF");
    ASSERT_NE(dialog, NULLHANDLE);
    ASSERT_TRUE(harness::pressButton("Abruch"));
    EXPECT_EQ(loaded(), original);
    combineAgain();
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(loaded(), original);
    // Nothing of the cancelled dialog was kept.
    dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_FALSE(isChecked(dialog, ctlCombineXor));
    EXPECT_EQ(harness::windowText(control(dialog, ctlCombineOperand)), "");
    ASSERT_TRUE(harness::pressButton("Abruch"));
  });
}

// Enter combines as "OK" does, wherever the focus stands outside the rotation list: in the byte
// entry, on a check box, on a radio button. Esc cancels as "Abruch" does.
TEST_F(CombineProgram, EnterConfirmsTheDialogAndEscCancelsIt) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    HWND dialog = fillDialog({ctlCombineXor, ctlCombineCurrentByte}, "FF");
    ASSERT_NE(dialog, NULLHANDLE);
    press(VK_NEWLINE);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "Enter in the byte entry";
    std::string expected = original;
    expected[0] = static_cast<char>(~expected[0]);
    EXPECT_EQ(loaded(), expected);

    for (USHORT focused : {ctlCombineXor, ctlCombineCurrentByte}) {
      dialog = openDialog();
      ASSERT_NE(dialog, NULLHANDLE);
      click(dialog, focused);  // XOR off, or the scope chosen again
      if (focused == ctlCombineXor) click(dialog, ctlCombineXor);  // and on again, the box keeps the focus
      ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), control(dialog, focused));
      press(VK_NEWLINE);
      EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "Enter on control " << focused;
      expected[0] = static_cast<char>(expected[0] ^ 0xFF);
      EXPECT_EQ(loaded(), expected) << "Enter on control " << focused;
    }

    dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    click(dialog, ctlCombineAdd);
    press(VK_ESC);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_EQ(loaded(), expected);
    combineAgain();  // after a cancel Ctrl+v does nothing
    EXPECT_EQ(loaded(), expected);
  });
}

TEST_F(CombineProgram, CtrlVBeforeTheDialogWasEverUsedEndsInTheErrorBox) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    combineAgain();
    expectErrorBox();
    EXPECT_EQ(loaded(), original);
  });
}

TEST_F(CombineProgram, OkWithoutAScopeGivesTheErrorBoxAndChangesNoByte) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    ASSERT_TRUE(combineWith({ctlCombineXor}, "FF"));
    expectErrorBox();
    EXPECT_EQ(loaded(), original);
    EXPECT_EQ(unsavedChanges, 0);
  });
}

TEST_F(CombineProgram, WholeFileRepaintsAndReachesTheLastByte) {
  const std::string original = harness::counting(13, 7, 3);
  run(original, [original] {
    press(VK_RIGHT, 5);
    ASSERT_TRUE(combineWith({ctlCombineNot, ctlCombineWholeFile}, "00"));
    std::string expected = original;
    for (char& c : expected) c = static_cast<char>(~c);
    EXPECT_EQ(loaded(), expected);
    EXPECT_EQ(view().cursorOffset, 5u);  // the whole view was painted, the cursor stayed
    // Nothing was recorded.
    headless::pressChar('u', KC_CTRL);
    harness::settle();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
  });
}

TEST_F(CombineProgram, CancellingTheFileDialogOfTheWithAFileScopeGivesTheErrorBox) {
  const std::string original = harness::counting(64, 7, 3);
  run(original, [original] {
    HWND dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    click(dialog, ctlCombineXor);
    click(dialog, ctlCombineWithFile);
    pressOk();
    HWND fileDialog = harness::waitForDialog();
    ASSERT_NE(fileDialog, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(fileDialog, "Datei öffnen"));
    press(VK_ESC);
    expectErrorBox();
    EXPECT_EQ(loaded(), original);
  });
}

TEST_F(CombineProgram, WithAFileTheEditedFileKeepsItsNameTypeAndChangedMark) {
  std::string original = "MZ" + harness::counting(30, 7, 3);
  run(original, [this, original] {
    // An edit first: the data are changed, then combined with another file.
    harness::type("4d");
    press(VK_HOME);
    dir.write("other.bmp", "BM" + std::string(40, '\x01'));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    click(dialog, ctlCombine32Bit);
    click(dialog, ctlCombineXor);
    click(dialog, ctlCombineWithFile);
    pressOk();
    // No question for the unsaved edit: the other file goes into a Document of its own.
    ASSERT_TRUE(harness::chooseFile(dir.path("other.bmp"), "Öffnen"));
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    std::string expected = original;
    expected[0] = 'M' ^ 'B';
    expected[1] = 'Z' ^ 'M';
    for (size_t i = 2; i < expected.size(); ++i) expected[i] = static_cast<char>(expected[i] ^ 1);
    EXPECT_EQ(loaded(), expected);
    EXPECT_STREQ(fileNamePart, "data.bin");
    EXPECT_STREQ(fileTypeText, "Programmdatei");
    EXPECT_STREQ(loadScopeLabel, "alles");
    EXPECT_EQ(unsavedChanges, 1);
    // The information dialog shows the edited file.
    headless::pressChar('i', KC_CTRL);
    HWND info = harness::waitForDialog();
    ASSERT_NE(info, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(info, "data.bin"));
    EXPECT_TRUE(harness::showsText(info, "Programmdatei"));
    press(VK_ESC);
  });
}

// The search reads the data on its own thread while a whole-file combine writes them: both
// go through the Document's shared access, without waiting for each other (the sanitizer
// for threads watches).
TEST_F(CombineProgram, AWholeFileCombineDuringARunningSearchChangesEveryByte) {
  const LONG size = 64 << 20;
  dir.write("big.bin", "");
  std::filesystem::resize_file(dir.path("big.bin"), static_cast<uintmax_t>(size));
  run("small", [this, size] {
    headless::press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("big.bin"), "Öffnen"));
    ASSERT_TRUE(harness::pressButton("OK"));  // more than 1 MB: load all the same
    ASSERT_EQ(document.length, size);
    ASSERT_TRUE(combineWith({ctlCombineXor, ctlCombineWholeFile}, "FF"));
    ASSERT_EQ(document.data[size - 1], 0xFF);

    HWND search = searchdrive::openSearchDialog();
    ASSERT_NE(search, NULLHANDLE);
    searchdrive::typeIntoField(search, ctlSearchHexText, "12 34");
    // Ok starts the search; Ctrl+v comes right behind it, while the search still reads.
    SWP ok{};
    WinQueryWindowPos(harness::findText(search, "Ok"), &ok);
    POINTL middle{ok.cx / 2, ok.cy / 2};
    WinMapWindowPoints(harness::findText(search, "Ok"), HWND_DESKTOP, &middle, 1);
    headless::click(middle.x, middle.y);
    headless::pressChar('v', KC_CTRL);
    HWND nothing = searchdrive::waitForWindowShowing("Nichs mehr zu finden.");
    ASSERT_NE(nothing, NULLHANDLE);
    press(VK_NEWLINE);
    const BYTE* begin = document.data;
    const BYTE* end = begin + size;
    EXPECT_EQ(std::find_if(begin, end, [](BYTE b) { return b != 0; }), end);
  });
}

}  // namespace
