/*
 * Holds back a one-colour rectangle fill so that pixels soon overwritten need not be written
 * twice. Each row keeps one span of pixels that are settled, either written already or left to the
 * caller; pixels of the area outside the span still owe the fill colour. start() begins with empty
 * spans, release() widens them, and writeOut() pays what is left and ends the fill.
 */
#include "platform/gpi/pending_fill.h"

#include <algorithm>

#include "platform/gpi/pixel_runs.h"

namespace gpi {

namespace {

// Writes nothing when from is not below to; release() counts on this where a piece overlaps the
// span and there is no gap.
inline void writeSpan(uint32_t* pixels, ptrdiff_t stride, LONG y, LONG from, LONG to, uint32_t rgb) {
  if (from < to) fillPixels(pixels + static_cast<ptrdiff_t>(y) * stride + from, static_cast<size_t>(to - from), rgb);
}

}  // namespace

void PendingFill::start(const RECTL& r, uint32_t rgb) {
  area_ = r;
  rgb_ = rgb;
  const size_t rows = static_cast<size_t>(r.yTop - r.yBottom);
  // Empty spans are stored reversed, so the adjoining-cells test in release() cannot take one for
  // a span ending at the left edge.
  gone_.assign(rows, Span{r.xRight, r.xLeft});
}

bool PendingFill::holds(const RECTL& r) const {
  if (!active() || r.xLeft < area_.xLeft || r.xRight > area_.xRight || r.yBottom < area_.yBottom ||
      r.yTop > area_.yTop)
    return false;
  for (LONG y = r.yBottom; y < r.yTop; ++y) {
    const size_t i = static_cast<size_t>(y - area_.yBottom);
    const Span& g = gone_[i];
    if (g.from < g.to && g.from < r.xRight && g.to > r.xLeft) return false;
  }
  return true;
}

// Without writeInside the caller must overwrite all of r itself, as its pixels are given up
// unwritten.
void PendingFill::release(uint32_t* pixels, ptrdiff_t stride, const RECTL& r, bool writeInside) {
  const RECTL c = rectIntersection(r, area_);
  if (rectIsEmpty(c)) return;
  if (!writeInside && c.xLeft == area_.xLeft && c.xRight == area_.xRight && c.yBottom == area_.yBottom &&
      c.yTop == area_.yTop) {
    drop();
    return;
  }
  Span* g = gone_.data() + (c.yBottom - area_.yBottom);
  for (LONG y = c.yBottom; y < c.yTop; ++y, ++g) {
    LONG& from = g->from;
    LONG& to = g->to;
    if (!writeInside && to == c.xLeft && from <= c.xLeft) {  // the next cells along the row: no gap
      to = std::max(to, c.xRight);
      continue;
    }
    if (from >= to) {  // nothing has left this row yet: no gap to write
      if (writeInside) writeSpan(pixels, stride, y, c.xLeft, c.xRight, rgb_);
      from = c.xLeft;
      to = c.xRight;
      continue;
    }
    // The span grows to take c in; of what joins it, c itself is written only with
    // writeInside, the gap between c and the span always.
    if (c.xLeft < from) {
      // One span cannot describe a hole, hence the gap is filled. With span 40-60 and c 10-20,
      // this writes 20-40, or 10-40 with writeInside, and the span becomes 10-60.
      writeSpan(pixels, stride, y, writeInside ? c.xLeft : c.xRight, from, rgb_);
      from = c.xLeft;
    }
    if (c.xRight > to) {
      writeSpan(pixels, stride, y, to, writeInside ? c.xRight : c.xLeft, rgb_);
      to = c.xRight;
    }
  }
}

void PendingFill::writeOut(uint32_t* pixels, ptrdiff_t stride) {
  if (!active()) return;
  for (LONG y = area_.yBottom; y < area_.yTop; ++y) {
    const Span& g = gone_[static_cast<size_t>(y - area_.yBottom)];
    if (g.from >= g.to) {
      writeSpan(pixels, stride, y, area_.xLeft, area_.xRight, rgb_);
    } else {
      writeSpan(pixels, stride, y, area_.xLeft, g.from, rgb_);
      writeSpan(pixels, stride, y, g.to, area_.xRight, rgb_);
    }
  }
  drop();
}

}  // namespace gpi
