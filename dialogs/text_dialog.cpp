/*
 * Copies a stretch of the document into a buffer, replaces what is not text, translates the result
 * and hands it to a multi-line field. This happens once, as the dialog starts; the buttons then
 * act on the field alone, so later changes to the data do not show. The buffers and the wrap flag
 * outlive the dialog, and each start sets them anew.
 */
#include "dialogs/text_dialog.h"

#include <cstring>

#include "document/document.h"
#include "platform/dos.h"
#include "resources/ids.h"

char displayText[8192];
int wrapOff = 0;

namespace {

constexpr ULONG mostShown = sizeof displayText - 1;

// Code page 437 takes at most three bytes of UTF-8 per character.
char windowText[3 * mostShown + 1];

// Zero is not in the list and becomes a dot, so a zero byte in the data cannot end the text early.
bool staysText(BYTE b) { return b == 0x09 || b == 0x0A || b == 0x0D || (b >= 0x20 && b <= 0x9B); }

HWND field(HWND dialog) { return WinWindowFromID(dialog, ctlTextField); }

// Window texts are UTF-8, the data code page 437.
void showText(HWND dialog) {
  const char* shown = displayText;
  // If the translation fails, the untranslated bytes are shown; ASCII characters look the same
  // either way.
  if (WinCpTranslateString(WinQueryAnchorBlock(dialog), CP_437, displayText, CP_UTF8, sizeof windowText, windowText))
    shown = windowText;
  WinSetWindowText(field(dialog), shown);
}

void switchWrap(HWND dialog) {
  // The message is built from the old state, so the flag may change only afterwards.
  WinSendMsg(field(dialog), MLM_SETWRAP, MPFROMLONG(wrapOff == 0 ? FALSE : TRUE), MPVOID);
  wrapOff = wrapOff == 0 ? 1 : 0;
}

void copySelection(HWND dialog) {
  HAB hab = WinQueryAnchorBlock(dialog);
  BOOL opened = WinOpenClipbrd(hab);
  WinSendMsg(field(dialog), MLM_COPY, MPVOID, MPVOID);
  if (opened) WinCloseClipbrd(hab);
  DosBeep(1000, 50);
  DosBeep(2000, 50);
  DosBeep(3000, 50);
  DosBeep(4000, 50);
}

}  // namespace

ULONG buildDisplayText(const BYTE* data, ULONG length, ULONG top) {
  // The range test comes before the subtraction, which would wrap for a top beyond the end. With
  // length 20000 and top 100, 19900 bytes remain and are cut to 8191.
  ULONG n = data != nullptr && top < length ? length - top : 0;
  if (n > mostShown) n = mostShown;
  if (n > 0) std::memcpy(displayText, data + top, n);
  for (ULONG i = 0; i < n; ++i)
    if (!staysText(static_cast<BYTE>(displayText[i]))) displayText[i] = '.';
  displayText[n] = 0;
  return n;
}

MRESULT textDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      wrapOff = 0;
      buildDisplayText(document.data, static_cast<ULONG>(document.length), static_cast<ULONG>(document.topOffset));
      showText(hwnd);
      return MRFROMLONG(0);
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          WinDismissDlg(hwnd, 1);
          return MRFROMLONG(0);
        case ctlTextWrap:
          switchWrap(hwnd);
          return MRFROMLONG(0);
        case ctlTextCopy:
          copySelection(hwnd);
          return MRFROMLONG(0);
      }
      break;
    case WM_CLOSE:
      WinDismissDlg(hwnd, 1);
      return MRFROMLONG(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
