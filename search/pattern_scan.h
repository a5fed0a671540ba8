// The byte search under the search worker: where a pattern first stands in a range of bytes.
#pragma once

#include "platform/pmtypes.h"

// The longest pattern scanForPattern takes; the search pattern holds at most 49 bytes.
constexpr ULONG longestScanPattern = 64;

// The first start s with from <= s < to at which the n bytes of pattern stand in bytes, or -1.
// A match must end by end: no byte at or past end is read, nor any past to + n - 1.
// Requires 1 <= n <= longestScanPattern and from <= to <= end. Close to one pass over the
// bytes whatever they hold.
LONG scanForPattern(const BYTE* bytes, ULONG from, ULONG to, ULONG end, const BYTE* pattern, ULONG n);
