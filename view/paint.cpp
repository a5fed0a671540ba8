#include <algorithm>
#include <cstdio>

#include "document/document.h"
#include "view/editor_view.h"
#include "view/hex_converter.h"

namespace {
const char headerText[] = "Adresse   00 01 02 03  04 05 06 07  08 09 0A 0B  0C 0D 0E 0F  0123456789ABCDEF";
const char noFileText[] = "Keine Datei geladen.";
const char blanks[] = "                                                  ";  // more than a row ever needs
}  // namespace

LONG EditorView::paint(HPS ps) {
  WinShowCursor(clientWindow, FALSE);
  WinQueryWindowRect(clientWindow, &clientRect);
  fontSet->selectFont(ps);

  GpiSetColor(ps, CLR_WHITE);
  GpiSetBackMix(ps, BM_OVERPAINT);
  GpiErase(ps);
  GpiSetBackColor(ps, CLR_WHITE);
  drawPoint = POINTL{0, 0};
  GpiMove(ps, &drawPoint);
  drawPoint = POINTL{clientRect.xRight, clientRect.yTop};
  GpiBox(ps, DRO_FILL, &drawPoint, 0, 0);

  const LONG height = clientRect.yTop - clientRect.yBottom;
  const LONG width = clientRect.xRight - clientRect.xLeft;
  GpiSetColor(ps, CLR_DARKBLUE);
  drawPoint = POINTL{0, height + 4 - rowHeight};
  GpiCharStringAt(ps, &drawPoint, sizeof headerText - 1, headerText);

  headerLineY = drawPoint.y - 5;
  drawPoint = POINTL{0, headerLineY};
  GpiMove(ps, &drawPoint);
  GpiSetColor(ps, CLR_BLACK);
  drawPoint = POINTL{width, headerLineY};
  GpiLine(ps, &drawPoint);

  if (document.data == nullptr) {
    GpiSetColor(ps, CLR_RED);
    drawPoint = POINTL{0, headerLineY - rowHeight};
    GpiCharStringAt(ps, &drawPoint, sizeof noFileText - 1, noFileText);
    return 0;
  }

  // Our own running offset: the search worker may read the Document meanwhile, and topOffset
  // stays as it is. A paint clipped to a strip only formats the rows that can reach it; the
  // others would draw nothing, and the walk goes on over them unchanged.
  RECTL clipBox{};
  const bool clipped = GpiQueryClipBox(ps, &clipBox) != RGN_ERROR;
  const ULONG length = static_cast<ULONG>(document.length);
  ULONG rowStart = static_cast<ULONG>(document.topOffset);
  LONG y = headerLineY;
  // An empty document has no row at all; nor is a row drawn for a byte that does not exist.
  while (rowStart < length) {
    y -= rowHeight;
    const bool reaches = !clipped || (y - rowHeight < clipBox.yTop && y + rowHeight > clipBox.yBottom);
    // A row holds up to 16 bytes, and at least the one it is drawn for.
    const ULONG held = rowStart + 16 <= length ? 16 : std::max(length - rowStart, 1u);
    const ULONG bytes = reaches ? paintRow(ps, rowStart, y) : held;
    if (rowStart + bytes >= length) break;
    rowStart += 16;
    if (y <= 1) break;
  }

  setScrollPos(static_cast<ULONG>(document.topOffset));
  placeCursor(cursorOffset);
  return 0;
}

ULONG EditorView::paintRow(HPS ps, ULONG rowStart, LONG y) {
  const ULONG length = static_cast<ULONG>(document.length);
  GpiSetColor(ps, CLR_DARKGREEN);
  std::snprintf(textBuffer, sizeof textBuffer, "%08X ", rowStart);
  drawPoint = POINTL{0, y};
  GpiCharStringAt(ps, &drawPoint, 9, textBuffer);

  GpiSetColor(ps, CLR_BLACK);
  ULONG bytes = 0;
  ULONG groupBlanks = 0;
  for (ULONG i = 0;; ++i) {
    if (i == 4 || i == 8 || i == 12) {
      GpiCharString(ps, 1, blanks);
      ++groupBlanks;
    }
    // " %02X", without a format's cost for each of the view's thousand bytes.
    const USHORT pair = hexConverter.hexPair(document.data[rowStart + i]);
    textBuffer[0] = ' ';
    textBuffer[1] = static_cast<char>(pair >> 8);
    textBuffer[2] = static_cast<char>(pair & 0xFF);
    textBuffer[3] = '\0';
    GpiCharString(ps, 3, textBuffer);
    bytes = i + 1;
    if (rowStart + i + 1 >= length || i == 15) break;
  }
  GpiCharString(ps, static_cast<LONG>((16 - bytes) * 3 + (3 - groupBlanks) + 2), blanks);

  GpiSetColor(ps, CLR_DARKRED);
  GpiCharString(ps, static_cast<LONG>(bytes), reinterpret_cast<const char*>(document.data + rowStart));
  return bytes;
}
