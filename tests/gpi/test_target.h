// The tests' stand-in for the window system: windows are placed on the desktop by hand and a
// resolver answers for them.
#pragma once

#include <cstdint>

#include "platform/gpi/surface.h"

namespace gpitest {

// A fresh desktop of the given size, every pixel set to fill; no window placed.
void resetDesktop(LONG cx, LONG cy, uint32_t fill);
// The window's origin and visible region (desktop coordinates); takes effect at once.
void placeWindow(HWND window, LONG originX, LONG originY, const Region& visible);
void hideWindow(HWND window);
uint32_t pixelAt(LONG x, LONG y);  // desktop coordinates
// How many pixels of the desktop rectangle differ from colour.
int countNot(const RECTL& area, uint32_t colour);
int countIs(const RECTL& area, uint32_t colour);
// The framebuffer's damage record, taken: how many pixels it covers, and whether all of
// them lie inside within.
struct Damage {
  long pixels = 0;
  bool inside = true;
};
Damage takeDamage(const RECTL& within);

constexpr uint32_t untouched = 0x123456;

}  // namespace gpitest
