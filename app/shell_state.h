// The process-wide variables of the shell; zero at process start.
#pragma once

#include <atomic>

#include "platform/pm.h"

extern HWND frameWindow;
extern HPS clientPS;
// The file to load without the file dialog; empty = none.
extern char startupFileName[256];
// 1 while a search worker runs; only the first thread writes it.
extern int searchRunning;
// The last known position and size of the main frame.
extern LONG windowX;
extern LONG windowY;
extern LONG windowCX;
extern LONG windowCY;
// Profile key "ENDESAVE"; the check mark of menu item cmdSaveSettingsOnExit.
extern int saveSettingsOnExit;
// The found-address list runs on a thread of its own and writes these two.
extern std::atomic<ULONG> foundListOpen;
extern std::atomic<HWND> foundListWindow;
// 1 when the start-up name given to main did not fit startupFileName; the load by name then
// refuses it instead of opening a cut name.
extern int startupFileNameTooLong;
