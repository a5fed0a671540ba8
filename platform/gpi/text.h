// Drawing and measuring text in a face. In the fixed face each byte is one code page 437
// code (data bytes are drawn unconverted); in the proportional face text is a window text,
// UTF-8 or else code page 437 (gpi/cp437.h: the codec's one rule).
#pragma once

#include <string>

#include "platform/gpi/fonts.h"
#include "platform/gpi/raster.h"

namespace gpi {

struct TextPaint {
  uint32_t foreground = 0;
  uint32_t background = 0xFFFFFF;
  LONG mix = 0;      // FM_*
  LONG backMix = 0;  // BM_*: BM_OVERPAINT fills each character cell first
};

LONG textWidth(const Face& face, const char* text, LONG count);
// Everything text of that width with its baseline at (x, y) can touch: the character cells,
// and for the outline face a margin of an em for glyphs that reach out of their cells.
RECTL textArea(const Face& face, LONG x, LONG y, LONG width);
// Baseline at (x, y), window coordinates; width is the text's, as textWidth measures it.
void drawText(Canvas& canvas, const Face& face, LONG x, LONG y, const char* text, LONG count, LONG width,
              const TextPaint& paint);


}  // namespace gpi
