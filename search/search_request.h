// What the search worker is asked to do and what it found, shared by the first thread, the
// worker and the found-address list.
#pragma once

#include <atomic>

#include "platform/pm.h"

class SearchRequest {
public:
  // The data offset at which the worker begins, that byte included.
  ULONG startOffset = 0;
  // The current hit: the worker's result (-1 for none), or the line last chosen in the list.
  std::atomic<LONG> foundOffset{0};
  // The client window that gets the commands of the worker and of the list.
  std::atomic<HWND> notifyWindow{NULLHANDLE};
  // The pattern's length in searchPattern, taken when the worker starts.
  LONG patternLength = 0;
};

extern SearchRequest searchRequest;

// The starts findPattern scans between two looks at whether the worker was killed.
constexpr ULONG searchChunk = 1u << 20;

// The first offset at or after startOffset at which the pattern stands in the Document's
// data, or -1. Reads every byte by its absolute offset, through the Document's copyOut, so
// that the first thread may change bytes meanwhile; a killed worker stops between chunks
// (and the result is then -1).
LONG findPattern();
