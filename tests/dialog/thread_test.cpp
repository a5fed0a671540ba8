// A dialog on a thread of its own (WinLoadDlg + WinProcessDlg there), ended by WinDismissDlg
// from the first thread, as the found-address list is.
#include <atomic>
#include <thread>

#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

const DialogTemplate listTemplate{
    300, "Liste", FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER | FS_SCREENALIGN, 100, 100, 90, 100, {}, 0,
    {{WC_LISTBOX, 301, "", 0, 0, 90, 90, WS_TABSTOP, {}, 0, 0}}};

TEST(DialogThreads, WinDismissDlgFromAnotherThreadEndsTheDialogsOwnLoop) {
  std::atomic<HWND> dialog{NULLHANDLE};
  std::atomic<ULONG> result{0};
  std::atomic<bool> initOnOwnThread{false};
  std::thread listThread([&] {
    HAB ownHab = WinInitialize(0);
    HMQ ownQueue = WinCreateMsgQueue(ownHab, 0);
    static std::atomic<std::thread::id> procThread;
    PFNWP proc = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
      if (msg == WM_INITDLG) procThread = std::this_thread::get_id();
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
    };
    HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, proc, &listTemplate, nullptr);
    initOnOwnThread = procThread.load() == std::this_thread::get_id();
    dialog = dlg;
    result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    WinDestroyMsgQueue(ownQueue);
    WinTerminate(ownHab);
  });
  while (!dialog) std::this_thread::yield();
  // The first thread feeds the list and ends it, as the program's main thread does.
  WinSendDlgItemMsg(dialog, 301, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("00000234h->41 "));
  EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 301, LM_QUERYITEMCOUNT, nullptr, nullptr)), 1u);
  EXPECT_TRUE(WinDismissDlg(dialog, 7));
  // A second dismissal changes nothing; the dialog's thread may already have ended and
  // destroyed it, so only the result tells.
  WinDismissDlg(dialog, 9);
  listThread.join();
  EXPECT_TRUE(initOnOwnThread);
  EXPECT_EQ(result, 7u);
}

// A dialog owned by a frame of the first thread, run by a message loop of its own: the owner
// keeps taking input, and WinDismissDlg from the first thread marks it FF_DLGDISMISSED and wakes
// that loop. Activating the owner brings the dialog up above it.
TEST(DialogThreads, AModelessDialogOwnedByAnotherThreadsFrameEndsAtFfDlgDismissed) {
  WinRegisterClass(hab, "ThreadOwner", WinDefWindowProc, 0, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND client = NULLHANDLE;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "ThreadOwner", "Eigner", 0, NULLHANDLE, 0, &client);
  ASSERT_NE(frame, NULLHANDLE);
  WinSetWindowPos(frame, HWND_TOP, 50, 50, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  std::atomic<HWND> dialog{NULLHANDLE};
  std::atomic<bool> dismissedSeen{false};
  std::thread listThread([&] {
    HAB ownHab = WinInitialize(0);
    HMQ ownQueue = WinCreateMsgQueue(ownHab, 0);
    HWND dlg = WinCreateDlg(HWND_DESKTOP, frame, nullptr, &listTemplate, nullptr);
    WinShowWindow(dlg, TRUE);
    dialog = dlg;
    QMSG message{};
    while (!(WinQueryWindowUShort(dlg, QWS_FLAGS) & FF_DLGDISMISSED) && WinGetMsg(ownHab, &message, NULLHANDLE, 0, 0))
      WinDispatchMsg(ownHab, &message);
    dismissedSeen = (WinQueryWindowUShort(dlg, QWS_FLAGS) & FF_DLGDISMISSED) != 0;
    WinDestroyWindow(dlg);
    WinDestroyMsgQueue(ownQueue);
    WinTerminate(ownHab);
  });
  while (!dialog) std::this_thread::yield();
  EXPECT_EQ(WinQueryWindowUShort(dialog, QWS_FLAGS) & FF_DLGDISMISSED, 0);
  EXPECT_TRUE(WinIsWindowEnabled(frame)) << "a dialog without WinProcessDlg leaves its owner alone";
  WinSetActiveWindow(HWND_DESKTOP, frame);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), dialog.load()) << "the owned dialog went behind its owner";
  EXPECT_TRUE(WinDismissDlg(dialog, 3));
  listThread.join();
  EXPECT_TRUE(dismissedSeen);
  WinDestroyWindow(frame);
}

}  // namespace
