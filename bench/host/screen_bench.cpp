// What reaches the real window, present included, on the SDL host (run it under Xvfb): a
// one-row scroll and a full repaint of a maximised dump, each from the key's handling to the
// presented frame, and a cursor flash (its cells turned on or off and presented). Each is
// paired with a memset of as many pixels as the desktop has, timed alternately with it.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/support/paired.h"
#include "bench/support/view_client.h"
#include "document/document.h"
#include "platform/gpi/surface.h"
#include "platform/window/system.h"
#include "tools/main_window.h"
#include "view/editor_view.h"

namespace {

HWND client = NULLHANDLE;
LONG desktopCx = 0, desktopCy = 0;
std::vector<uint32_t> floorPixels;

void pumpUntilIdle(HAB hab) {
  QMSG message{};
  while (WinPeekMsg(hab, &message, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &message);
  window::presentNow();
}

// A frame over the whole desktop, a megabyte of data, the view set up as the first paint and
// a load set it up.
bool setUp() {
  HAB hab = WinInitialize(0);
  if (hab == NULLHANDLE) return false;
  WinCreateMsgQueue(hab, 0);
  // The real window (the program's only one) at 1920x1080, where the screen has room; the
  // desktop follows it.
  if (SDL_Window* real = SDL_GetWindowFromID(1)) {
    SDL_SetWindowSize(real, 1920, 1080);
    for (int i = 0; i < 100 && WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) != 1920; ++i) {
      SDL_Delay(10);
      window::deliverHostEventsNow();
      pumpUntilIdle(hab);
    }
  }
  desktopCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  desktopCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  floorPixels.assign(static_cast<size_t>(desktopCx) * desktopCy, 0);
  WinRegisterClass(hab, "BenchClient", benchClientProc, CS_SIZEREDRAW, 4);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER | FCF_VERTSCROLL;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "BenchClient", "bench", 0, NULLHANDLE, 0, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, desktopCx, desktopCy, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  pumpUntilIdle(hab);

  document.allocate(1 << 20);
  for (LONG i = 0; i < document.length; ++i) document.data[i] = static_cast<BYTE>(i * 7 + (i >> 4));
  view = new EditorView();
  view->clientWindow = client;
  clientPS = WinGetPS(client);
  view->fontSet->initFont(clientPS, client);
  view->updateFontMetrics(clientPS);
  view->setupCursor(client, view->charWidth, view->rowHeight);
  RECTL inside{};
  WinQueryWindowRect(client, &inside);
  view->setScrollRange(client, static_cast<ULONG>(document.length) & ~0xFu,
                       static_cast<ULONG>(inside.yTop / view->rowHeight) * 16);
  view->paint(clientPS);
  WinSetFocus(HWND_DESKTOP, client);
  pumpUntilIdle(hab);
  return true;
}

void memsetDesktop() {
  static int value = 0;
  std::memset(floorPixels.data(), value++ & 0xFF, floorPixels.size() * sizeof(uint32_t));
  benchmark::DoNotOptimize(floorPixels.data());
}

void BM_FullRepaintPresented(benchmark::State& state) {
  bench::paired(state, memsetDesktop, [] {
    view->paint(clientPS);
    window::presentNow();
  });
  state.counters["desktop_pixels"] = static_cast<double>(desktopCx) * desktopCy;
}
BENCHMARK(BM_FullRepaintPresented)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneRowPresented(benchmark::State& state) {
  RECTL inside{};
  WinQueryWindowRect(client, &inside);
  LONG rows = 0;  // rows whose baseline is above the bottom edge
  while (inside.yTop - 2 * view->rowHeight - 1 - rows * view->rowHeight > 0) ++rows;
  document.setTopOffset(0);
  view->paint(clientPS);
  view->cursorOffset = static_cast<ULONG>((rows - 1) * 16);
  bench::paired(state, memsetDesktop, [] {
    view->onKey(clientPS, VK_DOWN, 0);
    WinUpdateWindow(client);  // the strip's WM_PAINT
    window::presentNow();
  });
  if (document.topOffset != static_cast<LONG>(state.iterations() * 16))
    state.SkipWithError("VK_DOWN did not scroll by one row each time");
}
BENCHMARK(BM_ScrollOneRowPresented)->Unit(benchmark::kMicrosecond);

// One phase of the flash: the cursor's cells turned off or on and presented.
void BM_CursorFlashPresented(benchmark::State& state) {
  view->placeCursor(view->cursorOffset);
  window::presentNow();
  bool shown = true;
  bench::paired(state, memsetDesktop, [&shown] {
    shown = !shown;
    WinShowCursor(client, shown ? TRUE : FALSE);
    window::presentNow();
  });
}
BENCHMARK(BM_CursorFlashPresented)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") || !setUp()) {
    std::fprintf(stderr, "screen_bench: needs a display (run it under Xvfb)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
