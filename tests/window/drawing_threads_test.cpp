// Two threads draw into their own windows while a third moves and resizes both. A draw uses
// its window's clip as it stands under the framebuffer's lock, so once everything is still
// and repainted, every pixel shows the window that is there (or the desktop): no draw lands
// on the other window with a clip from before a move.
#include <atomic>
#include <future>
#include <thread>

#include "tests/window/fixture.h"

namespace {

constexpr PCSZ oneColour = "OneColour";
constexpr ULONG redRgb = 0x00FF0000;
constexpr ULONG blueRgb = 0x000000FF;

MRESULT oneColourProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  WinFillRect(hps, &r, static_cast<LONG>(WinQueryWindowULong(hwnd, QWL_USER)));
  WinEndPaint(hps);
  return nullptr;
}

// A thread with a window of one colour that it fills again and again outside WM_PAINT,
// handling its messages in between, until told to stop; then it only runs its message loop.
class Drawer {
 public:
  explicit Drawer(ULONG colour) {
    std::promise<HWND> made;
    auto ready = made.get_future();
    thread = std::thread([this, colour, &made] {
      HAB hab = window::anchorBlockForCurrentThread();
      hmq = WinCreateMsgQueue(hab, 0);
      HWND w = WinCreateWindow(HWND_DESKTOP, oneColour, "", 0, 0, 0, 100, 100, NULLHANDLE, HWND_TOP, 0, nullptr,
                               nullptr);
      WinSetWindowULong(w, QWL_USER, colour);
      WinShowWindow(w, TRUE);
      made.set_value(w);
      QMSG q;
      while (!stopDrawing) {
        fillWindow(w, colour);
        ++fills;
        while (WinPeekMsg(hab, &q, NULLHANDLE, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
      }
      while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
      WinDestroyWindow(w);
      WinDestroyMsgQueue(hmq);
      window::releaseAnchorBlock(hab);
    });
    window = ready.get();
  }
  ~Drawer() {
    stopDrawing = true;
    WinPostQueueMsg(hmq, WM_QUIT, nullptr, nullptr);
    thread.join();
  }
  HWND window = NULLHANDLE;
  HMQ hmq = NULLHANDLE;
  std::atomic<bool> stopDrawing{false};
  std::atomic<int> fills{0};
  std::thread thread;
};

bool inside(const SWP& swp, LONG x, LONG y) {
  return x >= swp.x && x < swp.x + swp.cx && y >= swp.y && y < swp.y + swp.cy;
}

// The pixels that show something else than the window there (or the desktop).
int wrongPixels(HWND top, HWND below, ULONG topColour, ULONG belowColour, uint32_t desktopColour) {
  SWP topPos, belowPos;
  if (!WinQueryWindowPos(top, &topPos) || !WinQueryWindowPos(below, &belowPos)) return -1;
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> lock(fb.lock);
  fb.settle();
  int wrong = 0;
  for (LONG y = 0; y < fb.cy; ++y)
    for (LONG x = 0; x < fb.cx; ++x) {
      const uint32_t expected = inside(topPos, x, y) ? topColour : inside(belowPos, x, y) ? belowColour : desktopColour;
      if (fb.row(y)[x] != expected) ++wrong;
    }
  return wrong;
}

using DrawingThreads = WindowTest;

TEST_F(DrawingThreads, DrawsWhileWindowsMoveLandOnlyWhereTheirWindowIs) {
  WinRegisterClass(hab, oneColour, oneColourProc, 0, 0);
  drainMessages();
  const uint32_t desktopColour = pixelAt(FakeHost::desktopCx - 1, FakeHost::desktopCy - 1);  // never covered
  Drawer red(redRgb), blue(blueRgb);
  std::atomic<bool> idle{false};
  std::atomic<int> wrong{-1};
  // The third thread moves and resizes both, swapping which lies on top, over and over.
  std::thread mover([&] {
    for (int i = 0; i < 150 || red.fills < 20 || blue.fills < 20; ++i) {
      const LONG shift = (i * 37) % 200;
      WinSetWindowPos(red.window, HWND_TOP, shift, 300 - shift, 100 + i % 120, 100 + (i * 7) % 100,
                      SWP_MOVE | SWP_SIZE | (i % 3 == 0 ? SWP_ZORDER : 0));
      WinSetWindowPos(blue.window, HWND_TOP, 200 - shift, shift, 220 - i % 120, 80 + (i * 11) % 120,
                      SWP_MOVE | SWP_SIZE | (i % 3 == 1 ? SWP_ZORDER : 0));
    }
    // The last layout overlaps: blue lies on top of part of red.
    WinSetWindowPos(red.window, HWND_TOP, 50, 50, 200, 150, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    WinSetWindowPos(blue.window, HWND_TOP, 150, 100, 200, 150, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    const int redBefore = red.fills, blueBefore = blue.fills;
    while (red.fills < redBefore + 3 || blue.fills < blueBefore + 3) std::this_thread::yield();
    red.stopDrawing = true;
    blue.stopDrawing = true;
    idle = window::waitUntilIdle(20000, fakeHostEmpty);
    if (idle) wrong = wrongPixels(blue.window, red.window, blueRgb, redRgb, desktopColour);
    WinPostQueueMsg(firstThread().hmq, WM_QUIT, nullptr, nullptr);
  });
  QMSG q;
  while (WinGetMsg(hab, &q, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &q);
  mover.join();
  EXPECT_TRUE(idle);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
