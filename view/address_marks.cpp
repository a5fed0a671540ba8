#include "view/address_marks.h"

#include <cstdio>

#include "resources/ids.h"
#include "view/main_window.h"

const MarkSlotItems markSlotItems[6] = {
    {cmdRecallMark1, cmdStoreMark1, VK_F4}, {cmdRecallMark2, cmdStoreMark2, VK_F5},
    {cmdRecallMark3, cmdStoreMark3, VK_F6}, {cmdRecallMark4, cmdStoreMark4, VK_F7},
    {cmdRecallMark5, cmdStoreMark5, VK_F8}, {cmdRecallMark6, cmdStoreMark6, VK_F9},
};

USHORT markKeyOfItem(USHORT id) {
  for (const MarkSlotItems& items : markSlotItems)
    if (id == items.recallItem || id == items.storeItem) return items.key;
  return 0;
}

namespace {

bool validSlot(ULONG slot) { return slot >= 1 && slot <= 6; }

void setItemText(USHORT item, const char* format, ULONG offset, int key) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(offset), key);
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMTEXT, MPFROMSHORT(item), MPFROMP(text));
}

}  // namespace

LONG AddressMarks::storeSlot(ULONG slot, ULONG top, ULONG offset) {
  if (!validSlot(slot)) return 0;
  slots[slot - 1] = Slot{top, offset};
  const MarkSlotItems& items = markSlotItems[slot - 1];
  const int keyNumber = items.key - VK_F4 + 4;  // F4 ... F9
  // The asterisks mark a stored slot.
  setItemText(items.recallItem, "Adr.*%08Xh*\tF%d", offset, keyNumber);
  setItemText(items.storeItem, "Adr.*%08Xh*\tCTRL-F%d", offset, keyNumber);
  return 0;
}

ULONG AddressMarks::slotViewTop(ULONG slot) const { return validSlot(slot) ? slots[slot - 1].viewTop : 0; }

ULONG AddressMarks::slotOffset(ULONG slot) const { return validSlot(slot) ? slots[slot - 1].markOffset : 0; }
