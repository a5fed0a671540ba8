// The menu under the mouse and the keyboard. A click on an action-bar heading opens its
// submenu and enters menu mode; moving along the bar then switches submenus, moving over a
// popup item selects it (and opens its submenu), releasing the button on an item chooses it,
// and a click outside every menu closes them all. A bar item without a submenu (a bitmap
// button) is chosen when the button comes up over it.
#include "platform/controls/menu_internal.h"

namespace controls {
namespace {

struct Hit {
  int depth = -1;  // 0: the bar, 1...: the open popups; -1: outside every menu
  int index = -1;  // the item, -1 when on no item
};

Hit hitTest(MenuState& state, POINTL desktopPoint) {
  for (size_t depth = state.open.size(); depth-- > 1;) {
    MenuLevel& level = *state.open[depth];
    POINTL p = desktopPoint;
    WinMapWindowPoints(HWND_DESKTOP, level.window, &p, 1);
    if (p.x >= 0 && p.y >= 0 && p.x < level.cx && p.y < level.cy)
      return {static_cast<int>(depth), itemAt(level, p.x, p.y)};
  }
  POINTL p = desktopPoint;
  WinMapWindowPoints(HWND_DESKTOP, state.hwnd, &p, 1);
  RECTL bar{};
  WinQueryWindowRect(state.hwnd, &bar);
  if (p.x >= bar.xLeft && p.y >= bar.yBottom && p.x < bar.xRight && p.y < bar.yTop)
    return {0, itemAt(state.bar, p.x, p.y)};
  return {};
}

MenuItem& itemOf(MenuState& state, const Hit& hit) {
  return state.open.empty() ? state.bar.items[static_cast<size_t>(hit.index)]
                            : state.open[static_cast<size_t>(hit.depth)]->items[static_cast<size_t>(hit.index)];
}

void selectAt(MenuState& state, const Hit& hit) {
  if (hit.depth < 0 || hit.index < 0 || static_cast<size_t>(hit.depth) >= state.open.size()) return;
  MenuLevel& level = *state.open[static_cast<size_t>(hit.depth)];
  if (level.selected == hit.index) return;
  closeLevelsFrom(state, static_cast<size_t>(hit.depth) + 1);
  level.selected = hit.index;
  const MenuItem& item = level.items[static_cast<size_t>(hit.index)];
  if (item.submenu && isSelectable(item)) openSubmenu(state, static_cast<size_t>(hit.depth), hit.index, false);
  redrawOpenLevels(state);
}

void choose(MenuState& state, const MenuItem& item) {
  MenuItem chosen;  // the menu may change once it has closed; keep what the command needs
  chosen.style = item.style;
  chosen.id = item.id;
  endMenuMode(state);
  chooseItem(state, chosen);
}

void buttonDown(MenuState& state, const Hit& hit) {
  if (!state.menuMode) {
    if (hit.depth != 0 || hit.index < 0) return;
    MenuItem& item = state.bar.items[static_cast<size_t>(hit.index)];
    if (!isSelectable(item)) return;
    if (item.submenu) {
      enterMenuMode(state);
      selectAt(state, hit);
    } else {
      state.pressed = hit.index;
      WinSetCapture(HWND_DESKTOP, state.hwnd);
      WinInvalidateRect(state.hwnd, nullptr, FALSE);
    }
    return;
  }
  if (hit.depth < 0) {
    endMenuMode(state);
    return;
  }
  if (hit.depth == 0 && hit.index >= 0 && hit.index == state.bar.selected && state.open.size() > 1) {
    endMenuMode(state);  // a second click on the open heading closes it
    return;
  }
  selectAt(state, hit);
}

void buttonUp(MenuState& state, const Hit& hit) {
  if (state.pressed >= 0) {
    int pressed = state.pressed;
    state.pressed = -1;
    if (WinQueryCapture(HWND_DESKTOP) == state.hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    WinInvalidateRect(state.hwnd, nullptr, FALSE);
    if (hit.depth == 0 && hit.index == pressed) chooseItem(state, state.bar.items[static_cast<size_t>(pressed)]);
    return;
  }
  if (!state.menuMode || hit.depth < 0 || hit.index < 0) return;
  MenuItem& item = itemOf(state, hit);
  if (isSelectable(item) && !item.submenu) choose(state, item);
}

}  // namespace

void menuMouse(MenuState& state, ULONG msg, MPARAM mp1) {
  POINTL p{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  WinMapWindowPoints(state.hwnd, HWND_DESKTOP, &p, 1);
  Hit hit = hitTest(state, p);
  switch (msg) {
    case WM_MOUSEMOVE:
      if (state.menuMode) selectAt(state, hit);
      break;
    case WM_BUTTON1DOWN:
      buttonDown(state, hit);
      break;
    case WM_BUTTON1UP:
      buttonUp(state, hit);
      break;
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
      if (state.menuMode && hit.depth < 0) endMenuMode(state);
      break;
  }
}

// Keys in menu mode: arrows move, Enter chooses, a mnemonic letter chooses in the open
// submenu, Esc or F10 closes one level (the last one leaves menu mode).
void menuKey(MenuState& state, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  if ((flags & KC_KEYUP) || !state.menuMode || state.open.empty()) return;
  USHORT vk = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
  size_t deepest = state.open.size() - 1;
  MenuLevel& level = *state.open[deepest];
  auto barStep = [&](int step) {
    bool wasOpen = state.open.size() > 1;
    int next = nextSelectable(state.bar, state.bar.selected < 0 ? 0 : state.bar.selected, step);
    closeLevelsFrom(state, 1);
    state.bar.selected = next;
    if (next >= 0 && wasOpen && state.bar.items[static_cast<size_t>(next)].submenu) openSubmenu(state, 0, next, true);
    redrawOpenLevels(state);
  };
  auto activate = [&](int index) {
    if (index < 0) return;
    MenuItem& item = level.items[static_cast<size_t>(index)];
    if (!isSelectable(item)) return;
    if (item.submenu)
      openSubmenu(state, deepest, index, true);
    else
      choose(state, item);
  };
  switch (vk) {
    case VK_ESC:
    case VK_F10:  // backs up one level too, and leaves the menu from the bar
      if (deepest == 0)
        endMenuMode(state);
      else
        closeLevelsFrom(state, deepest);
      redrawOpenLevels(state);
      return;
    case VK_LEFT:
      if (deepest >= 2) {
        closeLevelsFrom(state, deepest);
        redrawOpenLevels(state);
      } else {
        barStep(-1);
      }
      return;
    case VK_RIGHT:
      if (deepest >= 1 && level.selected >= 0 && level.items[static_cast<size_t>(level.selected)].submenu)
        activate(level.selected);
      else
        barStep(1);
      return;
    case VK_UP:
    case VK_DOWN:
      if (deepest == 0) {
        // Down opens a heading's submenu; a bitmap button of the bar only runs with Enter.
        if (level.selected >= 0 && level.items[static_cast<size_t>(level.selected)].submenu) activate(level.selected);
      } else {
        int from = level.selected < 0 ? (vk == VK_DOWN ? -1 : 0) : level.selected;
        level.selected = nextSelectable(level, from, vk == VK_DOWN ? 1 : -1);
        closeLevelsFrom(state, deepest + 1);
        redrawOpenLevels(state);
      }
      return;
    case VK_NEWLINE:
    case VK_ENTER:
      activate(level.selected);
      return;
    default:
      break;
  }
  USHORT ch = SHORT1FROMMP(mp2);
  if (ch) activate(findMnemonic(level, ch));
}

bool selectFirstBarItem(MenuState& state) {
  int index = nextSelectable(state.bar, -1, 1);
  if (index < 0) return false;
  endMenuMode(state);
  enterMenuMode(state);
  state.bar.selected = index;
  redrawOpenLevels(state);
  return true;
}

bool openBarMnemonic(MenuState& state, USHORT ch) {
  int index = ch ? findMnemonic(state.bar, ch) : (state.bar.items.empty() ? -1 : 0);
  if (index < 0 || !isSelectable(state.bar.items[static_cast<size_t>(index)])) return false;
  endMenuMode(state);
  enterMenuMode(state);
  state.bar.selected = index;
  if (state.bar.items[static_cast<size_t>(index)].submenu) openSubmenu(state, 0, index, true);
  redrawOpenLevels(state);
  return true;
}

}  // namespace controls
