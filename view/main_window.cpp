#include "view/main_window.h"

HWND frameWindow = NULLHANDLE;
HPS clientPS = NULLHANDLE;
std::atomic<LONG> windowX{0};
std::atomic<LONG> windowY{0};
std::atomic<LONG> windowCX{0};
std::atomic<LONG> windowCY{0};
