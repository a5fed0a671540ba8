// The search dialog 5031: the pattern as hex text or as characters. The radio buttons only
// empty the other field; which kind is searched follows from which text is there.
#include <cstddef>
#include <cstring>

#include "resources/ids.h"
#include "search/search_pattern.h"

namespace {

// The character field shows the pattern up to its first 0 byte, at most 49 bytes, with a "."
// for every byte outside 0x20..0x7F; the field's text is UTF-8.
void showCharacters(HWND dialog) {
  char shown[sizeof searchPattern];
  size_t n = 0;
  for (; n < sizeof searchPattern - 1 && searchPattern[n] != 0; ++n) {
    const BYTE b = searchPattern[n];
    shown[n] = b >= 0x20 && b <= 0x7F ? static_cast<char>(b) : '.';
  }
  shown[n] = '\0';
  char text[3 * sizeof searchPattern];  // 0x7F is a three-byte character in UTF-8
  if (!WinCpTranslateString(NULLHANDLE, CP_437, shown, CP_UTF8, sizeof text, text)) text[0] = '\0';
  WinSetWindowText(WinWindowFromID(dialog, ctlSearchCharText), text);
}

// The typed characters become data bytes (code page 437); those beyond the 49th are dropped.
// A character the code page lacks (a pasted euro sign) would come out as a "?" and be searched
// as one: a pattern holding one is no pattern.
void takeCharacters(HWND dialog) {
  char typed[4 * 90 + 1];
  WinQueryWindowText(WinWindowFromID(dialog, ctlSearchCharText), sizeof typed, typed);
  const size_t kept = sizeof searchPattern - 1;
  char bytes[sizeof searchPattern];  // one byte a character
  if (!WinCpTranslateString(NULLHANDLE, CP_UTF8, typed, CP_437, sizeof bytes, bytes) ||
      WinCpUnmappedChars(NULLHANDLE, CP_UTF8, typed, CP_437, kept) != 0)
    bytes[0] = '\0';
  std::memset(searchPattern, 0, sizeof searchPattern);
  std::memcpy(searchPattern, bytes, strnlen(bytes, kept));
}

}  // namespace

MRESULT searchDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      WinSetWindowText(WinWindowFromID(hwnd, ctlSearchHexText), searchHexText);
      showCharacters(hwnd);
      break;
    case WM_CONTROL:
      // The buffers change at once, so the clearing stands even after "Abruch".
      if (SHORT1FROMMP(mp1) == ctlSearchHexRadio) {
        std::memset(searchPattern, 0, sizeof searchPattern);
        WinSetWindowText(WinWindowFromID(hwnd, ctlSearchCharText), "");
      } else if (SHORT1FROMMP(mp1) == ctlSearchCharRadio) {
        std::memset(searchHexText, 0, sizeof searchHexText);
        WinSetWindowText(WinWindowFromID(hwnd, ctlSearchHexText), "");
      }
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK) {
        WinQueryWindowText(WinWindowFromID(hwnd, ctlSearchHexText), sizeof searchHexText, searchHexText);
        takeCharacters(hwnd);
        searchDialogCancelled = 0;
        WinDismissDlg(hwnd, 1);
      } else if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        searchDialogCancelled = 1;
        WinDismissDlg(hwnd, 1);
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
