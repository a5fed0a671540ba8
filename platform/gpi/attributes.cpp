// The attributes of a presentation space: colours, mixes, the colour table, the position,
// and where it can draw.
#include "platform/gpi/space.h"
#include "platform/pm.h"

using gpi::LockedPS;
using gpi::lockPS;

namespace {

bool validForegroundMix(LONG mix) {
  return mix == FM_DEFAULT || mix == FM_OR || mix == FM_OVERPAINT || mix == FM_XOR || mix == FM_LEAVEALONE;
}

// The background set is narrower than the foreground one: there is no exclusive-or, so
// GpiSetBackMix refuses it and keeps the old mix.
bool validBackMix(LONG mix) { return mix == BM_DEFAULT || mix == BM_OVERPAINT || mix == BM_LEAVEALONE || mix == BM_OR; }

}  // namespace

BOOL GpiSetColor(HPS hps, LONG lColor) {
  LockedPS ps = lockPS(hps);
  uint32_t rgb;
  // The lookup serves only as a check. The colour value itself is stored, not rgb, so it stays an
  // index that a later table can give another meaning.
  if (!ps || !gpi::colorToRgb(ps->colors, lColor, false, rgb)) return FALSE;
  ps->color = lColor;
  return TRUE;
}

LONG GpiQueryColor(HPS hps) {
  LockedPS ps = lockPS(hps);
  // A failed lock also gives CLR_DEFAULT, so the result alone can't tell it from a default colour.
  return ps ? ps->color : CLR_DEFAULT;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
  LockedPS ps = lockPS(hps);
  uint32_t rgb;
  if (!ps || !gpi::colorToRgb(ps->colors, lColor, true, rgb)) return FALSE;
  ps->backColor = lColor;
  return TRUE;
}

BOOL GpiSetMix(HPS hps, LONG lMixMode) {
  LockedPS ps = lockPS(hps);
  if (!ps || !validForegroundMix(lMixMode)) return FALSE;
  ps->mix = lMixMode;
  return TRUE;
}

BOOL GpiSetBackMix(HPS hps, LONG lMixMode) {
  LockedPS ps = lockPS(hps);
  if (!ps || !validBackMix(lMixMode)) return FALSE;
  ps->backMix = lMixMode;
  return TRUE;
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable) {
  LockedPS ps = lockPS(hps);
  if (!ps || lCount < 0 || (lCount > 0 && !alTable)) return FALSE;
  // All edits go to a copy, so a bad index halfway through the pairs leaves the space's table
  // untouched.
  gpi::ColorTable table = ps->colors;
  // Without the reset, entries the call doesn't name survive from the old table.
  if (flOptions & LCOL_RESET) table = gpi::ColorTable();
  switch (lFormat) {
    case LCOLF_RGB:
      table.rgbMode = true;
      break;
    case LCOLF_DEFAULT:
      if (!(flOptions & LCOL_RESET)) return FALSE;
      break;
    case LCOLF_CONSECRGB:
      // Subtracting from 256 keeps the test from overflowing on a huge lCount. Start 250 takes at
      // most 6 entries.
      if (lStart < 0 || lStart > 255 || lCount > 256 - lStart) return FALSE;
      table.rgbMode = false;
      // The table only grows, and gaps become black: loading 2 entries at 20 into the 16 standard
      // ones gives 22, with 16 to 19 black.
      if (table.entries.size() < static_cast<size_t>(lStart + lCount)) table.entries.resize(lStart + lCount, 0);
      for (LONG i = 0; i < lCount; ++i) table.entries[lStart + i] = static_cast<uint32_t>(alTable[i]) & 0xFFFFFF;
      break;
    case LCOLF_INDRGB:
      // Pairs of (index, colour).
      if (lCount % 2) return FALSE;
      table.rgbMode = false;
      for (LONG i = 0; i < lCount; i += 2) {
        LONG index = alTable[i];
        if (index < 0 || index > 255) return FALSE;
        if (table.entries.size() <= static_cast<size_t>(index)) table.entries.resize(index + 1, 0);
        table.entries[index] = static_cast<uint32_t>(alTable[i + 1]) & 0xFFFFFF;
      }
      break;
    default:
      return FALSE;
  }
  ps->colors = table;
  // Colours set under the old table may mean nothing in the new one.
  uint32_t rgb;
  // After a switch from RGB mode to a 16-entry table, 0x123456 is no valid index and falls back to
  // the default, while 5 stays and now means entry 5.
  if (!gpi::colorToRgb(table, ps->color, false, rgb)) ps->color = CLR_DEFAULT;
  if (!gpi::colorToRgb(table, ps->backColor, true, rgb)) ps->backColor = CLR_DEFAULT;
  return TRUE;
}

BOOL GpiMove(HPS hps, const POINTL* pptlPoint) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlPoint) return FALSE;
  ps->position = *pptlPoint;
  return TRUE;
}

BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint) {
  LockedPS ps = lockPS(hps);
  if (!ps || !pptlPoint) return FALSE;
  *pptlPoint = ps->position;
  return TRUE;
}

LONG GpiQueryClipBox(HPS hps, RECTL* prclBound) {
  LockedPS ps = lockPS(hps);
  if (!ps || !prclBound) return RGN_ERROR;
  *prclBound = RECTL{0, 0, 0, 0};
  const gpi::DrawTarget* target = gpi::currentTarget(*ps);
  // The caller's rectangle is already zeroed here, so having no target reads as an empty box.
  if (!target) return RGN_NULL;
  // Subtracting the target's origin gives the space's own coordinates: a bound at 110 with the
  // origin at 100 is reported as 10.
  const RECTL& b = ps->clipBounds;
  *prclBound = RECTL{b.xLeft - target->originX, b.yBottom - target->originY, b.xRight - target->originX,
                     b.yTop - target->originY};
  return target->clip.rectangles().size() == 1 ? RGN_RECT : RGN_COMPLEX;
}
