/*
 * Holds the shared search state, atomic where two threads write it.
 */
#include "search/search_state.h"

int searchRunning = 0;
std::atomic<ULONG> foundListOpen{0};
std::atomic<HWND> foundListWindow{NULLHANDLE};
