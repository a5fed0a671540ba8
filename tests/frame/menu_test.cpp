// The main menu built from its template: its items, its two rows, changes by message, and
// choosing items with the mouse and the keyboard.
#include <string>

#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/frame/frame_fixture.h"

namespace {

std::string itemText(HWND menu, USHORT id) {
  char buffer[128] = {};
  WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof buffer), buffer);
  return buffer;
}

bool itemValid(HWND menu, USHORT id) { return LONGFROMMR(WinSendMsg(menu, MM_ISITEMVALID, MPFROM2SHORT(id, TRUE), 0)); }

USHORT itemAttr(HWND menu, USHORT id, USHORT mask) {
  return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(mask)));
}

using MenuTemplateTest = FrameTest;

TEST_F(MenuTemplateTest, ItemsCarryTheirTextsWithMnemonicsAndAcceleratorTexts) {
  struct Case {
    USHORT id;
    const char* text;
  } cases[] = {
      {itemNoAction, "~Datei"},  // the first of the ids shared by headings, separators and statics
      {cmdOpenFile, "~Datei öffnen...\tF3"},
      {cmdOpenSection, "Datei ~teil-öffnen..."},
      {cmdSaveNow, "Datei sofort sp~eichern\tF2"},
      {cmdRecentFile1, " "},
      {cmdExit, "~Exit\tAlt-F4"},
      {cmdSearchNext, "~Nächste suchen\tCTRL-N"},
      {cmdShowFoundList, "Anzeige Suchen~listbox"},
      {cmdJumpToAddress, "Adr. Eingabe\tF10"},
      {cmdRecallMark5, "Adr. 00000000h\tF8"},
      {cmdStoreMark5, "Adr. 00000000h\tCTRL-F8"},
      {cmdCombine, "~Verknüpfung\tCTRL-V"},
      {cmdSaveSettingsOnExit, "~Einstellung beim beenden speichern"},
      {cmdInformation, "I~nfo über...\tCTRL-I"},
      {itemFileLength, "Dateilänge: ?"},
  };
  for (const Case& c : cases) EXPECT_EQ(itemText(menu, c.id), c.text) << c.id;
}

TEST_F(MenuTemplateTest, TheBarHasFiveHeadingsAndASecondRowOfButtons) {
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, 0, 0)), 22);
  RECTL heading = menuItemRect(itemNoAction, FALSE);
  RECTL open = menuItemRect(cmdOpenFile, FALSE);    // bitmap bmpOpen of the second row
  RECTL length = menuItemRect(itemFileLength, FALSE);  // the file length at its right end
  EXPECT_LE(open.yTop, heading.yBottom);
  EXPECT_EQ(open.xLeft, heading.xLeft);
  EXPECT_EQ(open.xRight - open.xLeft - 1, 24);  // a 20 x 20 bitmap as a button, a pixel apart
  EXPECT_GT(length.xLeft, open.xRight);
  EXPECT_LT(length.yTop, heading.yBottom);
  // The frame gave the bar both rows: the client starts below the second one.
  SWP clientPos{};
  WinQueryWindowPos(client, &clientPos);
  POINTL clientTop = desktopPoint(client, 0, clientPos.cy);
  EXPECT_LE(clientTop.y, open.yBottom);
}

TEST_F(MenuTemplateTest, OnlyTheListItemStartsDisabled) {
  EXPECT_EQ(itemAttr(menu, cmdShowFoundList, MIA_DISABLED), MIA_DISABLED);
  EXPECT_FALSE(itemValid(menu, cmdShowFoundList));
  for (USHORT id : {cmdOpenFile, cmdSearch, cmdSearchNext, cmdStopSearch, cmdJumpToAddress, cmdSaveSettingsOnExit})
    EXPECT_EQ(itemAttr(menu, id, MIA_DISABLED | MIA_CHECKED), 0) << id;
}

TEST_F(MenuTemplateTest, RemovingTheRecentFileItemsLeavesTheRestOfDatei) {
  // The Datei submenu has 12 items; each removal answers what is left of it.
  USHORT expected = 11;
  for (USHORT id : {cmdRecentFile1, cmdRecentFile2, cmdRecentFile3, itemRecentFilesSeparator}) {
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_REMOVEITEM, MPFROM2SHORT(id, TRUE), 0)), expected--) << id;
    EXPECT_FALSE(itemValid(menu, id));
  }
  EXPECT_EQ(itemText(menu, cmdRecentFile1), "");
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_REMOVEITEM, MPFROM2SHORT(cmdRecentFile1, TRUE), 0)), USHORT(MIT_ERROR));
  // Opened, the submenu shows Drucken right under the separator after 6010.
  clickAt(centre(menuItemRect(itemNoAction, FALSE)));
  RECTL save = menuItemRect(cmdSaveNow, TRUE), print = menuItemRect(cmdPrint, TRUE);
  EXPECT_GT(save.yBottom, print.yTop);
  EXPECT_LE(save.yBottom - print.yTop, 10);  // only a separator between them
  EXPECT_TRUE(itemValid(menu, cmdPrint));
  EXPECT_TRUE(itemValid(menu, cmdExit));
}

TEST_F(MenuTemplateTest, TextsAndAttributesChangeByMessage) {
  WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(itemFileLength), MPFROMP("Dateilänge: 4096 - 00001000h"));
  EXPECT_EQ(itemText(menu, itemFileLength), "Dateilänge: 4096 - 00001000h");
  WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(cmdStoreMark1), MPFROMP("Adr.*000000ABh*\tCTRL-F4"));
  EXPECT_EQ(itemText(menu, cmdStoreMark1), "Adr.*000000ABh*\tCTRL-F4");
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(cmdSaveSettingsOnExit, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  EXPECT_EQ(itemAttr(menu, cmdSaveSettingsOnExit, MIA_CHECKED), MIA_CHECKED);
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(cmdSaveSettingsOnExit, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
  EXPECT_EQ(itemAttr(menu, cmdSaveSettingsOnExit, MIA_CHECKED), 0);
  // Without "search submenus" an item of a submenu is not found.
  EXPECT_FALSE(LONGFROMMR(
      WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(cmdShowFoundList, FALSE), MPFROM2SHORT(MIA_DISABLED, 0))));
  EXPECT_EQ(itemAttr(menu, cmdShowFoundList, MIA_DISABLED), MIA_DISABLED);
}

using MenuInputTest = FrameTest;

TEST_F(MenuInputTest, ABitmapButtonSendsItsCommandToTheClient) {
  clickAt(centre(menuItemRect(cmdOpenFile, FALSE)));  // bitmap bmpOpen
  auto commands = take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, cmdOpenFile);
  EXPECT_EQ(commands[0].b, CMDSRC_MENU);
}

TEST_F(MenuInputTest, ClickingAHeadingThenAnItemChoosesIt) {
  clickAt(centre(menuItemRect(itemNoAction, FALSE)));
  EXPECT_TRUE(take(WM_COMMAND).empty());
  clickAt(centre(menuItemRect(cmdOpenSection, TRUE)));
  auto commands = take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, cmdOpenSection);
  // The menu has closed: the item has no place on the screen any more.
  RECTL r{};
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(cmdOpenSection, TRUE), &r)));
}

TEST_F(MenuInputTest, DisabledItemsAndSeparatorsChooseNothing) {
  clickAt(centre(menuItemRect(itemNoAction, FALSE)));
  clickAt(centre(menuItemRect(itemRecentFilesSeparator, TRUE)));  // a separator: the menu stays open
  // Suchen is the second heading: move along the bar to open it.
  RECTL datei = menuItemRect(itemNoAction, FALSE);
  POINTL suchen{datei.xRight + 10, (datei.yBottom + datei.yTop) / 2};
  headless::mouseMove(suchen.x, suchen.y);
  settle();
  clickAt(centre(menuItemRect(cmdShowFoundList, TRUE)));  // disabled
  EXPECT_TRUE(take(WM_COMMAND).empty());
  clickAt(centre(menuItemRect(cmdSearchNext, TRUE)));
  auto commands = take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, cmdSearchNext);
}

TEST_F(MenuInputTest, AClickOutsideClosesTheMenu) {
  clickAt(centre(menuItemRect(itemNoAction, FALSE)));
  RECTL r{};
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(cmdOpenFile, TRUE), &r)));
  clickAt(desktopPoint(client, 50, 20));
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(cmdOpenFile, TRUE), &r)));
  EXPECT_TRUE(take(WM_COMMAND).empty());
  // The click only closed the menu; the next one reaches the client again.
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(MenuInputTest, AltMnemonicOpensASubmenuAndTheLetterChooses) {
  headless::key(0, 'd', KC_ALT);
  settle();
  RECTL r{};
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(cmdOpenSection, TRUE), &r)));
  // The menu holds the focus while it is open, so the client's text cursor goes away.
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);
  headless::key(0, 't');
  settle();
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  auto commands = take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, cmdOpenSection);
  EXPECT_TRUE(take(WM_CHAR).empty());  // the menu took the keys
}

TEST_F(MenuInputTest, ArrowsMoveAndEnterChoosesEscCloses) {
  headless::key(0, 's', KC_ALT);  // Suchen: cmdSearch selected first
  settle();
  headless::key(VK_DOWN, 0);      // cmdSearchNext
  headless::key(VK_NEWLINE, 0x0d);
  settle();
  auto commands = take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].a, cmdSearchNext);

  headless::key(0, 'h', KC_ALT);
  settle();
  headless::key(VK_ESC, 0x1b);
  headless::key(VK_ESC, 0x1b);
  settle();
  headless::key(0, 'x');
  settle();
  EXPECT_TRUE(take(WM_COMMAND).empty());
  auto chars = take(WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);  // out of menu mode, keys reach the client again
  EXPECT_EQ(chars[0].ch, 'x');
}

TEST_F(MenuInputTest, SubmenusStayOnTheDesktopNearItsEdges) {
  RECTL desk{};
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  // Low on the desktop and far right: the Suchen submenu has no room below the bar, and the
  // cascade of Sprung Adresse none to the right.
  WinSetWindowPos(frame, NULLHANDLE, desk.xRight - 400, -180, 600, 300, SWP_MOVE | SWP_SIZE);
  settle();
  headless::key(0, 's', KC_ALT);
  settle();
  headless::key(0, 'a');
  settle();
  for (USHORT id : {cmdSearch, cmdStopSearch, cmdJumpToAddress, cmdRecallMark6}) {
    RECTL r = menuItemRect(id, TRUE);
    EXPECT_GE(r.xLeft, 0) << id;
    EXPECT_LE(r.xRight, desk.xRight) << id;
    EXPECT_GE(r.yBottom, 0) << id;
    EXPECT_LE(r.yTop, desk.yTop) << id;
  }
  // The cascade went to the left of its parent item instead.
  EXPECT_LT(menuItemRect(cmdJumpToAddress, TRUE).xLeft, menuItemRect(cmdStopSearch, TRUE).xLeft);
}

TEST_F(MenuInputTest, TheSystemMenuClosesTheWindowThroughTheClient) {
  RECTL sys{};
  HWND sysMenu = WinWindowFromID(frame, FID_SYSMENU);
  ASSERT_NE(sysMenu, NULLHANDLE);
  WinQueryWindowRect(sysMenu, &sys);
  clickAt(desktopPoint(sysMenu, sys.xRight / 2, sys.yTop / 2));
  RECTL close{};
  ASSERT_TRUE(LONGFROMMR(WinSendMsg(sysMenu, MM_QUERYITEMRECT, MPFROM2SHORT(SC_CLOSE, TRUE), &close)));
  POINTL at = desktopPoint(sysMenu, (close.xLeft + close.xRight) / 2, (close.yBottom + close.yTop) / 2);
  clickAt(at);
  EXPECT_EQ(take(WM_CLOSE).size(), 1u);
}

}  // namespace
