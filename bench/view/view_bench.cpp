// The hex view's own drawing on a maximised 1920x1080 client: one full repaint of dump rows,
// and one VK_DOWN that scrolls by a row (the pixel move plus the repaint of the uncovered
// strip). Each is paired with a memset of as many framebuffer pixels as the client has, the
// floor, timed alternately with it in the same loop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "document/document.h"
#include "bench/support/paired.h"
#include "bench/support/settle.h"
#include "bench/support/view_client.h"
#include "platform/gpi/surface.h"
#include "platform/host/headless/driver.h"
#include "view/main_window.h"
#include "view/editor_view.h"

namespace {

constexpr LONG clientCx = 1920;
constexpr LONG clientCy = 1080;

HWND client = NULLHANDLE;

void pumpUntilIdle(HAB hab) {
  QMSG message{};
  while (WinPeekMsg(hab, &message, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &message);
}

// A frame whose client is exactly 1920x1080, a megabyte of data, and the view set up the way
// the first paint and a load set it up.
void setUp() {
  headless::setDesktopSize(2000, 1200);
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "BenchClient", benchClientProc, CS_SIZEREDRAW, 4);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER | FCF_VERTSCROLL;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "BenchClient", "bench", 0, NULLHANDLE, 0, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 1960, 1150, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  RECTL inside{};
  WinQueryWindowRect(client, &inside);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 1960 + clientCx - inside.xRight, 1150 + clientCy - inside.yTop, SWP_SIZE);
  pumpUntilIdle(hab);

  showLoadedView(client);
  pumpUntilIdle(hab);
}

void memsetClientPixels() {
  static int value = 0;
  gpi::Framebuffer& fb = gpi::desktop();
  const size_t count = static_cast<size_t>(clientCx) * clientCy;
  std::memset(fb.memory().data(), value++ & 0xFF, count * sizeof(uint32_t));
  benchmark::DoNotOptimize(fb.memory().data());
}

void BM_FullRepaint(benchmark::State& state) {
  bench::paired(state, memsetClientPixels, [] {
    view->paint(clientPS);
    bench::settleFramebuffer();
    benchmark::DoNotOptimize(gpi::desktop().memory().data());
  });
  state.counters["client_pixels"] = static_cast<double>(view->clientRect.xRight) * view->clientRect.yTop;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRowDown(benchmark::State& state) {
  RECTL inside{};
  WinQueryWindowRect(client, &inside);
  LONG rows = 0;  // rows whose baseline is above the bottom edge
  while (inside.yTop - 2 * view->rowHeight - 1 - rows * view->rowHeight > 0) ++rows;
  // With the cursor on the last row every VK_DOWN scrolls by one row; a megabyte of data
  // lasts 65536 rounds.
  document.setTopOffset(0);
  view->cursorOffset = static_cast<ULONG>((rows - 1) * 16);
  bench::paired(state, memsetClientPixels, [] {
    view->onKey(clientPS, VK_DOWN, 0);
    WinUpdateWindow(client);  // the strip's WM_PAINT
    bench::settleFramebuffer();
    benchmark::DoNotOptimize(gpi::desktop().memory().data());
  });
  if (document.topOffset != static_cast<LONG>(state.iterations() * 16))
    state.SkipWithError("VK_DOWN did not scroll by one row each time");
}
BENCHMARK(BM_ScrollOneRowDown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
