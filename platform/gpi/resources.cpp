// The registry of the program's resources. Registration runs from static initialisers
// before main, in no defined order between files, so the tables are function-local statics
// that exist from their first use.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/pmres.h"

namespace {

// Collects menus, accelerator tables, dialogs, icons and bitmaps in one set behind one mutex, and
// finds them by id. Registration merges a caller's set into it list by list, and lookups scan the
// list of their kind. Only pointers are stored and handed out, so registered items must outlive
// their use.
struct Registry {
  std::mutex lock;
  PmResourceSet set;
};

Registry& registry() {
  static auto* r = new Registry;  // never destroyed (window/state.h)
  return *r;
}

// An item whose id is already listed takes the old one's place, so ids stay unique within a list
// and the last registration wins. The caller holds the registry's lock.
template <typename T>
void addOrReplace(std::vector<const T*>& list, const T* item) {
  if (!item) return;
  auto it = std::find_if(list.begin(), list.end(), [&](const T* old) { return old->id == item->id; });
  if (it != list.end())
    *it = item;
  else
    list.push_back(item);
}

// The member pointer picks the list, so one search serves all kinds. The lock covers the scan
// only, not the item returned.
template <typename T>
const T* findById(const std::vector<const T*> PmResourceSet::*list, ULONG id) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const T* item : r.set.*list)
    if (item->id == id) return item;
  return nullptr;
}

}  // namespace

void PmRegisterResources(const PmResourceSet& set) {
  Registry& r = registry();
  // Held across all five lists, so no lookup sees a set half registered.
  std::lock_guard<std::mutex> guard(r.lock);
  for (const MenuTemplate* m : set.menus) addOrReplace(r.set.menus, m);
  for (const AccelTableTemplate* a : set.accelTables) addOrReplace(r.set.accelTables, a);
  for (const DialogTemplate* d : set.dialogs) addOrReplace(r.set.dialogs, d);
  for (const PixelArt* i : set.icons) addOrReplace(r.set.icons, i);
  for (const PixelArt* b : set.bitmaps) addOrReplace(r.set.bitmaps, b);
}

const MenuTemplate* PmFindMenu(ULONG id) { return findById(&PmResourceSet::menus, id); }
const AccelTableTemplate* PmFindAccelTable(ULONG id) { return findById(&PmResourceSet::accelTables, id); }
const DialogTemplate* PmFindDialog(ULONG id) { return findById(&PmResourceSet::dialogs, id); }
const PixelArt* PmFindIcon(ULONG id) { return findById(&PmResourceSet::icons, id); }
const PixelArt* PmFindBitmap(ULONG id) { return findById(&PmResourceSet::bitmaps, id); }

ULONG PmPaletteColor(char code) {
  static const ULONG palette[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xCCCCCC,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  // '7' gives 0xCCCCCC; 'A' and 'a' both give entry 10, 0x00FF00. The top byte is 0 throughout,
  // leaving room for pixelArtToArgb to add alpha.
  if (code >= '0' && code <= '9') return palette[code - '0'];
  if (code >= 'A' && code <= 'F') return palette[code - 'A' + 10];
  if (code >= 'a' && code <= 'f') return palette[code - 'a' + 10];
  return 0x000000;  // '.' and anything unknown: callers treat '.' as transparent first
}
