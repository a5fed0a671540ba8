// A large fill of one colour that is not written yet. A paint fills its window and then draws
// its text over most of it; written at once, the fill's pixels under the text would be written
// twice. Held back, the text's cells leave the fill before they are drawn, and what is still
// the fill's is written only when something reads the pixels or draws over them in part.
//
// Each row of the fill keeps one span that has left it: a cell drawn beside that span, with a
// gap between them, writes the gap with the fill's colour, so the span stays one. Text goes
// along its row from left to right, so a paint's row of cells leaves its rows as one span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpi/region.h"

namespace gpi {

class PendingFill {
 public:
  bool active() const { return !rectIsEmpty(area_); }
  const RECTL& area() const { return area_; }
  uint32_t rgb() const { return rgb_; }

  // The fill of r with rgb is held back; any fill held before must have been written or dropped.
  void start(const RECTL& r, uint32_t rgb);
  // Whether every pixel of r is still the fill's, unwritten: filling r with the fill's colour
  // again would change nothing.
  bool holds(const RECTL& r) const;
  // The pixels of r leave the fill: with writeInside they are written with its colour first
  // (something reads them or draws over them in part), without it the caller overwrites them
  // all. Pixels of a row between r and what left it before are written too.
  // pixels is row 0 of the picture (y counts from it), stride the step from a row to the next.
  void release(uint32_t* pixels, ptrdiff_t stride, const RECTL& r, bool writeInside);
  // Writes everything still held back; nothing is held after it.
  void writeOut(uint32_t* pixels, ptrdiff_t stride);
  // Forgets the fill unwritten: something overwrites all of it.
  void drop() { area_ = RECTL{0, 0, 0, 0}; }

 private:
  RECTL area_{0, 0, 0, 0};
  uint32_t rgb_ = 0;
  // Per row of area_, from its bottom: the span [from, to) that is no longer held back; empty
  // when from >= to. Both ends side by side: a text call reads and moves them for its 16 rows.
  struct Span {
    LONG from, to;
  };
  std::vector<Span> gone_;
};

}  // namespace gpi
