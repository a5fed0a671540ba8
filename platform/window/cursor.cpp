// The text cursor: one for the whole system, shown as a host overlay, never drawn into the
// framebuffer, so no drawing can leave a stale cursor behind.
#include <algorithm>

#include "platform/window/internal.h"
#include "platform/window/system.h"

namespace window {

namespace {

// The first thread presents the overlay; it must not sleep through a change.
void overlayChanged() {
  noteActivity();
  if (sys().first) wakeThread(sys().first);
}

}  // namespace

bool cursorDrawable(const CursorRecord& c, const Window* w) {
  if (!w || !c.shown || !isShowing(w) || !updatesEnabled(w)) return false;
  // The overlay is drawn over everything, so a window lying over any part of the cell (a
  // dialog, a menu) hides it; so does the cell leaving the window.
  POINTL origin = desktopOrigin(w);
  LONG left = origin.x + c.x, bottom = origin.y + c.y;
  Region outside(RECTL{left, bottom, left + std::max<LONG>(c.cx, 1), bottom + std::max<LONG>(c.cy, 1)});
  outside.subtract(visibleRegion(w));
  return outside.isEmpty();
}

CursorState queryCursor() {
  Lock lock(sys().lock);
  const CursorRecord& c = sys().cursor;
  CursorState state;
  Window* w = findWindow(c.window);
  if (!w) return state;
  state.window = c.window;
  state.x = c.x;
  state.y = c.y;
  state.cx = c.cx;
  state.cy = c.cy;
  state.shown = c.window == sys().focus && cursorDrawable(c, w);
  return state;
}

}  // namespace window

using namespace window;

BOOL WinCreateCursor(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy, ULONG fs, const RECTL*) {
  Lock lock(sys().lock);
  CursorRecord& c = sys().cursor;
  if (fs & CURSOR_SETPOS) {
    if (!c.window || c.window != hwnd) return FALSE;
    c.x = clampCoordinate(x);
    c.y = clampCoordinate(y);
    overlayChanged();
    return TRUE;
  }
  // Only the focus window has the cursor: a window painting while a dialog has the focus must
  // not take it from the dialog's entry field.
  if (!findWindow(hwnd) || hwnd != sys().focus) return FALSE;
  // A new cursor replaces the old one and starts hidden, as WinShowCursor decides.
  c = CursorRecord{hwnd, clampCoordinate(x), clampCoordinate(y), cx > 0 ? clampExtent(cx) : 2, cy > 0 ? clampExtent(cy) : 16,
                   fs, false};
  overlayChanged();
  return TRUE;
}

BOOL WinShowCursor(HWND hwnd, BOOL fShow) {
  Lock lock(sys().lock);
  CursorRecord& c = sys().cursor;
  if (!c.window || c.window != hwnd) return FALSE;
  c.shown = fShow != FALSE;
  overlayChanged();
  return TRUE;
}

BOOL WinDestroyCursor(HWND hwnd) {
  Lock lock(sys().lock);
  CursorRecord& c = sys().cursor;
  if (!c.window || c.window != hwnd) return FALSE;
  c = CursorRecord();
  overlayChanged();
  return TRUE;
}
