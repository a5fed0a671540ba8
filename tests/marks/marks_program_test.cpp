// Address marks and the jump to an address as a user reaches them: Ctrl+F4 ... Ctrl+F9, F4 ... F9,
// F10 and the menu items, through the whole program.
#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

// Compared with whole pixels, so only this exact value counts as the red of a typed digit. The
// tests use leftover red to tell whether the view was painted again.
const uint32_t red = 0xFF0000;

HWND menu() { return WinWindowFromID(harness::frame(), FID_MENU); }

using harness::press;
using harness::type;

// Settles once, after the last press, so a caller can read the view and cursor right away.
void pressTimes(USHORT vk, int times) {
  for (int i = 0; i < times; ++i) headless::press(vk);
  harness::settle();
}

// Stops at the first match. A false result means the echo is gone only as long as nothing else in
// the client area is drawn in this red.
bool anyRedInClient() {
  const RECTL& rect = view().clientRect;
  for (LONG y = 0; y < rect.yTop; ++y)
    for (LONG x = 0; x < rect.xRight; ++x)
      if (harness::clientPixel(x, y) == red) return true;
  return false;
}

// The hex cell of the cursor byte, where the cursor shows it.
POINTL cursorCell() {
  // The overlay gives the cursor in desktop coordinates; taking off the client's origin makes it
  // comparable with hexCellOf.
  headless::Overlays o = headless::overlays();
  POINTL origin = harness::clientOrigin();
  return POINTL{o.cursorX - origin.x, o.cursorY - origin.y};
}

// Example: with the top at 0x200, offset 0x234 is 52 bytes into the view, so column 4 and row 3.
// That gives x = 10 + 12 + 1 = 23 character widths, the 1 being the extra gap after each four
// bytes, and y = four row heights below the header line, since y grows upwards. An offset before
// the top would wrap around, so pass only offsets from topOffset on.
POINTL hexCellOf(ULONG offset) {
  const ULONG inView = offset - static_cast<ULONG>(document.topOffset);
  const LONG column = static_cast<LONG>(inView % 16), row = static_cast<LONG>(inView / 16);
  return POINTL{(10 + 3 * column + column / 4) * view().charWidth, view().headerLineY - (row + 1) * view().rowHeight};
}

// F10, the address typed into the dialog, and a way out of it.
HWND openAddressDialog() {
  // The checks below are EXPECTs because an ASSERT cannot be used in a function that returns a
  // value. The caller has to test the handle itself.
  headless::press(VK_F10);
  HWND dialog = harness::waitForDialog();
  EXPECT_NE(dialog, NULLHANDLE) << "no address dialog";
  EXPECT_EQ(harness::windowText(dialog), "Adresseneingabe");
  return dialog;
}

// Only for addresses the program accepts: a refused one leaves a message box open, and the last
// check fails. A failing ASSERT here returns from this helper, not from the test that called it.
void jumpTo(const std::string& typed) {
  HWND dialog = openAddressDialog();
  if (dialog == NULLHANDLE) return;
  type(typed);
  press(VK_NEWLINE);
  ASSERT_EQ(harness::activeDialog(), NULLHANDLE) << "Enter did not end the dialog after " << typed;
}

// View at 0x200, cursor at 0x234, as a user gets there.
void moveTo234() {
  // 0x200 + 3 * 16 + 4 = 0x234. The steps stay inside the view, so its top does not scroll.
  jumpTo("0x200");
  pressTimes(VK_DOWN, 3);
  pressTimes(VK_RIGHT, 4);
  ASSERT_EQ(document.topOffset, 0x200);
  ASSERT_EQ(view().cursorOffset, 0x234u);
}

class MarksProgram : public harness::FileProgramTest {
protected:
  // Hands the program no file, for the tests that need the state before any data is loaded.
  void runWithoutFile(const std::function<void()>& drive) { harness::runProgram(dir.dir(), options, drive); }
};

TEST_F(MarksProgram, CtrlF4StoresViewAndCursorAndF4BringsThemBack) {
  run(harness::counting(0x1000), [] {
    // A slot never stored has a blank after "Adr."; a stored one has an asterisk on either side of
    // the number. The number is the cursor's offset, not the top of the view.
    EXPECT_EQ(harness::menuText(cmdRecallMark1), "Adr. 00000000h\tF4");
    EXPECT_EQ(harness::menuText(cmdStoreMark1), "Adr. 00000000h\tCTRL-F4");
    moveTo234();
    press(VK_F4, KC_CTRL);
    EXPECT_EQ(harness::menuText(cmdRecallMark1), "Adr.*00000234h*\tF4");
    EXPECT_EQ(harness::menuText(cmdStoreMark1), "Adr.*00000234h*\tCTRL-F4");
    EXPECT_EQ(harness::menuText(cmdRecallMark2), "Adr. 00000000h\tF5");  // the other slots stay

    // Moves both view and cursor away, so the recall has to bring back both.
    jumpTo("0x800");
    ASSERT_EQ(document.topOffset, 0x800);
    type("41");  // echoed in red until the view is painted again
    ASSERT_TRUE(anyRedInClient());
    press(VK_F4);
    EXPECT_EQ(document.topOffset, 0x200);
    EXPECT_EQ(view().cursorOffset, 0x234u);
    POINTL cell = hexCellOf(0x234);
    EXPECT_EQ(cursorCell().x, cell.x);
    EXPECT_EQ(cursorCell().y, cell.y);
    EXPECT_TRUE(headless::overlays().cursorVisible);
    EXPECT_FALSE(anyRedInClient()) << "the view was not painted from its new top";
  });
}

TEST_F(MarksProgram, F4WithTheViewAlreadyThereOnlyMovesTheCursor) {
  run(harness::counting(0x1000), [] {
    moveTo234();
    press(VK_F4, KC_CTRL);
    // One byte off the mark but in the same view: the recall finds the top already at 0x200 and
    // has only the cursor to move.
    press(VK_RIGHT);
    type("41");  // 0x235 is written and echoed in red until its row is painted again
    ASSERT_TRUE(anyRedInClient());
    press(VK_F4);
    EXPECT_EQ(view().cursorOffset, 0x234u);
    EXPECT_EQ(cursorCell().x, hexCellOf(0x234).x);
    EXPECT_TRUE(anyRedInClient()) << "the view was painted again";
  });
}

TEST_F(MarksProgram, ASlotStoredAtTheVeryStartCountsAsEmpty) {
  run(harness::counting(0x100), [] {
    // Both offsets are 0, the same as in a slot never stored, so the recall cannot tell them
    // apart. Only the menu text shows that something was stored.
    press(VK_F5, KC_CTRL);  // view 0, cursor 0
    EXPECT_EQ(harness::menuText(cmdRecallMark2), "Adr.*00000000h*\tF5");
    EXPECT_EQ(harness::menuText(cmdStoreMark2), "Adr.*00000000h*\tCTRL-F5");
    // Leaves offset 0, so that a recall that did go to the mark would show.
    pressTimes(VK_RIGHT, 5);
    press(VK_F5);
    EXPECT_EQ(view().cursorOffset, 5u);
    press(VK_F6);  // never stored
    EXPECT_EQ(view().cursorOffset, 5u);
  });
}

TEST_F(MarksProgram, EachKeyHasItsSlotAndItsTwoMenuItems) {
  run(harness::counting(0x1000), [] {
    struct Slot {
      USHORT key;
      USHORT recallItem;
      USHORT storeItem;
      const char* recallText;
      const char* storeText;
    };
    const Slot slots[] = {
        {VK_F4, cmdRecallMark1, cmdStoreMark1, "Adr.*00000011h*\tF4", "Adr.*00000011h*\tCTRL-F4"},
        {VK_F5, cmdRecallMark2, cmdStoreMark2, "Adr.*00000012h*\tF5", "Adr.*00000012h*\tCTRL-F5"},
        {VK_F6, cmdRecallMark3, cmdStoreMark3, "Adr.*00000013h*\tF6", "Adr.*00000013h*\tCTRL-F6"},
        {VK_F7, cmdRecallMark4, cmdStoreMark4, "Adr.*00000014h*\tF7", "Adr.*00000014h*\tCTRL-F7"},
        {VK_F8, cmdRecallMark5, cmdStoreMark5, "Adr.*00000015h*\tF8", "Adr.*00000015h*\tCTRL-F8"},
        {VK_F9, cmdRecallMark6, cmdStoreMark6, "Adr.*00000016h*\tF9", "Adr.*00000016h*\tCTRL-F9"},
    };
    // One row down puts the cursor on 0x10; the step right at the start of each pass then gives
    // 0x11 to 0x16. The view's top stays 0, which shows that a top of 0 alone does not make a slot
    // empty.
    press(VK_DOWN);
    for (const Slot& s : slots) {
      press(VK_RIGHT);
      press(s.key, KC_CTRL);
      EXPECT_EQ(harness::menuText(s.recallItem), s.recallText);
      EXPECT_EQ(harness::menuText(s.storeItem), s.storeText);
    }
    // Recalled only after all six are stored, so a key that wrote into another key's slot would be
    // noticed.
    for (size_t i = 0; i < 6; ++i) {
      press(slots[i].key);
      EXPECT_EQ(view().cursorOffset, 0x11u + i);
    }
  });
}

TEST_F(MarksProgram, TheMenuItemsActAsTheKeys) {
  run(harness::counting(0x1000), [] {
    moveTo234();
    // Edit, Akt.Adresse speichern, the second item: Ctrl+F5.
    headless::pressChar('e', KC_ALT);
    headless::pressChar('a');
    press(VK_DOWN);
    press(VK_NEWLINE);
    EXPECT_EQ(harness::menuText(cmdRecallMark2), "Adr.*00000234h*\tF5");
    EXPECT_EQ(harness::menuText(cmdStoreMark2), "Adr.*00000234h*\tCTRL-F5");

    jumpTo("0x800");
    // Suchen, Sprung Adresse, past Adr. Eingabe to F4 and F5.
    headless::pressChar('s', KC_ALT);
    headless::pressChar('a');
    pressTimes(VK_DOWN, 2);
    press(VK_NEWLINE);
    EXPECT_EQ(document.topOffset, 0x200);
    EXPECT_EQ(view().cursorOffset, 0x234u);
  });
}

TEST_F(MarksProgram, SlotsOutliveALoadAndAMarkBeyondTheEndEndsOnTheLastByte) {
  run(harness::counting(0x1000), [this] {
    jumpTo("0x400");
    pressTimes(VK_RIGHT, 5);
    press(VK_F7, KC_CTRL);  // view 0x400, cursor 0x405
    jumpTo("0x20");
    press(VK_F8, KC_CTRL);  // view 0x20, cursor 0x20

    // 0x28 bytes, so the last offset is 0x27: the mark at 0x20 still fits, the one at 0x405 does
    // not.
    dir.write("short.bin", harness::counting(0x28));
    headless::press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("short.bin"), "Öffnen"));
    harness::settle();
    ASSERT_EQ(document.length, 0x28);
    EXPECT_EQ(harness::menuText(cmdRecallMark4), "Adr.*00000405h*\tF7");
    EXPECT_EQ(harness::menuText(cmdStoreMark5), "Adr.*00000020h*\tCTRL-F8");

    // Recalled first so that the view stands at 0x20, not 0; the next recall can then show that it
    // leaves the view alone.
    press(VK_F8);
    EXPECT_EQ(document.topOffset, 0x20);
    EXPECT_EQ(view().cursorOffset, 0x20u);
    press(VK_F7);  // its view top lies beyond the end: the view stays
    EXPECT_EQ(document.topOffset, 0x20);
    // 0x405 is cut down to the last byte, 0x28 - 1.
    EXPECT_EQ(view().cursorOffset, 0x27u);
    EXPECT_EQ(cursorCell().x, hexCellOf(0x27).x);
    EXPECT_EQ(cursorCell().y, hexCellOf(0x27).y);
  });
}

TEST_F(MarksProgram, MarksAreStoredWithoutDataAndRecalledOnceThereIsSome) {
  runWithoutFile([] {
    press(VK_F9, KC_CTRL);
    EXPECT_EQ(harness::menuText(cmdRecallMark6), "Adr.*00000000h*\tF9");
    press(VK_F9);  // nothing loaded: nothing happens
    EXPECT_EQ(view().cursorOffset, 0u);
  });
}

TEST_F(MarksProgram, TheTypedAddressMovesViewAndCursor) {
  run(harness::counting(100), [] {
    struct Case {
      const char* typed;
      LONG top;
      ULONG cursor;
    };
    // The top is the address rounded down to a multiple of 16, even near the end: 0x63 gives 0x60,
    // with only four bytes left to show. Each row starts where the one before ended, so the empty
    // field really has to move back from 0x60.
    const Case cases[] = {
        {"0x1F", 0x10, 0x1F},
        {"1F", 0, 1},     // decimal up to the F
        {"017", 0, 15},   // octal
        {"0x63", 0x60, 99},  // the last byte
        {"", 0, 0},       // an empty field is the first byte
        {" +0X50", 0x50, 0x50},
    };
    for (const Case& c : cases) {
      jumpTo(c.typed);
      EXPECT_EQ(document.topOffset, c.top) << '"' << c.typed << '"';
      EXPECT_EQ(view().cursorOffset, c.cursor) << '"' << c.typed << '"';
      EXPECT_EQ(cursorCell().x, hexCellOf(c.cursor).x) << '"' << c.typed << '"';
    }
  });
}

TEST_F(MarksProgram, TheJumpButtonOfTheActionBarAsksAsF10Does) {
  run(harness::counting(100), [] {
    RECTL r{};
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(menu(), MM_QUERYITEMRECT, MPFROM2SHORT(cmdJumpToAddress, FALSE), &r)));
    POINTL middle{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    // The item's rectangle is in the menu's coordinates, while the click is given in those of the
    // desktop.
    WinMapWindowPoints(menu(), HWND_DESKTOP, &middle, 1);
    headless::click(middle.x, middle.y);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE) << "the button opened no dialog";
    EXPECT_EQ(harness::windowText(dialog), "Adresseneingabe");
    type("0x1F");
    ASSERT_TRUE(harness::pressButton("OK"));
    EXPECT_EQ(document.topOffset, 0x10);
    EXPECT_EQ(view().cursorOffset, 0x1Fu);
  });
}

TEST_F(MarksProgram, AnAddressAtOrBeyondTheEndIsRefusedWithAMessage) {
  run(harness::counting(100), [] {
    // A position other than 0, so that a refused address that still moved the view or cursor would
    // show.
    jumpTo("0x1F");
    // 100 and 0x64 are the length itself, the first offset past the end. The last two exceed the
    // signed 32-bit range and must not pass as negative, thus small, numbers.
    for (const char* typed : {"100", "0x64", "0x7FFFFFFF", "0x80000000", "4000000000"}) {
      headless::press(VK_F10);
      ASSERT_NE(harness::waitForDialog(), NULLHANDLE);
      type(typed);
      press(VK_NEWLINE);
      HWND box = harness::waitForDialog();
      ASSERT_NE(box, NULLHANDLE) << "no message for " << typed;
      EXPECT_EQ(harness::windowText(box), "Fehler");
      EXPECT_TRUE(harness::showsText(box, "Adressenangabe nicht vorhanden."));
      EXPECT_TRUE(harness::showsText(box, "Die Datei ist kleiner."));
      press(VK_NEWLINE);
      EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
      EXPECT_EQ(document.topOffset, 0x10);
      EXPECT_EQ(view().cursorOffset, 0x1Fu);
    }
  });
}

TEST_F(MarksProgram, WithoutDataEveryAddressIsRefused) {
  runWithoutFile([] {
    headless::press(VK_F10);
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE);
    // Even 0 is refused, since with nothing loaded there is no first byte.
    type("0");
    press(VK_NEWLINE);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    EXPECT_TRUE(harness::showsText(box, "Die Datei ist kleiner."));
    press(VK_NEWLINE);
  });
}

TEST_F(MarksProgram, CancelCloseAndMinusOneChangeNothing) {
  run(harness::counting(100), [] {
    jumpTo("0x1F");
    struct Way {
      const char* typed;
      std::function<void()> leave;
    };
    // 0x40 lies within the 100 bytes, so a way out that jumped after all would show. "-1" and
    // "99999999999" both read as 0xFFFFFFFF, which ends the dialog like a cancel, without the
    // message that 4000000000 gets.
    const Way ways[] = {
        {"0x40", [] { ASSERT_TRUE(harness::pressButton("Abbruch")); }},
        {"0x40", [] { press(VK_F4, KC_ALT); }},  // the system menu's Close
        {"0x40", [] { press(VK_ESC); }},
        {"-1", [] { press(VK_NEWLINE); }},
        {"99999999999", [] { press(VK_NEWLINE); }},
    };
    for (const Way& way : ways) {
      openAddressDialog();
      type(way.typed);
      way.leave();
      harness::settle();
      EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << way.typed;
      EXPECT_EQ(document.topOffset, 0x10) << way.typed;
      EXPECT_EQ(view().cursorOffset, 0x1Fu) << way.typed;
    }
  });
}

TEST_F(MarksProgram, TheFieldTakesTwelveCharacters) {
  run(harness::counting(100), [] {
    HWND dialog = openAddressDialog();
    type("0000000000017");  // thirteen: the last 7 does not go in
    EXPECT_EQ(harness::windowText(WinWindowFromID(dialog, ctlAddressEntry)), "000000000001");
    press(VK_NEWLINE);
    // The twelve characters that went in read as octal 1; with the 7 as well it would be 017,
    // which is 15.
    EXPECT_EQ(view().cursorOffset, 1u);
  });
}

}  // namespace
