// The end of the first thread's use of the window system: the host closes with it. A program
// of its own, since every test after it would find the host closed.
#include <thread>

#include "tests/window/fixture.h"

namespace {

TEST(Terminate, ReleasingTheFirstThreadsAnchorBlockClosesTheHost) {
  FakeHost& host = fakeHost();
  HAB hab = firstThread().hab;
  registerRecorded(hab);
  HWND w = makeWindow(HWND_DESKTOP, 0, 0, 50, 50);
  drainMessages();
  // Another thread ending its use leaves the window open.
  std::thread([] {
    HAB other = window::anchorBlockForCurrentThread();
    EXPECT_TRUE(window::releaseAnchorBlock(other));
  }).join();
  EXPECT_EQ(host.closeCount(), 0);

  EXPECT_TRUE(window::releaseAnchorBlock(hab));
  EXPECT_EQ(host.closeCount(), 1);
  EXPECT_FALSE(window::releaseAnchorBlock(hab));  // released already: nothing closes twice
  EXPECT_EQ(host.closeCount(), 1);

  // Messages still work; nothing more is shown on the closed host.
  int presents = host.presentCount();
  WinInvalidateRect(w, nullptr, FALSE);
  WinPostMsg(w, WM_USER, nullptr, nullptr);
  drainMessages();
  EXPECT_EQ(Recorder::get().entriesOf(w, WM_USER).size(), 1u);
  EXPECT_EQ(host.presentCount(), presents);
  WinDestroyWindow(w);
}

}  // namespace
