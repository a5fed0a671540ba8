#include "app/shell_state.h"

HWND frameWindow = NULLHANDLE;
HPS clientPS = NULLHANDLE;
char startupFileName[256];
int startupFileNameTooLong = 0;
int searchRunning = 0;
LONG windowX = 0;
LONG windowY = 0;
LONG windowCX = 0;
LONG windowCY = 0;
int saveSettingsOnExit = 0;
std::atomic<ULONG> foundListOpen{0};
std::atomic<HWND> foundListWindow{NULLHANDLE};
