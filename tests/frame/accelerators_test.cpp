// The main accelerator table turns its keys into commands for the client; every other key, and every key
// release, reaches the client as WM_CHAR.
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/frame/frame_fixture.h"

namespace {

using AcceleratorTest = FrameTest;

// One key as it is handed to the headless driver: a virtual key or a character, with the other
// left 0, and the modifier flags. The command is compared only for keys that the table translates.
struct KeyCase {
  const char* name;
  USHORT vk, ch, flags;
  USHORT command;
};

// Letters match in either case and also as control codes: with Ctrl held, 's' (0x73) may arrive as
// 0x73 & 0x1F = 0x13 and must still start the search.
const KeyCase accelerators[] = {
    {"Alt+F4", VK_F4, 0, KC_ALT, cmdExit},
    {"F2", VK_F2, 0, 0, cmdSaveNow},
    {"F3", VK_F3, 0, 0, cmdOpenFile},
    {"Ctrl+s", 0, 's', KC_CTRL, cmdSearch},
    {"Ctrl+n", 0, 'n', KC_CTRL, cmdSearchNext},
    {"Ctrl+u", 0, 'u', KC_CTRL, cmdUndo},
    {"Ctrl+c", 0, 'c', KC_CTRL, cmdCopy},
    {"Ctrl+i", 0, 'i', KC_CTRL, cmdInformation},
    {"Ctrl+a", 0, 'a', KC_CTRL, cmdAbout},
    {"Ctrl+v", 0, 'v', KC_CTRL, cmdCombineAgain},
    {"F1", VK_F1, 0, 0, cmdHelp},
    {"F10", VK_F10, 0, 0, cmdJumpToAddress},
    {"Ctrl+S", 0, 'S', KC_CTRL | KC_SHIFT, cmdSearch},
    {"Ctrl+S as control code", 0, 0x13, KC_CTRL, cmdSearch},
};

TEST_F(AcceleratorTest, EveryEntryGivesItsCommandAndNoCharacter) {
  for (const KeyCase& k : accelerators) {
    headless::key(k.vk, k.ch, k.flags);
    settle();
    // take() removes the commands it returns, so the count of one covers this key alone.
    auto commands = take(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << k.name;
    EXPECT_EQ(commands[0].a, k.command) << k.name;
    // The source tells the client that the command came from a key and not from a menu or a
    // button.
    EXPECT_EQ(commands[0].b, CMDSRC_ACCELERATOR) << k.name;
    EXPECT_TRUE(take(WM_CHAR).empty()) << k.name;
    headless::keyUp(k.vk, k.ch, k.flags);
    settle();
    // The release is not translated and reaches the client as a WM_CHAR. It is taken out here, or
    // the next key's check for no characters would find it.
    take(WM_CHAR);
  }
}

// Several of these are near misses of table entries: F2 saves but Shift+F2 does not, F4 needs Alt
// and not Ctrl, and 's' without Ctrl is plain text. Modifiers have to match exactly.
const KeyCase plainKeys[] = {
    {"F4", VK_F4, 0, 0, 0},           {"F9", VK_F9, 0, 0, 0},          {"Ctrl+F4", VK_F4, 0, KC_CTRL, 0},
    {"Ctrl+F9", VK_F9, 0, KC_CTRL, 0}, {"x", 0, 'x', 0, 0},             {"s", 0, 's', 0, 0},
    {"Alt+x", 0, 'x', KC_ALT, 0},     {"Shift+F2", VK_F2, 0, KC_SHIFT, 0}, {"Ctrl+x", 0, 'x', KC_CTRL, 0},
};

TEST_F(AcceleratorTest, OtherKeysReachTheClientWithTheirFlags) {
  for (const KeyCase& k : plainKeys) {
    headless::key(k.vk, k.ch, k.flags);
    settle();
    EXPECT_TRUE(take(WM_COMMAND).empty()) << k.name;
    auto chars = take(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u) << k.name;
    // The driver's key type shows up as an extra flag: Ctrl+F4 gives KC_CTRL | KC_VIRTUALKEY, a
    // plain 'x' gives KC_CHAR.
    USHORT expected = k.flags | (k.vk ? KC_VIRTUALKEY : 0) | (k.ch ? KC_CHAR : 0);
    // The mask leaves other flags out of the comparison. KC_KEYUP stays in, so a press that
    // arrives marked as a release fails.
    EXPECT_EQ(chars[0].a & (KC_VIRTUALKEY | KC_CHAR | KC_CTRL | KC_ALT | KC_SHIFT | KC_KEYUP), expected) << k.name;
    EXPECT_EQ(chars[0].vk, k.vk) << k.name;
    EXPECT_EQ(chars[0].ch, k.ch) << k.name;
    headless::keyUp(k.vk, k.ch, k.flags);
    settle();
    take(WM_CHAR);
  }
}

TEST_F(AcceleratorTest, AReleaseIsNeverTranslated) {
  // F2 is in the table, so a release that was looked up there would save a second time after the
  // press.
  headless::keyUp(VK_F2, 0);
  settle();
  EXPECT_TRUE(take(WM_COMMAND).empty());
  auto chars = take(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_TRUE(chars[0].a & KC_KEYUP);
  EXPECT_EQ(chars[0].vk, VK_F2);
}

TEST_F(AcceleratorTest, TheTableCanBeQueriedAndTakenAway) {
  HACCEL table = WinQueryAccelTable(hab, frame);
  ASSERT_NE(table, NULLHANDLE);
  // Setting a null table only detaches the old one from the frame; the handle queried before stays
  // usable and is set again below.
  WinSetAccelTable(hab, NULLHANDLE, frame);
  headless::key(VK_F2, 0);
  settle();
  EXPECT_TRUE(take(WM_COMMAND).empty());
  EXPECT_EQ(take(WM_CHAR).size(), 1u);
  WinSetAccelTable(hab, table, frame);
  headless::key(VK_F2, 0);
  settle();
  EXPECT_EQ(take(WM_COMMAND).size(), 1u);
}

TEST_F(AcceleratorTest, AFrameWithoutATableTranslatesOnlyItsSystemKeys) {
  // These flags ask for no accelerator table, although the same resource id supplies the menu. The
  // client class is the fixture's, so its messages go into the same event list.
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_DLGBORDER;
  HWND otherClient = NULLHANDLE;
  HWND other = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "RecordingClient", "Ohne Tabelle", 0, NULLHANDLE,
                                  resMainWindow, &otherClient);
  WinSetWindowPos(other, HWND_TOP, 200, 200, 400, 200, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  settle();
  // Keys go to the window with the focus. Without this check they could reach the fixture's own
  // frame, which has a table.
  ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), otherClient);
  EXPECT_EQ(WinQueryAccelTable(hab, other), NULLHANDLE);
  for (USHORT vk : {VK_F2, VK_F3, VK_F10}) {
    headless::key(vk, 0);
    settle();
    EXPECT_EQ(take(WM_CHAR).size(), 1u) << vk;
  }
  headless::key(0, 's', KC_CTRL);
  settle();
  EXPECT_EQ(take(WM_CHAR).size(), 1u);
  EXPECT_TRUE(take(WM_COMMAND).empty());
  // Its menu's mnemonics still open the submenus, and Alt+F4 closes it through its client.
  headless::key(0, 'd', KC_ALT);
  settle();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(other, FID_MENU));
  headless::key(VK_ESC, 0x1b);
  headless::key(VK_ESC, 0x1b);
  settle();
  headless::key(VK_F4, 0, KC_ALT);
  settle();
  // The recording client notes WM_CLOSE and does nothing more, so the frame survives and is
  // destroyed by hand below. The character check that follows also covers Alt+d and both Escapes,
  // none of which may reach the client.
  EXPECT_EQ(take(WM_CLOSE).size(), 1u);
  EXPECT_TRUE(take(WM_CHAR).empty());
  WinDestroyWindow(other);
}

// Works on messages built by hand, without a window or a queue. A match rewrites the message in
// place, including its target, from 42 to the given window 7. A release or a message of another
// kind returns false, and the release keeps its WM_CHAR.
TEST(AcceleratorTranslate, OnlyMatchingKeyDownsChangeTheMessage) {
  HACCEL table = WinLoadAccelTable(NULLHANDLE, NULLHANDLE, resMainWindow);
  ASSERT_NE(table, NULLHANDLE);
  QMSG down{42, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_F3), 0, {0, 0}, 0};
  ASSERT_TRUE(WinTranslateAccel(NULLHANDLE, 7, table, &down));
  EXPECT_EQ(down.hwnd, 7u);
  EXPECT_EQ(down.msg, ULONG(WM_COMMAND));
  EXPECT_EQ(SHORT1FROMMP(down.mp1), cmdOpenFile);
  QMSG up{42, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY | KC_KEYUP, 1, 0), MPFROM2SHORT(0, VK_F3), 0, {0, 0}, 0};
  EXPECT_FALSE(WinTranslateAccel(NULLHANDLE, 7, table, &up));
  EXPECT_EQ(up.msg, ULONG(WM_CHAR));
  QMSG other{42, WM_PAINT, 0, 0, 0, {0, 0}, 0};
  EXPECT_FALSE(WinTranslateAccel(NULLHANDLE, 7, table, &other));
  EXPECT_EQ(WinLoadAccelTable(NULLHANDLE, NULLHANDLE, 4999), NULLHANDLE);
}

}  // namespace
