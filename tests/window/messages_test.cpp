// Queues and messages across threads: sends, posts, waits, quitting and idleness.
#include <atomic>
#include <future>
#include <thread>

#include "tests/window/fixture.h"

namespace {

// A thread with its own queue and one window, running its message loop until WM_QUIT.
class Worker {
 public:
  // Starts the thread and then blocks on the future until the window exists, so a test can use
  // every field as soon as construction ends. The wait also keeps the local promise alive while
  // the thread still needs it by reference.
  Worker() {
    std::promise<HWND> made;
    auto ready = made.get_future();
    thread = std::thread([this, &made] {
      HAB hab = window::anchorBlockForCurrentThread();
      // The queue handle and thread id are stored before set_value. The future then orders these
      // writes before the constructor's return, so the creating thread reads them without a lock.
      hmq = WinCreateMsgQueue(hab, 0);
      id = std::this_thread::get_id();
      made.set_value(makeWindow(HWND_OBJECT, 0, 0, 0, 0, 1, NULLHANDLE, 0));
      QMSG q;
      while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
      WinDestroyMsgQueue(hmq);  // takes the thread's windows with it
      window::releaseAnchorBlock(hab);
    });
    window = ready.get();
  }
  ~Worker() { stop(); }
  // Safe to call twice: after the first join the thread is no longer joinable and the call returns
  // early, which lets the destructor call it in every case.
  void stop() {
    if (!thread.joinable()) return;
    // The quit goes to the queue, not to the window, because a test may have destroyed the window
    // already. The loop would then still end and join would not hang.
    WinPostQueueMsg(hmq, WM_QUIT, nullptr, nullptr);
    thread.join();
  }
  HWND window = NULLHANDLE;
  HMQ hmq = NULLHANDLE;
  std::thread::id id;
  std::thread thread;
};

using Messages = WindowTest;

TEST_F(Messages, PostedMessagesKeepTheirOrderAndQuitEndsTheLoop) {
  HWND w = topLevel(0, 0, 10, 10, 0);
  // The quit sits in the middle on purpose. WinGetMsg returns FALSE for it, so the loop collects
  // two messages and leaves WM_USER + 3 in the queue, while q still holds the quit itself.
  for (ULONG m : std::initializer_list<ULONG>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_USER + 3}) WinPostMsg(w, m, nullptr, nullptr);
  QMSG q;
  std::vector<ULONG> got;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) got.push_back(q.msg);
  EXPECT_EQ(got, (std::vector<ULONG>{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_QUIT));
  ASSERT_TRUE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));  // what came after the quit is still there
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_USER + 3));

  // A quit posted through a window outlives the window.
  WinPostMsg(w, WM_USER + 4, nullptr, nullptr);
  WinPostMsg(w, WM_QUIT, nullptr, nullptr);
  WinDestroyWindow(w);
  // WM_USER + 4 was posted ahead of the quit, yet the first get must yield the quit: the ordinary
  // message goes away with its window.
  EXPECT_FALSE(WinGetMsg(hab, &q, NULLHANDLE, 0, 0));
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_QUIT));
}

TEST_F(Messages, SendToAnotherThreadRunsThereAndReturnsTheResult) {
  Worker worker;
  Recorder::get().on(worker.window, [](HWND, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_USER;
    return MRFROMLONG(LONGFROMMP(mp1) * 2);
  });
  EXPECT_EQ(LONGFROMMR(WinSendMsg(worker.window, WM_USER, MPFROMLONG(21), nullptr)), 42u);
  auto entries = Recorder::get().entriesOf(worker.window, WM_USER);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].thread, worker.id);
  EXPECT_FALSE(WinInSendMsg(hab));
}

TEST_F(Messages, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  Worker worker;
  HWND mine = topLevel(0, 0, 10, 10, 0);
  // Written by the handler on the worker's thread and read here, hence atomic.
  std::atomic<bool> workerWasInSend{false};
  // The worker, handling our message, sends one back to us; we, still waiting for our first
  // send, handle it and send a third to the worker, which is waiting in its own send.
  Recorder::get().on(worker.window, [&](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_USER || msg == WM_USER + 2;
    if (!handled) return nullptr;
    if (msg == WM_USER) return MRFROMLONG(LONGFROMMR(WinSendMsg(mine, WM_USER + 1, nullptr, nullptr)) + 1);
    workerWasInSend = WinInSendMsg(NULLHANDLE) != FALSE;
    return MRFROMLONG(100);
  });
  Recorder::get().on(mine, [&](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_USER + 1;
    if (!handled) return nullptr;
    return MRFROMLONG(LONGFROMMR(WinSendMsg(worker.window, WM_USER + 2, nullptr, nullptr)) + 10);
  });
  // The nested results add up on the way back: the innermost handler gives 100, this thread's
  // handler adds 10, and the worker's first handler adds 1, making 111. A missing level would show
  // in the digits.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(worker.window, WM_USER, nullptr, nullptr)), 111u);
  EXPECT_TRUE(workerWasInSend);
  for (const Logged& l : Recorder::get().log()) {
    if (l.hwnd == mine) {
      EXPECT_EQ(l.thread, std::this_thread::get_id());
    }
    if (l.hwnd == worker.window) {
      EXPECT_EQ(l.thread, worker.id);
    }
  }
}

TEST_F(Messages, AThreadWithoutQueuePostsAndSends) {
  HWND w = topLevel(0, 0, 10, 10, 0);
  std::atomic<ULONG> sentResult{0};
  Recorder::get().on(w, [](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_USER + 5;
    return MRFROMLONG(5);
  });
  // This thread creates neither a queue nor an anchor block. Its send blocks until the main loop
  // below handles it, and the quit is posted after that, so the loop can't end with the send
  // unanswered.
  std::thread plain([&] {
    WinPostMsg(w, WM_COMMAND, MPFROMSHORT(6000), MPFROMSHORT(6000));
    sentResult = LONGFROMMR(WinSendMsg(w, WM_USER + 5, nullptr, nullptr));
    WinPostMsg(w, WM_QUIT, nullptr, nullptr);
  });
  QMSG q;
  std::vector<ULONG> got;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) {
    // Messages for other windows are left out of the list. The sent WM_USER + 5 must not appear in
    // it either, since a send runs the handler without being returned by WinGetMsg.
    if (q.hwnd == w) got.push_back(q.msg);
    WinDispatchMsg(hab, &q);
  }
  plain.join();
  EXPECT_EQ(got, (std::vector<ULONG>{WM_COMMAND}));
  EXPECT_EQ(sentResult.load(), 5u);
}

TEST_F(Messages, WaitForHandlesSentMessagesMeanwhile) {
  HWND w = topLevel(0, 0, 10, 10, 0);
  std::atomic<bool> finished{false};
  std::thread sender([&] {
    WinSendMsg(w, WM_USER + 7, nullptr, nullptr);  // completes only if the waiter handles it
    finished = true;
  });
  // The condition is a plain function taking a void pointer, so the lambda captures nothing and
  // reaches the flag through its argument.
  auto done = [](void* arg) -> BOOL { return static_cast<std::atomic<bool>*>(arg)->load(); };
  EXPECT_TRUE(WinWaitFor(hab, done, &finished, 20000));
  sender.join();
  EXPECT_EQ(Recorder::get().entriesOf(w, WM_USER + 7).size(), 1u);
  auto never = [](void*) -> BOOL { return FALSE; };
  // A condition that never holds makes the wait give up at its limit and return FALSE.
  EXPECT_FALSE(WinWaitFor(hab, never, nullptr, 20));
}

TEST_F(Messages, AnotherThreadsWindowIsDestroyedOnItsOwnThread) {
  Worker worker;
  // The destroy is called from this thread, but the log must show WM_DESTROY on the worker's. The
  // worker's loop keeps running afterwards, until its destructor posts the quit.
  HWND doomed = worker.window;
  EXPECT_TRUE(WinDestroyWindow(doomed));
  EXPECT_FALSE(WinIsWindow(hab, doomed));
  auto destroyed = Recorder::get().entriesOf(doomed, WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].thread, worker.id);
  EXPECT_EQ(WinSendMsg(doomed, WM_USER, nullptr, nullptr), nullptr);
  EXPECT_FALSE(WinPostMsg(doomed, WM_USER, nullptr, nullptr));
}

TEST_F(Messages, TimersArriveOnTheWindowsThread) {
  HWND w = topLevel(0, 0, 10, 10, 0);
  int ticks = 0;
  Recorder::get().on(w, [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_TIMER;
    // Ticks of timer 3 are counted, and the second one stops the timer and ends the loop. The
    // counter can be a plain int because the handler runs on this same thread.
    if (handled && SHORT1FROMMP(mp1) == 3 && ++ticks == 2) {
      WinStopTimer(NULLHANDLE, hwnd, 3);
      WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    }
    return nullptr;
  });
  EXPECT_EQ(WinStartTimer(hab, w, 3, 5), 3u);
  QMSG q;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
  EXPECT_EQ(ticks, 2);
  // The handler has already stopped this timer, so stopping it again reports FALSE.
  EXPECT_FALSE(WinStopTimer(hab, w, 3));
}

TEST_F(Messages, IdleMeansInputTakenAndEveryQueueWaiting) {
  HWND top = topLevel(0, 0, 100, 100);
  WinSetFocus(HWND_DESKTOP, top);
  Worker worker;
  std::atomic<int> chars{0};
  // Each key the main window gets is passed on to the worker thread by a post.
  Recorder::get().on(top, [&](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_CHAR;
    if (handled) WinPostMsg(worker.window, WM_USER + 9, nullptr, nullptr);
    return nullptr;
  });
  Recorder::get().on(worker.window, [&](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_USER + 9;
    if (handled) ++chars;
    return nullptr;
  });
  std::atomic<bool> idle{false};
  // The wait needs its own thread, because the main thread must keep dispatching for the keys to
  // drain. The quit follows the wait, so the main loop stays alive until idleness is reached or
  // the wait times out.
  std::thread driver([&] {
    for (int i = 0; i < 20; ++i) fakeHost().key(0, 'k');
    idle = window::waitUntilIdle(20000, fakeHostEmpty);
    WinPostMsg(top, WM_QUIT, nullptr, nullptr);
  });
  QMSG q;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
  driver.join();
  EXPECT_TRUE(idle);
  // Idle came only after every key had gone through both threads.
  EXPECT_EQ(chars.load(), 20);
}

// A key handled on another thread that moves the focus to the main thread's window sends
// the next key there: that key waits until the other thread is done with the first.
TEST_F(Messages, TheNextKeyWaitsForAFocusMoveOnAnotherThread) {
  HWND mainTop = topLevel(0, 0, 100, 100);
  std::promise<HWND> made;
  auto ready = made.get_future();
  // Filled in by the other thread before it sets the promise, and read here after ready.get() and
  // again for the final quit.
  HMQ otherQueue = NULLHANDLE;
  std::thread otherThread([&] {
    HAB own = window::anchorBlockForCurrentThread();
    otherQueue = WinCreateMsgQueue(own, 0);
    made.set_value(makeWindow(HWND_DESKTOP, 200, 0, 100, 100));
    QMSG q;
    while (WinGetMsg(own, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(own, &q);
    WinDestroyMsgQueue(otherQueue);
    window::releaseAnchorBlock(own);
  });
  HWND other = ready.get();
  Recorder::get().on(other, [&](HWND, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_CHAR;
    // The focus moves on a key press, not on a release.
    if (handled && !(SHORT1FROMMP(mp1) & KC_KEYUP)) WinSetFocus(HWND_DESKTOP, mainTop);
    return nullptr;
  });
  WinSetFocus(HWND_DESKTOP, other);
  Recorder::get().clear();
  std::atomic<bool> idle{false};
  std::thread driver([&] {
    // Both keys may be queued before 'a' is handled. If 'b' were given its target on arrival, it
    // would go to the window that still has the focus, and the counts below would be 2 and 0
    // instead of 1 and 1.
    fakeHost().key(0, 'a');
    fakeHost().key(0, 'b');
    idle = window::waitUntilIdle(20000, fakeHostEmpty);
    WinPostMsg(mainTop, WM_QUIT, nullptr, nullptr);
  });
  QMSG q;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
  driver.join();
  // The driver's quit went to the main window's thread, so the other loop needs one of its own
  // before it can be joined.
  WinPostQueueMsg(otherQueue, WM_QUIT, nullptr, nullptr);
  otherThread.join();
  EXPECT_TRUE(idle);
  auto toOther = Recorder::get().entriesOf(other, WM_CHAR);
  auto toMain = Recorder::get().entriesOf(mainTop, WM_CHAR);
  ASSERT_EQ(toOther.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(reinterpret_cast<MPARAM>(toOther[0].mp2)), 'a');
  ASSERT_EQ(toMain.size(), 1u);
  EXPECT_EQ(SHORT1FROMMP(reinterpret_cast<MPARAM>(toMain[0].mp2)), 'b');
}

}  // namespace
