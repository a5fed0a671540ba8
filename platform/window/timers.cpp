// Timers: WM_TIMER on the window's thread, on the steady clock.
#include <algorithm>

#include "platform/window/internal.h"

using namespace window;

// Keeps timers in the list of the queue that serves their window, each identified by window and id
// together. Starting a pair that already exists replaces it with a fresh due time.
ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  Lock lock(sys().lock);
  Queue* q = queueOf(hwnd);
  if (!q) return 0;
  if (hwnd == NULLHANDLE && idTimer == 0) idTimer = newHandle() & 0x7FFF;
  if (idTimer == 0) return 0;
  // A timeout of 0 becomes 1 ms, so the interval is never empty.
  Clock::duration interval = std::chrono::milliseconds(std::max<ULONG>(dtTimeout, 1));
  std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
  q->timers.push_back(Timer{hwnd, idTimer, interval, Clock::now() + interval});
  wakeThread(q->thread);  // its wait may now have to end sooner
  return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
  Lock lock(sys().lock);
  // Searches the queues one by one and stops at the first that held the pair.
  for (auto& [handle, q] : sys().queues) {
    auto removed = std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (removed) {
      noteActivity();
      return TRUE;
    }
  }
  return FALSE;
}
