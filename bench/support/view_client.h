// A client window for the view benchmarks: it paints through the view set here, as the
// program's client window does.
#pragma once

#include "platform/pm.h"
#include "view/editor_view.h"

inline EditorView* view = nullptr;

inline MRESULT benchClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT && view != nullptr) {
    HPS ps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    view->paint(ps);
    WinEndPaint(ps);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
