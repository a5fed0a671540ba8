// Waiting for work. Other threads sleep on their condition variable; the first thread pumps
// the host instead, so input comes in and frames go out during every wait it makes (the
// message loop, a modal loop, a WinSendMsg to another thread, WinWaitFor).
#include <algorithm>

#include "platform/base/verify.h"
#include "platform/window/internal.h"

namespace window {

namespace {

// The longest the first thread lets the host sleep; a post wakes it earlier through wake().
constexpr int longestPumpMs = 250;

HostOverlays currentOverlays() {
  HostOverlays o;
  System& s = sys();
  const CursorRecord& c = s.cursor;
  if (Window* w = findWindow(c.window); cursorDrawable(c, w)) {
    POINTL origin = desktopOrigin(w);
    o.cursorVisible = true;
    o.cursorFlash = (c.flags & CURSOR_FLASH) != 0;
    o.cursorX = origin.x + c.x;
    o.cursorY = origin.y + c.y;
    o.cursorCx = c.cx;
    o.cursorCy = c.cy;
  }
  o.pointerHidden = s.pointerHidden;
  pointerOverlay(s.pointer, o);
  return o;
}

bool sameOverlays(const HostOverlays& a, const HostOverlays& b) {
  return a.cursorVisible == b.cursorVisible && a.cursorFlash == b.cursorFlash && a.cursorX == b.cursorX &&
         a.cursorY == b.cursorY && a.cursorCx == b.cursorCx && a.cursorCy == b.cursorCy &&
         a.pointerHidden == b.pointerHidden && a.pointerImage == b.pointerImage && a.pointerCx == b.pointerCx &&
         a.pointerCy == b.pointerCy && a.pointerHotX == b.pointerHotX && a.pointerHotY == b.pointerHotY;
}

class InputSink : public HostSink {
 public:
  void key(const HostKeyEvent& event) override {
    PendingInput in;
    in.kind = PendingInput::Kind::key;
    in.key = event;
    add(in);
  }
  void mouse(const HostMouseEvent& event) override {
    PendingInput in;
    in.kind = PendingInput::Kind::mouse;
    in.mouse = event;
    add(in);
  }
  void desktopResized(LONG cx, LONG cy) override {
    PendingInput in;
    in.kind = PendingInput::Kind::resize;
    in.cx = cx;
    in.cy = cy;
    add(in);
  }
  void closeRequested() override {
    PendingInput in;
    in.kind = PendingInput::Kind::close;
    add(in);
  }

 private:
  static void add(const PendingInput& in) {
    {
      std::lock_guard<std::mutex> guard(sys().inputLock);
      sys().pendingInput.push_back(in);
    }
    noteActivity();
  }
};

InputSink sink;

}  // namespace

void pumpHost(int timeoutMs) {
  VERIFY(!treeLockHeld() && onFirstThread());
  if (!hostOpen(sys())) return;
  // The sink only queues what it is handed; a host that pumped again from inside it would
  // hand events over out of order.
  static bool pumping = false;
  VERIFY(!pumping);
  pumping = true;
  sys().host->pump(sink, timeoutMs);
  pumping = false;
}

void presentIfChanged() {
  VERIFY(!treeLockHeld() && onFirstThread());
  System& s = sys();
  if (!hostOpen(s)) return;
  HostOverlays overlays;
  HPOINTER pointer;
  {
    Lock lock(s.lock);
    overlays = currentOverlays();
    pointer = s.pointer;
  }
  // Only the first thread presents, so the record of the last present needs no lock.
  {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    const bool whole = s.host->wantsWholeFrame();
    if (!fb.damaged() && !whole && s.presentedOnce && pointer == s.presentedPointer &&
        sameOverlays(overlays, s.presentedOverlays))
      return;
    std::vector<HostCopy> copies;
    for (const gpi::PixelCopy& c : fb.takeCopies()) copies.push_back(HostCopy{c.to, c.dx, c.dy});
    std::vector<RECTL> damage = fb.takeDamage();
    if (whole) {
      damage.assign(1, RECTL{0, 0, fb.cx, fb.cy});
      copies.clear();
    }
    s.host->takeFrame(
        HostFrame{fb.cy > 0 ? fb.row(0) : nullptr, fb.cx, fb.cy, damage.data(), damage.size(), copies.data(),
                  copies.size(), fb.rowStep()},
        overlays);
  }
  // The display may keep us waiting; drawing goes on meanwhile.
  s.host->present();
  s.presentedOverlays = overlays;
  s.presentedPointer = pointer;
  s.presentedOnce = true;
}

void waitForWork(Lock& lock, ThreadState& t, Clock::time_point deadline) {
  VERIFY(lock.owns_lock() && &t == &currentThread());
  t.woken = false;
  t.blocked = true;
  sys().idleCheck.notify_all();  // a waiter for idleness looks again; no new work, so no activity
  if (t.isFirst && hostOpen(sys())) {
    Clock::duration left = deadline - Clock::now();
    int ms = longestPumpMs;
    if (deadline != Clock::time_point::max())
      ms = static_cast<int>(std::clamp<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1, 0, longestPumpMs));
    lock.unlock();
    presentIfChanged();
    pumpHost(ms);
    lock.lock();
  } else if (deadline == Clock::time_point::max()) {
    t.wake.wait(lock);
  } else {
    t.wake.wait_until(lock, deadline);
  }
  t.blocked = false;
}

}  // namespace window

using namespace window;

BOOL WinWaitFor(HAB hab, BOOL (*condition)(void* arg), void* arg, ULONG timeoutMs) {
  if (!condition) return FALSE;
  Clock::time_point deadline =
      timeoutMs ? Clock::now() + std::chrono::milliseconds(timeoutMs) : Clock::time_point::max();
  for (;;) {
    if (condition(arg)) return TRUE;
    QMSG m;
    bool dispatch = false;
    BOOL (*translator)(HAB, QMSG*) = nullptr;
    {
      Lock lock(sys().lock);
      ThreadState& t = currentThread();
      bool got = false;
      // WM_QUIT stays in the queue for the message loop that owns it.
      bool quitFirst = t.queue && !t.queue->posted.empty() && t.queue->posted.front().msg == WM_QUIT;
      bool worked = quitFirst ? handleOneSent(lock, t)
                              : nextMessageStep(lock, t, NULLHANDLE, 0, 0, true, &m, got);
      if (worked) {
        dispatch = got;
        translator = sys().accelTranslator;
      } else {
        if (Clock::now() >= deadline) return condition(arg) ? TRUE : FALSE;
        // The condition may turn true without a message, so the wait is short.
        Clock::time_point until = std::min(deadline, Clock::now() + std::chrono::milliseconds(5));
        if (t.queue) until = std::min(until, nextTimerDue(t.queue));
        waitForWork(lock, t, until);
      }
    }
    if (dispatch) {
      translateAccelerator(hab, &m, translator);
      WinDispatchMsg(hab, &m);
    }
  }
}
