// FreeType rendering of the proportional face, found through fontconfig.
#include "platform/gpi/outline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace gpi {

namespace {

constexpr LONG dotsPerInch = 96;
const char* const fallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Asks fontconfig for the closest match, which may be another family when the wanted one is not
// installed. Any step that fails leaves the fixed path in place.
std::string findFontFile() {
  std::string path = fallbackFile;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  if (pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    // The string belongs to the match, so it is copied into path before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}

// Initialised once; a failure is remembered as null, after which atSize() returns null for each
// size not already cached.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

const std::string& fontFile() {
  static const std::string file = findFontFile();
  return file;
}

// FreeType counts in 64ths of a pixel. A value of 65 becomes 2 pixels when rounded up and 1 when
// rounded to nearest.
LONG ceilPixels(FT_Pos value26_6) { return static_cast<LONG>((value26_6 + 63) >> 6); }
LONG roundPixels(FT_Pos value26_6) { return static_cast<LONG>((value26_6 + 32) >> 6); }

}  // namespace

std::mutex& outlineLock() {
  static auto* lock = new std::mutex;  // never destroyed (window/state.h)
  return *lock;
}

// Takes outlineLock() itself, and the mutex is not recursive, so the caller must not hold it. Both
// successes and failures are kept per size, which means a font file that cannot be used is not
// opened again for each request.
OutlineFont* OutlineFont::atSize(LONG points) {
  // Never destroyed: text may still be drawn on another thread while the process exits.
  static auto& sizes = *new std::map<LONG, std::unique_ptr<OutlineFont>>;
  static auto& failed = *new std::map<LONG, bool>;
  std::lock_guard<std::mutex> guard(outlineLock());
  auto it = sizes.find(points);
  if (it != sizes.end()) return it->second.get();
  if (failed.count(points) || !library()) return nullptr;
  FT_Face face = nullptr;
  // The size is in 64ths of a point, and a width of 0 means the same as the height. 10 points are
  // passed as 640 and come to 10 * 96 / 72, about 13.3 pixels.
  if (FT_New_Face(library(), fontFile().c_str(), 0, &face) != 0 ||
      FT_Set_Char_Size(face, 0, points * 64, dotsPerInch, dotsPerInch) != 0) {
    // The file may have opened and only the sizing failed; the face must then be closed here, as
    // no OutlineFont owns it yet.
    if (face) FT_Done_Face(face);
    failed[points] = true;
    return nullptr;
  }
  std::unique_ptr<OutlineFont> font(new OutlineFont());
  font->pointSize = points;
  font->face = face;
  const FT_Size_Metrics& m = face->size->metrics;
  OutlineMetrics& out = font->measured;
  out.emHeight = m.y_ppem;
  // The design's own ascender and descender, rounded to the nearest pixel: the hinted values
  // are rounded outwards and would make the 10-point line 17 pixels, one too many for the
  // 16-pixel texts of the dialogs.
  out.ascender = roundPixels(FT_MulFix(face->ascender, m.y_scale));
  // FreeType gives the descender as negative below the baseline; the sign is turned so that it
  // counts rows.
  out.descender = roundPixels(FT_MulFix(-face->descender, m.y_scale));
  out.maxAdvance = ceilPixels(m.max_advance);
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && face->units_per_EM) {
    // Scales from design units to pixels: 1024 units of a 2048-unit em at 13 pixels are 6.5,
    // rounded to 7.
    out.averageWidth = static_cast<LONG>(std::lround(double(os2->xAvgCharWidth) * m.x_ppem / face->units_per_EM));
    out.xHeight = static_cast<LONG>(std::lround(double(os2->sxHeight) * m.y_ppem / face->units_per_EM));
  }
  // Covers a font without the OS/2 table as well as one that leaves these fields at zero.
  if (out.averageWidth <= 0) out.averageWidth = std::max<LONG>(1, m.x_ppem / 2);
  if (out.xHeight <= 0) out.xHeight = m.y_ppem / 2;
  OutlineFont* result = font.get();
  sizes[points] = std::move(font);
  return result;
}

OutlineFont::~OutlineFont() {
  if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

const Glyph& OutlineFont::glyph(char32_t ch) {
  auto it = glyphs.find(ch);
  if (it != glyphs.end()) return it->second;
  // The entry exists before rendering starts, so a glyph that fails stays cached as an empty one
  // with no advance and is not tried again. Map entries do not move, which keeps returned
  // references valid.
  Glyph& g = glyphs[ch];
  FT_Face ft = static_cast<FT_Face>(face);
  FT_UInt index = FT_Get_Char_Index(ft, ch);
  if (index == 0) index = FT_Get_Char_Index(ft, 0xFFFD);  // a visible stand-in for a missing glyph
  if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return g;
  // The face has a single slot that the next load overwrites, so everything needed is copied out
  // of it.
  const FT_GlyphSlot slot = ft->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<LONG>(bitmap.width);
  g.rows = static_cast<LONG>(bitmap.rows);
  g.advance = static_cast<LONG>((slot->advance.x + 32) >> 6);
  g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
  for (LONG r = 0; r < g.rows; ++r)
    for (LONG c = 0; c < g.width; ++c)
      g.coverage[static_cast<size_t>(r) * g.width + c] = bitmap.buffer[r * bitmap.pitch + c];
  return g;
}

}  // namespace gpi
