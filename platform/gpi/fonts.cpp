// The public font list, logical fonts and the current font of a presentation space.
#include "platform/gpi/fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <vector>

#include "platform/gpi/fixedface.h"
#include "platform/gpi/outline.h"
#include "platform/gpi/space.h"

namespace gpi {

namespace {

constexpr USHORT fixedRegistry = 1;
constexpr USHORT proportionalRegistry = 2;
const char* const fixedName = "System VIO";
const char* const proportionalName = "System Proportional";

// Copying at most FACESIZE - 1 characters over a zeroed field keeps the last byte zero, so a long
// name is cut short but still terminated.
void setName(CHAR (&field)[FACESIZE], const char* name) {
  std::memset(field, 0, FACESIZE);
  std::strncpy(field, name, FACESIZE - 1);
}

FONTMETRICS fixedMetrics() {
  FONTMETRICS m{};
  setName(m.szFamilyname, fixedName);
  setName(m.szFacename, fixedName);
  m.idRegistry = fixedRegistry;
  m.usCodePage = 437;
  m.lEmHeight = fixedCellHeight;
  m.lXHeight = 8;
  m.lMaxAscender = fixedAscender;
  m.lMaxDescender = fixedDescender;
  m.lLowerCaseAscent = fixedAscender;
  // The row pitch the program uses is lMaxBaselineExt + lLowerCaseDescent: 18 pixels.
  m.lLowerCaseDescent = fixedLowerCaseDescent;
  m.lAveCharWidth = fixedCellWidth;
  m.lMaxCharInc = fixedCellWidth;
  m.lEmInc = fixedCellWidth;
  m.lMaxBaselineExt = fixedCellHeight;
  m.usWeightClass = 5;
  m.usWidthClass = 5;
  m.sXDeviceRes = 96;
  m.sYDeviceRes = 96;
  m.sFirstChar = 0;
  m.sLastChar = 255;
  m.sDefaultChar = 0;
  m.sBreakChar = 32;
  // All three point sizes are equal, in tenths of a point, since the bitmap has a single size.
  m.sNominalPointSize = 100;
  m.sMinimumPointSize = 100;
  m.sMaximumPointSize = 100;
  m.fsType = FM_TYPE_FIXED;
  m.lUnderscoreSize = 1;
  m.lUnderscorePosition = 1;
  m.lStrikeoutSize = 1;
  m.lStrikeoutPosition = 5;
  m.lMatch = 1;
  return m;
}

FONTMETRICS outlineMetrics(const OutlineFont& font) {
  const OutlineMetrics& o = font.metrics();
  FONTMETRICS m{};
  setName(m.szFamilyname, proportionalName);
  setName(m.szFacename, proportionalName);
  m.idRegistry = proportionalRegistry;
  m.usCodePage = 1208;  // UTF-8
  m.lEmHeight = o.emHeight;
  m.lXHeight = o.xHeight;
  m.lMaxAscender = o.ascender;
  m.lMaxDescender = o.descender;
  m.lLowerCaseAscent = o.ascender;
  m.lLowerCaseDescent = o.descender;
  // What the line height has beyond the em: a 16-pixel line over a 13-pixel em gives 3. It is held
  // at 0 when the em is the taller.
  m.lInternalLeading = std::max<LONG>(0, o.ascender + o.descender - o.emHeight);
  m.lAveCharWidth = o.averageWidth;
  m.lMaxCharInc = o.maxAdvance;
  m.lEmInc = o.emHeight;
  m.lMaxBaselineExt = o.ascender + o.descender;
  m.usWeightClass = 5;
  m.usWidthClass = 5;
  m.sXDeviceRes = 96;
  m.sYDeviceRes = 96;
  m.sFirstChar = 32;
  m.sLastChar = 255;
  m.sDefaultChar = 32;
  m.sBreakChar = 32;
  m.sNominalPointSize = static_cast<SHORT>(font.points() * 10);
  // 4 and 72 points in tenths, the same range clampPoints() enforces; change them together.
  m.sMinimumPointSize = 40;
  m.sMaximumPointSize = 720;
  m.lUnderscoreSize = 1;
  // Halfway down the descender, rounded up: 3 rows give 2. A face without a descender still gets
  // 1, below the baseline.
  m.lUnderscorePosition = std::max<LONG>(1, (o.descender + 1) / 2);
  m.lStrikeoutSize = 1;
  m.lStrikeoutPosition = o.xHeight / 2;
  m.lMatch = 2;
  return m;
}

// Pairs the record a program sees in the list with the face that draws it; for test records the
// two sets of metrics can differ.
struct PublicFont {
  FONTMETRICS listed;
  const Face* face;
};

// testFaces owns the faces that testFonts points to. They are held by unique_ptr so that a growing
// vector moves the pointers and not the faces.
struct FontRegistry {
  std::mutex lock;
  std::vector<std::unique_ptr<Face>> testFaces;
  std::vector<PublicFont> testFonts;
};

FontRegistry& registry() {
  static auto* r = new FontRegistry;  // never destroyed (window/state.h)
  return *r;
}

// Returns a copy, so callers walk the list without the lock. The built-in faces are fetched after
// the guard ends, which keeps this lock from being held while proportionalFace() takes its own.
std::vector<PublicFont> publicFonts() {
  FontRegistry& r = registry();
  std::vector<PublicFont> list;
  {
    std::lock_guard<std::mutex> guard(r.lock);
    list = r.testFonts;
  }
  list.push_back(PublicFont{fixedFace().metrics, &fixedFace()});
  list.push_back(PublicFont{defaultFace().metrics, &defaultFace()});
  return list;
}

// Ignores case and looks at no more than FACESIZE characters, so a name field filled to its end is
// not read past.
bool sameName(const char* a, const char* b) { return strncasecmp(a, b, FACESIZE) == 0; }

bool isProportionalName(const char* name) { return sameName(name, proportionalName) || sameName(name, "Helv"); }

LONG clampPoints(LONG points) { return std::clamp<LONG>(points, 4, 72); }

// A request by name and size; exact tells whether the name was one the system knows.
const Face& matchRequest(const FATTRS& attrs, bool& exact) {
  // The extra byte terminates a name that fills all of szFacename.
  char name[FACESIZE + 1] = {};
  std::memcpy(name, attrs.szFacename, FACESIZE);
  exact = true;
  // A registry number picks a listed record, and the requested height then plays no part. If name
  // and number match no record, the search goes on by name alone. Since the built-in names are
  // answered before the list is searched again, a test record that reuses one of them is reached
  // only through its number.
  if (attrs.idRegistry != 0) {
    for (const PublicFont& font : publicFonts())
      if (sameName(font.listed.szFacename, name) && font.listed.idRegistry == attrs.idRegistry) return *font.face;
  }
  // Every request for the bitmap face gets its one 8x16 size.
  if (sameName(name, fixedName)) return fixedFace();
  if (isProportionalName(name)) {
    // Sized by the requested line height: 16 pixels is the 10-point face.
    LONG points = attrs.lMaxBaselineExt > 0 ? clampPoints((attrs.lMaxBaselineExt * 10 + 8) / 16) : defaultPointSize;
    return proportionalFace(points);
  }
  for (const PublicFont& font : publicFonts())
    if (sameName(font.listed.szFacename, name)) return *font.face;
  exact = false;
  return defaultFace();
}

}  // namespace

const Face& fixedFace() {
  static const Face face{nullptr, fixedMetrics()};
  return face;
}

// Makes each size once and keeps it for good, so callers may store the address. The map holds
// pointers, which leaves a face in place as other sizes are added. The lock stays held through
// OutlineFont::atSize(), which takes outlineLock(): code that holds outlineLock() must not call in
// here, or the two could deadlock.
const Face& proportionalFace(LONG points) {
  static auto& lock = *new std::mutex;  // never destroyed (window/state.h)
  static auto& faces = *new std::map<LONG, std::unique_ptr<Face>>;
  // Clamping before the lookup lets 1, 2 and 4 points share one entry.
  points = clampPoints(points);
  std::lock_guard<std::mutex> guard(lock);
  auto it = faces.find(points);
  if (it != faces.end()) return *it->second;
  OutlineFont* outline = OutlineFont::atSize(points);
  auto face = std::make_unique<Face>();
  if (outline) {
    face->outline = outline;
    face->metrics = outlineMetrics(*outline);
  } else {
    // No outline font on this system: text still shows, in the bitmap face.
    face->metrics = fixedMetrics();
    setName(face->metrics.szFamilyname, proportionalName);
    setName(face->metrics.szFacename, proportionalName);
    face->metrics.idRegistry = proportionalRegistry;
    face->metrics.fsType = 0;
  }
  const Face& result = *face;
  faces[points] = std::move(face);
  return result;
}

const Face& defaultFace() { return proportionalFace(defaultPointSize); }

void addPublicFontForTests(const FONTMETRICS& metrics, bool fixed) {
  // Starts from a copy of the face that will draw, sharing its outline, and takes over just the
  // names and the registry number. GpiQueryFonts() thus reports the caller's measurements, while
  // GpiQueryFontMetrics() reports those of the real face.
  auto face = std::make_unique<Face>(fixed ? fixedFace() : defaultFace());
  std::memcpy(face->metrics.szFamilyname, metrics.szFamilyname, FACESIZE);
  std::memcpy(face->metrics.szFacename, metrics.szFacename, FACESIZE);
  face->metrics.idRegistry = metrics.idRegistry;
  // The raw pointer is taken before the move below; moving a unique_ptr does not move the face.
  PublicFont font{metrics, face.get()};
  if (fixed)
    font.listed.fsType |= FM_TYPE_FIXED;
  else
    font.listed.fsType &= static_cast<USHORT>(~FM_TYPE_FIXED);
  FontRegistry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.testFaces.push_back(std::move(face));
  r.testFonts.push_back(font);
}

// "12.Helv" parses as 12, a dot and the name "Helv". Text without a leading number, without a dot
// right after it, or with a size of zero or less gives null. "200.Helv" is accepted and clamped to
// 72 points.
const Face* faceFromNameSize(const char* nameSize) {
  if (!nameSize) return nullptr;
  char* end = nullptr;
  long points = std::strtol(nameSize, &end, 10);
  if (end == nameSize || *end != '.' || points <= 0) return nullptr;
  const char* name = end + 1;
  if (sameName(name, fixedName)) return &fixedFace();
  // Any other face name is shown in the proportional face at that size.
  return &proportionalFace(points);
}

const Face& currentFace(const PresentationSpace& ps) { return ps.font ? *ps.font : defaultFace(); }

}  // namespace gpi

using gpi::LockedPS;
using gpi::lockPS;

// Fills up to *plReqFonts records and returns how many matching fonts were left out. With two
// matches and room for one, it writes one, sets *plReqFonts to 1 and returns 1. Without a buffer
// nothing is written, so the result is the full count.
LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, LONG* plReqFonts, LONG lMetricsLength,
                   FONTMETRICS* afmMetrics) {
  if (!lockPS(hps) || !plReqFonts || *plReqFonts < 0 || lMetricsLength < 0) return GPI_ALTERROR;
  std::vector<gpi::PublicFont> matching;
  // Every font here is public; a request for private fonts only finds none.
  if (flOptions & QF_PUBLIC) {
    for (const gpi::PublicFont& font : gpi::publicFonts())
      if (!pszFacename || gpi::sameName(font.listed.szFacename, pszFacename)) matching.push_back(font);
  }
  LONG wanted = afmMetrics ? *plReqFonts : 0;
  LONG returned = std::min<LONG>(wanted, static_cast<LONG>(matching.size()));
  // lMetricsLength is also the distance between records in the caller's array. A shorter record
  // gets just the leading fields; in a longer one the bytes past FONTMETRICS stay untouched.
  size_t recordBytes = std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS));
  for (LONG i = 0; i < returned; ++i)
    std::memcpy(reinterpret_cast<char*>(afmMetrics) + static_cast<size_t>(i) * lMetricsLength, &matching[i].listed,
                recordBytes);
  *plReqFonts = returned;
  return static_cast<LONG>(matching.size()) - returned;  // the fonts not handed back
}

// An unknown name still creates the logical font, with the default face, and is told apart by
// FONT_DEFAULT. The space stores the bare address, which relies on faces never being freed.
LONG GpiCreateLogFont(HPS hps, const char*, LONG lLcid, const FATTRS* pfatAttrs) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pfatAttrs || lLcid < 1 || lLcid > 254) return GPI_ERROR;
  bool exact = false;
  const gpi::Face& face = gpi::matchRequest(*pfatAttrs, exact);
  // Creating an lcid again replaces its font, also while it is the current one.
  ps->logicalFonts[lLcid] = &face;
  if (ps->charSet == lLcid) ps->font = &face;
  return exact ? FONT_MATCH : FONT_DEFAULT;
}

BOOL GpiDeleteSetId(HPS hps, LONG lLcid) {
  LockedPS ps = lockPS(hps);
  if (!ps || !ps->logicalFonts.erase(lLcid)) return FALSE;
  // Without this the space would go on drawing with a font whose id is gone. A null font makes
  // currentFace() use the default face.
  if (ps->charSet == lLcid) {
    ps->charSet = LCID_DEFAULT;
    ps->font = nullptr;
  }
  return TRUE;
}

BOOL GpiSetCharSet(HPS hps, LONG llcid) {
  LockedPS ps = lockPS(hps);
  if (!ps) return FALSE;
  if (llcid == LCID_DEFAULT) {
    ps->charSet = LCID_DEFAULT;
    ps->font = nullptr;
    return TRUE;
  }
  auto it = ps->logicalFonts.find(llcid);
  // An id that was never created leaves the current font as it was.
  if (it == ps->logicalFonts.end()) return FALSE;
  ps->charSet = llcid;
  ps->font = it->second;
  return TRUE;
}

LONG GpiQueryCharSet(HPS hps) {
  LockedPS ps = lockPS(hps);
  return ps ? ps->charSet : GPI_ALTERROR;
}

BOOL GpiSetCharMode(HPS hps, LONG lMode) {
  LockedPS ps = lockPS(hps);
  if (!ps || lMode < CM_DEFAULT || lMode > CM_MODE3) return FALSE;
  // Text is always drawn cell by cell; the mode is kept for whoever asks.
  ps->charMode = lMode;
  return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pfmMetrics || lMetricsLength < 0) return FALSE;
  const FONTMETRICS& m = gpi::currentFace(*ps).metrics;
  std::memcpy(pfmMetrics, &m, std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS)));
  return TRUE;
}

// The face is set without a logical id, so charSet goes back to LCID_DEFAULT. Later creating or
// deleting a logical font then leaves this face alone, while GpiSetCharSet() with LCID_DEFAULT
// drops it.
BOOL GpiSetFontNameSize(HPS hps, PCSZ pszNameSize) {
  LockedPS ps = lockPS(hps);
  const gpi::Face* face = gpi::faceFromNameSize(pszNameSize);
  if (!ps || !face) return FALSE;
  ps->font = face;
  ps->charSet = LCID_DEFAULT;
  return TRUE;
}
