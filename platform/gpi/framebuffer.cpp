// The desktop's framebuffer: sizing and the pixel moves of window scrolling.
#include <algorithm>
#include <cstring>

#include "platform/gpi/surface.h"

namespace gpi {

// Never destroyed: a thread still presenting or drawing while the process exits must not
// find it gone.
Framebuffer& desktop() {
  static Framebuffer* framebuffer = new Framebuffer;
  return *framebuffer;
}

void Framebuffer::resize(LONG width, LONG height) {
  width = std::max<LONG>(width, 0);
  height = std::max<LONG>(height, 0);
  std::vector<uint32_t> fresh(static_cast<size_t>(width) * height, 0);
  // Rows count from the bottom, so the bottom-left part is what still fits.
  LONG keepCx = std::min(cx, width);
  LONG keepCy = std::min(cy, height);
  for (LONG y = 0; y < keepCy; ++y)
    std::memcpy(fresh.data() + static_cast<size_t>(y) * width, pixels.data() + static_cast<size_t>(y) * cx,
                static_cast<size_t>(keepCx) * sizeof(uint32_t));
  pixels.swap(fresh);
  cx = width;
  cy = height;
  dirty = true;
}

void Framebuffer::moveArea(const RECTL& src, LONG dx, LONG dy, const Region& clip) {
  RECTL from = rectIntersection(src, RECTL{0, 0, cx, cy});
  if (rectIsEmpty(from)) return;
  // Copy the source out first: source and destination usually overlap.
  LONG w = from.xRight - from.xLeft;
  LONG h = from.yTop - from.yBottom;
  std::vector<uint32_t> saved(static_cast<size_t>(w) * h);
  for (LONG y = 0; y < h; ++y)
    std::memcpy(saved.data() + static_cast<size_t>(y) * w, row(from.yBottom + y) + from.xLeft,
                static_cast<size_t>(w) * sizeof(uint32_t));
  RECTL to{from.xLeft + dx, from.yBottom + dy, from.xRight + dx, from.yTop + dy};
  to = rectIntersection(to, RECTL{0, 0, cx, cy});
  for (const RECTL& part : clip.rectangles()) {
    RECTL r = rectIntersection(part, to);
    if (rectIsEmpty(r)) continue;
    for (LONG y = r.yBottom; y < r.yTop; ++y) {
      const uint32_t* source = saved.data() + static_cast<size_t>(y - dy - from.yBottom) * w + (r.xLeft - dx - from.xLeft);
      std::memcpy(row(y) + r.xLeft, source, static_cast<size_t>(r.xRight - r.xLeft) * sizeof(uint32_t));
    }
    dirty = true;
  }
}

}  // namespace gpi
