// The dialog controls driven as a user would: typing into entry fields, choosing list lines,
// selecting and copying in the multi-line field.
#include <string>

#include "platform/window/system.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

// The lookup goes through lastDialog, which recordingProc sets at WM_INITDLG, so this works only
// inside a drive function while a probe dialog with that procedure is open.
HWND item(USHORT id) { return WinWindowFromID(lastDialog, id); }

TEST(EntryField, TakesNoCharacterBeyondItsLimit) {
  // The record of notifications is shared by the tests of one process; without clearing it the
  // count at the end would include those of earlier dialogs.
  forget();
  // The first function blocks in the modal dialog on this thread while the second one types from
  // another thread. The Esc at its end closes the dialog and so lets runDriven return.
  runDriven([] { runProbe(recordingProc); },
            [] {
              // Sixteen characters are typed, so the last four, CDEF, must be dropped.
              headless::typeText("0123456789ABCDEF");  // the probe's field takes 12
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "0123456789AB");
              headless::press(VK_BACKSPACE);
              // Backspace takes the B and leaves 11 characters, so X fits as the twelfth and Y is
              // refused again.
              headless::typeText("XY");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "0123456789AX");
              headless::press(VK_ESC);
            });
  // Twelve accepted characters, the backspace and the X are 14 edits. The check is a lower bound
  // and does not fix the exact number of notifications.
  EXPECT_GE(countControl(entryId, EN_CHANGE), 13u);
}

TEST(EntryField, StoresTypedCodePageCharactersAsUtf8AndEditsByCharacter) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              headless::typeText("Größe");
              // The caret goes from the end to between ß and e; the two shifted steps then select
              // ß and ö. Each of them takes two bytes in UTF-8, so a caret that stepped by bytes
              // would select only ß and the result would differ.
              headless::press(VK_LEFT);
              headless::press(VK_LEFT, KC_SHIFT);
              headless::press(VK_LEFT, KC_SHIFT);  // "öß" selected
              headless::typeText("ä");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "Gräe");
              headless::press(VK_HOME);
              // Delete at the start takes the G, which leaves "räe" for the exclamation mark to be
              // added to.
              headless::press(VK_DELETE);
              headless::press(VK_END);
              headless::typeText("!");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "räe!");
              headless::press(VK_ESC);
            });
}

TEST(EntryField, TheCaretFollowsTheTextAndTheMouseSelects) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND entry = item(entryId);
              // Nothing has been clicked yet: the entry field has the focus as the dialog opens.
              // This position in the empty field is the reference for the comparison below.
              window::CursorState empty = window::queryCursor();
              EXPECT_EQ(empty.window, entry);
              EXPECT_TRUE(empty.shown);
              headless::typeText("Wort");
              EXPECT_TRUE(headless::waitIdle());
              window::CursorState after = window::queryCursor();
              EXPECT_EQ(after.window, entry);
              // Four characters must move the caret by more than 20 pixels; the comparison is
              // relative, so neither the left border nor exact glyph widths matter.
              EXPECT_GT(after.x, empty.x + 20);
              // A drag from the start to beyond the end selects everything.
              SWP at = positionOf(entry);
              POINTL from = onDesktop(entry, 4, at.cy / 2), to = onDesktop(entry, at.cx - 4, at.cy / 2);
              headless::drag(from.x, from.y, to.x, to.y);
              EXPECT_TRUE(headless::waitIdle());
              // The reply packs start and end into two 16-bit halves. The end is exclusive, so 0
              // and 4 cover all of "Wort".
              EXPECT_EQ(LONGFROMMR(WinSendMsg(entry, EM_QUERYSEL, nullptr, nullptr)), LONGFROMMR(MRFROM2SHORT(0, 4)));
              // Typing replaces the selection; had the drag missed a character, it would still
              // stand beside "neu".
              headless::typeText("neu");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(entry), "neu");
              headless::press(VK_TAB);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_NE(window::queryCursor().window, entry) << "the caret leaves with the focus";
              headless::press(VK_ESC);
            });
}

TEST(EntryField, CutCopyAndPasteGoThroughTheClipboard) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              headless::typeText("abcdef");
              // From the start, two shifted steps to the right select "ab". Copying leaves that
              // selection in place, which is why the cut further down needs no new one.
              headless::press(VK_HOME);
              headless::press(VK_RIGHT, KC_SHIFT);
              headless::press(VK_RIGHT, KC_SHIFT);
              headless::pressChar('c', KC_CTRL);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(headless::clipboard(), "ab");
              headless::press(VK_DELETE, KC_SHIFT);  // cut
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "cdef");
              headless::press(VK_END);
              // This overwrites the "ab" the cut was working with, so what is pasted can only come
              // from here.
              headless::setClipboard("XY\nZ");
              headless::press(VK_INSERT, KC_SHIFT);  // paste: one line, breaks dropped
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "cdefXYZ");
              headless::press(VK_ESC);
            });
}

TEST(EntryField, WindowTextQueriedWithFiftyBytesGivesFortyNineCharacters) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              // The probe's field takes 12 characters by default. With the limit raised to 90 all
              // 60 fit, and the buffer alone decides where the text is cut.
              WinSendMsg(item(entryId), EM_SETTEXTLIMIT, MPFROMSHORT(90), nullptr);
              headless::typeText(std::string(60, 'x'));
              EXPECT_TRUE(headless::waitIdle());
              char buffer[50];
              // The size passed in counts the terminating zero, the returned length does not: 50
              // bytes hold 49 characters.
              EXPECT_EQ(WinQueryWindowText(item(entryId), sizeof(buffer), buffer), 49);
              EXPECT_EQ(std::string(buffer), std::string(49, 'x'));
              EXPECT_EQ(WinQueryDlgItemText(lastDialog, entryId, sizeof(buffer), buffer), 49u);
              headless::press(VK_ESC);
            });
}

TEST(EntryField, TextSetByTheProgramIsShownWhole) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              // The text has 17 characters and the field's limit is 12: the limit holds for
              // typing, not for text the program sets.
              EXPECT_TRUE(WinSetDlgItemText(lastDialog, entryId, "41 42 43 44 45 46"));
              EXPECT_EQ(textOf(item(entryId)), "41 42 43 44 45 46");
              headless::press(VK_END);
              headless::typeText("Z");  // over the limit already: nothing more is taken
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(item(entryId)), "41 42 43 44 45 46");
              headless::press(VK_ESC);
            });
}

// Appends lines numbered from 0 on every call, so a second call repeats the names of the first.
// The messages are sent, not posted, because each passes a pointer into a string that dies at the
// end of its loop pass.
void fillList(int lines) {
  for (int i = 0; i < lines; ++i) {
    std::string line = "Zeile " + std::to_string(i);
    WinSendDlgItemMsg(lastDialog, listId, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line.c_str()));
  }
}

// Reads one line back through the dialog. The maximum includes the terminating zero and must not
// exceed the 64 bytes of the buffer, which starts zeroed so that an unanswered query gives an
// empty string.
std::string listLine(LONG index, int max = 64) {
  char buffer[64] = {};
  WinSendDlgItemMsg(lastDialog, listId, LM_QUERYITEMTEXT, MPFROM2SHORT(index, max), MPFROMP(buffer));
  return buffer;
}

// The reply's low half is unsigned, while LIT_NONE is negative. The cast to SHORT turns 0xFFFF
// back into -1 before it is widened, so that it compares equal to LIT_NONE.
LONG selection() {
  return static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
}

TEST(ListBox, ClickAndArrowKeysSelectAndNotifyAndTheLineReadsBack) {
  forget();
  runDriven([] { runProbe(recordingProc); },
            [] {
              fillList(3);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(selection(), LIT_NONE);
              // Window coordinates count upwards from the bottom edge, so the first line lies just
              // below cy, the list's height.
              SWP list = positionOf(item(listId));
              clickAt(item(listId), 10, list.cy - 6);  // the first line
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(selection(), 0);
              EXPECT_EQ(countControl(listId, LN_SELECT), 1u);
              headless::press(VK_DOWN);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(selection(), 1);
              EXPECT_EQ(countControl(listId, LN_SELECT), 2u);
              EXPECT_EQ(listLine(selection()), "Zeile 1");
              EXPECT_EQ(listLine(selection(), 3), "Ze");  // the maximum counts the terminating zero
              // Enter on a line is reported as LN_ENTER and leaves the dialog open, as the key
              // presses after it rely on.
              headless::press(VK_NEWLINE);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(countControl(listId, LN_ENTER), 1u);
              // The selection is at 1: the first press moves it to 2, the last of three lines, and
              // the second has nowhere to go.
              headless::press(VK_DOWN);
              headless::press(VK_DOWN);  // stays on the last line
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(selection(), 2);
              headless::press(VK_ESC);
            });
}

TEST(ListBox, InsertDeleteAndAScrollBarWhenTheLinesDoNotFit) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              fillList(2);
              // The scroll bar is the list's child window with id 1. It does not exist while two
              // lines fit, and it is looked up again after the list has grown to 22.
              EXPECT_EQ(WinWindowFromID(item(listId), 1), NULLHANDLE);
              fillList(20);
              HWND bar = WinWindowFromID(item(listId), 1);
              ASSERT_NE(bar, NULLHANDLE);
              EXPECT_TRUE(WinIsWindowVisible(bar));
              EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYITEMCOUNT, nullptr, nullptr)), 22u);
              // Selecting the last line by message must also scroll it into view, so the top index
              // can no longer be 0.
              WinSendDlgItemMsg(lastDialog, listId, LM_SELECTITEM, MPFROMSHORT(21), MPFROMSHORT(TRUE));
              EXPECT_GT(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYTOPINDEX, nullptr, nullptr)), 0u);
              EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_DELETEITEM, MPFROMSHORT(0), nullptr)), 21u);
              EXPECT_EQ(selection(), 20);
              EXPECT_EQ(listLine(0), "Zeile 1");
              WinSendDlgItemMsg(lastDialog, listId, LM_DELETEALL, nullptr, nullptr);
              EXPECT_EQ(selection(), LIT_NONE);
              EXPECT_FALSE(WinIsWindowVisible(bar));
              headless::press(VK_ESC);
            });
}

// A list takes as many lines as its signed 16-bit numbers can name, 32767, and refuses the next;
// the last line is selected and read back by its number, and the slider dragged to the bottom
// shows it.
TEST(ListBox, HoldsLinesUpTo32767AndReachesTheLastOne) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              // The numbers run from 0 to 32766, so the list is now exactly full.
              fillList(32767);
              EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYITEMCOUNT, nullptr, nullptr)), 32767u);
              // The error code is negative like LIT_NONE and needs the same cast. The count
              // checked afterwards shows that the refused line left nothing behind.
              EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_INSERTITEM,
                                                                          MPFROMSHORT(LIT_END), MPFROMP("zu viel")))),
                        LIT_MEMERROR);
              EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYITEMCOUNT, nullptr, nullptr)), 32767u);
              HWND bar = WinWindowFromID(item(listId), 1);
              ASSERT_NE(bar, NULLHANDLE);
              SWP at = positionOf(bar);
              // The list is at its top, so the slider begins right below the upper arrow button.
              // The button is taken to be as high as the bar is wide, and three pixels more reach
              // into the slider. The drag ends at y 0, the bar's lower edge.
              POINTL grab = onDesktop(bar, at.cx / 2, at.cy - at.cx - 3), end = onDesktop(bar, at.cx / 2, 0);
              headless::drag(grab.x, grab.y, end.x, end.y);
              EXPECT_TRUE(headless::waitIdle());
              const LONG top = static_cast<LONG>(LONGFROMMR(WinSendDlgItemMsg(lastDialog, listId, LM_QUERYTOPINDEX, nullptr, nullptr)));
              // With the slider at the bottom, the top index has to equal the upper end of the
              // bar's range, which is the high half of this reply. It stays below 32766 by the
              // lines visible beneath it, hence the looser bound that follows.
              EXPECT_EQ(SHORT2FROMMR(WinSendMsg(bar, SBM_QUERYRANGE, nullptr, nullptr)), top);
              EXPECT_GT(top, 32700);
              WinSendDlgItemMsg(lastDialog, listId, LM_SELECTITEM, MPFROMSHORT(32766), MPFROMSHORT(TRUE));
              EXPECT_EQ(selection(), 32766);
              EXPECT_EQ(listLine(selection()), "Zeile 32766");
              headless::press(VK_ESC);
            });
}

TEST(Mle, CopyPutsExactlyTheSelectionOnTheClipboard) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND mle = item(mleId);
              WinSetWindowText(mle, "Hallo Welt\r\nzweite Zeile");
              // Positions count characters, with the carriage return and the line feed as one
              // each: "Hallo " fills 0 to 5, "Welt" begins at 6, the break takes 10 and 11, and
              // "zweit" ends before 17.
              WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(6), MPFROMLONG(17));
              // The old content makes a copy that did nothing show up as "vorher".
              headless::setClipboard("vorher");
              HAB hab = WinQueryAnchorBlock(lastDialog);
              // Here the caller holds the clipboard open around the copy; the next test sends the
              // same message without opening it. Both ways have to work.
              EXPECT_TRUE(WinOpenClipbrd(hab));
              WinSendMsg(mle, MLM_COPY, nullptr, nullptr);
              EXPECT_TRUE(WinCloseClipbrd(hab));
              EXPECT_EQ(headless::clipboard(), "Welt\r\nzweit");
              // Copying must not collapse or move the selection.
              EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMLONG(MLFQS_MINSEL), nullptr)), 6u);
              EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMLONG(MLFQS_MAXSEL), nullptr)), 17u);
              headless::press(VK_ESC);
            });
}

TEST(Mle, ShiftKeysAndTheMouseSelectTypingChangesOnlyTheControl) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND mle = item(mleId);
              WinSetWindowText(mle, "abc def");
              clickAt(mle, 3, positionOf(mle).cy - 6);  // before the first character
              EXPECT_TRUE(headless::waitIdle());        // the click moves the focus before keys are routed
              headless::press(VK_RIGHT, KC_SHIFT);
              headless::press(VK_RIGHT, KC_SHIFT);
              EXPECT_TRUE(headless::waitIdle());
              WinSendMsg(mle, MLM_COPY, nullptr, nullptr);
              EXPECT_EQ(headless::clipboard(), "ab");
              // The X replaces the selected "ab", so seven characters become six.
              headless::typeText("X");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(mle), "Xc def");
              EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, nullptr, nullptr)), 6u);
              headless::press(VK_ESC);
            });
}

TEST(Mle, KeysBeforeTheFirstPaintFindTheTextLaidOut) {
  // The control is created on this thread without a dialog or a second thread, and the keys go
  // straight to its procedure, so no paint message comes in between.
  HWND mle = WinCreateWindow(HWND_DESKTOP, WC_MLE, "eins\nzwei", MLS_BORDER, 10, 10, 200, 100, NULLHANDLE, HWND_TOP, 1,
                             nullptr, nullptr);  // never shown, never painted
  ASSERT_NE(mle, NULLHANDLE);
  // End goes to 4, Down to the second line, Home to its start at 5 and Right to 6. Shift is held
  // throughout, so the anchor stays at 0. End, Down and Home need to know where lines begin, which
  // is why the layout cannot wait for painting.
  for (USHORT vk : {VK_END, VK_DOWN, VK_HOME, VK_RIGHT})
    WinSendMsg(mle, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY | KC_SHIFT, 1, 0), MPFROM2SHORT(0, vk));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL), nullptr)), 6u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSEL, MPFROMLONG(MLFQS_ANCHORSEL), nullptr)), 0u);
  WinDestroyWindow(mle);
}

TEST(Mle, ADragSelectsOverLines) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND mle = item(mleId);
              WinSetWindowText(mle, "ab\ncd\nef");
              SWP at = positionOf(mle);
              // Six pixels below the upper edge is the first line and 24 below it the second; the
              // right end lies past the text, so the selection stops at the line's end.
              POINTL from = onDesktop(mle, 3, at.cy - 6), to = onDesktop(mle, at.cx - 4, at.cy - 24);
              headless::drag(from.x, from.y, to.x, to.y);  // from the start to the end of the second line
              EXPECT_TRUE(headless::waitIdle());
              WinSendMsg(mle, MLM_COPY, nullptr, nullptr);
              // The break comes back as the single line feed that was set; it is not widened to a
              // carriage return and line feed.
              EXPECT_EQ(headless::clipboard(), "ab\ncd");
              headless::press(VK_ESC);
            });
}

TEST(Mle, WrapsLongLinesAndUnwrapsOnRequest) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND mle = item(mleId);
              WinSetWindowText(mle, "eins zwei drei vier fünf sechs sieben acht neun zehn");
              // How many lines there are depends on the width and the font, so the number is kept
              // for comparison: switching wrapping off and on again must give the same layout.
              LONG wrapped = LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, nullptr, nullptr));
              EXPECT_GT(wrapped, 1);
              EXPECT_TRUE(WinSendMsg(mle, MLM_QUERYWRAP, nullptr, nullptr));
              WinSendMsg(mle, MLM_SETWRAP, MPFROMLONG(FALSE), nullptr);
              EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, nullptr, nullptr)), 1u);
              WinSendMsg(mle, MLM_SETWRAP, MPFROMLONG(TRUE), nullptr);
              EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, nullptr, nullptr))), wrapped);
              headless::press(VK_ESC);
            });
}

TEST(Mle, TextThatIsNoUtf8IsTakenAsCodePageCharacters) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND mle = item(mleId);
              // The byte 0x81 cannot begin a UTF-8 character, so the text as a whole is read as
              // code page 437. It becomes five bytes of UTF-8, but its length is still three
              // because characters are counted.
              WinSetWindowText(mle, "A\x81\xE1");  // A, u-umlaut and sharp s in code page 437
              EXPECT_EQ(textOf(mle), "A\xC3\xBC\xC3\x9F");
              EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, nullptr, nullptr)), 3u);
              headless::press(VK_ESC);
            });
}

}  // namespace
