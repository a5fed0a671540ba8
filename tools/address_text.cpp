/*
 * Reads typed text as a 32-bit number in one pass: blanks, sign, base prefix, then digits until
 * digitIn answers -1.
 */
#include "tools/address_text.h"

#include <cstdint>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The value of c as a digit of base, or -1 when it is none.
int digitIn(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The tests stop at the first mismatch, so p[2] is not read past the NUL. "0x" without a digit
// counts as octal and gives 0.
bool startsHex(const char* p) { return p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitIn(p[2], 16) >= 0; }

}  // namespace

ULONG addressFromText(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (isBlank(*p)) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;

  int base = 10;
  if (startsHex(p)) {
    base = 16;
    p += 2;
  } else if (*p == '0') {
    base = 8;
  }

  uint64_t value = 0;
  for (int digit; (digit = digitIn(*p, base)) >= 0; ++p) {
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checked at each digit, so the 64-bit value cannot overflow.
    if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;  // too large, whatever follows
  }
  const ULONG result = static_cast<ULONG>(value);
  // "-1" gives 0xFFFFFFFF.
  return negative ? 0u - result : result;
}
