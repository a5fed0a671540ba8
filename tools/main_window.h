// The main frame and the client window's cached presentation space, process-wide: the tools,
// the search and the shell reach the frame's menu through frameWindow and draw into clientPS.
// The shell sets both; zero at process start.
#pragma once

#include "platform/pm.h"

extern HWND frameWindow;
extern HPS clientPS;
