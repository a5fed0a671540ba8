// The six stored view and cursor positions bound to F4 ... F9. Slots are numbered 1-6; a slot
// whose viewTop and markOffset are both 0 counts as empty. The view owns the table; its
// operations, which set the frame's menu texts, are carried out with the marks in tools/.
#pragma once

#include "platform/pm.h"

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
