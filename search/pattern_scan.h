// The byte search under the search worker: where a pattern first stands in a range of bytes.
#pragma once

#include "platform/pmtypes.h"

// The longest pattern the scan takes; the search pattern holds at most 49 bytes.
constexpr ULONG longestScanPattern = 64;

// A pattern made ready for scanning, once per search: its bytes and the order in which the
// block filter tests its positions, the rarest bytes first.
struct ScanPlan {
  BYTE pattern[longestScanPattern];
  BYTE probes[longestScanPattern];  // the positions 0 .. length - 1 in testing order
  ULONG length;
};

// Requires 1 <= n <= longestScanPattern.
void planScan(ScanPlan& plan, const BYTE* pattern, ULONG n);

// The first start s with from <= s < to at which the plan's pattern stands in bytes, or -1.
// A match must end by end: no byte at or past end is read, nor any past to + n - 1.
// Requires from <= to <= end.
LONG scanWithPlan(const ScanPlan& plan, const BYTE* bytes, ULONG from, ULONG to, ULONG end);

// The same for a pattern planned on the spot; -1 as well for n = 0 or n > longestScanPattern.
LONG scanForPattern(const BYTE* bytes, ULONG from, ULONG to, ULONG end, const BYTE* pattern, ULONG n);
