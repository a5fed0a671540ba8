/*
 * Turns a data offset into the pixel positions of its hex and character cells, 16 bytes a row, and
 * puts the text cursor on the active one. setupCursor has to supply the window and the cell size
 * before anything is placed; the cell positions of the last visible placement stay available for
 * drawing.
 */
#include "view/cursor_layout.h"

#include <cstdint>

#include "document/document.h"

CursorLayout::CursorLayout()
    : cursorWindow(NULLHANDLE),
      cursorRect{},
      charCursorX(0),
      hexCursorX(0),
      cursorY(0),
      hexColumnX(0),
      charColumnX(0),
      charColumnActive(0),
      cursorRowHeight(0),
      cursorCharWidth(0),
      placedOffset(0) {}

LONG CursorLayout::setupCursor(HWND window, LONG width, LONG height) {
  cursorWindow = window;
  cursorCharWidth = width;
  cursorRowHeight = static_cast<ULONG>(height);
  hexColumnX = 10 * width;
  charColumnX = 62 * width;
  return 0;
}

ULONG CursorLayout::lastCursorOffset() {
  const ULONG length = static_cast<ULONG>(document.length);
  // Without the test an empty document would wrap to the largest offset.
  return length == 0 ? 0 : length - 1;
}

LONG CursorLayout::placeCursor(ULONG offset) {
  WinShowCursor(cursorWindow, FALSE);
  if (offset > lastCursorOffset()) offset = lastCursorOffset();
  // Kept even when the byte turns out to be out of view, so that toggleColumn can place it again.
  placedOffset = offset;
  WinQueryWindowRect(cursorWindow, &cursorRect);
  // A released buffer keeps its old length; without data, or in an empty document, there is no
  // byte to mark.
  if (document.data == nullptr || document.length == 0) return 2;

  const ULONG top = static_cast<ULONG>(document.topOffset);
  // Tested before the subtraction below, which is unsigned and would wrap.
  if (offset < top) return 2;
  const ULONG row = (offset - top) / 16;
  const LONG column = static_cast<LONG>((offset - top) % 16);
  const int64_t cw = cursorCharWidth;
  const int64_t rowPitch = cursorRowHeight;
  const int64_t height = cursorRect.yTop - cursorRect.yBottom;
  // Three widths a byte and one more after every fourth: column 5 lies 15 + 1 = 16 widths right of
  // hexColumnX.
  const LONG hexX = hexColumnX + static_cast<LONG>((3 * column + column / 4) * cw);
  const LONG charX = charColumnX + static_cast<LONG>(column * cw);
  // 64-bit so that a row any distance below the view stays below it.
  const int64_t y = height - 2 * rowPitch - 1 - static_cast<int64_t>(row) * rowPitch;
  // With a height of 400 and a pitch of 16, row 22 lies at 15 and is placed; row 23 would lie at
  // -1 and returns 2.
  if (y <= 0) return 2;

  const LONG cursorHeight = static_cast<LONG>((cursorRowHeight + 4) / 2);
  if (charColumnActive == 0) {
    WinCreateCursor(cursorWindow, hexX, static_cast<LONG>(y), 2 * cursorCharWidth, cursorHeight, CURSOR_FLASH,
                    nullptr);
  } else {
    WinCreateCursor(cursorWindow, charX, static_cast<LONG>(y), cursorCharWidth, cursorHeight, CURSOR_FLASH,
                    nullptr);
  }
  // Reached only for a visible row: after a return of 2 the cell positions still belong to the
  // earlier placement.
  charCursorX = charX;
  cursorY = static_cast<LONG>(y);
  hexCursorX = hexX;
  WinShowCursor(cursorWindow, TRUE);
  return 0;
}

LONG CursorLayout::toggleColumn() {
  charColumnActive = 1 - charColumnActive;
  placeCursor(placedOffset);
  return 0;
}

POINTL CursorLayout::charCellPosition() const { return POINTL{charCursorX, cursorY}; }

POINTL CursorLayout::hexCellPosition() const { return POINTL{hexCursorX, cursorY}; }
