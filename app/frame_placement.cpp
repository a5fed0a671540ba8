#include "app/frame_placement.h"

#include <algorithm>
#include <cstdint>

#include "app/shell_state.h"
#include "view/main_window.h"

namespace {

const LONG firstRunCx = 600;
const LONG firstRunCy = 200;

// The window word is an unsigned 16-bit value; the cast brings its sign back, so 0xFFF6 becomes
// -10 for a frame partly off the desktop.
LONG restoreWord(HWND frame, LONG index) { return static_cast<SHORT>(WinQueryWindowUShort(frame, index)); }

// The span [start, start + size) moved and shrunk into [0, limit). A size that is no size at all
// (a damaged profile) becomes the first-run size.
void fitSpan(LONG& start, LONG& size, LONG limit, LONG firstRunSize) {
  const int64_t wanted = size > 0 ? size : firstRunSize;
  // The size is settled first because the highest start depends on it: start 900, size 600, limit
  // 1024 give size 600, start 424.
  const int64_t fittedSize = std::clamp<int64_t>(wanted, 1, std::max<LONG>(limit, 1));
  const int64_t fittedStart = std::clamp<int64_t>(start, 0, limit - fittedSize < 0 ? 0 : limit - fittedSize);
  size = static_cast<LONG>(fittedSize);
  start = static_cast<LONG>(fittedStart);
}

}  // namespace

void storeFramePlacement(HWND frame) {
  SWP position{};
  WinQueryWindowPos(frame, &position);
  if (position.fl & (SWP_MINIMIZE | SWP_MAXIMIZE)) {
    windowCY = restoreWord(frame, QWS_CYRESTORE);
    windowCX = restoreWord(frame, QWS_CXRESTORE);
    windowX = restoreWord(frame, QWS_XRESTORE);
    windowY = restoreWord(frame, QWS_YRESTORE);
    return;
  }
  windowCY = position.cy;
  windowCX = position.cx;
  windowX = position.x;
  windowY = position.y;
}

void fitPlacementToDesktop() {
  LONG x = windowX, cx = windowCX, y = windowY, cy = windowCY;
  fitSpan(x, cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), firstRunCx);
  fitSpan(y, cy, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), firstRunCy);
  windowX = x;
  windowCX = cx;
  windowY = y;
  windowCY = cy;
}

void growFrameToShowClient(HWND frame, HWND client) {
  RECTL area{};
  if (WinQueryWindowRect(client, &area) && area.xRight > area.xLeft && area.yTop > area.yBottom) return;
  windowCX = firstRunCx;
  windowCY = firstRunCy;
  fitPlacementToDesktop();
  WinSetWindowPos(frame, HWND_TOP, windowX, windowY, windowCX, windowCY, SWP_SIZE | SWP_MOVE);
}
