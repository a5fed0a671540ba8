// WC_MENU: the action bar of a frame (and, with one item, the frame's system-menu button),
// built from a menu template. Lookups by id take the first item in template order; the
// program's headings, separators and statics share an id and are never looked up by it.
#include <algorithm>
#include <cstring>

#include "platform/controls/classes.h"
#include "platform/controls/frame_messages.h"
#include "platform/controls/window_states.h"
#include "platform/controls/menu_internal.h"

namespace controls {
namespace {

WindowStates<MenuState>& menus() {
  static auto* table = new WindowStates<MenuState>;  // never destroyed (window/state.h)
  return *table;
}

// After a change of the items: the bar is laid out again, and the frame is told when the bar
// now needs another height.
void itemsChanged(MenuState& state) {
  RECTL r{};
  WinQueryWindowRect(state.hwnd, &r);
  LONG needed = barHeightFor(state.hwnd, state, r.xRight);
  layoutBar(state.hwnd, state);
  for (size_t i = 1; i < state.open.size(); ++i) {
    MenuLevel& level = *state.open[i];
    layoutPopup(state.hwnd, level);
    WinSetWindowPos(level.window, NULLHANDLE, 0, 0, level.cx, level.cy, SWP_SIZE);
  }
  redrawOpenLevels(state);
  HWND owner = WinQueryWindow(state.hwnd, QW_OWNER);
  if (needed != r.yTop && owner && WinQueryWindowUShort(state.hwnd, QWS_ID) == FID_MENU)
    WinPostMsg(owner, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
}

bool itemIsValid(MenuLevel& root, USHORT id, bool includeSubmenus) {
  ItemRef ref = findItem(root, id, includeSubmenus);
  return ref && isSelectable(ref.item());
}

// An item's rectangle in the menu window's coordinates, also for an item of an open popup.
bool itemRect(MenuState& state, USHORT id, bool includeSubmenus, RECTL* out) {
  ItemRef ref = findItem(state.bar, id, includeSubmenus);
  if (!ref || !out) return false;
  if (ref.level == &state.bar) {
    layoutBar(state.hwnd, state);
    *out = ref.item().rect;
    return true;
  }
  if (!ref.level->window) return false;  // its submenu is not open: it has no place on screen
  RECTL r = ref.item().rect;
  POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
  WinMapWindowPoints(ref.level->window, state.hwnd, corners, 2);
  *out = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

MRESULT removeItem(MenuState& state, USHORT id, bool includeSubmenus) {
  ItemRef ref = findItem(state.bar, id, includeSubmenus);
  if (!ref) return MRFROMSHORT(static_cast<USHORT>(MIT_ERROR));
  endMenuMode(state);  // an open popup may show the item's level
  ref.level->items.erase(ref.level->items.begin() + ref.index);
  MRESULT remaining = MRFROMSHORT(static_cast<USHORT>(ref.level->items.size()));
  itemsChanged(state);
  return remaining;
}

MRESULT setItemAttr(MenuState& state, MPARAM mp1, MPARAM mp2) {
  ItemRef ref = findItem(state.bar, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (!ref) return MRFROMLONG(FALSE);
  USHORT mask = SHORT1FROMMP(mp2), value = SHORT2FROMMP(mp2);
  MenuItem& item = ref.item();
  item.attribute = (item.attribute & ~ULONG(mask)) | (value & mask);
  redrawOpenLevels(state);
  return MRFROMLONG(TRUE);
}

MRESULT queryItemText(MenuState& state, MPARAM mp1, MPARAM mp2) {
  ItemRef ref = findItem(state.bar, SHORT1FROMMP(mp1), true);
  char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  USHORT max = SHORT2FROMMP(mp1);
  if (!ref) {
    if (buffer && max) buffer[0] = 0;
    return MRFROMSHORT(0);
  }
  const std::string& text = ref.item().text;
  if (!buffer || max == 0) return MRFROMSHORT(static_cast<USHORT>(text.size()));
  size_t n = std::min<size_t>(text.size(), max - 1u);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return MRFROMSHORT(static_cast<USHORT>(n));
}

MRESULT itemMessage(MenuState& state, ULONG msg, MPARAM mp1, MPARAM mp2) {
  USHORT id = SHORT1FROMMP(mp1);
  bool includeSubmenus = SHORT2FROMMP(mp1) != 0;
  switch (msg) {
    case MM_SETITEMTEXT: {
      ItemRef ref = findItem(state.bar, id, true);
      if (!ref) return MRFROMLONG(FALSE);
      const char* text = static_cast<const char*>(PVOIDFROMMP(mp2));
      ref.item().text = text ? text : "";
      itemsChanged(state);
      return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMTEXT:
      return queryItemText(state, mp1, mp2);
    case MM_QUERYITEMTEXTLENGTH: {
      ItemRef ref = findItem(state.bar, id, true);
      return MRFROMSHORT(ref ? static_cast<USHORT>(ref.item().text.size()) : 0);
    }
    case MM_SETITEMATTR:
      return setItemAttr(state, mp1, mp2);
    case MM_QUERYITEMATTR: {
      ItemRef ref = findItem(state.bar, id, includeSubmenus);
      return MRFROMSHORT(ref ? static_cast<USHORT>(ref.item().attribute & SHORT1FROMMP(mp2)) : 0);
    }
    case MM_REMOVEITEM:
    case MM_DELETEITEM:
      return removeItem(state, id, includeSubmenus);
    case MM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<USHORT>(state.bar.items.size()));
    case MM_ISITEMVALID:
      return MRFROMLONG(itemIsValid(state.bar, id, includeSubmenus));
    case MM_QUERYITEMRECT:
      return MRFROMLONG(itemRect(state, id, includeSubmenus, static_cast<RECTL*>(PVOIDFROMMP(mp2))));
    case MM_ITEMIDFROMPOSITION: {
      size_t position = SHORT1FROMMP(mp1);
      return MRFROMSHORT(position < state.bar.items.size() ? state.bar.items[position].id
                                                           : static_cast<USHORT>(MIT_ERROR));
    }
    case MM_ENDMENUMODE:
      endMenuMode(state);
      return 0;
  }
  return 0;
}

void paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  if (MenuState* state = menus().find(hwnd)) paintBar(*state, hps);
  WinEndPaint(hps);
}

// What a menu holds outside itself as it goes: the menu mode and its bitmaps.
void leave(MenuState& state) {
  endMenuMode(state);
  for (auto& [id, bitmap] : state.bitmaps)
    if (bitmap) GpiDeleteBitmap(bitmap);
}

MRESULT menuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MenuState* state = menus().forMessage(hwnd, msg, leave);
  if (state && msg == WM_CREATE) {
    state->hwnd = hwnd;
    if (auto* source = static_cast<const MenuTemplate*>(PVOIDFROMMP(mp1))) buildItems(state->bar, source->items);
  }
  if (msg == WM_CREATE || msg == WM_DESTROY) return 0;
  if (!state) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_SIZE:
      layoutBar(hwnd, *state);
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
      menuMouse(*state, msg, mp1);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
      menuMouse(*state, msg, mp1);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1CLICK:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2CLICK:
    case WM_BUTTON2UP:
    case WM_BUTTON3UP:
    case WM_BUTTON3CLICK:
      return MRFROMLONG(TRUE);  // the menu works on downs and ups; nothing goes to the frame
    case MM_MENUKEY:
    case WM_CHAR:  // menu mode gives the menu the focus; its keys come here either way
      menuKey(*state, mp1, mp2);
      return MRFROMLONG(TRUE);
    case MM_OPENMNEMONIC:
      return MRFROMLONG(openBarMnemonic(*state, SHORT1FROMMP(mp1)));
    case MM_SELECTFIRST:
      return MRFROMLONG(selectFirstBarItem(*state));
    case MM_QUERYBARHEIGHT: {
      LONG height = barHeightFor(hwnd, *state, static_cast<LONG>(LONGFROMMP(mp1)));
      layoutBar(hwnd, *state);
      return MRFROMLONG(height);
    }
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_MENU);
  }
  if (msg >= MM_INSERTITEM && msg <= MM_QUERYITEMRECT) return itemMessage(*state, msg, mp1, mp2);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

MenuState* menuState(HWND menu) { return menus().find(menu); }

bool menuHasBarMnemonic(HWND menu, USHORT ch) {
  MenuState* state = menus().find(menu);
  if (!state) return false;
  int index = findMnemonic(state->bar, ch);
  return index >= 0 && isSelectable(state->bar.items[static_cast<size_t>(index)]);
}

}  // namespace controls

void controls::registerMenuClass() {
  WinRegisterClass(NULLHANDLE, WC_MENU, controls::menuWindowProc, CS_SYNCPAINT, 0);
  controls::registerMenuPopupClass();
}

// The frame's action bar from menu template idMenu, as the frame's FID_MENU child owned by the
// frame; the frame lays it out when it is told of the new control.
HWND WinLoadMenu(HWND hwndFrame, HMODULE, ULONG idMenu) {
  const MenuTemplate* source = PmFindMenu(idMenu);
  if (!source) return NULLHANDLE;
  HWND old = WinWindowFromID(hwndFrame, FID_MENU);
  if (old) WinDestroyWindow(old);
  HWND menu = WinCreateWindow(hwndFrame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, hwndFrame, HWND_TOP, FID_MENU,
                              const_cast<MenuTemplate*>(source), nullptr);
  if (menu) WinSendMsg(hwndFrame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
  return menu;
}
