// WinDrawBorder: plain and 3-D edges inside a rectangle.
#include <algorithm>

#include "platform/gpi/raster.h"
#include "platform/gpi/space.h"
#include "platform/pm.h"

namespace {

constexpr uint32_t lightEdge = 0xFFFFFF;
constexpr uint32_t darkEdge = 0x808080;

}  // namespace

// Edges cx wide at the left and right, cy high at the top and bottom. DB_RAISED lights the top
// and left and shades the bottom and right, DB_DEPRESSED the other way round; without either
// the edges take clrFore (the PS's colour under DB_AREAATTRS). The inside is left alone.
BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG, ULONG flCmd) {
  gpi::LockedPS ps = gpi::lockPS(hps);
  if (!ps || !prcl || cx < 0 || cy < 0) return FALSE;
  const RECTL r = *prcl;
  if (rectIsEmpty(r)) return TRUE;
  cx = std::min(cx, (r.xRight - r.xLeft + 1) / 2);
  cy = std::min(cy, (r.yTop - r.yBottom + 1) / 2);
  uint32_t topLeft, bottomRight;
  if (flCmd & (DB_RAISED | DB_DEPRESSED)) {
    topLeft = (flCmd & DB_RAISED) ? lightEdge : darkEdge;
    bottomRight = (flCmd & DB_RAISED) ? darkEdge : lightEdge;
  } else {
    uint32_t rgb = 0;
    if (flCmd & DB_AREAATTRS)
      rgb = gpi::foregroundPixel(*ps);
    else
      gpi::colorToRgb(ps->colors, clrFore, false, rgb);
    topLeft = bottomRight = rgb;
  }
  gpi::Canvas canvas(*ps, gpi::targetReaching(*ps, r));
  if (!canvas.showing()) return TRUE;
  canvas.fill(RECTL{r.xLeft, r.yTop - cy, r.xRight, r.yTop}, topLeft, FM_OVERPAINT);
  canvas.fill(RECTL{r.xLeft, r.yBottom, r.xLeft + cx, r.yTop}, topLeft, FM_OVERPAINT);
  // The shaded edges stop short of the lit corner, so the top left stays lit.
  canvas.fill(RECTL{r.xLeft + cx, r.yBottom, r.xRight, r.yBottom + cy}, bottomRight, FM_OVERPAINT);
  canvas.fill(RECTL{r.xRight - cx, r.yBottom + cy, r.xRight, r.yTop - cy}, bottomRight, FM_OVERPAINT);
  return TRUE;
}
