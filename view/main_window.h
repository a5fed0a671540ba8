// The main frame and the client window's cached presentation space, process-wide: the address
// marks, the tools, the search and the shell reach the frame's menu through frameWindow and draw
// into clientPS.
// The shell sets both; zero at process start.
#pragma once

#include <atomic>

#include "platform/pm.h"

extern HWND frameWindow;
extern HPS clientPS;

// The last known position and size of the main frame, kept by the client window and the
// settings (while the frame is minimised or maximised, the placement it will be restored to);
// the found-address list's thread reads them to stand beside a minimised frame.
extern std::atomic<LONG> windowX;
extern std::atomic<LONG> windowY;
extern std::atomic<LONG> windowCX;
extern std::atomic<LONG> windowCY;
