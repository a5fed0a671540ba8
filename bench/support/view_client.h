// A client window for the view benchmarks: it paints through the view set here, as the
// program's client window does.
#pragma once

#include "document/document.h"
#include "platform/pm.h"
#include "view/editor_view.h"
#include "view/main_window.h"

inline EditorView* view = nullptr;

// A megabyte of varied bytes loaded and shown in the client as the program's first paint and
// load leave it: the font chosen, the cell metrics and the cursor set up, the scroll range
// set, the dump painted and the focus on the client.
inline void showLoadedView(HWND client) {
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
}

inline MRESULT benchClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT && view != nullptr) {
    HPS ps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    view->paint(ps);
    WinEndPaint(ps);
    return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
