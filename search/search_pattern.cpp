// The pattern buffers and their preparation: a hex text is parsed into bytes, a character
// pattern gets its hex text.
#include "search/search_pattern.h"

#include <cstring>

#include "view/editor_view.h"
#include "view/hex_converter.h"
#include "view/hex_pairs.h"

char searchHexText[100];
BYTE searchPattern[50];
BYTE searchDialogCancelled = 0;

namespace {

// Three characters "XX " a byte; a pattern longer than 33 bytes shows its first 33 only.
void renderHexText(ULONG n) {
  std::memset(searchHexText, 0, sizeof searchHexText);
  const ULONG shown = n < (sizeof searchHexText - 1) / 3 ? n : (sizeof searchHexText - 1) / 3;
  for (ULONG i = 0; i < shown; ++i) {
    const USHORT pair = hexConverter.hexPair(searchPattern[i]);
    searchHexText[i * 3] = static_cast<char>(pair >> 8);
    searchHexText[i * 3 + 1] = static_cast<char>(pair & 0xFF);
    searchHexText[i * 3 + 2] = ' ';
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

LONG preparePattern(EditorView& view) { return preparePatternBuffers(view.searchPatternLength); }
