// Bitmaps from the program's resources (GpiLoadBitmap) and WinDrawBitmap.
#include <memory>

#include "platform/base/handle_table.h"
#include "platform/gpi/pointer.h"
#include "platform/gpi/raster.h"
#include "platform/gpi/space.h"
#include "platform/pm.h"

namespace {

struct Bitmap {
  LONG cx = 0;
  LONG cy = 0;
  std::vector<uint32_t> argb;  // rows from the top; alpha 0 is transparent
};

base::HandleTable<HBITMAP, const Bitmap>& bitmaps() {
  static auto* table = new base::HandleTable<HBITMAP, const Bitmap>;  // never destroyed (window/state.h)
  return *table;
}

std::shared_ptr<const Bitmap> findBitmap(HBITMAP hbm) { return bitmaps().find(hbm); }

Bitmap scaled(const Bitmap& from, LONG cx, LONG cy) {
  Bitmap to{cx, cy, std::vector<uint32_t>(static_cast<size_t>(cx) * cy)};
  for (LONG y = 0; y < cy; ++y)
    for (LONG x = 0; x < cx; ++x)
      to.argb[static_cast<size_t>(y) * cx + x] = from.argb[static_cast<size_t>(y * from.cy / cy) * from.cx + x * from.cx / cx];
  return to;
}

}  // namespace

// width and height 0 keep the bitmap's own size; others scale it once, here.
HBITMAP GpiLoadBitmap(HPS hps, HMODULE, ULONG idBitmap, LONG width, LONG height) {
  if (!gpi::lockPS(hps)) return NULLHANDLE;
  const PixelArt* art = PmFindBitmap(idBitmap);
  if (!art || art->cx <= 0 || art->cy <= 0 || width < 0 || height < 0) return NULLHANDLE;
  auto bitmap = std::make_shared<Bitmap>(Bitmap{art->cx, art->cy, gpi::pixelArtToArgb(*art)});
  if ((width && width != art->cx) || (height && height != art->cy))
    *bitmap = scaled(*bitmap, width ? width : art->cx, height ? height : art->cy);
  return bitmaps().add(std::move(bitmap));
}

BOOL GpiDeleteBitmap(HBITMAP hbm) { return bitmaps().remove(hbm) ? TRUE : FALSE; }

// pwrcSrc is a part of the bitmap (origin bottom left, null for all of it). Under DBM_STRETCH
// pptlDst points to a RECTL that the part is stretched to; otherwise it is the bottom left
// of a copy at the bitmap's own size. The colours only matter to monochrome bitmaps, which
// the resources do not have.
BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst, LONG, LONG, ULONG fl) {
  gpi::LockedPS ps = gpi::lockPS(hpsDst);
  std::shared_ptr<const Bitmap> bitmap = findBitmap(hbm);
  if (!ps || !bitmap || !pptlDst) return FALSE;
  RECTL src = pwrcSrc ? rectIntersection(*pwrcSrc, RECTL{0, 0, bitmap->cx, bitmap->cy}) : RECTL{0, 0, bitmap->cx, bitmap->cy};
  if (rectIsEmpty(src)) return TRUE;
  const LONG srcW = src.xRight - src.xLeft, srcH = src.yTop - src.yBottom;
  RECTL dst = (fl & DBM_STRETCH) ? *reinterpret_cast<const RECTL*>(pptlDst)
                                 : RECTL{pptlDst->x, pptlDst->y, pptlDst->x + srcW, pptlDst->y + srcH};
  if (rectIsEmpty(dst)) return TRUE;
  gpi::Canvas canvas(*ps, gpi::targetReaching(*ps, dst));
  if (!canvas.showing()) return TRUE;
  const RECTL area = canvas.toDesktop(dst);
  const LONG dstW = dst.xRight - dst.xLeft, dstH = dst.yTop - dst.yBottom;
  gpi::forEachClipped(canvas.fb, canvas.clip(), area, [&](const RECTL& r) {
    canvas.fb.settle(r);  // transparent pixels keep what lies below
    for (LONG py = r.yBottom; py < r.yTop; ++py) {
      const LONG sy = src.yBottom + static_cast<LONG>(int64_t(py - area.yBottom) * srcH / dstH);
      const uint32_t* srcRow = bitmap->argb.data() + static_cast<size_t>(bitmap->cy - 1 - sy) * bitmap->cx;
      uint32_t* out = canvas.fb.row(py);
      for (LONG px = r.xLeft; px < r.xRight; ++px) {
        if ((fl & DBM_HALFTONE) && ((px + py) & 1)) continue;
        uint32_t argb = srcRow[src.xLeft + static_cast<LONG>(int64_t(px - area.xLeft) * srcW / dstW)];
        if (argb >> 24) out[px] = argb & 0xFFFFFF;
      }
    }
    canvas.fb.damage(r);
  });
  return TRUE;
}
