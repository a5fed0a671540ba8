// Carrying calls to the host's thread: a call from another thread runs on the thread that
// pumps, and only once it pumps; with no host's thread a call runs where it is made.
#include "platform/host/sdl/thread_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Carrier {
  std::atomic<int> wakes{0};
  sdl::ThreadCalls calls{[this] { ++wakes; }};
};

TEST(HostThreadCalls, ACallFromAnotherThreadRunsOnTheHostsThread) {
  Carrier c;
  c.calls.bind();
  const std::thread::id host = std::this_thread::get_id();
  std::thread::id ranOn;
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    c.calls.run([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  while (c.wakes == 0) std::this_thread::yield();  // queued, and the host was woken
  EXPECT_FALSE(returned);
  while (!returned) c.calls.runWaiting();  // the host's pump
  caller.join();
  EXPECT_EQ(ranOn, host);
  c.calls.unbind();
}

TEST(HostThreadCalls, TheHostsOwnCallsRunAtOnce) {
  Carrier c;
  c.calls.bind();
  int ran = 0;
  c.calls.run([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(c.wakes, 0);
  c.calls.unbind();
}

TEST(HostThreadCalls, ClosingRunsWhatWaitsAndLaterCallsRunWhereTheyAreMade) {
  Carrier c;
  c.calls.bind();
  std::atomic<int> ran{0};
  std::thread waiting([&] { c.calls.run([&] { ++ran; }); });
  while (c.wakes == 0) std::this_thread::yield();
  c.calls.unbind();  // the host closes without pumping again
  waiting.join();
  EXPECT_EQ(ran, 1);
  std::thread::id ranOn;
  std::thread later([&] { c.calls.run([&] { ranOn = std::this_thread::get_id(); }); });
  const std::thread::id laterId = later.get_id();
  later.join();
  EXPECT_EQ(ranOn, laterId);
  EXPECT_EQ(c.wakes, 1);
}

}  // namespace
