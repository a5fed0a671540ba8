// What the headless host adds to a key on its way to a window procedure: a character typed
// through the host (queue, pump, routing to the focus window) against the same WM_CHAR
// posted straight to the window, the floor. Both run on the first thread without waiting,
// alternately in the same loop.
#include <benchmark/benchmark.h>

#include "bench/support/paired.h"
#include "platform/host/headless/driver.h"
#include "platform/pm.h"
#include "platform/window/system.h"

namespace {

long charsSeen = 0;

MRESULT countingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR) {
    ++charsSeen;
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Desktop {
  HAB hab = NULLHANDLE;
  HWND window = NULLHANDLE;
  Desktop() {
    window::startSystem(createHost());
    hab = window::anchorBlockForCurrentThread();
    WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "BenchWindow", countingProc, 0, 0);
    window = WinCreateWindow(HWND_DESKTOP, "BenchWindow", "", WS_VISIBLE, 0, 0, 100, 100, NULLHANDLE, HWND_TOP, 1,
                             nullptr, nullptr);
    WinSetActiveWindow(HWND_DESKTOP, window);
    WinSetFocus(HWND_DESKTOP, window);
    drain();
  }
  void drain() {
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
  }
};

Desktop& desktop() {
  static Desktop d;
  return d;
}

constexpr int keysPerRound = 64;

void TypedThroughTheHostAgainstPosted(benchmark::State& state) {
  Desktop& d = desktop();
  charsSeen = 0;
  bench::paired(
      state,
      [&d] {
        for (int i = 0; i < keysPerRound; ++i)
          WinPostMsg(d.window, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('a', 0));
        d.drain();
      },
      [&d] {
        for (int i = 0; i < keysPerRound; ++i) headless::key(0, 'a');
        window::deliverHostEventsNow();
        d.drain();
      });
  if (charsSeen != state.iterations() * 2 * keysPerRound) state.SkipWithError("keys were lost");
  state.SetItemsProcessed(state.iterations() * keysPerRound);
}
BENCHMARK(TypedThroughTheHostAgainstPosted);

}  // namespace

BENCHMARK_MAIN();
