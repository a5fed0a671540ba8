// WinCpTranslateString between the two code pages the program meets: UTF-8 window texts and
// code page 437 data bytes (a character typed into a dialog field is compared with data).
#include <cstring>
#include <string>

#include "platform/controls/control_look.h"
#include "platform/gpi/cp437.h"
#include "platform/pm.h"

namespace {

std::string toCp437(std::string_view utf8) {
  std::string out;
  for (char32_t c : controls::decodeText(utf8)) {
    int code = c < 0x80 ? static_cast<int>(c) : gpi::unicodeToCp437(c);
    out.push_back(code < 0 ? '?' : static_cast<char>(code));
  }
  return out;
}

std::string fromCp437(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes)
    out += controls::encodeChar(b < 0x7F ? static_cast<char32_t>(b) : gpi::cp437ToUnicode(b));
  return out;
}

}  // namespace

BOOL WinCpTranslateString(HAB, ULONG cpSrc, PCSZ pszSrc, ULONG cpDst, ULONG cchDestMax, PSZ pchDest) {
  bool known = (cpSrc == CP_437 || cpSrc == CP_UTF8) && (cpDst == CP_437 || cpDst == CP_UTF8);
  if (!known || !pszSrc || !pchDest || cchDestMax == 0) return FALSE;
  std::string_view source(pszSrc);
  std::string text = cpSrc == cpDst ? std::string(source) : cpDst == CP_437 ? toCp437(source) : fromCp437(source);
  size_t n = std::min<size_t>(text.size(), cchDestMax - 1);
  if (cpDst == CP_UTF8)
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(pchDest, text.data(), n);
  pchDest[n] = 0;
  return TRUE;
}
