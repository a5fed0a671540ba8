// Erasing, lines, boxes and pels of a presentation space.
#include <algorithm>

#include "platform/gpi/raster.h"
#include "platform/gpi/space.h"
#include "platform/pm.h"

using gpi::Canvas;
using gpi::LockedPS;
using gpi::lockPS;

BOOL GpiErase(HPS hps) {
  LockedPS ps = lockPS(hps);
  if (!ps) return FALSE;
  Canvas canvas(*ps, gpi::currentTarget(*ps));
  if (canvas.showing()) gpi::fillArea(canvas.fb, canvas.clip(), canvas.clip().bounds(), gpi::windowBackground, FM_OVERPAINT);
  return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlEndPoint) return GPI_ERROR;
  const POINTL a = ps->position, b = *pptlEndPoint;
  const RECTL span{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  Canvas canvas(*ps, gpi::targetReaching(*ps, span));
  if (canvas.showing()) canvas.line(ps->position, *pptlEndPoint, gpi::foregroundPixel(*ps), ps->mix);
  ps->position = *pptlEndPoint;
  return GPI_OK;
}

// The box spans the current position and the point, both corners included. Rounded corners
// are not drawn: the program's boxes are square.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG, LONG) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlPoint) return GPI_ERROR;
  if (lControl != DRO_FILL && lControl != DRO_OUTLINE && lControl != DRO_OUTLINEFILL) return GPI_ERROR;
  POINTL a = ps->position, b = *pptlPoint;
  RECTL box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  Canvas canvas(*ps, gpi::targetReaching(*ps, box));
  if (!canvas.showing()) return GPI_OK;
  uint32_t rgb = gpi::foregroundPixel(*ps);
  if (lControl == DRO_OUTLINE) {
    // Four edges as rectangles that do not overlap, so XOR outlines stay intact at the corners.
    LONG top = box.yTop - 1, right = box.xRight - 1;
    canvas.fill(RECTL{box.xLeft, box.yBottom, box.xRight, box.yBottom + 1}, rgb, ps->mix);
    if (top > box.yBottom) canvas.fill(RECTL{box.xLeft, top, box.xRight, box.yTop}, rgb, ps->mix);
    if (top - 1 > box.yBottom) {
      canvas.fill(RECTL{box.xLeft, box.yBottom + 1, box.xLeft + 1, top}, rgb, ps->mix);
      if (right > box.xLeft) canvas.fill(RECTL{right, box.yBottom + 1, box.xRight, top}, rgb, ps->mix);
    }
  } else {
    // The interior takes the same colour as the outline, so a filled box is one fill.
    canvas.fill(box, rgb, ps->mix);
  }
  return GPI_OK;
}

BOOL GpiSetPel(HPS hps, const POINTL* pptlPoint) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlPoint) return FALSE;
  const RECTL pel{pptlPoint->x, pptlPoint->y, pptlPoint->x + 1, pptlPoint->y + 1};
  Canvas canvas(*ps, gpi::targetReaching(*ps, pel));
  if (canvas.showing()) canvas.pixel(pptlPoint->x, pptlPoint->y, gpi::foregroundPixel(*ps), ps->mix);
  return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  LockedPS ps = lockPS(hps);
  uint32_t rgb;
  if (!ps || !prcl || !gpi::colorToRgb(ps->colors, lColor, true, rgb)) return FALSE;
  Canvas canvas(*ps, gpi::targetReaching(*ps, *prcl));
  if (canvas.showing()) canvas.fill(*prcl, rgb, FM_OVERPAINT);
  return TRUE;
}
