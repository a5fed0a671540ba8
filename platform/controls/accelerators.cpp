// Accelerator tables: loaded from resources, attached to frames (or to a thread's queue when
// no frame is named), and matched against key messages.
#include "platform/controls/accelerators.h"

#include <map>
#include <mutex>

namespace {

struct AccelRegistry {
  std::mutex lock;
  std::map<HACCEL, std::vector<ACCEL>> tables;
  std::map<HWND, HACCEL> byFrame;
  std::map<HAB, HACCEL> byQueue;  // WinSetAccelTable with no frame
  HACCEL nextHandle = 1;
};

AccelRegistry& registry() {
  static auto* instance = new AccelRegistry;  // never destroyed (window/state.h)
  return *instance;
}

USHORT lowerLetter(USHORT c) { return (c >= 'A' && c <= 'Z') ? static_cast<USHORT>(c - 'A' + 'a') : c; }

// The character of a key as an entry compares it. Ctrl+letter may come as its control code
// (0x13 for Ctrl+S); it matches the letter then.
USHORT keyCharacter(USHORT flags, USHORT ch) {
  if ((flags & KC_CTRL) && ch >= 1 && ch <= 26) return static_cast<USHORT>('a' + ch - 1);
  return ch;
}

}  // namespace

namespace controls {

std::vector<ACCEL> accelEntries(HACCEL haccel) {
  AccelRegistry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = r.tables.find(haccel);
  return it == r.tables.end() ? std::vector<ACCEL>{} : it->second;
}

bool accelMatches(const ACCEL& entry, const QMSG& qmsg) {
  if (qmsg.msg != WM_CHAR) return false;
  USHORT flags = SHORT1FROMMP(qmsg.mp1);
  if (flags & KC_KEYUP) return false;
  bool ctrl = flags & KC_CTRL, alt = flags & KC_ALT, shift = flags & KC_SHIFT;
  if (ctrl != bool(entry.fs & AF_CONTROL) || alt != bool(entry.fs & AF_ALT)) return false;
  USHORT ch = keyCharacter(flags, SHORT1FROMMP(qmsg.mp2));
  USHORT vk = SHORT2FROMMP(qmsg.mp2);
  if (entry.fs & AF_CHAR) {
    // Shift only chooses the character. With Ctrl a letter matches in either case, since
    // Ctrl+Shift+S and Ctrl+S with Caps Lock are still Ctrl+S.
    if (ch == 0) return false;
    if (ctrl || alt) return lowerLetter(ch) == lowerLetter(entry.key);
    return ch == entry.key;
  }
  if (entry.fs & AF_VIRTUALKEY) {
    if (!(flags & KC_VIRTUALKEY) || vk != entry.key) return false;
    return shift == bool(entry.fs & AF_SHIFT);
  }
  return false;
}

}  // namespace controls

HACCEL WinLoadAccelTable(HAB, HMODULE, ULONG idAccelTable) {
  const AccelTableTemplate* source = PmFindAccelTable(idAccelTable);
  if (!source) return NULLHANDLE;
  AccelRegistry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  HACCEL handle = r.nextHandle++;
  r.tables[handle] = source->entries;
  return handle;
}

BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame) {
  AccelRegistry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  if (haccel != NULLHANDLE && !r.tables.count(haccel)) return FALSE;
  auto& map = hwndFrame ? r.byFrame : r.byQueue;
  ULONG key = hwndFrame ? hwndFrame : hab;
  if (haccel == NULLHANDLE)
    map.erase(key);
  else
    map[key] = haccel;
  return TRUE;
}

HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame) {
  AccelRegistry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  const auto& map = hwndFrame ? r.byFrame : r.byQueue;
  auto it = map.find(hwndFrame ? hwndFrame : hab);
  return it == map.end() ? NULLHANDLE : it->second;
}

// A matching key becomes WM_COMMAND (or WM_SYSCOMMAND, AF_SYSCOMMAND) to hwnd, the message's
// window, with CMDSRC_ACCELERATOR; the first matching entry in table order wins.
BOOL WinTranslateAccel(HAB, HWND hwnd, HACCEL haccel, QMSG* pqmsg) {
  if (!pqmsg || pqmsg->msg != WM_CHAR) return FALSE;
  for (const ACCEL& entry : controls::accelEntries(haccel)) {
    if (!controls::accelMatches(entry, *pqmsg)) continue;
    pqmsg->hwnd = hwnd;
    pqmsg->msg = (entry.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
    pqmsg->mp1 = MPFROMSHORT(entry.cmd);
    pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return TRUE;
  }
  return FALSE;
}
