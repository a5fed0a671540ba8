/*
 * Defines the shared search state; only what the list's thread writes is atomic.
 */
#include "search/search_state.h"

int searchRunning = 0;
TID searchThread = 0;
TID listThread = 0;
ULONG searchPatternLength = 0;
std::atomic<ULONG> foundListOpen{0};
std::atomic<HWND> foundListWindow{NULLHANDLE};
