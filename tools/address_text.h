// The address typed into the address dialog, read as an unsigned 32-bit number.
#pragma once

#include "platform/pm.h"

// Leading blanks are skipped; an optional sign follows (a minus negates modulo 2^32); then 0x or
// 0X reads hexadecimal, a leading 0 octal, anything else decimal, up to the first character
// that is no digit of that base. No digits give 0; a value beyond 32 bits gives all bits set.
ULONG addressFromText(const char* text);
