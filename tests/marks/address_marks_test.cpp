#include "view/address_marks.h"

#include <gtest/gtest.h>

namespace {

// Without a main window the menu texts go nowhere; the slots are what is checked here.
TEST(AddressMarks, SlotsOneToSixHoldWhatWasStored) {
  AddressMarks marks;
  for (ULONG slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(marks.slotViewTop(slot), 0u);
    EXPECT_EQ(marks.slotOffset(slot), 0u);
  }
  for (ULONG slot = 1; slot <= 6; ++slot) EXPECT_EQ(marks.storeSlot(slot, slot * 0x100, slot * 0x100 + 7), 0);
  marks.storeSlot(3, 0xFFFFFFF0u, 0xFFFFFFFFu);  // a slot stored again keeps only the newest
  for (ULONG slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(marks.slotViewTop(slot), slot == 3 ? 0xFFFFFFF0u : slot * 0x100) << slot;
    EXPECT_EQ(marks.slotOffset(slot), slot == 3 ? 0xFFFFFFFFu : slot * 0x100 + 7) << slot;
  }
}

TEST(AddressMarks, OtherSlotNumbersReadAsZeroAndStoreNothing) {
  AddressMarks marks;
  for (ULONG slot : {0u, 7u, 0xFFFFFFFFu}) {
    EXPECT_EQ(marks.storeSlot(slot, 0x40, 0x44), 0);
    EXPECT_EQ(marks.slotViewTop(slot), 0u);
    EXPECT_EQ(marks.slotOffset(slot), 0u);
  }
  for (const AddressMarks::Slot& s : marks.slots) {
    EXPECT_EQ(s.viewTop, 0u);
    EXPECT_EQ(s.markOffset, 0u);
  }
}

}  // namespace
