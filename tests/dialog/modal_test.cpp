// Modality: while a dialog runs, its owner's frame takes no input; afterwards the frame is
// enabled and active again.
#include <atomic>

#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

std::atomic<int> clientClicks{0};

// Counts the button presses that get through to the owner's client window.
MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_BUTTON1DOWN) ++clientClicks;
  if (msg == WM_PAINT) {
    RECTL r;
    // Beginning and ending the paint validates the window; otherwise WM_PAINT would keep coming
    // back.
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
    WinEndPaint(hps);
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(Modal, TheOwnersFrameIsDisabledWhileTheDialogRunsAndActiveAfterwards) {
  WinRegisterClass(hab, "ModalOwner", clientProc, 0, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND client = NULLHANDLE;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "ModalOwner", "Besitzer", 0, NULLHANDLE, 0, &client);
  ASSERT_NE(frame, NULLHANDLE);
  // The frame is made active beforehand, so that the last check sees the activation return to it.
  WinSetWindowPos(frame, HWND_TOP, 600, 400, 300, 200, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE | SWP_SHOW);
  HWND dialogOwner = NULLHANDLE;
  bool frameEnabled = true;
  clientClicks = 0;
  runDriven([&] {
              // Creating and processing are separate steps here so that the owner can be read in
              // between. WinProcessDlg leaves the window in existence, hence the explicit destroy.
              HWND dlg = WinCreateDlg(HWND_DESKTOP, client, recordingProc, &probeTemplate(), nullptr);
              dialogOwner = WinQueryWindow(dlg, QW_OWNER);
              WinProcessDlg(dlg);
              WinDestroyWindow(dlg);
            },
            [&] {
              frameEnabled = WinIsWindowEnabled(frame);
              clickMiddle(client);
              // Gives the click time to arrive, so that a count of zero means it was refused and
              // not merely late.
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_NE(WinQueryActiveWindow(HWND_DESKTOP), frame);
              headless::press(VK_ESC);
            });
  // The client stays the owner, yet it is the frame around it that gets disabled.
  EXPECT_EQ(dialogOwner, client);
  EXPECT_FALSE(frameEnabled);
  EXPECT_EQ(clientClicks, 0);
  EXPECT_TRUE(WinIsWindowEnabled(frame));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
  WinDestroyWindow(frame);
}

}  // namespace
