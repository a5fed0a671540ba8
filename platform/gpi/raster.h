// Pixel work on the framebuffer, clipped to a region, in desktop coordinates. The caller
// holds the framebuffer's lock. Clipping is done per rectangle of the region, never per pixel,
// except for slanted lines.
#pragma once

#include <cstdint>

#include "platform/gpi/space.h"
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

// Where a PS draws for the length of one call: the framebuffer locked and the PS's target
// current under that lock. reached is what the caller's quick test found (currentTarget or
// targetReaching; null: nothing is drawn, and the framebuffer is not locked). A layout change
// since then is seen here, under the framebuffer's lock, and the target resolved again; a
// change after that waits with its repaint for this lock (window/state.h: the lock rules).
// windowLimit, in window coordinates, cuts the clip further. Coordinates handed in are the
// window's; the canvas moves them onto the desktop.
class Canvas {
 public:
  Canvas(PresentationSpace& ps, const DrawTarget* reached, const RECTL* windowLimit = nullptr);
  bool showing() const { return target != nullptr; }

  Framebuffer& fb;
  const DrawTarget* target = nullptr;

  LONG toDesktopX(LONG x) const { return x + target->originX; }
  LONG toDesktopY(LONG y) const { return y + target->originY; }
  RECTL toDesktop(const RECTL& r) const;
  const Region& clip() const { return target->clip; }

  void fill(const RECTL& windowRect, uint32_t rgb, LONG mix);
  void line(POINTL from, POINTL to, uint32_t rgb, LONG mix);
  void pixel(LONG x, LONG y, uint32_t rgb, LONG mix);

 private:
  std::unique_lock<std::mutex> guard;
  DrawTarget limited;  // the target cut to windowLimit
};

}  // namespace gpi
