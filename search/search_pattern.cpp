// The pattern buffers and their preparation: a hex text is parsed into bytes, a character
// pattern gets its hex text.
#include "search/search_pattern.h"

#include <cstring>

#include "view/editor_view.h"
#include "view/hex_converter.h"

char searchHexText[100];
BYTE searchPattern[50];
BYTE searchDialogCancelled = 0;

namespace {

// Pairs of hex digits, each followed by no blank or one blank, into searchPattern. 0 with the
// count in n; 2 at the first place that breaks the rule, when the pairs before it have already
// replaced the first pattern bytes.
LONG parseHexText(ULONG& n) {
  size_t remaining = strnlen(searchHexText, sizeof searchHexText - 1);
  size_t at = 0;
  n = 0;
  while (remaining > 0) {
    const BYTE high = hexConverter.digitValue(searchHexText[at]);
    const BYTE low = remaining > 1 ? hexConverter.digitValue(searchHexText[at + 1]) : 255;
    if (high == 255 || low == 255) return 2;
    searchPattern[n++] = static_cast<BYTE>(high * 16 + low);
    at += 2;
    remaining -= 2;
    if (remaining > 0 && searchHexText[at] == ' ') {
      ++at;
      --remaining;
    }
  }
  // 99 characters hold at most 49 pairs, so the 0 after them always fits.
  searchPattern[n] = 0;
  return 0;
}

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

LONG preparePattern(EditorView& view) {
  if (searchHexText[0] != '\0') {
    ULONG n = 0;
    if (parseHexText(n) != 0) return 2;
    view.searchPatternLength = n;
    return 0;
  }
  if (searchPattern[0] != 0) {
    const ULONG n = static_cast<ULONG>(strnlen(reinterpret_cast<const char*>(searchPattern), sizeof searchPattern - 1));
    renderHexText(n);
    view.searchPatternLength = n;
    return 0;
  }
  return 1;
}
