// A set of pixels as disjoint rectangles (RECTL, right and top exclusive). Small and
// simple: the desktop holds a handful of windows, so a region holds a handful of rects.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/pmtypes.h"

class Region {
 public:
  Region() = default;
  explicit Region(const RECTL& rect);

  bool isEmpty() const { return rects.empty(); }
  const std::vector<RECTL>& rectangles() const { return rects; }
  RECTL bounds() const;  // all zero when empty
  bool contains(LONG x, LONG y) const;

  void clear() { rects.clear(); }
  void unite(const RECTL& rect);
  void unite(const Region& other);
  void subtract(const RECTL& rect);
  void subtract(const Region& other);
  void intersect(const RECTL& rect);
  void intersect(const Region& other);
  void offset(LONG dx, LONG dy);

 private:
  std::vector<RECTL> rects;  // pairwise disjoint, none empty
};

// Inline: every drawing call clips with them several times.
inline bool rectIsEmpty(const RECTL& r) { return r.xLeft >= r.xRight || r.yBottom >= r.yTop; }

inline RECTL rectIntersection(const RECTL& a, const RECTL& b) {
  RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
          std::min(a.yTop, b.yTop)};
  if (rectIsEmpty(r)) return RECTL{0, 0, 0, 0};
  return r;
}
