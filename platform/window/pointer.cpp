// The mouse pointer: a host overlay, the system's shapes and the program's own.
#include <map>

#include "platform/window/internal.h"

namespace pmwin {

namespace {

// System pointers, made on first request; every one is shown as the host's own arrow.
std::map<LONG, HPOINTER> systemPointers;

bool isSystemPointer(HPOINTER hptr) {
  for (auto& [id, handle] : systemPointers)
    if (handle == hptr) return true;
  return false;
}

HPOINTER systemPointer(LONG id) {
  HPOINTER& handle = systemPointers[id];
  if (!handle) handle = newHandle();
  return handle;
}

}  // namespace

void pointerOverlay(HPOINTER hptr, HostOverlays& o) {
  o.pointerImage = nullptr;
  if (!hptr || isSystemPointer(hptr)) return;
  pointerImageOverlay(hptr, o);
}

}  // namespace pmwin

using namespace pmwin;

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
  if (iptr < SPTR_ARROW || iptr > SPTR_MOVE) return NULLHANDLE;
  Lock lock(sys().lock);
  return systemPointer(iptr);
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
  Lock lock(sys().lock);
  System& s = sys();
  if (s.pointer == hptrNew && s.pointerHidden == (hptrNew == NULLHANDLE)) return TRUE;
  s.pointer = hptrNew;
  s.pointerHidden = hptrNew == NULLHANDLE;
  noteActivity();
  if (s.first) wakeThread(s.first);  // the overlay changed: present it
  return TRUE;
}

HPOINTER WinQueryPointer(HWND) {
  Lock lock(sys().lock);
  return sys().pointer ? sys().pointer : systemPointer(SPTR_ARROW);
}
