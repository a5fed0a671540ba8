// Window texts: stored here, announced to the window with WM_SETWINDOWPARAMS.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gpi/cp437.h"
#include "platform/window/internal.h"

using namespace window;

// Stores each window's text in its record and copies it out again under the system lock. A new
// text is stored first and announced after the lock is released. The message carries a local copy,
// so it stays valid even if the receiver changes the text or destroys the window.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  std::string text = pszText ? pszText : "";
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    w->text = text;
    noteActivity();
  }
  WinSendMsg(hwnd, WM_SETWINDOWPARAMS, const_cast<char*>(text.c_str()), nullptr);
  return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer) {
  if (!pchBuffer || cchBufferMax <= 0) return 0;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) {
    pchBuffer[0] = '\0';
    return 0;
  }
  // A cut never splits a character (gpi/cp437.h: the codec).
  size_t n = gpi::textCut(w->text, static_cast<size_t>(cchBufferMax - 1));
  // With cchBufferMax 5 at most 4 bytes are copied, leaving room for the terminating zero.
  std::memcpy(pchBuffer, w->text.data(), n);
  pchBuffer[n] = '\0';
  return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  return w ? static_cast<LONG>(w->text.size()) : 0;
}
