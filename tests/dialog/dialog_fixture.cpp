/*
 * Starts one window system for the whole test process and lets a second thread work a modal dialog
 * while the first thread runs it. The global environment creates the message queue before the
 * tests run. A dialog using recordingProc notes its messages in a mutex-guarded list, which the
 * tests read back from either thread. That list outlives each dialog, so a test that searches or
 * counts messages calls forget() first.
 */
#include "tests/dialog/dialog_fixture.h"

#include <atomic>
#include <thread>

namespace dlgtest {

HAB hab = NULLHANDLE;
HMQ hmq = NULLHANDLE;
HWND lastDialog = NULLHANDLE;

namespace {

class Desktop : public testing::Environment {
 public:
  void SetUp() override {
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
  }
};

// Registering during static initialisation puts it in place before the tests start; googletest
// owns the object and deletes it.
testing::Environment* const desktop = testing::AddGlobalTestEnvironment(new Desktop);

std::mutex seenLock;
std::vector<Seen> seenMessages;

}  // namespace

void runDriven(const std::function<void()>& show, const std::function<void()>& drive) {
  std::atomic<bool> shown{false};
  std::thread driver([&] {
    EXPECT_TRUE(headless::waitIdle()) << "the desktop did not settle before the drive";
    drive();
    // The dialog should be ending now; whatever stays open once the desktop is idle is ended
    // here, innermost first.
    for (int i = 0; i < 50 && !shown; ++i) {
      // A round that times out, or finds show() already back, dismisses nothing but still counts
      // towards the 50.
      if (!headless::waitIdle(100) || shown) continue;
      ADD_FAILURE() << "the drive left a dialog open";
      if (HWND active = WinQueryActiveWindow(HWND_DESKTOP)) WinDismissDlg(active, DID_ERROR);
    }
  });
  show();
  shown = true;
  // Both callables and `shown` are captured by reference, so the driver must finish before this
  // frame goes away.
  driver.join();
}

void record(const Seen& s) {
  std::lock_guard<std::mutex> guard(seenLock);
  seenMessages.push_back(s);
}

std::vector<Seen> seen() {
  std::lock_guard<std::mutex> guard(seenLock);
  return seenMessages;
}

void forget() {
  std::lock_guard<std::mutex> guard(seenLock);
  seenMessages.clear();
}

bool sawCommand(USHORT id) {
  // seen() hands out a copy, so the lock is not held during the search.
  for (const Seen& s : seen())
    if (s.msg == WM_COMMAND && s.id == id) return true;
  return false;
}

size_t countControl(USHORT id, USHORT code) {
  size_t n = 0;
  for (const Seen& s : seen())
    if (s.msg == WM_CONTROL && s.id == id && s.code == code) ++n;
  return n;
}

MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      lastDialog = hwnd;
      record({msg, 0, 0, WinIsWindowVisible(hwnd) != 0});
      break;
    case WM_COMMAND: record({msg, SHORT1FROMMP(mp1), 0, true}); break;
    case WM_CONTROL: record({msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), true}); break;
    case WM_CLOSE: record({msg, 0, 0, true}); break;
    default: break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

POINTL onDesktop(HWND hwnd, LONG x, LONG y) {
  POINTL p{x, y};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
  return p;
}

void clickAt(HWND hwnd, LONG x, LONG y) {
  POINTL p = onDesktop(hwnd, x, y);
  headless::click(p.x, p.y);
}

void clickMiddle(HWND hwnd) {
  SWP swp = positionOf(hwnd);
  // Half the size is already a point in the window's own coordinates: an 80 by 24 window is
  // clicked at 40, 12.
  clickAt(hwnd, swp.cx / 2, swp.cy / 2);
}

SWP positionOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return swp;
}

std::string textOf(HWND hwnd) {
  char buffer[1024] = {};
  WinQueryWindowText(hwnd, sizeof(buffer), buffer);
  return buffer;
}

}  // namespace dlgtest
