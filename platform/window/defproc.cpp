// What a window does with a message its procedure leaves alone.
#include "platform/window/internal.h"

namespace window {

namespace {

// Owner chains are set by programs; a cycle must not recurse for ever.
thread_local int forwardDepth = 0;
constexpr int maxForwardDepth = 16;

MRESULT forward(HWND to, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (!to || to == HWND_DESKTOP || to == HWND_OBJECT || forwardDepth >= maxForwardDepth) return nullptr;
  ++forwardDepth;
  MRESULT result = WinSendMsg(to, msg, mp1, mp2);
  --forwardDepth;
  return result;
}

// Unused keys go to the owner (a control's owner is its dialog or frame), else the parent.
// They stop at a top-level window: a dialog's keys never reach the window that owns it.
HWND keyTarget(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w || w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT) return NULLHANDLE;
  return w->owner ? w->owner : w->parent;
}

// Commands go up to the owner and stop at a top-level window, like keys; nor does a frame's
// client hand them back to its frame, which gave them to it.
HWND commandTarget(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w || !w->owner || w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT) return NULLHANDLE;
  if (w->id == FID_CLIENT && w->owner == w->parent) return NULLHANDLE;
  return w->owner;
}

}  // namespace

}  // namespace window

using namespace window;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_CLOSE:
      WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
      return nullptr;
    case WM_CHAR:
      return forward(keyTarget(hwnd), msg, mp1, mp2);
    case WM_COMMAND:
      return forward(commandTarget(hwnd), msg, mp1, mp2);
    case WM_SETWINDOWPARAMS:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMSHORT(TRUE);
    case WM_PRESPARAMCHANGED:
      WinInvalidateRect(hwnd, nullptr, TRUE);
      return nullptr;
    case WM_MOUSEMOVE:
      WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
      return MRFROMSHORT(TRUE);
    default:
      return nullptr;
  }
}
