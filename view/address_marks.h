// The six stored view and cursor positions bound to F4 ... F9. Slots are numbered 1-6; a slot
// whose viewTop and markOffset are both 0 counts as empty. The view owns the table; storing and
// recalling with the view's positions is the tools' (tools/mark_keys.h).
#pragma once

#include "platform/pm.h"

// The key and the two menu items of each slot, in slot order: the function key recalls, Ctrl with
// it stores; the recall items stand in the Suchen menu, the store items in the Edit menu.
struct MarkSlotItems {
  USHORT recallItem;
  USHORT storeItem;
  USHORT key;  // VK_F4 ... VK_F9
};
extern const MarkSlotItems markSlotItems[6];
// The key of the slot whose recall or store menu item this is; 0 for any other id.
USHORT markKeyOfItem(USHORT id);

class AddressMarks {
public:
  struct Slot {
    ULONG viewTop;     // the Document's topOffset when the slot was stored
    ULONG markOffset;  // cursorOffset when the slot was stored
  };

  // Stores the slot and shows offset in its two menu items; a slot number outside 1-6 does
  // nothing. 0.
  LONG storeSlot(ULONG slot, ULONG top, ULONG offset);
  // The slot's viewTop or markOffset; 0 for any other slot number.
  ULONG slotViewTop(ULONG slot) const;
  ULONG slotOffset(ULONG slot) const;

  Slot slots[6] = {};
};
