/*
 * Feeds a press's queued mouse messages to its handler, peeking at each one first so that a
 * message belonging to something else is left in the queue.
 */
#include "platform/controls/frame_mouse.h"

namespace controls {

void takeQueuedMouse(HWND window, const std::function<bool(ULONG msg)>& wanted,
                     const std::function<bool(ULONG msg, POINTL desktop)>& handle) {
  HAB hab = WinQueryAnchorBlock(window);
  QMSG qmsg;
  while (WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) && wanted(qmsg.msg)) {
    WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
    if (!handle(qmsg.msg, qmsg.ptl)) return;
  }
}

}  // namespace controls
