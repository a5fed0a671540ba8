// Pixel work on the framebuffer, clipped to a region, in desktop coordinates. The caller
// holds the framebuffer's lock. Clipping is done per rectangle of the region, never per pixel,
// except for slanted lines.
#pragma once

#include <cstdint>

#include "platform/gpi/surface.h"

namespace gpi {

// A foreground mix (FM_*) applied to one pixel.
inline void mixPixel(uint32_t& pixel, uint32_t rgb, LONG mix) {
  switch (mix) {
    case 1: pixel |= rgb; break;   // FM_OR
    case 4: pixel ^= rgb; break;   // FM_XOR
    case 5: break;                 // FM_LEAVEALONE
    default: pixel = rgb; break;   // FM_DEFAULT, FM_OVERPAINT
  }
}

// The region's rectangles cut to the framebuffer and to area.
template <typename Fn>
void forEachClipped(const Framebuffer& fb, const Region& clip, const RECTL& area, Fn&& fn) {
  RECTL bounded = rectIntersection(area, RECTL{0, 0, fb.cx, fb.cy});
  if (rectIsEmpty(bounded)) return;
  for (const RECTL& part : clip.rectangles()) {
    RECTL r = rectIntersection(part, bounded);
    if (!rectIsEmpty(r)) fn(r);
  }
}

void fillArea(Framebuffer& fb, const Region& clip, const RECTL& area, uint32_t rgb, LONG mix);
// Both end points included.
void drawLine(Framebuffer& fb, const Region& clip, POINTL from, POINTL to, uint32_t rgb, LONG mix);
void plotPixel(Framebuffer& fb, const Region& clip, LONG x, LONG y, uint32_t rgb, LONG mix);

// Where a PS draws for the length of one call: its target resolved and the framebuffer locked.
// Coordinates handed in are the window's; the canvas moves them onto the desktop.
class Canvas {
 public:
  Canvas(const DrawTarget* target, Framebuffer& framebuffer);
  bool showing() const { return target != nullptr; }

  Framebuffer& fb;
  const DrawTarget* const target;

  LONG toDesktopX(LONG x) const { return x + target->originX; }
  LONG toDesktopY(LONG y) const { return y + target->originY; }
  RECTL toDesktop(const RECTL& r) const;
  const Region& clip() const { return target->clip; }

  void fill(const RECTL& windowRect, uint32_t rgb, LONG mix);
  void line(POINTL from, POINTL to, uint32_t rgb, LONG mix);
  void pixel(LONG x, LONG y, uint32_t rgb, LONG mix);

 private:
  std::unique_lock<std::mutex> guard;
};

}  // namespace gpi
