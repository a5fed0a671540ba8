#include <cstdio>

#include "document/document.h"
#include "document/undo_log.h"
#include "platform/dos.h"
#include "view/editor_view.h"
#include "view/hex_converter.h"

namespace {
void beepNotHex() { DosBeep(4000, 50); }
}  // namespace

// Placing the cursor again also brings the cell positions up to date after a one-row scroll
// whose strip has not been repainted yet.
bool EditorView::cursorRowVisible() { return placeCursor(cursorOffset) == 0; }

void EditorView::drawCell(HPS ps, POINTL cell, LONG color, LONG count, const char* text) {
  GpiSetColor(ps, color);
  GpiSetBackColor(ps, CLR_WHITE);
  GpiSetBackMix(ps, BM_OVERPAINT);
  drawPoint = cell;
  GpiCharStringAt(ps, &drawPoint, count, text);
}

void EditorView::writeEnteredByte(BYTE value) {
  undoLog.recordAddress(cursorOffset);
  undoLog.recordByte(static_cast<BYTE>(document.getByte(static_cast<LONG>(cursorOffset) - document.topOffset)));
  document.putByte(static_cast<LONG>(cursorOffset), value);
}

// The echo is drawn at the cell of the last visible placement; while the cursor's row is off
// screen that cell shows another byte, so the echo is left out there (the byte is written all the
// same).
void EditorView::enterCharacter(HPS ps, UCHAR ch) {
  const bool visible = cursorRowVisible();
  if (visible) {
    WinShowCursor(clientWindow, FALSE);
    const char character = static_cast<char>(ch);
    drawCell(ps, charCellPosition(), CLR_RED, 1, &character);
    std::snprintf(textBuffer, sizeof textBuffer, "%02X", ch);
    drawCell(ps, hexCellPosition(), CLR_RED, 2, textBuffer);
  }
  writeEnteredByte(ch);
  if (visible) WinShowCursor(clientWindow, TRUE);
  onKey(ps, VK_RIGHT, 0);
}

void EditorView::completeHexByte(HPS ps, UCHAR ch) {
  const bool visible = cursorRowVisible();
  const BYTE digit = hexConverter.digitValue(static_cast<char>(ch));
  if (digit == 255) {
    beepNotHex();  // the first digit stays pending
    return;
  }
  const BYTE value = static_cast<BYTE>((nibbleState & ~0xFu) + digit);
  if (visible) {
    WinShowCursor(clientWindow, FALSE);
    std::snprintf(textBuffer, sizeof textBuffer, "%02X", value);
    drawCell(ps, hexCellPosition(), CLR_RED, 2, textBuffer);
    const char character = static_cast<char>(value);
    drawCell(ps, charCellPosition(), CLR_RED, 1, &character);
  }
  writeEnteredByte(value);
  nibbleState = 0;
  if (visible) WinShowCursor(clientWindow, TRUE);
  onKey(ps, VK_RIGHT, 0);
}

void EditorView::startHexByte(HPS ps, UCHAR ch) {
  const BYTE digit = hexConverter.digitValue(static_cast<char>(ch));
  nibbleState = digit;
  if (digit == 255) {
    beepNotHex();  // 255 counts as idle
    return;
  }
  nibbleState = digit * 16u;
  if (cursorRowVisible()) {
    WinShowCursor(clientWindow, FALSE);
    // Only the typed digit: the cell's second digit still shows the old low digit in black.
    std::snprintf(textBuffer, sizeof textBuffer, "%02X", nibbleState);
    drawCell(ps, hexCellPosition(), CLR_RED, 1, textBuffer);
    WinShowCursor(clientWindow, TRUE);
  }
  nibbleState = digit * 16u + 1;
}

void EditorView::enterByte(HPS ps, UCHAR ch) {
  // No byte under the cursor (an empty document): nothing is echoed, recorded or written.
  if (cursorOffset >= static_cast<ULONG>(document.length)) return;
  if (charColumnActive == 1) {
    enterCharacter(ps, ch);
  } else if (entryPending()) {
    completeHexByte(ps, ch);
  } else {
    startHexByte(ps, ch);
  }
}

LONG EditorView::redrawCursorBytes(HPS ps, ULONG count) {
  if (document.data == nullptr) {
    nibbleState = 0;
    return 0;
  }
  for (ULONG i = 0; i < count; ++i) {
    const bool visible = cursorRowVisible();
    const BYTE value = static_cast<BYTE>(document.getByte(static_cast<LONG>(cursorOffset) - document.topOffset));
    if (visible) {
      WinShowCursor(clientWindow, FALSE);
      std::snprintf(textBuffer, sizeof textBuffer, "%02X", value);
      drawCell(ps, hexCellPosition(), CLR_BLACK, 2, textBuffer);
    }
    nibbleState = 0;
    if (visible) {
      const char character = static_cast<char>(value);
      drawCell(ps, charCellPosition(), CLR_DARKRED, 1, &character);
    }
    if (count != 1) onKey(ps, VK_RIGHT, 0);
  }
  if (cursorRowVisible()) WinShowCursor(clientWindow, TRUE);
  return 0;
}

LONG EditorView::cancelEntry(HPS ps) { return redrawCursorBytes(ps, 1); }
