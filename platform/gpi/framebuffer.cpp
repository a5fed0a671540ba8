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

// In place, without a copy of the source: a whole-window scroll moves 2 million pixels, and a
// copy out and back costs three passes over them. Rows are visited away from where the pixels
// go (top down when they move up), so a source row is always read before anything lands on
// it; within one row the pieces are visited the same way and memmove takes care of a piece
// that overlaps itself.
void Framebuffer::moveArea(const RECTL& src, LONG dx, LONG dy, const Region& clip) {
  const RECTL from = rectIntersection(src, RECTL{0, 0, cx, cy});
  if (rectIsEmpty(from)) return;
  const RECTL to = rectIntersection(RECTL{from.xLeft + dx, from.yBottom + dy, from.xRight + dx, from.yTop + dy},
                                    RECTL{0, 0, cx, cy});
  std::vector<RECTL> parts;
  for (const RECTL& part : clip.rectangles()) {
    RECTL r = rectIntersection(part, to);
    if (!rectIsEmpty(r)) parts.push_back(r);
  }
  if (parts.empty()) return;
  // Pieces of one row never overlap, so ordering by left edge orders them along the row.
  std::sort(parts.begin(), parts.end(), [dx](const RECTL& a, const RECTL& b) {
    return dx > 0 ? a.xLeft > b.xLeft : a.xLeft < b.xLeft;
  });
  const bool upwards = dy > 0;
  for (LONG i = 0, rows = to.yTop - to.yBottom; i < rows; ++i) {
    const LONG y = upwards ? to.yTop - 1 - i : to.yBottom + i;
    for (const RECTL& r : parts) {
      if (y < r.yBottom || y >= r.yTop) continue;
      std::memmove(row(y) + r.xLeft, row(y - dy) + (r.xLeft - dx),
                   static_cast<size_t>(r.xRight - r.xLeft) * sizeof(uint32_t));
    }
  }
  dirty = true;
}

}  // namespace gpi
