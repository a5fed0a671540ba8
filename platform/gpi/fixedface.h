// The fixed face "System VIO": 8x16 cells, one glyph per code page 437 code, generated at
// build time. Each glyph is 16 rows, top row first, bit 7 the leftmost pixel.
//
// The glyphs sit on their own baseline between rows 13 and 14: capitals fill rows 4-13 and
// descenders reach row 15. So the face measures 14 pixels above the baseline and 2 below,
// and the text of a row is drawn with its glyph row 13 on the baseline's pixel row.
#pragma once

#include <cstdint>

namespace gpi {

extern const uint8_t fixedGlyphs[256][16];

constexpr int fixedCellWidth = 8;
constexpr int fixedCellHeight = 16;
constexpr int fixedAscender = 14;   // pixel rows from the baseline row up, the baseline row included
constexpr int fixedDescender = 2;   // pixel rows below the baseline row
constexpr int fixedLowerCaseDescent = 2;

}  // namespace gpi
