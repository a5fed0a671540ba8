// WC_STATIC: texts, group boxes, icons and bitmaps. A static takes no input; its text may carry
// a "~" mnemonic, which the dialog manager uses to move to the control after it.
#include <cstdlib>
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"

namespace {

using namespace controls;

// The low four bits of the style choose what paint draws; for a text, the bits in textFlags go on
// to WinDrawText.
constexpr ULONG typeMask = 0x000F;
constexpr ULONG textFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_MNEMONIC | DT_WORDBREAK | DT_HALFTONE;


// "#5000" names a resource: the icon of SS_ICON, the bitmap of SS_BITMAP.
ULONG resourceIdOf(const std::string& text) {
  // Gives 0 unless a "#" is followed by something. strtoul stops at the first non-digit, so "#12x"
  // gives 12 and "#x" gives 0.
  if (text.size() < 2 || text[0] != '#') return 0;
  return static_cast<ULONG>(std::strtoul(text.c_str() + 1, nullptr, 10));
}

void paintText(HPS hps, HWND hwnd, ULONG style, const RECTL& area, ULONG back) {
  std::string text = windowText(hwnd);
  // A disabled text ignores its own foreground colour.
  ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack) : disabledText;
  // WinDrawText takes a writable rectangle, so it gets a copy of the const area.
  RECTL r = area;
  WinDrawText(hps, static_cast<LONG>(text.size()), text.c_str(), &r, static_cast<LONG>(fore), static_cast<LONG>(back),
              style & textFlags);
}

void paintGroupBox(HPS hps, HWND hwnd, const RECTL& area, ULONG back) {
  std::string text = windowText(hwnd);
  FontBox box = fontBox(hps);
  // The frame's top line runs through the middle of the title.
  LONG lineY = area.yTop - box.height() / 2 - 1;
  // The top of a RECTL is exclusive, hence the + 1: with yTop 100 and a height of 16, lineY is 91
  // and the edge ends at 92.
  RECTL edge{area.xLeft, area.yBottom, area.xRight, lineY + 1};
  frame(hps, edge, shadowGrey, lightEdge);
  // The same frame one pixel further in with the colours swapped, which makes the line look
  // etched.
  frame(hps, RECTL{edge.xLeft + 1, edge.yBottom + 1, edge.xRight - 1, edge.yTop - 1}, lightEdge, shadowGrey);
  if (text.empty()) return;
  LONG width = textWidth(hps, text);
  // Two pixels of margin on each side of the text: a width of 40 covers 6 to 50 from the left
  // edge, with the text starting at 8.
  RECTL title{area.xLeft + 6, area.yTop - box.height(), area.xLeft + 6 + width + 4, area.yTop};
  if (title.xRight > area.xRight - 2) title.xRight = area.xRight - 2;
  // Must follow both frames, as it wipes the piece of the top line behind the title.
  fill(hps, title, back);
  ULONG fore = presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack);
  // Qualified because the local string hides the function of the same name.
  controls::text(hps, title.xLeft + 2, title.yBottom + box.descender, text, fore);
}

void paintIcon(HPS hps, HWND hwnd) {
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resourceIdOf(windowText(hwnd)));
  if (!icon) return;  // a missing icon leaves the static empty
  WinDrawPointer(hps, 0, 0, icon, DP_NORMAL);
}

void paintBitmap(HPS hps, HWND hwnd) {
  HBITMAP bitmap = GpiLoadBitmap(hps, NULLHANDLE, resourceIdOf(windowText(hwnd)), 0, 0);
  if (!bitmap) return;
  POINTL at{0, 0};
  WinDrawBitmap(hps, bitmap, nullptr, &at, 0, 0, DBM_NORMAL);
  // The bitmap is loaded anew at each paint, so it has to be freed here.
  GpiDeleteBitmap(bitmap);
}

void paint(HWND hwnd) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  preparePS(hps, hwnd);
  RECTL area = windowRect(hwnd);
  ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  ULONG back = presColor(hwnd, PP_BACKGROUNDCOLOR, dialogGrey);
  // The whole window is cleared first, so an unhandled type, or an icon or bitmap that fails to
  // load, shows plain background.
  fill(hps, area, back);
  switch (style & typeMask) {
    case SS_TEXT: paintText(hps, hwnd, style, area, back); break;
    case SS_GROUPBOX: paintGroupBox(hps, hwnd, area, back); break;
    case SS_ICON:
    case SS_SYSICON: paintIcon(hps, hwnd); break;
    case SS_BITMAP: paintBitmap(hps, hwnd); break;
    case SS_FGNDRECT: fill(hps, area, presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack)); break;
    case SS_HALFTONERECT: fill(hps, area, shadowGrey); break;
    case SS_FGNDFRAME: frame(hps, area, inkBlack, inkBlack); break;
    case SS_HALFTONEFRAME: frame(hps, area, shadowGrey, shadowGrey); break;
    default: break;
  }
  WinEndPaint(hps);
}

MRESULT staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: paint(hwnd); return nullptr;
    case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_STATIC);
    case WM_MATCHMNEMONIC: {
      ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
      // Group boxes never match, even with a "~" in their title.
      if ((style & typeMask) != SS_TEXT || !(style & DT_MNEMONIC)) return MRFROMLONG(FALSE);
      char32_t wanted = lowerCase(SHORT1FROMMP(mp1));
      // A zero character is refused first, so it can't match whatever mnemonicOf returns for a
      // text without a mnemonic.
      return MRFROMLONG(wanted && mnemonicOf(windowText(hwnd)) == wanted);
    }
    case WM_SETWINDOWPARAMS:
    case WM_PRESPARAMCHANGED:
    case WM_ENABLE:
      // Text, colours and enabled state are read afresh in paint, so a repaint is all these
      // changes need.
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON1DBLCLK:
      return MRFROMLONG(TRUE);  // statics never take the focus
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

// CS_SIZEREDRAW repaints the whole window on a resize, which centred texts and frames need because
// their place depends on the size.
void controls::registerStaticClass() { WinRegisterClass(NULLHANDLE, WC_STATIC, staticProc, CS_PUBLIC | CS_SIZEREDRAW, 0); }
