// The real window that shows the desktop: opened at a size that fits the screen, at the scale
// the desktop's settings ask for where the window system leaves scaling to the program (X11).
#pragma once

#include <SDL2/SDL.h>

namespace sdl {

struct DesktopWindow {
  SDL_Window* window = nullptr;  // null when SDL could not open one
  int scale = 1;                 // real pixels per desktop pixel chosen by us, on top of the output's density
};

// Needs SDL's video initialised; the window is shown, resizable, and not larger than the
// largest desktop.
DesktopWindow openDesktopWindow(const char* title);

}  // namespace sdl
