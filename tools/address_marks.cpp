/*
 * Keeps six address marks and shows each stored offset in the two menu items that recall and store
 * it. Slots count from 1 for callers, while slots and slotItems share the index slot - 1.
 */
#include "view/address_marks.h"

#include <cstdio>

#include "resources/ids.h"
#include "tools/main_window.h"

namespace {

struct SlotItems {
  USHORT recallItem;
  USHORT storeItem;
  int key;  // the number of the function key, F4 ... F9
};

const SlotItems slotItems[6] = {
    {cmdRecallMark1, cmdStoreMark1, 4}, {cmdRecallMark2, cmdStoreMark2, 5}, {cmdRecallMark3, cmdStoreMark3, 6},
    {cmdRecallMark4, cmdStoreMark4, 7}, {cmdRecallMark5, cmdStoreMark5, 8}, {cmdRecallMark6, cmdStoreMark6, 9},
};

bool validSlot(ULONG slot) { return slot >= 1 && slot <= 6; }

void setItemText(USHORT item, const char* format, ULONG offset, int key) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(offset), key);
  // The text lives on this stack, so it must be sent, not posted. The longest, such as
  // "Adr.*00001A2Bh*\tCTRL-F4", has 23 characters.
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(item), MPFROMP(text));
}

}  // namespace

LONG AddressMarks::storeSlot(ULONG slot, ULONG top, ULONG offset) {
  if (!validSlot(slot)) return 0;
  slots[slot - 1] = Slot{top, offset};
  const SlotItems& items = slotItems[slot - 1];
  // The asterisks mark a stored slot.
  setItemText(items.recallItem, "Adr.*%08Xh*\tF%d", offset, items.key);
  setItemText(items.storeItem, "Adr.*%08Xh*\tCTRL-F%d", offset, items.key);
  return 0;
}

// An invalid slot answers 0, which looks the same as a mark at offset 0.
ULONG AddressMarks::slotViewTop(ULONG slot) const { return validSlot(slot) ? slots[slot - 1].viewTop : 0; }

ULONG AddressMarks::slotOffset(ULONG slot) const { return validSlot(slot) ? slots[slot - 1].markOffset : 0; }
