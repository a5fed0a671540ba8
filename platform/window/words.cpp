// Window words: QWL_USER holds a pointer whatever the class asked for; other non-negative
// indices address the class's cbWindowData bytes; negative ones are the system's words.
#include <cstring>

#include "platform/window/internal.h"

namespace {

using namespace window;

// The bytes [index, index + size) of the window's words, or nullptr when out of range.
uint8_t* wordBytes(Window* w, LONG index, size_t size) {
  // The sign is tested first because the cast would turn a negative index into a huge one. With 8
  // bytes of words, a 4-byte value fits at index 4 but not at 6.
  if (index < 0 || static_cast<size_t>(index) + size > w->words.size()) return nullptr;
  return w->words.data() + index;
}

// The slot of a restore word, or nullptr for another index.
SHORT* restoreWord(Window* w, LONG index) {
  // These indices count downward: QWS_XRESTORE is slot 0, the index one below it is slot 1, and so
  // on down to QWS_CYRESTORE.
  if (index > QWS_XRESTORE || index < QWS_CYRESTORE) return nullptr;
  return &w->restore[QWS_XRESTORE - index];
}

}  // namespace

BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* p) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return FALSE;
  // Tested before the class bytes, so it works even for a class that asked for none.
  if (index == QWL_USER) {
    w->user = p;
    return TRUE;
  }
  if (index == QWP_PFNWP) {
    // A window must keep a procedure that can be called, so null is refused and the old one stays.
    if (!p) return FALSE;
    w->proc = reinterpret_cast<PFNWP>(p);
    return TRUE;
  }
  uint8_t* bytes = wordBytes(w, index, sizeof p);
  if (!bytes) return FALSE;
  // Any byte offset is allowed, so the place may not be aligned for a pointer; memcpy copes with
  // that.
  std::memcpy(bytes, &p, sizeof p);
  return TRUE;
}

void* WinQueryWindowPtr(HWND hwnd, LONG index) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return nullptr;
  if (index == QWL_USER) return w->user;
  if (index == QWP_PFNWP) return reinterpret_cast<void*>(w->proc);
  uint8_t* bytes = wordBytes(w, index, sizeof(void*));
  if (!bytes) return nullptr;
  void* p;
  std::memcpy(&p, bytes, sizeof p);
  return p;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  bool layout = false;
  {
    Lock lock(sys().lock);
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (index == QWL_USER) {
      // Where pointers are wider than ULONG, the upper part of the stored pointer becomes zero.
      w->user = reinterpret_cast<void*>(static_cast<uintptr_t>(ul));
    } else if (index == QWL_STYLE) {
      // XOR leaves only the bits that differ, so the layout counts as changed only when WS_VISIBLE
      // really flips.
      layout = ((w->style ^ ul) & WS_VISIBLE) != 0;
      w->style = ul;
    } else if (index == QWS_ID) {
      w->id = static_cast<USHORT>(ul);
    } else if (uint8_t* bytes = wordBytes(w, index, sizeof ul)) {
      std::memcpy(bytes, &ul, sizeof ul);
    } else {
      return FALSE;
    }
    if (layout) gpi::layoutChanged();
    noteActivity();
  }
  return TRUE;
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return 0;
  // Returns only the part of the pointer that fits a ULONG; WinQueryWindowPtr gives the whole.
  if (index == QWL_USER) return static_cast<ULONG>(reinterpret_cast<uintptr_t>(w->user));
  if (index == QWL_STYLE) return w->style;
  if (index == QWS_ID) return w->id;
  // The queue handle can be read here, but WinSetWindowULong has no case for it.
  if (index == QWL_HMQ) return w->queue ? w->queue->handle : 0;
  uint8_t* bytes = wordBytes(w, index, sizeof(ULONG));
  if (!bytes) return 0;
  ULONG ul;
  std::memcpy(&ul, bytes, sizeof ul);
  return ul;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return FALSE;
  if (index == QWS_ID) {
    w->id = us;
    return TRUE;
  }
  if (SHORT* restore = restoreWord(w, index)) {
    *restore = static_cast<SHORT>(us);
    return TRUE;
  }
  if (index == QWS_FLAGS) {
    w->flags = us;
    return TRUE;
  }
  uint8_t* bytes = wordBytes(w, index, sizeof us);
  if (!bytes) return FALSE;
  std::memcpy(bytes, &us, sizeof us);
  return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  Lock lock(sys().lock);
  Window* w = findWindow(hwnd);
  if (!w) return 0;
  if (index == QWS_ID) return w->id;
  if (SHORT* restore = restoreWord(w, index)) return static_cast<USHORT>(*restore);
  if (index == QWS_FLAGS) return w->flags;
  uint8_t* bytes = wordBytes(w, index, sizeof(USHORT));
  if (!bytes) return 0;
  USHORT us;
  std::memcpy(&us, bytes, sizeof us);
  return us;
}
