// Typed hex byte sequences, as the search pattern and the combine operand take them: pairs of
// hex digits, each followed by no blank or exactly one blank.
#pragma once

#include <cstddef>

#include "platform/pm.h"

// Reads text, up to its NUL but at most limit characters, into bytes with a 0 after them, and
// sets count to the number of bytes read: 0. 1 for an empty text or at the first place that
// breaks the rule; count then keeps its value, and the pairs before that place have already
// been stored. bytes must hold limit / 2 + 1 bytes.
LONG readHexPairs(const char* text, size_t limit, BYTE* bytes, ULONG& count);
