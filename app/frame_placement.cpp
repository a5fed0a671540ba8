#include "app/frame_placement.h"

#include <algorithm>
#include <cstdint>

#include "app/shell_state.h"
#include "tools/main_window.h"

namespace {

LONG restoreWord(HWND frame, LONG index) { return static_cast<SHORT>(WinQueryWindowUShort(frame, index)); }

// The span [start, start + size) moved and shrunk into [0, limit).
void fitSpan(LONG& start, LONG& size, LONG limit) {
  const int64_t fittedSize = std::clamp<int64_t>(size, 1, std::max<LONG>(limit, 1));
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
  fitSpan(x, cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
  fitSpan(y, cy, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
  windowX = x;
  windowCX = cx;
  windowY = y;
  windowCY = cy;
}
