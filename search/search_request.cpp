#include "search/search_request.h"

#include "document/document.h"
#include "platform/dos.h"
#include "search/pattern_scan.h"
#include "search/search_pattern.h"

SearchRequest searchRequest;

LONG findPattern() {
  const LONG n = searchRequest.patternLength;
  const LONG length = document.length;
  if (n <= 0 || n >= static_cast<LONG>(sizeof searchPattern) || document.data == nullptr) return -1;
  const auto end = static_cast<ULONG>(length);
  // Each chunk's starts may match into the next chunk: the scan reads up to n - 1 bytes past it.
  for (ULONG from = searchRequest.startOffset; from + static_cast<ULONG>(n) <= end;) {
    const ULONG to = end - from > static_cast<ULONG>(ByteBuffer::lockChunk) ? from + ByteBuffer::lockChunk : end;
    LONG hit;
    {
      DataReadLock lock(document);
      hit = scanForPattern(document.data, from, to, end, searchPattern, static_cast<ULONG>(n));
    }
    if (hit >= 0) return hit;
    if (DosThreadStopRequested()) return -1;
    from = to;
  }
  return -1;
}
