#include "tools/main_window.h"

HWND frameWindow = NULLHANDLE;
HPS clientPS = NULLHANDLE;
