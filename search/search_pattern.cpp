// The pattern buffers and their preparation: a hex text is parsed into bytes, a character
// pattern gets its hex text.
#include "search/search_pattern.h"

#include <cstring>

#include "search/search_state.h"
#include "view/editor_view.h"
#include "view/hex_converter.h"
#include "view/hex_pairs.h"

char searchHexText[100];
BYTE searchPattern[50];
BYTE searchDialogCancelled = 0;

namespace {

// "XX " a byte, the form the user types; a pattern too long for that (more than 33 bytes) is
// written "XX" a byte, which the hex grammar reads as well, so that the dialog, opened again and
// confirmed, searches the whole pattern and not a cut one.
void renderHexText(ULONG n) {
  static_assert(2 * (sizeof searchPattern - 1) < sizeof searchHexText, "every pattern fits without blanks");
  std::memset(searchHexText, 0, sizeof searchHexText);
  const ULONG step = 3 * n <= sizeof searchHexText - 1 ? 3 : 2;
  for (ULONG i = 0; i < n; ++i) {
    const USHORT pair = hexConverter.hexPair(searchPattern[i]);
    searchHexText[i * step] = static_cast<char>(pair >> 8);
    searchHexText[i * step + 1] = static_cast<char>(pair & 0xFF);
    if (step == 3) searchHexText[i * step + 2] = ' ';
  }
}

}  // namespace

LONG preparePatternBuffers(ULONG& length) {
  if (searchHexText[0] != '\0') {
    // 99 characters hold at most 49 pairs, so the 0 after them always fits.
    return readHexPairs(searchHexText, sizeof searchHexText - 1, searchPattern, length) == 0 ? 0 : 2;
  }
  if (searchPattern[0] != 0) {
    const ULONG n = static_cast<ULONG>(strnlen(reinterpret_cast<const char*>(searchPattern), sizeof searchPattern - 1));
    renderHexText(n);
    length = n;
    return 0;
  }
  return 1;
}

LONG preparePattern(EditorView&) { return preparePatternBuffers(searchPatternLength); }
