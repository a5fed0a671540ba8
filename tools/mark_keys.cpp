// Storing and recalling the address marks: Ctrl+F4 ... Ctrl+F9 and the store menu items store
// the view top and the cursor, F4 ... F9 and the recall menu items bring them back.
#include "tools/mark_keys.h"

#include "document/document.h"
#include "view/address_marks.h"
#include "view/editor_view.h"

LONG storeMark(EditorView& view, USHORT key) {
  if (key < VK_F4 || key > VK_F9) return 0;
  view.addressMarks->storeSlot(static_cast<ULONG>(key - VK_F4 + 1), static_cast<ULONG>(document.topOffset), view.cursorOffset);
  return 0;
}

LONG recallMark(EditorView& view, HPS ps, ULONG slot) {
  const ULONG top = view.addressMarks->slotViewTop(slot);
  if (top == 0 && view.addressMarks->slotOffset(slot) == 0) return 0;  // an empty slot
  if (top != static_cast<ULONG>(document.topOffset)) {
    // Refused for a top at or beyond the end of shorter data loaded since: the view stays.
    document.setTopOffset(static_cast<LONG>(top));
    view.paint(ps);
  }
  view.cursorOffset = view.addressMarks->slotOffset(slot);
  view.placeCursor(view.cursorOffset);
  return 0;
}
