/*
 * Table lookup and range checks without any state, so one global object serves every caller.
 */
#include "view/hex_converter.h"

HexConverter hexConverter;

BYTE HexConverter::digitValue(char ch) const {
  if (ch >= '0' && ch <= '9') return static_cast<BYTE>(ch - '0');
  if (ch >= 'A' && ch <= 'F') return static_cast<BYTE>(ch - 'A' + 10);
  if (ch >= 'a' && ch <= 'f') return static_cast<BYTE>(ch - 'a' + 10);
  return 255;
}

USHORT HexConverter::hexPair(BYTE value) const {
  static const char digits[] = "0123456789ABCDEF";
  // 0x3F gives '3' (0x33) and 'F' (0x46), hence 0x3346.
  return static_cast<USHORT>((digits[value >> 4] << 8) | digits[value & 0xF]);
}
