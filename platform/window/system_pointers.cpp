/*
 * Turns small character drawings into ARGB pixels and passes them to gpi::createPointer with a hot
 * spot. makeSystemPointer gets its drawing from pictureOf, which returns a drawn shape or derives
 * one: the other sizing arrows and the move cross come from two drawings by mirroring, transposing
 * and overlaying. The drawn shapes are function-local constants, built on first use, and the
 * derivations work on copies, so no call changes them.
 */
#include "platform/window/system_pointers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gpi/pointer.h"
#include "platform/pm.h"

namespace window {

namespace {

// One character a pixel, top row first: '.' transparent, '0' black, 'F' white.
struct Picture {
  LONG cx = 0, cy = 0;
  std::vector<char> pixels;  // rows from the top

  // No range check: x must stay below cx, or the index runs on into the next row.
  char at(LONG x, LONG y) const { return pixels[static_cast<size_t>(y * cx + x)]; }
  void set(LONG x, LONG y, char c) { pixels[static_cast<size_t>(y * cx + x)] = c; }
};

// The first row sets the width and that many characters are copied from each row, so the list must
// not be empty and no row may be shorter than the first.
Picture fromRows(std::initializer_list<const char*> rows) {
  Picture p;
  p.cy = static_cast<LONG>(rows.size());
  p.cx = static_cast<LONG>(std::strlen(*rows.begin()));
  for (const char* row : rows) p.pixels.insert(p.pixels.end(), row, row + p.cx);
  return p;
}

Picture transposed(const Picture& p) {
  // The sides swap along with the pixels: the 9 by 18 north-south arrow becomes 18 by 9.
  Picture t{p.cy, p.cx, std::vector<char>(p.pixels.size(), '.')};
  for (LONG y = 0; y < p.cy; ++y)
    for (LONG x = 0; x < p.cx; ++x) t.set(y, x, p.at(x, y));
  return t;
}

Picture mirrored(const Picture& p) {
  Picture m = p;
  // Reads from p, not m: mirroring in place would overwrite the right half before it was read.
  for (LONG y = 0; y < p.cy; ++y)
    for (LONG x = 0; x < p.cx; ++x) m.set(p.cx - 1 - x, y, p.at(x, y));
  return m;
}

// b drawn over a, both centred in a square as large as the larger of them.
Picture overlaid(const Picture& a, const Picture& b) {
  LONG side = std::max({a.cx, a.cy, b.cx, b.cy});
  Picture o{side, side, std::vector<char>(static_cast<size_t>(side * side), '.')};
  for (const Picture* p : {&a, &b}) {
    // For the move cross the side is 18: the 9 by 18 arrow starts at left 4, top 0, the 18 by 9
    // one at left 0, top 4. An odd remainder goes to the right or bottom.
    LONG left = (side - p->cx) / 2, top = (side - p->cy) / 2;
    for (LONG y = 0; y < p->cy; ++y)
      for (LONG x = 0; x < p->cx; ++x)
        if (p->at(x, y) != '.') o.set(left + x, top + y, p->at(x, y));
  }
  return o;
}

const Picture& arrow() {
  static const Picture p = fromRows({
      "0...........",
      "00..........",
      "0F0.........",
      "0FF0........",
      "0FFF0.......",
      "0FFFF0......",
      "0FFFFF0.....",
      "0FFFFFF0....",
      "0FFFFFFF0...",
      "0FFFFFFFF0..",
      "0FFFFFFFFF0.",
      "0FFFFFF00000",
      "0FFF0FF0....",
      "0FF00FF0....",
      "0F0..0FF0...",
      "00...0FF0...",
      "0.....0FF0..",
      "......0FF0..",
      ".......00...",
  });
  return p;
}

const Picture& textBeam() {
  static const Picture p = fromRows({
      "F000F000F",
      ".FFF0FFF.",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      "...F0F...",
      ".FFF0FFF.",
      "F000F000F",
  });
  return p;
}

const Picture& northSouth() {
  static const Picture p = fromRows({
      "....0....",
      "...0F0...",
      "..0FFF0..",
      ".0FFFFF0.",
      "0000F0000",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "...0F0...",
      "0000F0000",
      ".0FFFFF0.",
      "..0FFF0..",
      "...0F0...",
      "....0....",
  });
  return p;
}

const Picture& northWestSouthEast() {
  static const Picture p = fromRows({
      "000000.....",
      "0FFF0......",
      "0FF0.......",
      "0F0F0......",
      "00.0F0.....",
      "0...0F0...0",
      ".....0F0.00",
      "......0F0F0",
      ".......0FF0",
      "......0FFF0",
      ".....000000",
  });
  return p;
}

const Picture& hourglass() {
  static const Picture p = fromRows({
      "00000000000",
      ".0FFFFFFF0.",
      ".0FFFFFFF0.",
      "..0FFFFF0..",
      "...0FFF0...",
      "....0F0....",
      "....0F0....",
      "...0FFF0...",
      "..0FF0FF0..",
      ".0FF000FF0.",
      ".0F00000F0.",
      "00000000000",
  });
  return p;
}

Picture pictureOf(LONG id) {
  switch (id) {
    case SPTR_ARROW: return arrow();
    case SPTR_TEXT: return textBeam();
    case SPTR_WAIT: return hourglass();
    case SPTR_SIZENWSE: return northWestSouthEast();
    case SPTR_SIZENESW: return mirrored(northWestSouthEast());
    case SPTR_SIZEWE: return transposed(northSouth());
    case SPTR_SIZENS: return northSouth();
    case SPTR_MOVE: return overlaid(northSouth(), transposed(northSouth()));
  }
  // An unknown id yields a picture of width 0, which makeSystemPointer answers with NULLHANDLE.
  return Picture();
}

}  // namespace

HPOINTER makeSystemPointer(LONG id) {
  Picture p = pictureOf(id);
  if (p.cx == 0) return NULLHANDLE;
  std::vector<uint32_t> argb(p.pixels.size(), 0);
  // Transparent pixels keep the value 0, thus alpha 0; drawn ones get full alpha.
  for (size_t i = 0; i < argb.size(); ++i)
    if (p.pixels[i] != '.') argb[i] = 0xFF000000u | PmPaletteColor(p.pixels[i]);
  // The arrow points with its tip; every other shape with its middle.
  LONG hotX = id == SPTR_ARROW ? 0 : p.cx / 2;
  // The hot spot counts rows from the bottom while the picture starts at the top, so the tip in
  // the arrow's first of 19 rows is at y 18.
  LONG hotY = id == SPTR_ARROW ? p.cy - 1 : p.cy / 2;
  return gpi::createPointer(p.cx, p.cy, hotX, hotY, std::move(argb));
}

}  // namespace window
