// Filling, lines and single pixels on the framebuffer.
#include "platform/gpi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gpi/pixel_runs.h"

namespace gpi {

// Puts solid colours, lines and single pixels on the framebuffer, each cut to a region and
// reported as damage. Straight lines go through the rectangle fill, slanted ones pixel by pixel.
// Canvas sits in front of these functions: it holds the framebuffer's lock, resolves the target
// and shifts window coordinates to desktop ones. Fills that simply overwrite may be held back, so
// whatever combines with existing pixels settles them first.
void fillArea(Framebuffer& fb, const Region& clip, const RECTL& area, uint32_t rgb, LONG mix) {
  if (mix == 5) return;  // FM_LEAVEALONE
  forEachClipped(fb, clip, area, [&](const RECTL& r) {
    const size_t width = static_cast<size_t>(r.xRight - r.xLeft);
    if (mix == 0 || mix == 2) {
      // A fill held back is still damage: the picture has changed even though its pixels are
      // unwritten.
      if (fb.deferFill(r, rgb)) {
        fb.damage(r);
        return;
      }
      // Rows as wide as the framebuffer follow each other in memory, the top one first: one
      // run for all of them.
      if (width == static_cast<size_t>(fb.cx))
        fillPixels(fb.row(r.yTop - 1), width * static_cast<size_t>(r.yTop - r.yBottom), rgb);
      else
        for (LONG y = r.yBottom; y < r.yTop; ++y) fillPixels(fb.row(y) + r.xLeft, width, rgb);
      fb.damage(r);
      return;
    } else {
      fb.settle(r);
      for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (uint32_t *p = fb.row(y) + r.xLeft, *end = p + width; p != end; ++p) mixPixel(*p, rgb, mix);
    }
    fb.damage(r);
  });
}

void plotPixel(Framebuffer& fb, const Region& clip, LONG x, LONG y, uint32_t rgb, LONG mix) {
  // The bounds test must come before row(y)[x], because the clip may reach past the framebuffer.
  if (x < 0 || y < 0 || x >= fb.cx || y >= fb.cy || !clip.contains(x, y)) return;
  fb.settle(RECTL{x, y, x + 1, y + 1});
  mixPixel(fb.row(y)[x], rgb, mix);
  fb.damage(RECTL{x, y, x + 1, y + 1});
}

void drawLine(Framebuffer& fb, const Region& clip, POINTL from, POINTL to, uint32_t rgb, LONG mix) {
  // Straight lines are thin rectangles: clipped per rectangle, like every fill.
  if (from.y == to.y || from.x == to.x) {
    RECTL r{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
    fillArea(fb, clip, r, rgb, mix);
    return;
  }
  // Bresenham for the slanted rest.
  LONG dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
  // dy is kept negative so that err = dx + dy tracks both axes. From (0,0) to (4,2), err starts at
  // 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2). Both tests below use the same e2,
  // taken before either step changes err.
  LONG dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
  LONG err = dx + dy;
  LONG x = from.x, y = from.y;
  for (;;) {
    plotPixel(fb, clip, x, y, rgb, mix);
    if (x == to.x && y == to.y) break;
    LONG e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// When reached is null or the target is gone once the lock is held, target stays null, and callers
// must ask showing() before using anything else.
Canvas::Canvas(PresentationSpace& ps, const DrawTarget* reached, const RECTL* windowLimit) : fb(desktop()) {
  if (!reached) return;
  guard = std::unique_lock<std::mutex>(fb.lock);
  target = currentTarget(ps);
  if (!target) {
    guard.unlock();
    return;
  }
  if (windowLimit) {
    // The limit is applied to a copy, so the presentation space's cached clip stays whole for
    // later calls. toDesktop needs target already set, hence the switch to the copy comes last.
    limited = *target;
    limited.clip.intersect(toDesktop(*windowLimit));
    target = &limited;
  }
}

RECTL Canvas::toDesktop(const RECTL& r) const {
  return RECTL{r.xLeft + target->originX, r.yBottom + target->originY, r.xRight + target->originX,
               r.yTop + target->originY};
}

void Canvas::fill(const RECTL& windowRect, uint32_t rgb, LONG mix) {
  fillArea(fb, clip(), toDesktop(windowRect), rgb, mix);
}

void Canvas::line(POINTL from, POINTL to, uint32_t rgb, LONG mix) {
  drawLine(fb, clip(), POINTL{toDesktopX(from.x), toDesktopY(from.y)}, POINTL{toDesktopX(to.x), toDesktopY(to.y)},
           rgb, mix);
}

void Canvas::pixel(LONG x, LONG y, uint32_t rgb, LONG mix) {
  plotPixel(fb, clip(), toDesktopX(x), toDesktopY(y), rgb, mix);
}

}  // namespace gpi
