// MM_SETITEMATTR from a thread of its own, as the found-address list sends it to the main
// window's menu: the window system hands it to the menu's thread, which must be handling its
// messages meanwhile.
#include <atomic>
#include <thread>

#include "resources/ids.h"
#include "tests/frame/frame_fixture.h"

namespace {

using MenuThreadTest = FrameTest;

struct Exchange {
  HWND menu = NULLHANDLE;
  std::atomic<int> step{0};        // 1: enabled sent, 2: may disable, 3: disabled sent
  std::atomic<bool> failed{false};
};

BOOL reached(void* arg) {
  auto* e = static_cast<Exchange*>(arg);
  return e->step.load() == 1 || e->step.load() == 3;
}

void listThread(Exchange* e) {
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  if (!WinSendMsg(e->menu, MM_SETITEMATTR, MPFROM2SHORT(cmdShowFoundList, TRUE), MPFROM2SHORT(MIA_DISABLED, 0)))
    e->failed = true;
  e->step = 1;
  while (e->step.load() != 2) std::this_thread::yield();
  if (!WinSendMsg(e->menu, MM_SETITEMATTR, MPFROM2SHORT(cmdShowFoundList, TRUE),
                  MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)))
    e->failed = true;
  e->step = 3;
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
}

USHORT disabled(HWND menu) {
  return SHORT1FROMMR(
      WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(cmdShowFoundList, TRUE), MPFROMSHORT(MIA_DISABLED)));
}

TEST_F(MenuThreadTest, AnotherThreadEnablesAndDisablesTheListItem) {
  Exchange e;
  e.menu = menu;
  std::thread other(listThread, &e);
  ASSERT_TRUE(WinWaitFor(hab, reached, &e, 10000));
  EXPECT_EQ(disabled(menu), 0);
  e.step = 2;
  ASSERT_TRUE(WinWaitFor(hab, reached, &e, 10000));
  other.join();
  EXPECT_EQ(disabled(menu), MIA_DISABLED);
  EXPECT_FALSE(e.failed.load());
}

}  // namespace
