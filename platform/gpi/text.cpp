// Text in both faces, and the GpiCharString calls that draw it at the current position.
#include "platform/gpi/text.h"

#include <algorithm>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gpi/cp437.h"
#include "platform/gpi/fixedface.h"
#include "platform/gpi/outline.h"
#include "platform/gpi/space.h"

namespace gpi {

namespace {

// One glyph row of the cell at cellX, pixel by pixel, only from `from` up to `to`: for cells
// cut by the clip and for mixes other than overpaint.
void drawCellRow(uint32_t* out, LONG cellX, LONG from, LONG to, unsigned bits, bool fillCells,
                 const TextPaint& paint) {
  for (LONG px = from; px < to; ++px) {
    if (bits & (0x80u >> (px - cellX)))
      mixPixel(out[px], paint.foreground, paint.mix);
    else if (fillCells)
      out[px] = paint.background;
  }
}

// A glyph row of eight pixels for each of the 256 bit patterns, in one pair of colours. The
// dump draws in a handful of pairs (address, bytes, characters on white), so the last few are
// kept; they are only touched under the framebuffer's lock.
struct CellRows {
  uint32_t foreground = 0, background = 0;
  bool made = false;
  alignas(32) uint32_t pixels[256][fixedCellWidth];
};

const CellRows& cellRowsFor(uint32_t foreground, uint32_t background) {
  static CellRows kept[4];
  static unsigned next = 0;
  for (const CellRows& rows : kept)
    if (rows.made && rows.foreground == foreground && rows.background == background) return rows;
  CellRows& rows = kept[next];
  next = (next + 1) % 4;
  rows.foreground = foreground;
  rows.background = background;
  rows.made = true;
  for (unsigned bits = 0; bits < 256; ++bits)
    for (int px = 0; px < fixedCellWidth; ++px) rows.pixels[bits][px] = (bits & (0x80u >> px)) ? foreground : background;
  return rows;
}

// Whole cells, one at a time, each cell's 16 rows one below the other. The copy is bound by
// the number of stores it issues, so where the processor has 32-byte stores each cell row of
// eight pixels is one store instead of two.
void copyCellsNarrow(uint32_t* top, ptrdiff_t up, const uint8_t* codes, LONG count, const CellRows& rows) {
  for (LONG i = 0; i < count; ++i, top += fixedCellWidth) {
    const uint8_t* glyph = fixedGlyphs[codes[i]];
    for (int k = 0; k < fixedCellHeight; ++k)
      std::memcpy(top - k * up, rows.pixels[glyph[k]], sizeof rows.pixels[0]);
  }
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void copyCellsWide(uint32_t* top, ptrdiff_t up, const uint8_t* codes, LONG count,
                                           const CellRows& rows) {
  static_assert(sizeof rows.pixels[0] == sizeof(__m256i));
  for (LONG i = 0; i < count; ++i, top += fixedCellWidth) {
    const uint8_t* glyph = fixedGlyphs[codes[i]];
    for (int k = 0; k < fixedCellHeight; ++k)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(top - k * up),
                          _mm256_load_si256(reinterpret_cast<const __m256i*>(rows.pixels[glyph[k]])));
  }
}
#endif

void copyWholeCells(uint32_t* top, ptrdiff_t up, const uint8_t* codes, LONG count, const CellRows& rows) {
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    copyCellsWide(top, up, codes, count, rows);
    return;
  }
#endif
  copyCellsNarrow(top, up, codes, count, rows);
}

// The fast path of the dump: every pixel of a clipped cell row is written once, a whole cell
// row in one copy, and clipping is done per rectangle of the region. Only the cells a
// rectangle's edges cut go pixel by pixel; the run of whole cells between them is straight
// copies without a test per cell.
void drawFixed(Framebuffer& fb, const Region& clip, LONG x, LONG y, const uint8_t* codes, LONG count,
               const TextPaint& paint) {
  const RECTL cells{x, y - fixedDescender, x + count * fixedCellWidth, y + fixedAscender};
  const bool fillCells = paint.backMix == BM_OVERPAINT;
  const bool straight = fillCells && (paint.mix == FM_DEFAULT || paint.mix == FM_OVERPAINT);
  const CellRows* rows = straight ? &cellRowsFor(paint.foreground, paint.background) : nullptr;
  forEachClipped(fb, clip, cells, [&](const RECTL& r) {
    // Character indices; r lies inside the cells, so nothing here is negative.
    const LONG firstChar = (r.xLeft - x) / fixedCellWidth;
    const LONG lastChar = (r.xRight - 1 - x) / fixedCellWidth;
    const LONG firstWhole = straight ? (r.xLeft - x + fixedCellWidth - 1) / fixedCellWidth : lastChar + 1;
    const LONG endWhole = straight ? std::max(firstWhole, (r.xRight - x) / fixedCellWidth) : lastChar + 1;
    // Overpainted cells replace every pixel of r; other mixes keep some of what lies below.
    if (straight)
      fb.replacing(r);
    else
      fb.settle(r);
    // Cells whose 16 rows all show go one cell at a time, its rows one below the other: per
    // row only a look-up and one copy.
    const bool wholeRows = r.yBottom == cells.yBottom && r.yTop == cells.yTop;
    if (wholeRows && firstWhole < endWhole) {
      uint32_t* top = fb.row(cells.yTop - 1) + x + firstWhole * fixedCellWidth;
      const ptrdiff_t up = fb.rowStep();
      copyWholeCells(top, up, codes + firstWhole, endWhole - firstWhole, *rows);
    }
    const bool cutCells = firstChar < firstWhole || endWhole <= lastChar;
    for (LONG py = r.yBottom; py < r.yTop && (cutCells || !wholeRows); ++py) {
      const int glyphRow = static_cast<int>(y + fixedAscender - 1 - py);  // glyph row 13 is on the baseline
      uint32_t* out = fb.row(py);
      auto cutCell = [&](LONG i) {
        const LONG cellX = x + i * fixedCellWidth;
        drawCellRow(out, cellX, std::max(cellX, r.xLeft), std::min(cellX + fixedCellWidth, r.xRight),
                    fixedGlyphs[codes[i]][glyphRow], fillCells, paint);
      };
      for (LONG i = firstChar; i < firstWhole; ++i) cutCell(i);
      uint32_t* cell = out + x + firstWhole * fixedCellWidth;
      if (!wholeRows)
        for (LONG i = firstWhole; i < endWhole; ++i, cell += fixedCellWidth)
          std::memcpy(cell, rows->pixels[fixedGlyphs[codes[i]][glyphRow]], sizeof rows->pixels[0]);
      for (LONG i = endWhole; i <= lastChar; ++i) cutCell(i);
    }
    fb.damage(r);
  });
}

uint32_t blend(uint32_t under, uint32_t over, unsigned alpha) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
    result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

// Anti-aliased glyphs are blended onto what lies below (the cell's back colour under
// BM_OVERPAINT); other mixes than overpaint treat a pixel as ink when it is half covered.
void drawGlyph(Framebuffer& fb, const Region& clip, LONG penX, LONG y, const Glyph& g, const TextPaint& paint) {
  const LONG left = penX + g.left;
  const LONG top = y + g.top;  // one above the glyph's top row
  const RECTL box{left, top - g.rows, left + g.width, top};
  const bool plainInk = paint.mix == FM_DEFAULT || paint.mix == FM_OVERPAINT;
  forEachClipped(fb, clip, box, [&](const RECTL& r) {
    fb.settle(r);  // blended onto what lies below
    for (LONG py = r.yBottom; py < r.yTop; ++py) {
      const uint8_t* coverage = g.coverage.data() + static_cast<size_t>(top - 1 - py) * g.width;
      uint32_t* out = fb.row(py);
      for (LONG px = r.xLeft; px < r.xRight; ++px) {
        unsigned a = coverage[px - left];
        if (a == 0) continue;
        if (plainInk)
          out[px] = a == 255 ? paint.foreground : blend(out[px], paint.foreground, a);
        else if (a >= 128)
          mixPixel(out[px], paint.foreground, paint.mix);
      }
    }
    fb.damage(r);
  });
}

void drawOutline(Framebuffer& fb, const Region& clip, OutlineFont& font, LONG x, LONG y, const char* text,
                 LONG count, const TextPaint& paint) {
  std::lock_guard<std::mutex> guard(outlineLock());
  LONG pen = x;
  forEachTextChar(std::string_view(text, static_cast<size_t>(count)), [&](char32_t c, size_t) {
    const Glyph& g = font.glyph(c);
    if (!g.coverage.empty()) drawGlyph(fb, clip, pen, y, g, paint);
    pen += g.advance;
  });
}

}  // namespace

LONG textWidth(const Face& face, const char* text, LONG count) {
  if (!text || count <= 0) return 0;
  if (face.isFixed()) return count * fixedCellWidth;
  std::lock_guard<std::mutex> guard(outlineLock());
  LONG width = 0;
  forEachTextChar(std::string_view(text, static_cast<size_t>(count)),
                  [&](char32_t c, size_t) { width += face.outline->glyph(c).advance; });
  return width;
}

RECTL textArea(const Face& face, LONG x, LONG y, LONG width) {
  if (face.isFixed()) return RECTL{x, y - fixedDescender, x + width, y + fixedAscender};
  const FONTMETRICS& m = face.metrics;
  const LONG margin = m.lEmHeight;
  return RECTL{x - margin, y - m.lMaxDescender - margin, x + width + margin, y + m.lMaxAscender + margin};
}

void drawText(Canvas& canvas, const Face& face, LONG x, LONG y, const char* text, LONG count, LONG width,
              const TextPaint& paint) {
  if (!text || count <= 0 || !canvas.showing()) return;
  const LONG dx = canvas.toDesktopX(x), dy = canvas.toDesktopY(y);
  if (face.isFixed()) {
    drawFixed(canvas.fb, canvas.clip(), dx, dy, reinterpret_cast<const uint8_t*>(text), count, paint);
    return;
  }
  if (paint.backMix == BM_OVERPAINT) {
    // One cell per character, advance wide, from the descender to the ascender.
    RECTL cells{dx, dy - face.metrics.lMaxDescender, dx + width, dy + face.metrics.lMaxAscender};
    fillArea(canvas.fb, canvas.clip(), cells, paint.background, FM_OVERPAINT);
  }
  drawOutline(canvas.fb, canvas.clip(), *face.outline, dx, dy, text, count, paint);
}

}  // namespace gpi

using gpi::LockedPS;
using gpi::lockPS;

namespace {

gpi::TextPaint paintOf(const gpi::PresentationSpace& ps) {
  return gpi::TextPaint{gpi::foregroundPixel(ps), gpi::backgroundPixel(ps), ps.mix, ps.backMix};
}

}  // namespace

namespace {

// Draws at the current position and moves it to the end of the text. Text that cannot reach
// the clip is only measured: a paint clipped to a strip issues every row's calls, and those
// outside the strip must cost no more than the arithmetic of the position.
LONG charString(gpi::PresentationSpace& ps, LONG count, PCCH text) {
  if (count < 0 || (count > 0 && !text)) return GPI_ERROR;
  // The face first: its first use loads the font file, which must not hold up the desktop.
  const gpi::Face& face = gpi::currentFace(ps);
  const LONG width = gpi::textWidth(face, text, count);
  if (width > 0) {
    const POINTL at = ps.position;
    const gpi::DrawTarget* target = gpi::targetReaching(ps, gpi::textArea(face, at.x, at.y, width));
    if (target) {
      gpi::Canvas canvas(ps, target);
      gpi::drawText(canvas, face, at.x, at.y, text, count, width, paintOf(ps));
    }
  }
  ps.position.x += width;
  return GPI_OK;
}

}  // namespace

LONG GpiCharString(HPS hps, LONG lCount, PCCH pchString) {
  LockedPS ps = lockPS(hps);
  return ps ? charString(*ps, lCount, pchString) : GPI_ERROR;
}

LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCCH pchString) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlPoint) return GPI_ERROR;
  ps->position = *pptlPoint;
  return charString(*ps, lCount, pchString);
}

LONG GpiQueryTextWidth(HPS hps, LONG lCount, PCCH pchString) {
  LockedPS ps = lockPS(hps);
  if (!ps || lCount < 0) return 0;
  return gpi::textWidth(gpi::currentFace(*ps), pchString, lCount);
}
