// The menu control's insides, shared by its files: the item tree built from a template, the
// layout of the action bar and of the submenu popups, painting, and menu mode (a submenu open,
// the mouse captured, the keys redirected to the menu).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pm.h"

namespace controls {

struct MenuLevel;

struct MenuItem {
  ULONG style = 0;      // MIS_*
  ULONG attribute = 0;  // MIA_*
  USHORT id = 0;
  std::string text;     // UTF-8, "~" before the mnemonic, "\t" before the accelerator text
  ULONG bitmapId = 0;
  bool showsFrameIcon = false;  // the system menu's button: the frame's icon
  std::unique_ptr<MenuLevel> submenu;
  RECTL rect{};         // in the window of its level, after layout
};

struct MenuLevel {
  std::vector<MenuItem> items;
  int selected = -1;
  HWND window = NULLHANDLE;  // the popup showing this level while it is open
  LONG cx = 0, cy = 0;       // a popup's size
};

struct MenuState {
  HWND hwnd = NULLHANDLE;
  MenuLevel bar;
  std::vector<MenuLevel*> open;  // in menu mode: the bar, then every open submenu, outermost first
  bool menuMode = false;
  int pressed = -1;              // a bar item without submenu held down by the mouse
  HWND focusBefore = NULLHANDLE; // menu mode holds the focus; this window gets it back
  std::map<ULONG, HBITMAP> bitmaps;
};

MenuState* menuState(HWND menu);

// Items (menu_items.cpp).
void buildItems(MenuLevel& level, const std::vector<MenuItemTemplate>& source);
struct ItemRef {
  MenuLevel* level = nullptr;
  int index = -1;
  explicit operator bool() const { return level != nullptr; }
  MenuItem& item() const { return level->items[static_cast<size_t>(index)]; }
};
// The first item with this id in template order: each item before the items of its submenu.
ItemRef findItem(MenuLevel& root, USHORT id, bool includeSubmenus);
bool isSelectable(const MenuItem& item);  // not a separator, static or disabled item
bool isSeparator(const MenuItem& item);
std::string itemLabel(const MenuItem& item);       // before the tab
std::string itemAccelText(const MenuItem& item);   // after it
USHORT itemMnemonic(const MenuItem& item);         // lower-case ASCII letter or digit, 0 if none
int findMnemonic(const MenuLevel& level, USHORT ch);
int nextSelectable(const MenuLevel& level, int from, int step);

// Layout (menu_layout.cpp): item rectangles in window coordinates. A popup item keeps a column
// for the check mark at its left and one for the submenu arrow at its right.
inline constexpr LONG popupCheckColumn = 18;
inline constexpr LONG popupArrowColumn = 16;
LONG barHeightFor(HWND menu, MenuState& state, LONG width);
void layoutBar(HWND menu, MenuState& state);
void layoutPopup(HWND menu, MenuLevel& level);
int itemAt(const MenuLevel& level, LONG x, LONG y);

// Painting (menu_paint.cpp).
void paintBar(MenuState& state, HPS hps);
void paintPopup(MenuLevel& level, HPS hps);

// Popups and menu mode (menu_popup.cpp).
void registerMenuPopupClass();
void openSubmenu(MenuState& state, size_t depth, int index, bool selectFirst);
void closeLevelsFrom(MenuState& state, size_t depth);
void enterMenuMode(MenuState& state);
void endMenuMode(MenuState& state);
void redrawOpenLevels(MenuState& state);
void chooseItem(MenuState& state, const MenuItem& item);

// Input (menu_input.cpp).
void menuMouse(MenuState& state, ULONG msg, MPARAM mp1);
void menuKey(MenuState& state, MPARAM mp1, MPARAM mp2);
// Menu mode with the first selectable bar item selected and no submenu open (Alt alone).
bool selectFirstBarItem(MenuState& state);
bool openBarMnemonic(MenuState& state, USHORT ch);  // 0: the first item

// For the key step: the menu of this thread in menu mode, and the action bar's mnemonics.
HWND menuInMenuMode();
void setMenuInMenuMode(HWND menu);
bool menuHasBarMnemonic(HWND menu, USHORT ch);

// The system menu's items (sysmenu.cpp).
std::vector<MenuItemTemplate> systemMenuItems();

}  // namespace controls
