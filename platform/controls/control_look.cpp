// The shared look and text handling of the dialog controls.
#include "platform/controls/control_look.h"

#include <cstdlib>
#include <cstring>

#include "platform/gpi/cp437.h"
#include "platform/window/system.h"

namespace controls {

// Colour lookups try a presentation parameter first and use the caller's fallback unless a full
// four-byte value comes back; the top byte is then masked off. Colours are plain RGB, so a PS has
// to go through useRgb or preparePS before the drawing functions are used on it. Bevels are made
// of frames and frames of fills, and fill is where empty rectangles are dropped. The rest measures
// and draws labels, reads window texts and keys, and carries messages to a control's owner.
ULONG presColor(HWND hwnd, ULONG ppId, ULONG fallback) {
  ULONG found = 0;
  ULONG rgb = 0;
  if (WinQueryPresParam(hwnd, ppId, 0, &found, sizeof(rgb), &rgb, 0) == sizeof(rgb)) return rgb & 0xFFFFFF;
  return fallback;
}

bool hasPresColor(HWND hwnd, ULONG ppId) {
  ULONG found = 0;
  ULONG rgb = 0;
  return WinQueryPresParam(hwnd, ppId, 0, &found, sizeof(rgb), &rgb, 0) == sizeof(rgb);
}

// QPF_NOINHERIT stops the lookup at the control itself, so a colour set on the dialog does not
// reach it.
ULONG ownPresColor(HWND hwnd, ULONG ppId, ULONG fallback) {
  ULONG found = 0;
  ULONG rgb = 0;
  if (WinQueryPresParam(hwnd, ppId, 0, &found, sizeof(rgb), &rgb, QPF_NOINHERIT) == sizeof(rgb)) return rgb & 0xFFFFFF;
  return fallback;
}

namespace {

// The weights add up to 1000, so the result stays within 0 to 255. White gives 255 and
// selectionBlue 14.
LONG luma(ULONG rgb) { return (299 * LONG((rgb >> 16) & 0xFF) + 587 * LONG((rgb >> 8) & 0xFF) + 114 * LONG(rgb & 0xFF)) / 1000; }

constexpr LONG leastSelectionContrast = 48;  // in luma levels of 255

}  // namespace

Highlight selectionColours(HWND hwnd, ULONG fieldBack, ULONG fore) {
  Highlight h;
  h.back = ownPresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, selectionBlue);
  // Without a highlight text colour of its own, the control keeps its normal text colour when a
  // highlight background is set, and uses white when none is.
  h.fore = ownPresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, hasPresColor(hwnd, PP_HILITEBACKGROUNDCOLOR) ? fore : lightEdge);
  // Blue on a white field differs by 241 and stays. On a black field it differs by only 14, so the
  // text colour becomes the background and the blue becomes the text.
  if (std::abs(luma(h.back) - luma(fieldBack)) < leastSelectionContrast) h = Highlight{fore, h.back};
  return h;
}

ULONG inactiveSelection(ULONG fieldBack) {
  // Halfway from the field's background to the shadow grey, channel by channel.
  ULONG mixed = 0;
  // Channels are masked out before averaging so that no carry runs into the next one. A white
  // field gives (255 + 128) / 2 = 191, that is 0xBFBFBF.
  for (int shift = 0; shift <= 16; shift += 8)
    mixed |= ((((fieldBack >> shift) & 0xFF) + ((shadowGrey >> shift) & 0xFF)) / 2) << shift;
  return mixed;
}

void putOnClipboard(const std::string& utf8) { window::setHostClipboardText(utf8); }
std::string clipboardText() { return window::hostClipboardText(); }

void preparePS(HPS hps, HWND hwnd) {
  useRgb(hps);
  char font[64] = {};
  ULONG found = 0;
  // One byte of the buffer is held back for the terminator written below. When no font is set, the
  // PS keeps the one it has.
  ULONG got = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof(font) - 1, font, 0);
  if (got > 0 && font[0]) {
    font[got < sizeof(font) ? got : sizeof(font) - 1] = 0;
    GpiSetFontNameSize(hps, font);
  }
}

FontBox fontBox(HPS hps) {
  FONTMETRICS fm{};
  FontBox box;
  // If the query fails or the metrics are empty, the defaults of FontBox stay, 12 + 4 = 16 pixels,
  // so callers do not get a zero height.
  if (GpiQueryFontMetrics(hps, sizeof(fm), &fm) && fm.lMaxAscender + fm.lMaxDescender > 0) {
    box.ascender = fm.lMaxAscender;
    box.descender = fm.lMaxDescender;
  }
  return box;
}

void useRgb(HPS hps) { GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr); }

void fill(HPS hps, const RECTL& r, ULONG rgb) {
  // Callers may pass a rectangle that inset has turned inside out: 0 to 3 inset by 2 becomes 2 to
  // 1, and nothing is drawn.
  if (r.xRight <= r.xLeft || r.yTop <= r.yBottom) return;
  WinFillRect(hps, &r, static_cast<LONG>(rgb));
}

void fill(HPS hps, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop, ULONG rgb) {
  fill(hps, RECTL{xLeft, yBottom, xRight, yTop}, rgb);
}

void bevel(HPS hps, const RECTL& r, LONG width, bool raised) {
  ULONG light = raised ? lightEdge : shadowGrey;
  ULONG dark = raised ? shadowGrey : lightEdge;
  // Works inwards one ring at a time; a sunken edge is the same drawing with the two colours
  // swapped.
  for (LONG i = 0; i < width; ++i) frame(hps, inset(r, i), light, dark);
}

void frame(HPS hps, const RECTL& r, ULONG topLeft, ULONG bottomRight) {
  fill(hps, RECTL{r.xLeft, r.yTop - 1, r.xRight, r.yTop}, topLeft);
  fill(hps, RECTL{r.xLeft, r.yBottom, r.xLeft + 1, r.yTop}, topLeft);
  // Drawn after the top and left lines, so the shared corners at bottom left and top right take
  // the bottomRight colour.
  fill(hps, RECTL{r.xLeft, r.yBottom, r.xRight, r.yBottom + 1}, bottomRight);
  fill(hps, RECTL{r.xRight - 1, r.yBottom, r.xRight, r.yTop}, bottomRight);
}

void focusFrame(HPS hps, const RECTL& r, ULONG rgb) {
  GpiSetColor(hps, static_cast<LONG>(rgb));
  // Sets every second pixel. The right and top bounds are exclusive, hence the - 1 on those sides.
  for (LONG x = r.xLeft; x < r.xRight; x += 2) {
    POINTL top{x, r.yTop - 1}, bottom{x, r.yBottom};
    GpiSetPel(hps, &top);
    GpiSetPel(hps, &bottom);
  }
  for (LONG y = r.yBottom; y < r.yTop; y += 2) {
    POINTL left{r.xLeft, y}, right{r.xRight - 1, y};
    GpiSetPel(hps, &left);
    GpiSetPel(hps, &right);
  }
}

void text(HPS hps, LONG x, LONG baseline, std::string_view utf8, ULONG rgb) {
  if (utf8.empty()) return;
  GpiSetColor(hps, static_cast<LONG>(rgb));
  // Leaves the background showing between the strokes instead of painting a box behind the text.
  GpiSetBackMix(hps, BM_LEAVEALONE);
  POINTL at{x, baseline};
  GpiCharStringAt(hps, &at, static_cast<LONG>(utf8.size()), utf8.data());
}

LONG textWidth(HPS hps, std::string_view utf8) {
  if (utf8.empty()) return 0;
  return GpiQueryTextWidth(hps, static_cast<LONG>(utf8.size()), utf8.data());
}

LONG mnemonicTextWidth(HPS hps, std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "~Save" is measured as "Save". A "~" at the very end marks nothing and is measured as a
    // character.
    if (text[i] == '~' && i + 1 < text.size() && text[i + 1] != '~') continue;
    plain += text[i];
  }
  return GpiQueryTextWidth(hps, static_cast<LONG>(plain.size()), plain.c_str());
}

void text(HPS hps, const RECTL& r, std::string_view text, ULONG rgb, ULONG align) {
  RECTL box = r;
  // A string_view need not end in a zero byte, so the text is copied to get a terminated string.
  std::string copy(text);
  WinDrawText(hps, static_cast<LONG>(copy.size()), copy.c_str(), &box, static_cast<LONG>(rgb), 0,
              align | DT_VCENTER | DT_MNEMONIC);
}

LONG lineHeight(HPS hps) {
  FONTMETRICS metrics{};
  if (!GpiQueryFontMetrics(hps, sizeof metrics, &metrics) || metrics.lMaxBaselineExt <= 0) return 16;
  return metrics.lMaxBaselineExt;
}

RECTL windowRect(HWND hwnd) {
  RECTL r{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &r);
  return r;
}

std::string windowText(HWND hwnd) {
  LONG length = WinQueryWindowTextLength(hwnd);
  // One byte more than the length leaves room for the terminator; the resize then cuts the string
  // to the count actually copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(WinQueryWindowText(hwnd, length + 1, text.data())));
  return text;
}

LONG scrollBarWidth() {
  LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
  return w > 0 ? w : 16;
}

RECTL inset(const RECTL& r, LONG by) { return RECTL{r.xLeft + by, r.yBottom + by, r.xRight - by, r.yTop - by}; }

MRESULT notifyOwner(HWND hwnd, USHORT code) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return nullptr;
  USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  // Sent, so the owner has handled the notification when this returns, and its answer is passed
  // back. Without an owner the result is null.
  return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(id, code), MPFROMHWND(hwnd));
}

MRESULT passToOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (!owner) return nullptr;
  return WinSendMsg(owner, msg, mp1, mp2);
}

char32_t lowerCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign, which has no lower case; adding 32 would turn it into the
  // division sign. Ä, 0xC4, becomes 0xE4.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;  // Latin-1 capitals: Ä Ö Ü ...
  return c;
}

char32_t mnemonicOf(std::string_view utf8) {
  // Decoded first, so that a mnemonic such as "~Ä" is compared as one character rather than as its
  // first byte. The loop bound also passes over a "~" with nothing after it.
  std::u32string chars = decodeText(utf8);
  for (size_t i = 0; i + 1 < chars.size(); ++i)
    if (chars[i] == U'~') return lowerCase(chars[i + 1]);
  return 0;
}

char32_t typedChar(USHORT cp437) { return gpi::textCharOfByte(static_cast<uint8_t>(cp437)); }

bool KeyInput::isCtrlLetter(char letter) const {
  if (!ctrl() || !down()) return false;
  char lower = static_cast<char>(letter | 0x20);
  // For 'c' or 'C' this accepts 'c', 'C' and the control code 3.
  return ch == static_cast<USHORT>(lower) || ch == static_cast<USHORT>(lower - 32) ||
         ch == static_cast<USHORT>(lower - 'a' + 1);
}

KeyInput keyInput(MPARAM mp1, MPARAM mp2) {
  KeyInput k;
  k.flags = SHORT1FROMMP(mp1);
  k.ch = SHORT1FROMMP(mp2);
  k.vk = SHORT2FROMMP(mp2);
  // Without KC_CHAR the character field is not valid, so it is cleared and later comparisons with
  // ch cannot match by chance. The virtual key needs no such step, as isVirtual tests its own
  // flag.
  if (!(k.flags & KC_CHAR)) k.ch = 0;
  return k;
}

}  // namespace controls
