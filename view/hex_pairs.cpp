/*
 * Parses strictly from left to right, one digit pair per pass.
 */
#include "view/hex_pairs.h"

#include <cstring>

#include "view/hex_converter.h"

LONG readHexPairs(const char* text, size_t limit, BYTE* bytes, ULONG& count) {
  size_t remaining = strnlen(text, limit);
  if (remaining == 0) return 1;
  size_t at = 0;
  ULONG stored = 0;
  while (remaining > 0) {
    const BYTE high = hexConverter.digitValue(text[at]);
    // A lone last digit gets 255 as its partner and is rejected.
    const BYTE low = remaining > 1 ? hexConverter.digitValue(text[at + 1]) : 255;
    if (high == 255 || low == 255) return 1;
    bytes[stored++] = static_cast<BYTE>(high * 16 + low);
    at += 2;
    remaining -= 2;
    // Skips one blank only: a second would be read as a digit and fail.
    if (remaining > 0 && text[at] == ' ') {
      ++at;
      --remaining;
    }
  }
  bytes[stored] = 0;
  count = stored;
  return 0;
}
