// Window classes (one registry for the process) and subclassing.
#include <algorithm>
#include <cstring>

#include "platform/window/internal.h"

using namespace window;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
  if (!pszClassName || !*pszClassName || !pfnWndProc) return FALSE;
  Lock lock(sys().lock);
  auto& slot = sys().classes[pszClassName];
  // Registering again updates the class; windows made before keep the procedure they have.
  if (!slot) slot = std::make_unique<WindowClass>();
  // The existing record is overwritten in place, not swapped for a new one, so its address stays
  // the same for whatever points to it.
  slot->name = pszClassName;
  slot->proc = pfnWndProc;
  slot->style = flStyle;
  slot->cbWindowData = cbWindowData;
  return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCHAR pch) {
  if (!pch || cchMax <= 0) return 0;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w || !w->cls) {
    pch[0] = '\0';
    return 0;
  }
  // Room is kept for the terminator: with cchMax 4, a six-character name yields three characters,
  // a NUL and the result 3.
  LONG n = std::min<LONG>(static_cast<LONG>(w->cls->name.size()), cchMax - 1);
  std::memcpy(pch, w->cls->name.data(), n);
  pch[n] = '\0';
  return n;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  if (!pfnwp) return nullptr;
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return nullptr;
  // The former procedure is returned so that the new one can pass messages on, or the caller can
  // put it back later.
  PFNWP old = w->proc;
  w->proc = pfnwp;
  return old;
}
