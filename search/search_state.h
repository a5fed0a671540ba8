// The state of the search that the shell, the information dialogs and the found-address list
// share; zero at process start.
#pragma once

#include <atomic>

#include "platform/dos.h"
#include "platform/pm.h"

// 1 from the start of a search worker until its result has been handled or it was stopped;
// only the first thread writes it. The exit dialog clears it too when the user closes anyway:
// whether a worker still reads the data is then the worker's own answer to its stop
// (endSearchBeforeDataGoes), so the data never go while it runs.
extern int searchRunning;
// The last worker started (0: none yet) and the found-address list's thread; first thread only.
extern TID searchThread;
extern TID listThread;
// The number of valid bytes in searchPattern; set only by preparePattern, copied into the
// request when a worker starts.
extern ULONG searchPatternLength;
// The found-address list runs on a thread of its own and writes these two.
extern std::atomic<ULONG> foundListOpen;
extern std::atomic<HWND> foundListWindow;
