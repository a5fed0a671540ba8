// The program's own dialog templates as the dialog manager builds them: every control inside
// its dialog, the limits and the radio groups the program relies on.
#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

class ProgramTemplate : public testing::TestWithParam<ULONG> {};

TEST_P(ProgramTemplate, EveryControlLiesInsideTheDialogBelowItsTitleBar) {
  ASSERT_NE(PmFindDialog(GetParam()), nullptr);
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
    EXPECT_LE(c.y + c.cy, frame.cy - border - title);
    ++controls;
  }
  EXPECT_EQ(static_cast<size_t>(controls), PmFindDialog(GetParam())->controls.size());
  WinDestroyWindow(dlg);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ProgramTemplate, testing::Values(5031u, 5054u, 5057u, 5091u, 5093u));

TEST(ProgramTemplates, TheAddressFieldTakesTwelveCharacters) {
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, 5091, nullptr); },
            [] {
              headless::typeText("0x123456789ABC");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_EQ(textOf(WinWindowFromID(lastDialog, 5092)), "0x123456789A");
              headless::press(VK_ESC);
            });
}

TEST(ProgramTemplates, TheCombineDialogsThreeRadioGroupsAreIndependent) {
  auto checked = [](USHORT id) { return WinSendDlgItemMsg(lastDialog, id, BM_QUERYCHECK, nullptr, nullptr) != nullptr; };
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, 5057, nullptr); },
            [&] {
              for (USHORT id : {5059, 5071, 5074, 5060}) {
                clickMiddle(WinWindowFromID(lastDialog, id));
                EXPECT_TRUE(headless::waitIdle());
              }
              EXPECT_FALSE(checked(5059));
              EXPECT_TRUE(checked(5060));
              EXPECT_TRUE(checked(5071));
              EXPECT_TRUE(checked(5074));
              clickMiddle(WinWindowFromID(lastDialog, 5077));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_FALSE(checked(5074));
              EXPECT_TRUE(checked(5060));
              headless::press(VK_ESC);
            });
}

}  // namespace
