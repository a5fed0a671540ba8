// A broken contract of the window system stops the program at once with the place and the
// condition, rather than corrupting the tree or deadlocking later.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/gpi/surface.h"
#include "platform/window/internal.h"
#include "platform/window/state.h"

namespace {

struct BrokenContract {
  const char* what;
  std::function<void()> breakIt;
  // Matched as a regular expression, hence the escaped parentheses in the cases.
  const char* message;  // what stderr must say
};

void pumpFromAnotherThread() {
  std::thread other([] { window::pumpHost(0); });
  other.join();
}

// Only the right edge, 5, exceeds the 4 by 4 pixels; the top edge, 4, equals the exclusive limit.
void damageBeyondThePixels() {
  gpi::Framebuffer fb;
  fb.resize(4, 4);
  fb.damage(RECTL{2, 2, 5, 4});
}

TEST(Contracts, ABrokenContractStopsTheProgramNamingTheCondition) {
  // This style runs the test binary afresh for each death test instead of continuing in a bare
  // fork, which matters where threads are involved.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const BrokenContract cases[] = {
      {"the tree read without its lock", [] { window::findWindow(HWND_DESKTOP); }, "VERIFY\\(treeLockHeld\\(\\)\\) failed"},
      {"the tree lock taken twice on one thread",
       [] {
         window::Lock outer(window::sys().lock);
         window::Lock inner(window::sys().lock);
       },
       "VERIFY\\(!treeLockHeldHere\\) failed"},
      {"the host pumped by a thread that is not the first", pumpFromAnotherThread,
       "VERIFY\\(!treeLockHeld\\(\\) && onFirstThread\\(\\)\\) failed"},
      {"damage recorded beyond the framebuffer", damageBeyondThePixels, "framebuffer.cpp:[0-9]+: VERIFY"},
  };
  for (const BrokenContract& c : cases) {
    SCOPED_TRACE(c.what);
    // The statement dies in a child process, so the parent goes on to the next case with its own
    // state unchanged.
    EXPECT_DEATH(c.breakIt(), c.message);
  }
}

TEST(Contracts, TheTreeLockKnowsWhetherThisThreadHoldsIt) {
  EXPECT_FALSE(window::treeLockHeld());
  {
    window::Lock lock(window::sys().lock);
    EXPECT_TRUE(window::treeLockHeld());
    // The answer must follow the lock's present state, not the lifetime of the Lock object, so it
    // is released and retaken within one scope.
    lock.unlock();
    EXPECT_FALSE(window::treeLockHeld());
    lock.lock();
    EXPECT_TRUE(window::treeLockHeld());
  }
  // Here the destructor has released the lock.
  EXPECT_FALSE(window::treeLockHeld());
}

}  // namespace
