// The text cursor of the hex view: where the cursor byte's cell lies in the active column,
// and the switch between the hex and the character column.
#pragma once

#include "platform/pm.h"

class CursorLayout {
public:
  CursorLayout();

  // Remembers the window that carries the cursor and the cell size; the column origins follow.
  LONG setupCursor(HWND window, LONG width, LONG height);
  // 0 = the cursor is shown on the byte's cell; 2 = its row lies outside the view (cursor hidden).
  LONG placeCursor(ULONG offset);
  LONG toggleColumn();
  // The farthest the cursor may stand: the last byte, or 0 when there is no byte at all.
  static ULONG lastCursorOffset();
  // The cell of the cursor byte from the last placement that found it visible.
  POINTL charCellPosition() const;
  POINTL hexCellPosition() const;

  HWND cursorWindow;
  RECTL cursorRect;
  LONG charCursorX;
  LONG hexCursorX;
  LONG cursorY;
  LONG hexColumnX;
  LONG charColumnX;
  ULONG charColumnActive;
  ULONG cursorRowHeight;
  LONG cursorCharWidth;
  ULONG placedOffset;
};
