// The proportional face, rendered from an outline font file with FreeType: anti-aliased
// glyphs, measured in whole pixels so that widths add up exactly. One OutlineFont per point
// size; each caches the glyphs it has rendered.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/pmtypes.h"

namespace gpi {

struct Glyph {
  LONG left = 0;     // from the pen position to the bitmap's first column
  LONG top = 0;      // rows of the bitmap above the baseline
  LONG width = 0;
  LONG rows = 0;
  LONG advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;  // width * rows, top row first, 0-255
};

struct OutlineMetrics {
  LONG emHeight = 0;
  LONG ascender = 0;   // pixel rows above the baseline that the face's tallest glyphs reach
  LONG descender = 0;  // pixel rows below it
  LONG xHeight = 0;
  LONG averageWidth = 0;
  LONG maxAdvance = 0;
};

class OutlineFont {
 public:
  // The face at a point size (96 pixels per inch: 10 points are 13 pixels to the em, capitals
  // 9-10 pixels high, which fits a 16-pixel text line). Null when no font file can be loaded.
  static OutlineFont* atSize(LONG points);

  const OutlineMetrics& metrics() const { return measured; }
  LONG points() const { return pointSize; }
  // The rendered glyph; the reference stays valid for the program's life. Caller holds
  // outlineLock().
  const Glyph& glyph(char32_t ch);

  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

 private:
  OutlineFont() = default;
  LONG pointSize = 0;
  void* face = nullptr;  // FT_Face, kept out of this header
  OutlineMetrics measured;
  std::map<char32_t, Glyph> glyphs;
};

// FreeType is not thread-safe, and windows of two threads draw text: every glyph lookup
// happens under this lock.
std::mutex& outlineLock();

}  // namespace gpi
