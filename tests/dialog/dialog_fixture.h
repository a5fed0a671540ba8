// The dialog tests' desktop: one window system per process, started once. A test runs its
// dialog on the first thread (WinDlgBox and friends run their own loop there) and drives it
// from a second thread through the headless driver.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/headless/driver.h"
#include "platform/pm.h"

namespace dlgtest {

extern HAB hab;
extern HMQ hmq;

// Runs `show` here (it runs a modal dialog and returns when the dialog ends) while `drive`
// runs on a second thread once the desktop has settled. Should `drive` leave the dialog open,
// the driver ends it so that the test cannot hang.
void runDriven(const std::function<void()>& show, const std::function<void()>& drive);

// What a test's dialog procedure saw, guarded because the driver looks while it runs.
struct Seen {
  ULONG msg = 0;
  USHORT id = 0;    // WM_COMMAND: the command; WM_CONTROL: the control
  USHORT code = 0;  // WM_CONTROL: the notification
  bool visible = false;
};
void record(const Seen& seen);
std::vector<Seen> seen();
void forget();
bool sawCommand(USHORT id);
size_t countControl(USHORT id, USHORT code);

// A dialog procedure that records WM_INITDLG, WM_COMMAND, WM_CONTROL and WM_CLOSE and leaves
// everything else (dismissing included) to WinDefDlgProc.
MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
extern HWND lastDialog;  // set at WM_INITDLG by recordingProc

// A point of a window in desktop coordinates; a click there.
POINTL onDesktop(HWND hwnd, LONG x, LONG y);
void clickAt(HWND hwnd, LONG x, LONG y);
void clickMiddle(HWND hwnd);
SWP positionOf(HWND hwnd);
std::string textOf(HWND hwnd);

}  // namespace dlgtest
