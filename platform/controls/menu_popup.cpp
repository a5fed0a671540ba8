// Submenus open as popup windows on the desktop, owned by the menu and kept inside the
// desktop near its right and bottom edges. While one is open the menu is in menu mode: it
// holds the mouse capture, so a click anywhere else closes the menu, the key step hands it
// every key, and it has the focus, so that the window that had it takes its text cursor away
// (the cursor would show through the popups) and gets the focus back when the menu closes.
#include <algorithm>

#include "platform/controls/window_states.h"
#include "platform/controls/menu_internal.h"

namespace controls {
namespace {

constexpr PCSZ popupClass = "FrameMenuPopup";

struct PopupState {
  HWND menu = NULLHANDLE;
  MenuLevel* level = nullptr;
};

WindowStates<PopupState>& popups() {
  static auto* table = new WindowStates<PopupState>;  // never destroyed (window/state.h)
  return *table;
}

thread_local HWND menuModeMenu = NULLHANDLE;

MRESULT popupWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    PopupState* popup = popups().find(hwnd);
    if (popup && menuState(popup->menu)) paintPopup(*popup->level, hps);
    WinEndPaint(hps);
    return 0;
  }
  if (msg == WM_DESTROY) popups().remove(hwnd);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Where a submenu goes: below a bar item, or beside a popup item; moved back inside the desktop.
POINTL popupPosition(HWND parentWindow, const RECTL& itemRect, const MenuLevel& level, bool fromBar) {
  POINTL corners[2] = {{itemRect.xLeft, itemRect.yBottom}, {itemRect.xRight, itemRect.yTop}};
  WinMapWindowPoints(parentWindow, HWND_DESKTOP, corners, 2);
  RECTL desk{};
  WinQueryWindowRect(HWND_DESKTOP, &desk);
  LONG x, y;
  if (fromBar) {
    x = corners[0].x;
    y = corners[0].y - level.cy;
    if (y < 0) y = std::min<LONG>(corners[1].y, desk.yTop - level.cy);  // no room below: above the bar
  } else {
    x = corners[1].x - 2;
    y = corners[1].y + 2 - level.cy;
    if (x + level.cx > desk.xRight) x = corners[0].x - level.cx + 2;  // no room right: to the left
  }
  x = std::clamp<LONG>(x, 0, std::max<LONG>(0, desk.xRight - level.cx));
  y = std::clamp<LONG>(y, 0, std::max<LONG>(0, desk.yTop - level.cy));
  return {x, y};
}

}  // namespace

void registerMenuPopupClass() {
  WinRegisterClass(NULLHANDLE, popupClass, popupWindowProc, CS_SAVEBITS, 0);
}

HWND menuInMenuMode() { return menuModeMenu; }
void setMenuInMenuMode(HWND menu) { menuModeMenu = menu; }

void openSubmenu(MenuState& state, size_t depth, int index, bool selectFirst) {
  if (depth >= state.open.size()) return;
  MenuLevel& parent = *state.open[depth];
  MenuItem& item = parent.items[static_cast<size_t>(index)];
  if (!item.submenu || !isSelectable(item)) return;
  closeLevelsFrom(state, depth + 1);
  parent.selected = index;
  WinSendMsg(WinQueryWindow(state.hwnd, QW_OWNER), WM_INITMENU, MPFROMSHORT(item.id), MPFROMHWND(state.hwnd));
  MenuLevel& level = *item.submenu;
  layoutPopup(state.hwnd, level);
  HWND parentWindow = depth == 0 ? state.hwnd : parent.window;
  POINTL at = popupPosition(parentWindow, item.rect, level, depth == 0);
  level.selected = selectFirst ? nextSelectable(level, -1, 1) : -1;
  level.window = WinCreateWindow(HWND_DESKTOP, popupClass, "", 0, at.x, at.y, level.cx, level.cy, state.hwnd, HWND_TOP,
                                 0, nullptr, nullptr);
  popups().add(level.window, std::make_unique<PopupState>(PopupState{state.hwnd, &level}));
  state.open.push_back(&level);
  WinShowWindow(level.window, TRUE);
  redrawOpenLevels(state);
}

void closeLevelsFrom(MenuState& state, size_t depth) {
  while (state.open.size() > std::max<size_t>(depth, 1)) {
    MenuLevel* level = state.open.back();
    state.open.pop_back();
    HWND window = level->window;
    level->window = NULLHANDLE;
    level->selected = -1;
    if (window) WinDestroyWindow(window);
  }
}

void enterMenuMode(MenuState& state) {
  if (state.menuMode) return;
  state.menuMode = true;
  state.open = {&state.bar};
  WinSetCapture(HWND_DESKTOP, state.hwnd);
  setMenuInMenuMode(state.hwnd);
  state.focusBefore = WinQueryFocus(HWND_DESKTOP);
  if (state.focusBefore != state.hwnd) WinSetFocus(HWND_DESKTOP, state.hwnd);
}

void endMenuMode(MenuState& state) {
  if (!state.menuMode) return;
  closeLevelsFrom(state, 1);
  state.open.clear();
  state.bar.selected = -1;
  state.menuMode = false;
  if (WinQueryCapture(HWND_DESKTOP) == state.hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  if (menuInMenuMode() == state.hwnd) setMenuInMenuMode(NULLHANDLE);
  HWND focusBack = state.focusBefore;
  state.focusBefore = NULLHANDLE;
  if (WinQueryFocus(HWND_DESKTOP) == state.hwnd && focusBack && WinIsWindow(NULLHANDLE, focusBack))
    WinSetFocus(HWND_DESKTOP, focusBack);
  WinInvalidateRect(state.hwnd, nullptr, FALSE);
}

void redrawOpenLevels(MenuState& state) {
  WinInvalidateRect(state.hwnd, nullptr, FALSE);
  for (size_t i = 1; i < state.open.size(); ++i)
    if (state.open[i]->window) WinInvalidateRect(state.open[i]->window, nullptr, FALSE);
}

// A chosen item is posted, as the user's command, after the menu has closed: system commands to
// the frame, every other command to the frame's client (to the frame when it has none).
void chooseItem(MenuState& state, const MenuItem& item) {
  HWND owner = WinQueryWindow(state.hwnd, QW_OWNER);
  if (item.style & MIS_SYSCOMMAND) {
    WinPostMsg(owner, WM_SYSCOMMAND, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
    return;
  }
  HWND client = owner ? WinWindowFromID(owner, FID_CLIENT) : NULLHANDLE;
  WinPostMsg(client ? client : owner, WM_COMMAND, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

}  // namespace controls
