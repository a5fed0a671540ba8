// The key step before dispatch, run by the window system on the thread that receives a key:
// a menu in menu mode takes every key; otherwise the frame of the focus window translates it
// through its accelerator table (the table wins over everything else, F10 included), then
// Alt+mnemonic opens an action-bar submenu and Alt+Space or Shift+Esc the system menu, and
// Alt+F4 closes a frame that has a system menu but no entry of its own for the key.
#include <cstring>

#include "platform/controls/accelerators.h"
#include "platform/controls/frame_internal.h"
#include "platform/controls/frame_messages.h"
#include "platform/controls/menu_internal.h"
#include "platform/window/system.h"

namespace {

bool isFrame(HWND hwnd) {
  char name[16] = {};
  WinQueryClassName(hwnd, sizeof name, name);
  return std::strcmp(name, WC_FRAME) == 0;
}

HWND frameOf(HWND hwnd) {
  for (HWND w = hwnd; w != NULLHANDLE && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT))
    if (isFrame(w)) return w;
  return NULLHANDLE;
}

HWND commandTarget(HWND frame) {
  HWND client = WinWindowFromID(frame, FID_CLIENT);
  return client ? client : frame;
}

bool translateByTable(HAB hab, HWND frame, QMSG* qmsg) {
  HACCEL table = WinQueryAccelTable(hab, frame);
  if (table && WinTranslateAccel(hab, commandTarget(frame), table, qmsg)) return true;
  HACCEL queueTable = WinQueryAccelTable(hab, NULLHANDLE);
  return queueTable && WinTranslateAccel(hab, commandTarget(frame), queueTable, qmsg);
}

// Alt+mnemonic opens a submenu of the action bar; Alt+Space opens the system menu.
bool openMenuByMnemonic(HWND frame, QMSG* qmsg) {
  USHORT flags = SHORT1FROMMP(qmsg->mp1);
  if (!(flags & KC_ALT) || (flags & KC_CTRL)) return false;
  USHORT ch = SHORT1FROMMP(qmsg->mp2);
  bool space = ch == ' ' || ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(qmsg->mp2) == VK_SPACE);
  HWND menu = WinWindowFromID(frame, space ? FID_SYSMENU : FID_MENU);
  if (space) ch = 0;  // the system menu's one item
  if (!menu || (!space && (ch == 0 || !controls::menuHasBarMnemonic(menu, ch)))) return false;
  qmsg->hwnd = menu;
  qmsg->msg = MM_OPENMNEMONIC;
  qmsg->mp1 = MPFROMSHORT(ch);
  qmsg->mp2 = MPVOID;
  return true;
}

// Shift+Esc shows the system menu as Alt+Space does.
bool openSystemMenuByShiftEsc(HWND frame, QMSG* qmsg) {
  USHORT flags = SHORT1FROMMP(qmsg->mp1);
  bool shiftEsc = (flags & KC_VIRTUALKEY) && SHORT2FROMMP(qmsg->mp2) == VK_ESC && (flags & KC_SHIFT) &&
                  !(flags & (KC_CTRL | KC_ALT));
  HWND menu = shiftEsc ? WinWindowFromID(frame, FID_SYSMENU) : NULLHANDLE;
  if (!menu) return false;
  qmsg->hwnd = menu;
  qmsg->msg = MM_OPENMNEMONIC;
  qmsg->mp1 = MPFROMSHORT(0);
  qmsg->mp2 = MPVOID;
  return true;
}

bool closeBySystemKey(HWND frame, QMSG* qmsg) {
  USHORT flags = SHORT1FROMMP(qmsg->mp1);
  bool altF4 = (flags & KC_VIRTUALKEY) && SHORT2FROMMP(qmsg->mp2) == VK_F4 && (flags & KC_ALT) &&
               !(flags & (KC_CTRL | KC_SHIFT));
  if (!altF4 || !WinWindowFromID(frame, FID_SYSMENU)) return false;
  qmsg->hwnd = frame;
  qmsg->msg = WM_SYSCOMMAND;
  qmsg->mp1 = MPFROMSHORT(SC_CLOSE);
  qmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
  return true;
}

// Alt pressed and released with no other key between enters menu mode on the frame's action
// bar (its system menu when it has none), and leaves it again. The keys of one thread are
// watched on that thread.
bool switchMenuModeByAlt(QMSG* qmsg) {
  static thread_local bool altAlone = false;
  USHORT flags = SHORT1FROMMP(qmsg->mp1);
  bool alt = (flags & KC_VIRTUALKEY) && SHORT2FROMMP(qmsg->mp2) == VK_ALT;
  if (!(flags & KC_KEYUP)) {
    if (!alt) altAlone = false;
    else if (!(flags & KC_PREVDOWN)) altAlone = true;
    return false;
  }
  if (!alt || !altAlone) return false;
  altAlone = false;
  if (HWND inMenuMode = controls::menuInMenuMode()) {
    qmsg->hwnd = inMenuMode;
    qmsg->msg = MM_ENDMENUMODE;
  } else {
    HWND frame = frameOf(qmsg->hwnd);
    HWND menu = frame ? WinWindowFromID(frame, FID_MENU) : NULLHANDLE;
    if (!menu && frame) menu = WinWindowFromID(frame, FID_SYSMENU);
    if (!menu) return false;
    qmsg->hwnd = menu;
    qmsg->msg = MM_SELECTFIRST;
  }
  qmsg->mp1 = MPVOID;
  qmsg->mp2 = MPVOID;
  return true;
}

BOOL translateKey(HAB hab, QMSG* qmsg) {
  if (qmsg->msg != WM_CHAR) return FALSE;
  if (switchMenuModeByAlt(qmsg)) return TRUE;
  HWND menuInMenuMode = controls::menuInMenuMode();
  if (menuInMenuMode) {
    qmsg->hwnd = menuInMenuMode;
    qmsg->msg = MM_MENUKEY;
    return TRUE;
  }
  HWND tracker = controls::keyboardTracker();
  if (tracker && WinQueryWindowULong(tracker, QWL_HMQ) == WinQueryWindowULong(qmsg->hwnd, QWL_HMQ)) {
    qmsg->hwnd = tracker;  // a move or size by keyboard takes the keys of its thread
    return TRUE;
  }
  if (SHORT1FROMMP(qmsg->mp1) & KC_KEYUP) return FALSE;
  HWND frame = frameOf(qmsg->hwnd);
  if (!frame) return FALSE;
  return translateByTable(hab, frame, qmsg) || openMenuByMnemonic(frame, qmsg) ||
         openSystemMenuByShiftEsc(frame, qmsg) || closeBySystemKey(frame, qmsg);
}

}  // namespace

namespace controls {

void installAccelTranslator() { window::setAccelTranslator(translateKey); }

}  // namespace controls
