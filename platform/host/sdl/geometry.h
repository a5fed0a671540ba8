// How the desktop sits in the real window. On a high-density screen the renderer's output
// has more pixels than the window has points (Wayland), or the desktop's settings ask for a
// scale (X11, see scale.h); the desktop is then drawn at a whole factor (2 for twice as many),
// so a desktop pixel stays a square of real pixels. Only here does y turn over: the window's y
// runs down, the desktop's up.
#pragma once

#include "platform/pmtypes.h"

namespace sdl {

struct Geometry {
  int windowCx = 1, windowCy = 1;  // the window in points (mouse coordinates)
  int outputCx = 1, outputCy = 1;  // the renderer's output in pixels
  int factor = 1;                  // real pixels per desktop pixel, across and up
  LONG desktopCx = 1, desktopCy = 1;
};

// scale: the factor chosen for a window system that does not scale windows itself, on top of
// the output's own density.
Geometry geometryFor(int windowCx, int windowCy, int outputCx, int outputCy, int scale = 1);

// A mouse position in window points to the desktop pixel under it.
POINTL desktopPoint(const Geometry& g, int windowX, int windowY);

// A desktop rectangle to the output rectangle it covers (x, y from the top left, cx, cy).
struct OutputRect {
  int x = 0, y = 0, cx = 0, cy = 0;
};
OutputRect outputRect(const Geometry& g, LONG desktopCy, LONG x, LONG y, LONG cx, LONG cy);

// The size the window opens at: a desktop of 1024x768 where the screen's usable area has room
// for it at the scale and its frame, less on a smaller screen; the window is the desktop times
// the scale.
struct WindowSize {
  int cx = 0, cy = 0;
};
WindowSize openingWindowSize(int usableCx, int usableCy, int scale = 1);

}  // namespace sdl
