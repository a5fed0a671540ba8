// The mouse pointer: a host overlay, the system's shapes and pictures from icon files.
#include <map>

#include "platform/base/install_layout.h"
#include "platform/base/verify.h"
#include "platform/gpi/pointer.h"
#include "platform/window/icon_file.h"
#include "platform/window/internal.h"
#include "platform/window/system_pointers.h"

namespace window {

namespace {

// System pointers, made with their pictures on first request. Lock held.
std::map<LONG, HPOINTER>& systemPointers() {
  static auto* pointers = new std::map<LONG, HPOINTER>;  // never destroyed (window/state.h)
  return *pointers;
}

HPOINTER systemPointer(LONG id) {
  VERIFY(treeLockHeld());
  HPOINTER& handle = systemPointers()[id];
  if (!handle) handle = makeSystemPointer(id);
  return handle;
}

// The picture being shown, copied so that a pointer destroyed meanwhile cannot pull the
// pixels from under the host. First thread only.
gpi::PointerImage shownImage;
HPOINTER shownHandle = NULLHANDLE;

}  // namespace

void pointerOverlay(HPOINTER hptr, HostOverlays& o) {
  o.pointerImage = nullptr;
  // Until a window sets one, the pointer is the system's arrow.
  if (!hptr && !o.pointerHidden) hptr = systemPointer(SPTR_ARROW);
  if (!hptr) return;
  if (hptr != shownHandle) {
    shownHandle = hptr;
    if (!gpi::copyPointerImage(hptr, shownImage)) shownImage = gpi::PointerImage();
  }
  if (shownImage.argb.empty()) return;
  o.pointerImage = shownImage.argb.data();
  o.pointerCx = shownImage.cx;
  o.pointerCy = shownImage.cy;
  o.pointerHotX = shownImage.hotX;
  o.pointerHotY = shownImage.hotY;
}

}  // namespace window

using namespace window;

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
  if (iptr < SPTR_ARROW || iptr > SPTR_MOVE) return NULLHANDLE;
  Lock lock(sys().lock);
  return systemPointer(iptr);
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
  Lock lock(sys().lock);
  System& s = sys();
  // NULLHANDLE before any call means the arrow, so a first null must still hide it.
  bool hide = hptrNew == NULLHANDLE;
  if (s.pointer == hptrNew && s.pointerHidden == hide) return TRUE;
  s.pointer = hptrNew;
  s.pointerHidden = hide;
  noteActivity();
  if (s.first) wakeThread(s.first);  // the overlay changed: present it
  return TRUE;
}

HPOINTER WinQueryPointer(HWND) {
  Lock lock(sys().lock);
  System& s = sys();
  if (!s.pointer && !s.pointerHidden) return systemPointer(SPTR_ARROW);  // nobody set one yet
  return s.pointer;
}

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL) {
  if (!pszFileName) return NULLHANDLE;
  std::vector<uint8_t> bytes;
  IconPicture picture;
  if (!readIconFile(base::ownFileLocations(pszFileName), bytes) || !decodeIconFile(bytes, picture)) return NULLHANDLE;
  return gpi::createPointer(picture.cx, picture.cy, picture.hotX, picture.hotY, std::move(picture.argb));
}
