#include "platform/host/sdl/desktop_window.h"

#include <cstring>

#include "platform/host/host.h"
#include "platform/host/sdl/geometry.h"
#include "platform/host/sdl/scale.h"

namespace sdl {

DesktopWindow openDesktopWindow(const char* title) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  // Wayland hands a dense output to the window itself (SDL_WINDOW_ALLOW_HIGHDPI); X11 gives
  // every window one pixel per point, and its programs follow the desktop's settings.
  const char* driver = SDL_GetCurrentVideoDriver();
  DesktopWindow opened;
  if (driver && std::strcmp(driver, "x11") == 0) opened.scale = scaleThatFits(x11Scale(), usable.w, usable.h);
  WindowSize size = openingWindowSize(usable.w, usable.h, opened.scale);
  opened.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.cx, size.cy,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (opened.window) {
    SDL_SetWindowMinimumSize(opened.window, 160 * opened.scale, 120 * opened.scale);
    SDL_SetWindowMaximumSize(opened.window, hostDesktopLimit, hostDesktopLimit);
  }
  return opened;
}

}  // namespace sdl
