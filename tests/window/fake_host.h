// A host for the window system's own tests: it records what it was shown and hands over the
// input a test queues, on the first thread's pump, like a real host.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/gpi/surface.h"
#include "platform/host/host.h"
#include "platform/pm.h"
#include "platform/window/system.h"

// Events queued by inject wait under the mutex until pump runs them on its caller's thread. The
// counters and the overlays are guarded by the same mutex and read through copying accessors.
class FakeHost : public Host {
 public:
  static constexpr LONG desktopCx = 640;
  static constexpr LONG desktopCy = 480;

  bool open(const HostSystemCalls&, LONG& cx, LONG& cy) override {
    cx = desktopCx;
    cy = desktopCy;
    return true;
  }
  void close() override {
    std::lock_guard<std::mutex> lock(mutex);
    ++closes;
  }
  void pump(HostSink& sink, int timeoutMs) override {
    std::unique_lock<std::mutex> lock(mutex);
    // A timeout of 0 skips the wait and only hands over what is already queued.
    if (timeoutMs > 0)
      arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return woken || !events.empty(); });
    // Cleared after the wait, so one wake ends at most one wait.
    woken = false;
    while (!events.empty()) {
      auto event = std::move(events.front());
      events.pop_front();
      handingOver = true;
      // The event runs without the mutex because it may call back into this host, for instance
      // through wake, and a std::mutex can't be locked twice by one thread. Events queued
      // meanwhile are taken by the same loop.
      lock.unlock();
      event(sink);
      lock.lock();
      handingOver = false;
    }
  }
  void wake() override {
    std::lock_guard<std::mutex> lock(mutex);
    // The flag keeps a wake that comes before pump starts waiting; a notification alone would be
    // lost.
    woken = true;
    arrived.notify_all();
  }
  void takeFrame(const HostFrame& frame, const HostOverlays& o) override {
    std::lock_guard<std::mutex> lock(mutex);
    lastCx = frame.cx;
    overlays = o;
  }
  void present() override {
    std::lock_guard<std::mutex> lock(mutex);
    ++presents;
  }
  bool wantsWholeFrame() override { return false; }
  void beep(ULONG frequency, ULONG durationMs) override {
    std::lock_guard<std::mutex> lock(mutex);
    beeps.emplace_back(frequency, durationMs);
  }
  void setClipboardText(const std::string& text) override { clip = text; }
  std::string clipboardText() override { return clip; }

  void inject(std::function<void(HostSink&)> event) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(std::move(event));
    arrived.notify_all();
  }
  void key(USHORT vk, USHORT ch, USHORT flags = 0, UCHAR scan = 0) {
    // Captures by value, since the event runs after this call has returned.
    inject([=](HostSink& s) { s.key(HostKeyEvent{vk, ch, flags, scan}); });
  }
  void mouse(HostMouseAction action, int button, LONG x, LONG y, USHORT flags = 0) {
    inject([=](HostSink& s) { s.mouse(HostMouseEvent{action, button, x, y, flags}); });
  }
  bool empty() {
    std::lock_guard<std::mutex> lock(mutex);
    // An event being handled has already left the queue, so handingOver keeps the host from
    // looking empty until its handler returns.
    return events.empty() && !handingOver;
  }
  HostOverlays lastOverlays() {
    std::lock_guard<std::mutex> lock(mutex);
    return overlays;
  }
  std::vector<std::pair<ULONG, ULONG>> beepLog() {
    std::lock_guard<std::mutex> lock(mutex);
    return beeps;
  }
  int closeCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return closes;
  }
  int presentCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return presents;
  }

 private:
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::function<void(HostSink&)>> events;
  bool woken = false;
  bool handingOver = false;
  int presents = 0;
  int closes = 0;
  LONG lastCx = 0;
  HostOverlays overlays;
  std::vector<std::pair<ULONG, ULONG>> beeps;
  std::string clip;
};

// One system per process: the first test to ask starts it on the calling (first) thread.
inline FakeHost& fakeHost() {
  static FakeHost* host = [] {
    auto owned = std::make_unique<FakeHost>();
    FakeHost* raw = owned.get();
    // Ownership passes to the system; the raw pointer only gives the tests access. Without a
    // started system no test could go on, hence the abort.
    if (!window::startSystem(std::move(owned))) std::abort();
    return raw;
  }();
  return *host;
}

inline bool fakeHostEmpty() { return fakeHost().empty(); }

// The first thread's anchor block and queue, made once.
struct FirstThread {
  HAB hab = NULLHANDLE;
  HMQ hmq = NULLHANDLE;
};
// The first call decides which thread owns the queue, so it must come from the first thread. Later
// calls, even from other threads, just get the stored handles.
inline FirstThread& firstThread() {
  static FirstThread first = [] {
    // The system must be running before an anchor block is asked for.
    fakeHost();
    FirstThread f;
    f.hab = window::anchorBlockForCurrentThread();
    f.hmq = WinCreateMsgQueue(f.hab, 0);
    return f;
  }();
  return first;
}

// Takes input from the host and handles every message there is, without waiting.
inline void drainMessages() {
  HAB hab = firstThread().hab;
  // Host input has to become messages before the loop looks for them. The loop also takes messages
  // posted by the handlers it calls.
  window::deliverHostEventsNow();
  QMSG q;
  while (WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
}

// The framebuffer's lock is held from settle to the read, so no draw under that lock can come in
// between.
inline uint32_t pixelAt(LONG x, LONG y) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> lock(fb.lock);
  fb.settle();
  return fb.row(y)[x];
}

// Paints a window's whole visible part in one RGB colour, outside WM_PAINT.
inline void fillWindow(HWND hwnd, ULONG rgb) {
  HPS hps = WinGetPS(hwnd);
  // Switches the presentation space to RGB, so 0x00FF0000 means red and is not taken as a colour
  // index.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  RECTL r;
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, static_cast<LONG>(rgb));
  WinReleasePS(hps);
}
