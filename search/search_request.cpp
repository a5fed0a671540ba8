#include "search/search_request.h"

#include "document/document.h"
#include "platform/dos.h"
#include "search/pattern_scan.h"
#include "search/search_pattern.h"

SearchRequest searchRequest;

namespace {

// The worker scans a copy of the data, a piece at a time, so that it never reads bytes the
// first thread may be writing; a piece and its copy stay in the first level of the cache.
constexpr ULONG pieceStarts = 8192;
// One worker runs at a time, and a killed one touches this no more.
alignas(64) BYTE piece[pieceStarts + longestScanPattern];

// The first hit among the starts from .. to - 1, whose match may run up to end.
LONG scanChunk(const ScanPlan& plan, ULONG from, ULONG to, ULONG end) {
  const ULONG n = plan.length;
  for (ULONG at = from; at < to && at + n <= end; at += pieceStarts) {
    const ULONG starts = to - at < pieceStarts ? to - at : pieceStarts;
    const ULONG bytes = end - at < starts + n - 1 ? end - at : starts + n - 1;
    document.copyOut(at, bytes, piece);
    const LONG hit = scanWithPlan(plan, piece, 0, starts, bytes);
    if (hit >= 0) return static_cast<LONG>(at + static_cast<ULONG>(hit));
  }
  return -1;
}

}  // namespace

LONG findPattern() {
  const LONG n = searchRequest.patternLength;
  const LONG length = document.length;
  if (n <= 0 || n >= static_cast<LONG>(sizeof searchPattern) || document.data == nullptr) return -1;
  ScanPlan plan;
  planScan(plan, searchPattern, static_cast<ULONG>(n));
  const auto end = static_cast<ULONG>(length);
  // Each chunk's starts may match into the next chunk: the scan reads up to n - 1 bytes past it.
  for (ULONG from = searchRequest.startOffset; from + static_cast<ULONG>(n) <= end;) {
    const ULONG to = end - from > searchChunk ? from + searchChunk : end;
    const LONG hit = scanChunk(plan, from, to, end);
    if (hit >= 0) return hit;
    if (DosThreadStopRequested()) return -1;
    from = to;
  }
  return -1;
}
