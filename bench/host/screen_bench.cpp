// What reaches the real window, present included, on the SDL host: a one-row scroll and a
// full repaint of a maximised dump, each from the key's handling to the presented frame, and
// a cursor flash (its cells turned on or off and presented). Each is paired with its floor,
// timed alternately with it: a bare Xlib client on the same server doing the least the frame
// needs (bench/host/bare_x11.h) in a window beside ours, so run it on a screen with room for
// both: Xvfb -screen 0 3900x1200x24. The scroll's bytes count what the process writes (its
// X connection) per presented scroll: run it once more on a server without shared memory
// (Xvfb ... -extension MIT-SHM) for the bytes a remote display is sent.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/host/bare_x11.h"
#include "bench/support/paired.h"
#include "bench/support/view_client.h"
#include "document/document.h"
#include "platform/gpi/surface.h"
#include "platform/window/system.h"
#include "view/main_window.h"
#include "view/editor_view.h"

namespace {

HWND client = NULLHANDLE;
LONG desktopCx = 0, desktopCy = 0;
bench::BareWindow bare;

constexpr int windowCx = 1920, windowCy = 1080;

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
  // The real window (the program's only one) at 1920x1080 in the top left corner of the
  // screen; the desktop follows it. The floor's window stands beside it, covering none of it.
  if (SDL_Window* real = SDL_GetWindowFromID(1)) {
    SDL_SetWindowPosition(real, 0, 0);
    SDL_SetWindowSize(real, windowCx, windowCy);
    for (int i = 0; i < 100 && WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) != windowCx; ++i) {
      SDL_Delay(10);
      window::deliverHostEventsNow();
      pumpUntilIdle(hab);
    }
  }
  desktopCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  desktopCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  if (desktopCx != windowCx || desktopCy != windowCy || !bare.open(windowCx + 20, 0, windowCx, windowCy)) return false;
  WinRegisterClass(hab, "BenchClient", benchClientProc, CS_SIZEREDRAW, 4);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER | FCF_VERTSCROLL;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "BenchClient", "bench", 0, NULLHANDLE, 0, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, desktopCx, desktopCy, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  pumpUntilIdle(hab);

  showLoadedView(client);
  pumpUntilIdle(hab);
  return true;
}

// The floor's own paint: every pixel of its picture written once.
void memsetPicture() {
  static int value = 0;
  std::memset(bare.pixels(), value++ & 0xFF, static_cast<size_t>(windowCx) * windowCy * 4);
  benchmark::DoNotOptimize(bare.pixels());
}

void BM_FullRepaintPresented(benchmark::State& state) {
  bench::paired(
      state,
      [] {
        memsetPicture();
        bare.put(0, 0, windowCx, windowCy);
      },
      [] {
        view->paint(clientPS);
        window::presentNow();
      });
  state.counters["desktop_pixels"] = static_cast<double>(desktopCx) * desktopCy;
  state.counters["shared_memory"] = bare.sharesMemory();
}
BENCHMARK(BM_FullRepaintPresented)->Unit(benchmark::kMicrosecond);

// With the cursor on the last row every VK_DOWN scrolls by one row.
void cursorOnTheLastRow() {
  RECTL inside{};
  WinQueryWindowRect(client, &inside);
  LONG rows = 0;  // rows whose baseline is above the bottom edge
  while (inside.yTop - 2 * view->rowHeight - 1 - rows * view->rowHeight > 0) ++rows;
  document.setTopOffset(0);
  view->paint(clientPS);
  view->cursorOffset = static_cast<ULONG>((rows - 1) * 16);
  window::presentNow();
}

void scrollOneRowPresented() {
  view->onKey(clientPS, VK_DOWN, 0);
  WinUpdateWindow(client);  // the strip's WM_PAINT
  window::presentNow();
}

void BM_ScrollOneRowPresented(benchmark::State& state) {
  cursorOnTheLastRow();
  const LONG first = document.topOffset;
  bench::paired(state, [] { bare.scrollUp(view->rowHeight); }, scrollOneRowPresented);
  if (document.topOffset != first + static_cast<LONG>(state.iterations() * 16))
    state.SkipWithError("VK_DOWN did not scroll by one row each time");
  state.counters["shared_memory"] = bare.sharesMemory();
}
BENCHMARK(BM_ScrollOneRowPresented)->Unit(benchmark::kMicrosecond);

// What the process writes, its X connection above all (nothing else writes meanwhile).
double bytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

// Bytes to the server per presented one-row scroll against the uncovered strip's pixels.
void BM_ScrollOneRowBytes(benchmark::State& state) {
  cursorOnTheLastRow();
  double bytes = 0;
  for (auto _ : state) {
    const double before = bytesWritten();
    scrollOneRowPresented();
    bytes += bytesWritten() - before;
  }
  const double strip = static_cast<double>(view->clientRect.xRight) * view->rowHeight * 4;
  state.counters["bytes_per_scroll"] = bytes / static_cast<double>(state.iterations());
  state.counters["strip_bytes"] = strip;
  state.counters["ratio"] = bytes / static_cast<double>(state.iterations()) / strip;
  state.counters["shared_memory"] = bare.sharesMemory();
}
BENCHMARK(BM_ScrollOneRowBytes)->Unit(benchmark::kMicrosecond);

// One phase of the flash: the cursor's cells turned off or on and presented; the floor puts
// a cell of the same size.
void BM_CursorFlashPresented(benchmark::State& state) {
  view->placeCursor(view->cursorOffset);
  window::presentNow();
  bool shown = true;
  const int cellCx = 2 * view->charWidth, cellCy = (view->rowHeight + 4) / 2;
  bench::paired(
      state, [&] { bare.put(100, 100, cellCx, cellCy); },
      [&shown] {
        shown = !shown;
        WinShowCursor(client, shown ? TRUE : FALSE);
        window::presentNow();
      });
}
BENCHMARK(BM_CursorFlashPresented)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") || !setUp()) {
    std::fprintf(stderr, "screen_bench: needs an X display with room for two 1920x1080 windows side by side "
                         "(Xvfb -screen 0 3900x1200x24)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
