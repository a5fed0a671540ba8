// The desktop window: the root of every window tree, painted in one plain colour, and the
// route from DosBeep to the host's sound.
#include "platform/base/beep.h"
#include "platform/gpi/raster.h"
#include "platform/window/internal.h"

namespace window {

namespace {

constexpr uint32_t desktopColor = 0x004A7090;

void playOnHost(ULONG frequency, ULONG durationMs) {
  if (sys().host) sys().host->beep(frequency, durationMs);
}

// The framebuffer's lock first, then the tree's: the area painted is the one visible while
// the pixels change (a window moved meanwhile would otherwise be painted over).
void paintDesktop(HWND hwnd) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return;
  Region area = visibleRegion(w);  // the desktop's origin is the desktop's (0,0)
  area.intersect(w->invalid);
  w->invalid.clear();
  ++w->paintCount;
  noteActivity();
  gpi::fillArea(fb, area, area.bounds(), desktopColor, FM_OVERPAINT);
}

}  // namespace

MRESULT desktopWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
  if (msg == WM_PAINT) paintDesktop(hwnd);
  if (msg == WM_MOUSEMOVE) WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
  return nullptr;
}

void installBeepHandler() { dosSetBeepHandler(playOnHost); }

}  // namespace window
