// Presentation parameters: a window's own values, inherited down the parent chain.
#include <algorithm>
#include <cstring>

#include "platform/window/internal.h"

using namespace window;

// Stores parameters as raw bytes per window and looks them up from a window towards its ancestors,
// so the nearest value wins. Setting and removing send WM_PRESPARAMCHANGED to that window alone,
// after the lock is released, because its procedure runs during the send.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, const void* pbParam) {
  if (!pbParam && cbParam) return FALSE;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    const uint8_t* bytes = static_cast<const uint8_t*>(pbParam);
    w->presParams[id] = std::vector<uint8_t>(bytes, bytes + cbParam);
    noteActivity();
  }
  WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
  return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, void* pbBuf, ULONG fs) {
  if (pulId) *pulId = 0;
  Lock lock(sys().lock);
  for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent)) {
    // Both ids are tried on one window before its parent, so a near id2 beats an inherited id1.
    for (ULONG id : {id1, id2}) {
      if (id == 0) continue;
      auto it = w->presParams.find(id);
      if (it == w->presParams.end()) continue;
      // A 12-byte value and an 8-byte buffer give 8; the rest is cut off.
      ULONG n = std::min<ULONG>(cbBuf, static_cast<ULONG>(it->second.size()));
      if (pbBuf && n) std::memcpy(pbBuf, it->second.data(), n);
      if (pulId) *pulId = id;
      return n;
    }
    if (fs & QPF_NOINHERIT) break;
  }
  return 0;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w || !w->presParams.erase(id)) return FALSE;
    noteActivity();
  }
  WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
  return TRUE;
}
