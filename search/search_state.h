// The state of the search that the shell, the information dialogs and the found-address list
// share; zero at process start.
#pragma once

#include <atomic>

#include "platform/pm.h"

// 1 while a search worker runs; only the first thread writes it.
extern int searchRunning;
// The found-address list runs on a thread of its own and writes these two.
extern std::atomic<ULONG> foundListOpen;
extern std::atomic<HWND> foundListWindow;
