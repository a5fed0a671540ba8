#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/base/thread_control.h"
#include "platform/dos.h"

namespace {

// Stands in for WinPostMsg: counts the messages that got through the calling thread's gate.
std::atomic<int> posted{0};
bool post() {
  base::PostGate gate;
  if (!gate.isOpen()) return false;
  posted.fetch_add(1);
  return true;
}

// Set from a thread-local destructor, which runs only once the thread has really ended.
std::promise<void>* threadEnded = nullptr;
struct EndSignal {
  ~EndSignal() { threadEnded->set_value(); }
};
void signalWhenEnded() {
  thread_local EndSignal signal;
  (void)signal;
}

constexpr auto bounded = std::chrono::seconds(20);

class Threads : public testing::Test {
protected:
  void SetUp() override { expectNewThread(); }
  void expectNewThread() {
    posted = 0;
    ended = std::promise<void>();
    threadEnded = &ended;
  }
  // Waits (bounded) until the thread has left its function and been torn down.
  bool waitForEnd() { return ended.get_future().wait_for(bounded) == std::future_status::ready; }

  std::promise<void> ended;
};

std::atomic<bool> go{false};
std::atomic<bool> refused{false};

// Waits for the test's go, then tries to post once, as the search worker does at its end.
void postWhenTold(ULONG) {
  signalWhenEnded();
  while (!go.load()) DosSleep(1);
  refused = !post();
}

TEST_F(Threads, AKilledThreadPostsNothing) {
  go = false;
  refused = false;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, postWhenTold, 0, CREATE_READY | STACK_SPARSE, 8192), NO_ERROR);
  EXPECT_NE(tid, 0u);
  EXPECT_EQ(DosKillThread(tid), NO_ERROR);
  go = true;
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(posted.load(), 0);
  EXPECT_TRUE(refused.load());
  EXPECT_EQ(DosKillThread(tid), ERROR_INVALID_THREADID);
}

void postOnce(ULONG) {
  signalWhenEnded();
  post();
}

TEST_F(Threads, KillingAThreadThatHasEndedFails) {
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, postOnce, 0, 0, 8192), NO_ERROR);
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(posted.load(), 1);
  EXPECT_EQ(DosKillThread(tid), ERROR_INVALID_THREADID);
}

// Posts as fast as it can until its gate closes, with no other check.
void postUntilRefused(ULONG) {
  signalWhenEnded();
  while (post()) {
  }
}

// Whenever the kill lands, nothing may arrive after it returned 0; the kill also waits
// until the thread has noticed, so the count is final at that moment.
TEST_F(Threads, NothingArrivesAfterAKillThatSucceeded) {
  for (int round = 0; round < 50; ++round) {
    expectNewThread();
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, postUntilRefused, 0, 0, 8192), NO_ERROR);
    for (int spin = 0; spin < round * 100; ++spin) std::atomic_signal_fence(std::memory_order_seq_cst);
    ASSERT_EQ(DosKillThread(tid), NO_ERROR);
    int atKill = posted.load();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(posted.load(), atKill) << "round " << round;
  }
}

std::atomic<int> checks{0};
void workUntilStopped(ULONG) {
  signalWhenEnded();
  while (!DosThreadStopRequested()) checks.fetch_add(1);
}

TEST_F(Threads, AWorkerThatChecksIsStoppedByTheKill) {
  checks = 0;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, workUntilStopped, 0, 0, 8192), NO_ERROR);
  EXPECT_EQ(DosKillThread(tid), NO_ERROR);
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(DosKillThread(tid), ERROR_INVALID_THREADID);
}

void sleepLong(ULONG) {
  signalWhenEnded();
  DosSleep(600000);
}

// A killed thread leaves DosSleep at once, so a kill never has to wait out a long sleep.
TEST_F(Threads, AKillCutsASleepShort) {
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, sleepLong, 0, 0, 8192), NO_ERROR);
  EXPECT_EQ(DosKillThread(tid), NO_ERROR);
  EXPECT_TRUE(waitForEnd());
}

// Spins without ever checking until the test lets it go, then posts once and ends.
std::atomic<bool> release{false};
void spinThenPost(ULONG) {
  signalWhenEnded();
  while (!release.load()) std::atomic_signal_fence(std::memory_order_seq_cst);
  post();
}

// A thread that never looks is not stopped, and the kill must not say it was: it is taken
// back, so the thread's later post still arrives and a second kill can still succeed.
TEST_F(Threads, AKillTheThreadNeverNoticesFailsAndIsTakenBack) {
  release = false;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, spinThenPost, 0, 0, 8192), NO_ERROR);
  EXPECT_EQ(DosKillThread(tid), ERROR_BUSY);
  release = true;
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(posted.load(), 1);
}

void finishWithoutLooking(ULONG) {
  signalWhenEnded();
  while (!release.load()) std::atomic_signal_fence(std::memory_order_seq_cst);
}

// A thread that runs to its end while the kill waits has done all its work without looking:
// the kill fails, and whatever it posted before stands.
TEST_F(Threads, AKillThatFindsTheThreadEndingOnItsOwnFails) {
  release = false;
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, finishWithoutLooking, 0, 0, 8192), NO_ERROR);
  auto letGo = std::async(std::launch::async, [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
  });
  EXPECT_EQ(DosKillThread(tid), ERROR_INVALID_THREADID);
  letGo.wait();
  EXPECT_TRUE(waitForEnd());
}

std::atomic<ULONG> receivedParam{0};
void takeParam(ULONG param) {
  signalWhenEnded();
  receivedParam = param;
}

TEST_F(Threads, TheFunctionGetsItsParameter) {
  TID tid = 0;
  ASSERT_EQ(DosCreateThread(&tid, takeParam, 0xCAFE, 0, 8192), NO_ERROR);
  ASSERT_TRUE(waitForEnd());
  EXPECT_EQ(receivedParam.load(), 0xCAFEu);
}

TEST(ThreadCalls, RefusedRequests) {
  TID tid = 0;
  EXPECT_EQ(DosCreateThread(nullptr, takeParam, 0, 0, 8192), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosCreateThread(&tid, nullptr, 0, 0, 8192), ERROR_INVALID_PARAMETER);
  EXPECT_NE(DosCreateThread(&tid, takeParam, 0, CREATE_SUSPENDED, 8192), NO_ERROR);
  EXPECT_EQ(DosKillThread(0), ERROR_INVALID_THREADID);
  EXPECT_EQ(DosKillThread(0x7FFFFFFF), ERROR_INVALID_THREADID);
  // The first thread was not started by DosCreateThread: never killed, its posts always go.
  EXPECT_FALSE(DosThreadStopRequested());
  EXPECT_FALSE(dosCurrentThreadKilled());
  base::PostGate gate;
  EXPECT_TRUE(gate.isOpen());
}

}  // namespace
