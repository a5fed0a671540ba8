// Regions as lists of disjoint rectangles. Every operation keeps the list disjoint and free
// of empty rectangles, so painting a region never touches a pixel twice.
#include "platform/gpi/region.h"

#include <algorithm>

namespace {

// Appends the parts of `from` outside `cut` (at most four: bands below and above, then the
// pieces left and right within the overlap's height).
void appendDifference(const RECTL& from, const RECTL& cut, std::vector<RECTL>& out) {
  RECTL overlap = rectIntersection(from, cut);
  if (rectIsEmpty(overlap)) {
    out.push_back(from);
    return;
  }
  if (from.yBottom < overlap.yBottom) out.push_back({from.xLeft, from.yBottom, from.xRight, overlap.yBottom});
  if (overlap.yTop < from.yTop) out.push_back({from.xLeft, overlap.yTop, from.xRight, from.yTop});
  if (from.xLeft < overlap.xLeft) out.push_back({from.xLeft, overlap.yBottom, overlap.xLeft, overlap.yTop});
  if (overlap.xRight < from.xRight) out.push_back({overlap.xRight, overlap.yBottom, from.xRight, overlap.yTop});
}

}  // namespace

Region::Region(const RECTL& rect) {
  if (!rectIsEmpty(rect)) rects.push_back(rect);
}

RECTL Region::bounds() const {
  if (rects.empty()) return RECTL{0, 0, 0, 0};
  RECTL b = rects.front();
  for (const RECTL& r : rects) {
    b.xLeft = std::min(b.xLeft, r.xLeft);
    b.yBottom = std::min(b.yBottom, r.yBottom);
    b.xRight = std::max(b.xRight, r.xRight);
    b.yTop = std::max(b.yTop, r.yTop);
  }
  return b;
}

bool Region::contains(LONG x, LONG y) const {
  for (const RECTL& r : rects)
    if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return true;
  return false;
}

void Region::unite(const RECTL& rect) {
  if (rectIsEmpty(rect)) return;
  // Only the parts of the new rectangle not yet covered are added.
  std::vector<RECTL> pieces{rect};
  for (const RECTL& existing : rects) {
    std::vector<RECTL> rest;
    for (const RECTL& piece : pieces) appendDifference(piece, existing, rest);
    pieces.swap(rest);
    if (pieces.empty()) return;
  }
  rects.insert(rects.end(), pieces.begin(), pieces.end());
}

void Region::unite(const Region& other) {
  if (&other == this) return;
  for (const RECTL& r : other.rects) unite(r);
}

void Region::subtract(const RECTL& rect) {
  if (rectIsEmpty(rect)) return;
  std::vector<RECTL> rest;
  rest.reserve(rects.size() + 4);
  for (const RECTL& r : rects) appendDifference(r, rect, rest);
  rects.swap(rest);
}

void Region::subtract(const Region& other) {
  if (&other == this) {
    rects.clear();
    return;
  }
  for (const RECTL& r : other.rects) subtract(r);
}

void Region::intersect(const RECTL& rect) {
  std::vector<RECTL> kept;
  for (const RECTL& r : rects) {
    RECTL i = rectIntersection(r, rect);
    if (!rectIsEmpty(i)) kept.push_back(i);
  }
  rects.swap(kept);
}

void Region::intersect(const Region& other) {
  if (&other == this) return;
  // The pieces of disjoint rectangles intersected pairwise are disjoint again.
  std::vector<RECTL> kept;
  for (const RECTL& a : rects)
    for (const RECTL& b : other.rects) {
      RECTL i = rectIntersection(a, b);
      if (!rectIsEmpty(i)) kept.push_back(i);
    }
  rects.swap(kept);
}

void Region::offset(LONG dx, LONG dy) {
  for (RECTL& r : rects) {
    r.xLeft += dx;
    r.xRight += dx;
    r.yBottom += dy;
    r.yTop += dy;
  }
}
