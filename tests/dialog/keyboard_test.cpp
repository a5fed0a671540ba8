// The dialog's keyboard and its commands: Esc, the system menu's Close, Enter, Tab and
// Shift+Tab, arrows inside a group, mnemonics, radio button groups.
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

// Needs a dialog run with recordingProc, which sets lastDialog; the test without a procedure has
// to find its windows through the active window.
HWND item(USHORT id) { return WinWindowFromID(lastDialog, id); }
// The check state comes back as a number in a pointer-like result, so unchecked, which is 0,
// compares equal to nullptr.
bool checked(USHORT id) { return WinSendMsg(item(id), BM_QUERYCHECK, nullptr, nullptr) != nullptr; }

TEST(DialogKeys, EscGivesCommandTwoAndEndsTheDialogWithIt) {
  forget();
  ULONG result = 0;
  runDriven([&] { result = runProbe(recordingProc); }, [] { headless::press(VK_ESC); });
  EXPECT_EQ(result, static_cast<ULONG>(DID_CANCEL));
  EXPECT_TRUE(sawCommand(DID_CANCEL));
}

TEST(DialogKeys, TheSystemMenusCloseGivesWmCloseAndThenCommandTwo) {
  forget();
  ULONG result = 0;
  runDriven([&] { result = runProbe(recordingProc); },
            [] {
              // Posting leaves the message to the dialog's own thread and its loop, the way a menu
              // choice would arrive there.
              WinPostMsg(lastDialog, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
            });
  EXPECT_EQ(result, static_cast<ULONG>(DID_CANCEL));
  std::vector<Seen> all = seen();
  // The size of the list stands for "not found". Comparing with it in the loop also keeps the
  // first match and ignores later ones.
  size_t close = all.size(), command = all.size();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].msg == WM_CLOSE && close == all.size()) close = i;
    if (all[i].msg == WM_COMMAND && all[i].id == DID_CANCEL && command == all.size()) command = i;
  }
  // Both must have been found before they are compared: with the command missing, its index would
  // be the size and the order check would pass.
  ASSERT_LT(close, all.size());
  ASSERT_LT(command, all.size());
  EXPECT_LT(close, command);
}

TEST(DialogKeys, ChoosingCloseInTheRealSystemMenuEndsTheDialogAsCancelled) {
  forget();
  ULONG result = 0;
  runDriven([&] { result = runProbe(recordingProc); },
            [] {
              HWND sysmenu = WinWindowFromID(lastDialog, FID_SYSMENU);
              ASSERT_NE(sysmenu, NULLHANDLE);
              clickMiddle(sysmenu);
              // The menu has to be open before the letter is pressed; otherwise the key would go
              // to the control with the focus.
              EXPECT_TRUE(headless::waitIdle());
              // An open menu takes its mnemonic without Alt.
              headless::pressChar('s');  // "~Schließen"
            });
  EXPECT_EQ(result, static_cast<ULONG>(DID_CANCEL));
  bool sawClose = false;
  for (const Seen& s : seen()) sawClose = sawClose || s.msg == WM_CLOSE;
  EXPECT_TRUE(sawClose);
}

TEST(DialogKeys, EnterPressesTheDefaultButton) {
  ULONG result = 0;
  // The focus is still in the entry field, so Enter has to find the default button from there.
  runDriven([&] { result = runProbe(recordingProc); }, [] { headless::press(VK_NEWLINE); });
  EXPECT_EQ(result, static_cast<ULONG>(DID_OK));
}

TEST(DialogKeys, TabAndShiftTabWalkTheTabStopsInTemplateOrder) {
  std::vector<HWND> forward, backward;
  runDriven([] { runProbe(recordingProc); },
            [&] {
              // Ten rounds note the focus before each Tab, and one more entry follows the loop:
              // eleven in all, where the last has come round to the entry field again. No radio
              // button is checked, so each of the four is a stop of its own.
              for (int i = 0; i < 10; ++i) {
                forward.push_back(WinQueryFocus(HWND_DESKTOP));
                headless::press(VK_TAB);
                EXPECT_TRUE(headless::waitIdle());
              }
              forward.push_back(WinQueryFocus(HWND_DESKTOP));
              // One step back from the first stop wraps to the last one, the Cancel button.
              headless::press(VK_TAB, KC_SHIFT);
              EXPECT_TRUE(headless::waitIdle());
              backward.push_back(WinQueryFocus(HWND_DESKTOP));
              // The handles are looked up while the dialog is still open, since they are gone once
              // Esc has ended it.
              std::vector<HWND> expected;
              for (USHORT id : std::initializer_list<USHORT>{entryId, radio1Id, radio2Id, radio3Id, radio4Id, checkId, listId, mleId, USHORT(DID_OK),
                                USHORT(DID_CANCEL), entryId})
                expected.push_back(item(id));
              EXPECT_EQ(forward, expected);
              EXPECT_EQ(backward, std::vector<HWND>{item(DID_CANCEL)});
              headless::press(VK_ESC);
            });
}

TEST(DialogKeys, TabIntoARadioGroupLandsOnItsCheckedButtonAndLeavesTheGroupNext) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              // The click checks the second button of the first group. From the entry field Tab
              // then skips the first button, and the next Tab leaves the group for the second one,
              // where nothing is checked and the first button is taken.
              clickMiddle(item(radio2Id));
              EXPECT_TRUE(headless::waitIdle());
              clickMiddle(item(entryId));
              EXPECT_TRUE(headless::waitIdle());
              headless::press(VK_TAB);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(radio2Id));
              headless::press(VK_TAB);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(radio3Id));
              headless::press(VK_TAB, KC_SHIFT);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(radio2Id));
              headless::press(VK_ESC);
            });
}

TEST(DialogKeys, RadioButtonsOfOneGroupExcludeEachOtherAndTwoGroupsDoNot) {
  forget();
  runDriven([] { runProbe(recordingProc); },
            [] {
              clickMiddle(item(radio1Id));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(checked(radio1Id));
              clickMiddle(item(radio2Id));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_FALSE(checked(radio1Id));
              EXPECT_TRUE(checked(radio2Id));
              clickMiddle(item(radio3Id));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(checked(radio2Id)) << "the second group leaves the first alone";
              EXPECT_TRUE(checked(radio3Id));
              // The arrows move and check inside the group, wrapping at its ends.
              headless::press(VK_DOWN);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(radio4Id));
              EXPECT_TRUE(checked(radio4Id));
              EXPECT_FALSE(checked(radio3Id));
              // The second group holds only two buttons, so Down on radio4Id wraps to radio3Id and
              // does not run on into another control.
              headless::press(VK_DOWN);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(radio3Id));
              EXPECT_TRUE(checked(radio2Id));
              headless::press(VK_ESC);
            });
  // Arrow keys count as clicks too: radio3Id is clicked once with the mouse and once by the wrap,
  // radio4Id only by an arrow.
  EXPECT_EQ(countControl(radio1Id, BN_CLICKED), 1u);
  EXPECT_EQ(countControl(radio2Id, BN_CLICKED), 1u);
  EXPECT_EQ(countControl(radio3Id, BN_CLICKED), 2u);
  EXPECT_EQ(countControl(radio4Id, BN_CLICKED), 1u);
}

TEST(DialogKeys, CheckBoxesToggleAndSpaceClicksTheFocusedButton) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              clickMiddle(item(checkId));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(checked(checkId));
              // The click has also given the check box the focus, so Space reaches the same box
              // and clears it.
              headless::press(VK_SPACE);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_FALSE(checked(checkId));
              headless::press(VK_ESC);
            });
}

TEST(DialogKeys, MnemonicsMoveToTheControlAfterAStaticTextAndClickButtons) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              // The focus starts in the entry field, so it is moved away first; otherwise the
              // first mnemonic could do nothing and still pass.
              clickMiddle(item(radio1Id));
              EXPECT_TRUE(headless::waitIdle());
              // This letter belongs to a static text, which cannot take the focus and hands it to
              // the entry field behind it.
              headless::pressChar('n', KC_ALT);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(entryId));
              // For a button the mnemonic does both: it moves the focus and clicks, so the box
              // ends up checked.
              headless::pressChar('p', KC_ALT);
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(checkId));
              EXPECT_TRUE(checked(checkId));
              headless::press(VK_ESC);
            });
}

TEST(DialogKeys, ADialogWithoutAProcedureEndsWithTheButtonPressed) {
  ULONG result = 0;
  runDriven([&] { result = runProbe(nullptr); },
            [] {
              // Without a procedure nothing sets lastDialog or records messages, so the dialog is
              // found as the active window and only its result can be checked.
              HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
              clickMiddle(WinWindowFromID(dlg, DID_OK));
            });
  EXPECT_EQ(result, static_cast<ULONG>(DID_OK));
}

}  // namespace
