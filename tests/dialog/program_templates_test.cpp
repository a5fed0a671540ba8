// The program's own dialog templates as the dialog manager builds them: every control inside
// its dialog, the limits and the radio groups the program relies on.
#include "resources/ids.h"
#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

// The parameter is the resource id of a dialog.
class ProgramTemplate : public testing::TestWithParam<ULONG> {};

TEST_P(ProgramTemplate, EveryControlLiesInsideTheDialogBelowItsTitleBar) {
  // Stops here if the id has no template; the count at the end dereferences the same lookup.
  ASSERT_NE(PmFindDialog(GetParam()), nullptr);
  // WinLoadDlg only builds the dialog and runs no modal loop, so the test can measure it directly
  // and must destroy it itself.
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, GetParam(), nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  SWP frame = positionOf(dlg);
  EXPECT_GE(frame.x, 0);
  EXPECT_GE(frame.y, 0);
  EXPECT_LE(frame.x + frame.cx, 1024);
  EXPECT_LE(frame.y + frame.cy, 768);
  LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME), title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
  int controls = 0;
  for (HWND w = WinQueryWindow(dlg, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
    if (WinQueryWindowUShort(w, QWS_ID) >= 0x8000) continue;  // the frame's own title bar and menus
    SWP c = positionOf(w);
    SCOPED_TRACE(textOf(w));
    EXPECT_GE(c.x, border);
    EXPECT_GE(c.y, border);
    EXPECT_LE(c.x + c.cx, frame.cx - border);
    // Coordinates grow upward from the lower left corner, so the title bar is taken off the top of
    // the frame's height.
    EXPECT_LE(c.y + c.cy, frame.cy - border - title);
    ++controls;
  }
  // A control the dialog manager left out would pass the loop unnoticed; the count catches it.
  EXPECT_EQ(static_cast<size_t>(controls), PmFindDialog(GetParam())->controls.size());
  WinDestroyWindow(dlg);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ProgramTemplate, testing::Values(5031u, 5054u, 5057u, 5091u, 5093u));

TEST(ProgramTemplates, TheAddressFieldTakesTwelveCharacters) {
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, dlgAddress, nullptr); },
            [] {
              // Fourteen characters are typed; the field keeps the first twelve, "0x" and ten
              // digits, and drops "BC".
              headless::typeText("0x123456789ABC");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(WinWindowFromID(lastDialog, ctlAddressEntry)), "0x123456789A");
              // Escape ends the modal dialog, which lets the WinDlgBox call in the first lambda
              // return.
              headless::press(VK_ESC);
            });
}

TEST(ProgramTemplates, TheCombineDialogsThreeRadioGroupsAreIndependent) {
  auto checked = [](USHORT id) { return WinSendDlgItemMsg(lastDialog, id, BM_QUERYCHECK, nullptr, nullptr) != nullptr; };
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, dlgCombine, nullptr); },
            [&] {
              // The first and the last button clicked share a group, so the last click clears the
              // first. The two clicked between them belong to the other groups and must stay
              // checked.
              for (USHORT id : {ctlCombineCurrentByte, ctlCombine16Bit, ctlCombineShiftLeft, ctlCombineOperandBytes}) {
                clickMiddle(WinWindowFromID(lastDialog, id));
                EXPECT_TRUE(headless::waitIdle());
              }
              EXPECT_FALSE(checked(ctlCombineCurrentByte));
              EXPECT_TRUE(checked(ctlCombineOperandBytes));
              EXPECT_TRUE(checked(ctlCombine16Bit));
              EXPECT_TRUE(checked(ctlCombineShiftLeft));
              // This button shares its group with ctlCombineShiftLeft: the click clears that one
              // and leaves the operand group alone.
              clickMiddle(WinWindowFromID(lastDialog, ctlCombineNoShift));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_FALSE(checked(ctlCombineShiftLeft));
              EXPECT_TRUE(checked(ctlCombineOperandBytes));
              headless::press(VK_ESC);
            });
}

}  // namespace
