// The menu's item tree and the lookups on it.
#include "platform/controls/menu_internal.h"

namespace controls {

// Clearing first destroys the old items and the submenu levels they own, so no pointer to those
// levels, as in MenuState::open, may outlive the call.
void buildItems(MenuLevel& level, const std::vector<MenuItemTemplate>& source) {
  level.items.clear();
  for (const MenuItemTemplate& t : source) {
    MenuItem item;
    item.style = t.style;
    item.attribute = t.attribute;
    item.id = t.id;
    item.text = t.text ? t.text : "";
    item.bitmapId = t.bitmapId;
    // The style bit decides, not the template's list: an item with the bit and an empty list still
    // gets a level.
    if (t.style & MIS_SUBMENU) {
      item.submenu = std::make_unique<MenuLevel>();
      buildItems(*item.submenu, t.submenu);
    }
    level.items.push_back(std::move(item));
  }
}

// The result holds a level pointer and an index, so inserting or erasing items in that level makes
// it stale.
ItemRef findItem(MenuLevel& root, USHORT id, bool includeSubmenus) {
  for (size_t i = 0; i < root.items.size(); ++i) {
    MenuItem& item = root.items[i];
    if (item.id == id) return {&root, static_cast<int>(i)};
    if (includeSubmenus && item.submenu)
      if (ItemRef inner = findItem(*item.submenu, id, true)) return inner;
  }
  return {};
}

bool isSeparator(const MenuItem& item) { return item.style & MIS_SEPARATOR; }

bool isSelectable(const MenuItem& item) {
  return !(item.style & (MIS_SEPARATOR | MIS_STATIC)) && !(item.attribute & MIA_DISABLED);
}

// Without a tab, find returns npos and substr keeps the whole text.
std::string itemLabel(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string itemAccelText(const MenuItem& item) {
  size_t tab = item.text.find('\t');
  return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

USHORT itemMnemonic(const MenuItem& item) {
  if (item.style & (MIS_SEPARATOR | MIS_STATIC | MIS_BITMAP)) return 0;
  size_t tilde = item.text.find('~');
  if (tilde == std::string::npos || tilde + 1 >= item.text.size()) return 0;
  unsigned char c = static_cast<unsigned char>(item.text[tilde + 1]);
  if (c >= 'A' && c <= 'Z') return static_cast<USHORT>(c - 'A' + 'a');
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

// Disabled items match too, so callers test isSelectable. A ch of 0 must not match, since
// itemMnemonic gives 0 for items without one.
int findMnemonic(const MenuLevel& level, USHORT ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<USHORT>(ch - 'A' + 'a');
  for (size_t i = 0; i < level.items.size(); ++i)
    if (itemMnemonic(level.items[i]) == ch && ch != 0) return static_cast<int>(i);
  return -1;
}

// The next selectable item from `from` in steps of +1 or -1, wrapping around; -1 if none.
int nextSelectable(const MenuLevel& level, int from, int step) {
  int n = static_cast<int>(level.items.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n keeps the index non-negative: from 0, step -1, n 5 gives -1, then 4. At k == n a
    // valid `from` is itself tried last.
    int i = ((from + step * k) % n + n) % n;
    if (isSelectable(level.items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

}  // namespace controls
