// WinCpTranslateString between the two code pages the program meets: UTF-8 window texts and
// code page 437 data bytes (a character typed into a dialog field is compared with data),
// through the platform's one codec (gpi/cp437.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gpi/cp437.h"
#include "platform/pm.h"

ULONG WinCpUnmappedChars(HAB, ULONG cpSrc, PCSZ pszSrc, ULONG cpDst, ULONG cchMax) {
  // Every byte of code page 437 has its character; only a window text can hold one it lacks.
  if (cpSrc != CP_UTF8 || cpDst != CP_437 || !pszSrc) return 0;
  ULONG seen = 0, unmapped = 0;
  gpi::forEachTextChar(std::string_view(pszSrc), [&](char32_t c, size_t) {
    if (seen++ < cchMax && c >= 0x80 && gpi::unicodeToCp437(c) < 0) ++unmapped;
  });
  return unmapped;
}

BOOL WinCpTranslateString(HAB, ULONG cpSrc, PCSZ pszSrc, ULONG cpDst, ULONG cchDestMax, PSZ pchDest) {
  bool known = (cpSrc == CP_437 || cpSrc == CP_UTF8) && (cpDst == CP_437 || cpDst == CP_UTF8);
  if (!known || !pszSrc || !pchDest || cchDestMax == 0) return FALSE;
  std::string_view source(pszSrc);
  std::string text = cpSrc == cpDst    ? std::string(source)
                     : cpDst == CP_437 ? gpi::cp437FromText(source, '?')
                                       : gpi::utf8FromCp437(source);
  // A text is cut whole characters at a time; data bytes are one character each.
  size_t n = cpDst == CP_UTF8 ? gpi::textCut(text, cchDestMax - 1) : std::min<size_t>(text.size(), cchDestMax - 1);
  std::memcpy(pchDest, text.data(), n);
  pchDest[n] = 0;
  return TRUE;
}
