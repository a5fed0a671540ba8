// Conversions between bytes and hex characters, shared by byte entry, the search pattern,
// the found-address list and the combine input.
#pragma once

#include "platform/pm.h"

class HexConverter {
public:
  // '0'-'9' -> 0-9, 'A'-'F' and 'a'-'f' -> 10-15, anything else 255.
  BYTE digitValue(char ch) const;
  // The upper-case hex character of the high four bits in bits 8-15, the low four bits' in 0-7.
  USHORT hexPair(BYTE value) const;
};

extern HexConverter hexConverter;
