// The pointer table, icons from the resources and WinDrawPointer.
#include "platform/gpi/pointer.h"

#include <algorithm>
#include <memory>

#include "platform/base/handle_table.h"

#include "platform/gpi/raster.h"
#include "platform/gpi/space.h"
#include "platform/pm.h"

namespace gpi {

namespace {

// Keeps pointer pictures under handles in one table and blends them onto the framebuffer. Pixel
// art is first turned into ARGB pixels, which are checked against their size and stored as an
// immutable shared picture. Drawing looks the handle up, copies the picture, and only then lets a
// canvas lock the framebuffer and supply the clip. From there on it works in desktop coordinates,
// one clipped rectangle at a time.
base::HandleTable<HPOINTER, const PointerImage>& pointers() {
  static auto* table = new base::HandleTable<HPOINTER, const PointerImage>(pointerHandleBase);  // never destroyed (window/state.h)
  return *table;
}

// Mixes each colour byte by alpha, with 127 added so that the division rounds to nearest. White at
// alpha 128 over black gives (255 * 128 + 127) / 255 = 128, so 0x80FFFFFF over 0 becomes 0x808080.
uint32_t blendArgb(uint32_t under, uint32_t argb) {
  unsigned alpha = argb >> 24;
  if (alpha == 255) return argb & 0xFFFFFF;
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned u = (under >> shift) & 0xFF, o = (argb >> shift) & 0xFF;
    result |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

// Sizes are raised to 0 before the cast, since a negative one would become a huge size_t. Missing,
// null or short rows leave their remaining pixels at 0, which is transparent.
std::vector<uint32_t> pixelArtToArgb(const PixelArt& art) {
  std::vector<uint32_t> argb(static_cast<size_t>(std::max<LONG>(art.cx, 0)) * std::max<LONG>(art.cy, 0), 0);
  for (LONG y = 0; y < art.cy && y < static_cast<LONG>(art.rows.size()); ++y) {
    const char* row = art.rows[y];
    for (LONG x = 0; x < art.cx && row && row[x]; ++x)
      if (row[x] != '.') argb[static_cast<size_t>(y) * art.cx + x] = 0xFF000000 | PmPaletteColor(row[x]);
  }
  return argb;
}

// The size check is what lets drawPointer index the pixels without testing bounds.
HPOINTER createPointer(LONG cx, LONG cy, LONG hotX, LONG hotY, std::vector<uint32_t> argbTopDown) {
  if (cx <= 0 || cy <= 0 || argbTopDown.size() != static_cast<size_t>(cx) * cy) return NULLHANDLE;
  return pointers().add(std::make_shared<const PointerImage>(PointerImage{cx, cy, hotX, hotY, std::move(argbTopDown)}));
}

const PointerImage* pointerImage(HPOINTER hptr) { return pointers().find(hptr).get(); }

bool copyPointerImage(HPOINTER hptr, PointerImage& out) {
  std::shared_ptr<const PointerImage> image = pointers().find(hptr);
  if (!image) return false;
  out = *image;
  return true;
}

bool destroyPointer(HPOINTER hptr) { return pointers().remove(hptr) != nullptr; }

// Draws with the picture's bottom left at (x, y); DP_MINI halves it (icons in menus and title
// bars), DP_HALFTONED leaves every other pixel out, DP_INVERTED inverts the colours.
void drawPointer(Canvas& canvas, LONG x, LONG y, const PointerImage& image, ULONG fs) {
  // A picture one pixel wide or high stays whole, as halving it would leave nothing.
  const LONG step = (fs & DP_MINI) && image.cx >= 2 && image.cy >= 2 ? 2 : 1;
  const LONG w = image.cx / step, h = image.cy / step;
  const RECTL area = canvas.toDesktop(RECTL{x, y, x + w, y + h});
  forEachClipped(canvas.fb, canvas.clip(), area, [&](const RECTL& r) {
    canvas.fb.settle(r);  // transparent pixels keep what lies below
    for (LONG py = r.yBottom; py < r.yTop; ++py) {
      // Counted from the whole area, not from the clipped r, so that every piece shows its own
      // part. With step 2 and yTop 116, py 115 reads row 0 and py 100 reads row 30.
      const LONG srcRow = (area.yTop - 1 - py) * step;  // rows are stored from the top
      uint32_t* out = canvas.fb.row(py);
      for (LONG px = r.xLeft; px < r.xRight; ++px) {
        if ((fs & DP_HALFTONED) && ((px + py) & 1)) continue;
        uint32_t argb = image.argb[static_cast<size_t>(srcRow) * image.cx + (px - area.xLeft) * step];
        if ((argb >> 24) == 0) continue;
        // Flips the colour bits only; alpha in the top byte still governs the blend.
        if (fs & DP_INVERTED) argb ^= 0xFFFFFF;
        out[px] = blendArgb(out[px], argb);
      }
    }
    canvas.fb.damage(r);
  });
}

}  // namespace gpi

HPOINTER WinLoadPointer(HWND, HMODULE, ULONG idres) {
  const PixelArt* art = PmFindIcon(idres);
  if (!art) return NULLHANDLE;
  return gpi::createPointer(art->cx, art->cy, art->hotX, art->hotY, gpi::pixelArtToArgb(*art));
}

BOOL WinDestroyPointer(HPOINTER hptr) { return gpi::destroyPointer(hptr) ? TRUE : FALSE; }

BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs) {
  gpi::LockedPS ps = gpi::lockPS(hps);
  if (!ps) return FALSE;
  // A copy, so that a destroy on another thread cannot pull the pixels away meanwhile.
  gpi::PointerImage image;
  if (!gpi::copyPointerImage(hptr, image)) return FALSE;
  gpi::Canvas canvas(*ps, gpi::currentTarget(*ps));
  // A window with nothing showing still counts as success.
  if (canvas.showing()) gpi::drawPointer(canvas, x, y, image, fs);
  return TRUE;
}
