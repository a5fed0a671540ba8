// The desktop's own conventions in the editor: an entry field reached by Tab or as a dialog's
// first tab stop has its text selected, the system menu moves and sizes the frame by keyboard,
// the action bar's bitmap buttons run with Enter only, Alt alone enters and leaves menu mode,
// and the pointer takes the system's shapes outside the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpi/pointer.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/frame_placement.h"
#include "tests/support/program_harness.h"

namespace {

using harness::press;
using harness::type;

void pressChar(USHORT ch, USHORT flags = 0) {
  headless::pressChar(ch, flags);
  harness::settle();
}

using harness::Placement;
using harness::framePlacement;

// The whole text of an entry field is selected, and the cursor stands in the field.
void expectWholeTextSelected(HWND field) {
  ASSERT_NE(field, NULLHANDLE);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
  const std::string text = harness::windowText(field);
  ASSERT_FALSE(text.empty());
  MRESULT selection = WinSendMsg(field, EM_QUERYSEL, MPVOID, MPVOID);
  EXPECT_EQ(SHORT1FROMMR(selection), 0);
  EXPECT_EQ(SHORT2FROMMR(selection), text.size());
  const headless::Overlays o = headless::overlays();
  SWP at{};
  WinQueryWindowPos(field, &at);
  POINTL corner{0, 0};
  WinMapWindowPoints(field, HWND_DESKTOP, &corner, 1);
  EXPECT_TRUE(o.cursorVisible);
  EXPECT_GE(o.cursorX, corner.x);
  EXPECT_LT(o.cursorX, corner.x + at.cx);
}

class DesktopConventions : public ::testing::Test {
protected:
  void run(const std::function<void()>& drive) { harness::runProgram(dir.dir(), options, drive); }
  TempDir dir;
  harness::Options options = [] {
    harness::Options o;
    o.writeProfile = true;
    o.frameX = 100;
    o.frameY = 100;
    o.frameCx = 640;
    o.frameCy = 300;
    return o;
  }();
};

TEST_F(DesktopConventions, AnEntryFieldReachedByTheDialogOrByTabHasItsTextSelected) {
  dir.write("data.bin", std::string(8192, 'x'));
  run([this] {
    harness::command(cmdOpenSection);
    ASSERT_TRUE(harness::chooseFile(dir.path("data.bin"), "Öffnen"));
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    HWND start = WinWindowFromID(dialog, ctlSectionStartEntry);
    HWND end = WinWindowFromID(dialog, ctlSectionEndEntry);
    // The first tab stop has the focus, its text selected: typing replaces it.
    expectWholeTextSelected(start);
    type("1000");
    EXPECT_EQ(harness::windowText(start), "1000");
    press(VK_TAB);
    expectWholeTextSelected(end);
    type("1FFF");
    EXPECT_EQ(harness::windowText(end), "1FFF");
    press(VK_BACKTAB);
    expectWholeTextSelected(start);
    press(VK_ESC);
  });
}

TEST_F(DesktopConventions, TheSystemMenuMovesAndSizesTheFrameByKeyboard) {
  run([] {
    const Placement before = framePlacement();
    // Verschieben: the arrows move by 8 pixels, Enter ends; the mouse no longer moves it then.
    press(VK_SPACE, KC_ALT);
    pressChar('v');
    press(VK_RIGHT);
    press(VK_RIGHT);
    press(VK_UP);
    press(VK_NEWLINE);
    const Placement moved{before.x + 16, before.y + 8, before.cx, before.cy};
    EXPECT_EQ(framePlacement(), moved);
    headless::mouseMove(500, 500);
    headless::mouseMove(300, 200);
    harness::settle();
    EXPECT_EQ(framePlacement(), moved);

    // Größe ändern: the arrows move the right and the bottom edge, Esc puts the frame back.
    press(VK_SPACE, KC_ALT);
    pressChar('g');
    press(VK_RIGHT);
    press(VK_DOWN);
    EXPECT_EQ(framePlacement(), (Placement{moved.x, moved.y - 8, moved.cx + 8, moved.cy + 8}));
    press(VK_ESC);
    EXPECT_EQ(framePlacement(), moved);
    headless::mouseMove(600, 100);
    harness::settle();
    EXPECT_EQ(framePlacement(), moved);
    // The keys reach the editor again.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
  });
}

TEST_F(DesktopConventions, AltAloneEntersMenuModeAndBitmapButtonsRunWithEnterOnly) {
  run([] {
    HWND menu = WinWindowFromID(harness::frame(), FID_MENU);
    // Alt alone enters menu mode and leaves it; so does Esc.
    press(VK_ALT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    press(VK_ALT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
    press(VK_ALT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    press(VK_ESC);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
    // Alt with a key is no Alt alone.
    headless::key(VK_ALT, 0, KC_ALT);
    headless::press(VK_F9, KC_ALT);
    headless::keyUp(VK_ALT, 0);
    harness::settle();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());

    // From Datei along the bar to the first bitmap button, "Datei öffnen".
    press(VK_ALT);
    for (int i = 0; i < 5; ++i) press(VK_RIGHT);
    press(VK_DOWN);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "Down ran the button";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    press(VK_NEWLINE);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE) << "Enter did not run the button";
    EXPECT_TRUE(harness::showsText(dialog, "Datei öffnen"));
    press(VK_ESC);
  });
}

// Shift+Esc shows the system menu as Alt+Space does, in the main frame and in a dialog; in menu
// mode F10 backs up one level and then leaves the menu, whatever the program's own F10 does.
TEST_F(DesktopConventions, ShiftEscShowsTheSystemMenuAndF10BacksOutOfMenus) {
  run([] {
    HWND systemMenu = WinWindowFromID(harness::frame(), FID_SYSMENU);
    press(VK_ESC, KC_SHIFT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), systemMenu);
    pressChar('x');  // Maximieren
    SWP pos{};
    WinQueryWindowPos(harness::frame(), &pos);
    EXPECT_TRUE(pos.fl & SWP_MAXIMIZE);
    press(VK_ESC, KC_SHIFT);
    pressChar('w');  // Wiederherstellen
    WinQueryWindowPos(harness::frame(), &pos);
    EXPECT_FALSE(pos.fl & (SWP_MAXIMIZE | SWP_MINIMIZE));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());

    // Alt+D opens Datei; F10 closes it, a second F10 leaves the menu, and no dialog came.
    HWND menu = WinWindowFromID(harness::frame(), FID_MENU);
    pressChar('d', KC_ALT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    press(VK_F10);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
    press(VK_F10);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);

    // In the address dialog Shift+Esc opens its system menu instead of cancelling it.
    press(VK_F10);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    press(VK_ESC, KC_SHIFT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, FID_SYSMENU));
    EXPECT_EQ(harness::activeDialog(), dialog);
    // Esc closes the menu, a second leaves menu mode: the dialog has the keys again.
    press(VK_ESC);
    press(VK_ESC);
    EXPECT_EQ(harness::activeDialog(), dialog);
    EXPECT_TRUE(WinIsChild(WinQueryFocus(HWND_DESKTOP), dialog));
    press(VK_ESC);
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
  });
}

// The picture the host was given for the pointer is the system pointer's.
void expectPointer(LONG x, LONG y, LONG id, const char* where) {
  headless::mouseMove(x, y);
  harness::settle();
  gpi::PointerImage expected;
  ASSERT_TRUE(gpi::copyPointerImage(WinQuerySysPointer(HWND_DESKTOP, id, FALSE), expected)) << where;
  const headless::Overlays o = headless::overlays();
  EXPECT_FALSE(o.pointerHidden) << where;
  EXPECT_EQ(o.pointerImage, expected.argb) << where;
  EXPECT_EQ(o.pointerHotX, expected.hotX) << where;
  EXPECT_EQ(o.pointerHotY, expected.hotY) << where;
}

TEST_F(DesktopConventions, ThePointerTakesTheSystemShapesOutsideTheDump) {
  run([] {
    // The frame stands at 100,100, 640 x 300, inside a 4-pixel sizing border.
    struct Spot {
      const char* where;
      LONG x, y, pointer;
    };
    const Spot spots[] = {
        {"desktop", 900, 600, SPTR_ARROW},
        {"left border", 101, 250, SPTR_SIZEWE},
        {"right border", 738, 250, SPTR_SIZEWE},
        {"top border", 400, 398, SPTR_SIZENS},
        {"bottom border", 400, 101, SPTR_SIZENS},
        {"top left corner", 102, 397, SPTR_SIZENWSE},
        {"bottom right corner", 737, 102, SPTR_SIZENWSE},
        {"top right corner", 737, 397, SPTR_SIZENESW},
        {"bottom left corner", 102, 102, SPTR_SIZENESW},
        {"title bar", 400, 385, SPTR_ARROW},
        {"desktop again", 50, 50, SPTR_ARROW},
    };
    for (const Spot& spot : spots) expectPointer(spot.x, spot.y, spot.pointer, spot.where);
    // The action bar, and in a dialog its entry field and its buttons.
    HWND menu = WinWindowFromID(harness::frame(), FID_MENU);
    POINTL onMenu{30, 10};
    WinMapWindowPoints(menu, HWND_DESKTOP, &onMenu, 1);
    expectPointer(onMenu.x, onMenu.y, SPTR_ARROW, "action bar");
    press(VK_F3);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    for (HWND control : {harness::findClass(dialog, WC_ENTRYFIELD), harness::findText(dialog, "Abbrechen")}) {
      ASSERT_NE(control, NULLHANDLE);
      SWP at{};
      WinQueryWindowPos(control, &at);
      POINTL middle{at.cx / 2, at.cy / 2};
      WinMapWindowPoints(control, HWND_DESKTOP, &middle, 1);
      const bool entry = control == harness::findClass(dialog, WC_ENTRYFIELD);
      expectPointer(middle.x, middle.y, entry ? SPTR_TEXT : SPTR_ARROW, entry ? "entry field" : "button");
    }
    press(VK_ESC);
  });
}

}  // namespace
