// What the headless host and its test driver share: the input waiting for the window system
// and everything the host was shown or asked for. One per process, like the desktop itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/headless/driver.h"
#include "platform/host/host.h"

namespace headless {

struct Resize {
  LONG cx = 0;
  LONG cy = 0;
};
struct Close {};
using Input = std::variant<HostKeyEvent, HostMouseEvent, Resize, Close>;

struct Desk {
  std::mutex lock;
  std::condition_variable inputArrived;  // new input or a wake()
  std::deque<Input> input;
  bool handingOver = false;  // an event has left the queue but the sink has not returned yet
  bool woken = false;
  // The first thread sits in pump() waiting for input: it has presented what it drew.
  bool pumping = false;
  HostSystemCalls system;                // handed over when the window system opens the host
  std::condition_variable systemStarted;  // system has just been handed over
  LONG desktopCx = 1024;
  LONG desktopCy = 768;
  std::vector<Beep> beeps;
  std::string clipboard;
  Overlays overlays;
  unsigned presents = 0;
  std::vector<RECTL> presented;  // since the last clearPresented()
  std::vector<HostCopy> presentedCopies;
};

Desk& desk();

void inject(Input input);  // queues the input and wakes a waiting pump

}  // namespace headless
