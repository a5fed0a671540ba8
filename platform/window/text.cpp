// Window texts: stored here, announced to the window with WM_SETWINDOWPARAMS.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/window/internal.h"

namespace {

// A cut never splits a UTF-8 sequence: back up to the start of the character it would cut.
size_t utf8Cut(const std::string& text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

using namespace window;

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
  size_t n = utf8Cut(w->text, static_cast<size_t>(cchBufferMax - 1));
  std::memcpy(pchBuffer, w->text.data(), n);
  pchBuffer[n] = '\0';
  return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  return w ? static_cast<LONG>(w->text.size()) : 0;
}
