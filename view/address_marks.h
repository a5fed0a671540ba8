// The six stored view and cursor positions bound to F4 ... F9. Slots are numbered 1-6; a slot
// whose viewTop and markOffset are both 0 counts as empty. Its operations come with the marks.
#pragma once

#include "platform/pm.h"

class AddressMarks {
public:
  struct Slot {
    ULONG viewTop;     // the Document's topOffset when the slot was stored
    ULONG markOffset;  // cursorOffset when the slot was stored
  };

  Slot slots[6] = {};
};
