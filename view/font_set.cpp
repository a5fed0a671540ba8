/*
 * Builds a logical-font request from the installed fonts and selects it into a presentation space.
 * initFont runs both steps; later paints repeat only selectFont, which relies on the request kept
 * in fontAttrs.
 */
#include "view/font_set.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"

namespace {
const char fixedFace[] = "System VIO";
const LONG metricsSize = sizeof(FONTMETRICS);  // 228
const LONG fontId = 1;
}  // namespace

FontSet::FontSet() : fontErrorText{}, fontAttrs{}, fontOwnerWindow(NULLHANDLE) {}

HPS FontSet::initFont(HPS ps, HWND ownerWindow) {
  fontOwnerWindow = ownerWindow;
  chooseFont(ps);
  selectFont(ps);
  return ps;
}

void FontSet::chooseFont(HPS ps) {
  LONG count = 0;
  // With a count of 0 and no buffer this only asks how many fonts match, which sizes the
  // allocation below; zero or an error leaves fontAttrs untouched.
  count = GpiQueryFonts(ps, QF_PUBLIC, fixedFace, &count, metricsSize, nullptr);
  if (count <= 0) return;

  void* buffer = nullptr;
  const APIRET rc = DosAllocMem(&buffer, static_cast<ULONG>(count) * metricsSize, PAG_COMMIT | PAG_WRITE);
  if (rc != 0) {
    std::snprintf(fontErrorText, sizeof fontErrorText, "Fehlercode : %d", static_cast<int>(rc));
    WinMessageBox(HWND_DESKTOP, fontOwnerWindow, fontErrorText, "Speicherreservierung Fonts", 0, MB_OK);
    return;
  }
  FONTMETRICS* fonts = static_cast<FONTMETRICS*>(buffer);
  // count goes in as the buffer's capacity and comes back as the number of records filled in,
  // which bounds the loop.
  GpiQueryFonts(ps, QF_PUBLIC, fixedFace, &count, metricsSize, fonts);

  // The first fixed-pitch record wins; its cell size is not taken over, the request stays 8 x 16.
  for (LONG i = 0; i < count; ++i) {
    if ((fonts[i].fsType & FM_TYPE_FIXED) == 0) continue;
    std::memset(&fontAttrs, 0, sizeof fontAttrs);
    fontAttrs.usRecordLength = sizeof(FATTRS);
    std::memcpy(fontAttrs.szFacename, fonts[i].szFacename, FACESIZE);
    fontAttrs.szFacename[FACESIZE - 1] = '\0';
    fontAttrs.idRegistry = fonts[i].idRegistry;
    fontAttrs.lMaxBaselineExt = 16;
    fontAttrs.lAveCharWidth = 8;
    fontAttrs.fsType = FATTR_TYPE_MBCS;
    break;
  }
  // The face name and registry id were copied into fontAttrs, so nothing refers to the buffer any
  // more.
  DosFreeMem(buffer);
}

void FontSet::selectFont(HPS ps) {
  GpiCreateLogFont(ps, nullptr, fontId, &fontAttrs);
  GpiSetCharSet(ps, fontId);
  GpiSetCharMode(ps, CM_MODE1);
}
