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

}  // namespace
