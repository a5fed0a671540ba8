// Filling, lines and single pixels on the framebuffer.
#include "platform/gpi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gpi {

namespace {

// A plain store loop runs at one pixel per cycle; copying ever larger pieces of what is
// already filled lets memcpy's wide stores do the work (a whole-window erase is 2 million
// pixels).
void fillPixels(uint32_t* p, size_t count, uint32_t rgb) {
  size_t done = std::min<size_t>(count, 16);
  for (size_t i = 0; i < done; ++i) p[i] = rgb;
  while (done < count) {
    size_t piece = std::min(done, count - done);
    std::memcpy(p + done, p, piece * sizeof(uint32_t));
    done += piece;
  }
}

}  // namespace

void fillArea(Framebuffer& fb, const Region& clip, const RECTL& area, uint32_t rgb, LONG mix) {
  if (mix == 5) return;  // FM_LEAVEALONE
  forEachClipped(fb, clip, area, [&](const RECTL& r) {
    const size_t width = static_cast<size_t>(r.xRight - r.xLeft);
    if (mix == 0 || mix == 2) {
      uint32_t* first = fb.row(r.yBottom) + r.xLeft;
      fillPixels(first, width, rgb);
      for (LONG y = r.yBottom + 1; y < r.yTop; ++y) std::memcpy(fb.row(y) + r.xLeft, first, width * sizeof(uint32_t));
    } else {
      for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (uint32_t *p = fb.row(y) + r.xLeft, *end = p + width; p != end; ++p) mixPixel(*p, rgb, mix);
    }
    fb.dirty = true;
  });
}

void plotPixel(Framebuffer& fb, const Region& clip, LONG x, LONG y, uint32_t rgb, LONG mix) {
  if (x < 0 || y < 0 || x >= fb.cx || y >= fb.cy || !clip.contains(x, y)) return;
  mixPixel(fb.row(y)[x], rgb, mix);
  fb.dirty = true;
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

Canvas::Canvas(const DrawTarget* drawTarget, Framebuffer& framebuffer) : fb(framebuffer), target(drawTarget) {
  if (target) guard = std::unique_lock<std::mutex>(fb.lock);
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
