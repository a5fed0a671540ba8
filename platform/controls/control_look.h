// What the dialog controls (static, button, entry field, list box, multi-line edit) share:
// their grey 3-D look, colours and fonts taken from presentation parameters, notifications to
// the owner, and UTF-8 text handling (per-window state: window_states.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/window_states.h"
#include "platform/gpi/cp437.h"
#include "platform/pm.h"

namespace controls {

// The look every control falls back to when no presentation parameter says otherwise. Every
// control paints in RGB mode, so these are 0x00RRGGBB values.
constexpr ULONG dialogGrey = 0xCCCCCC;  // dialogs, and the pale grey of bars, buttons and borders
constexpr ULONG fieldWhite = 0xFFFFFF;
constexpr ULONG inkBlack = 0x000000;
constexpr ULONG shadowGrey = 0x808080;
constexpr ULONG lightEdge = 0xFFFFFF;
constexpr ULONG darkEdge = 0x404040;
constexpr ULONG selectionBlue = 0x000080;  // also the selected menu item: white on dark blue
constexpr ULONG disabledText = 0x808080;

// The RGB value of a colour presentation parameter, own or inherited from the parents.
ULONG presColor(HWND hwnd, ULONG ppId, ULONG fallback);
bool hasPresColor(HWND hwnd, ULONG ppId);
// The control's own colour only: entry fields and lists keep their white unless told otherwise.
ULONG ownPresColor(HWND hwnd, ULONG ppId, ULONG fallback);

// The colours of selected text in a field whose own background and text are fieldBack and fore:
// the control's own PP_HILITE* colours, else white on dark blue. A highlight too close to the
// field's background to be seen is shown the other way round, in the text colour behind text of
// the highlight's colour, so a selection always stands out.
struct Highlight {
  ULONG back = selectionBlue;
  ULONG fore = lightEdge;
};
Highlight selectionColours(HWND hwnd, ULONG fieldBack, ULONG fore);
// A selection in a control that does not have the focus: a quiet grey band that says
// "selected" without looking like the focus.
ULONG inactiveSelection(ULONG fieldBack);

// The host clipboard as UTF-8 text (the controls copy and paste through it).
void putOnClipboard(const std::string& utf8);
std::string clipboardText();

// Switches a control's PS to RGB colours and selects its font (PP_FONTNAMESIZE, inherited).
void preparePS(HPS hps, HWND hwnd);

struct FontBox {
  LONG ascender = 12;
  LONG descender = 4;
  LONG height() const { return ascender + descender; }
};
FontBox fontBox(HPS hps);

// Switches a PS to RGB colours (preparePS does this and more for a dialog control).
void useRgb(HPS hps);
void fill(HPS hps, const RECTL& r, ULONG rgb);
void fill(HPS hps, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop, ULONG rgb);
// A 3-D edge of the given width inside r: light top-left and dark bottom-right when raised.
void bevel(HPS hps, const RECTL& r, LONG width, bool raised);
// A frame of one-pixel lines: top and left in `topLeft`, bottom and right in `bottomRight`.
void frame(HPS hps, const RECTL& r, ULONG topLeft, ULONG bottomRight);
// The dotted rectangle that marks the focus.
void focusFrame(HPS hps, const RECTL& r, ULONG rgb);
// Text with its baseline at (x, baseline), clipped by the PS only.
void text(HPS hps, LONG x, LONG baseline, std::string_view utf8, ULONG rgb);
LONG textWidth(HPS hps, std::string_view utf8);
// A label with a "~" mnemonic: its width (the marks take no room), and the label drawn in r,
// vertically centred, the mnemonic underlined.
LONG mnemonicTextWidth(HPS hps, std::string_view text);
void text(HPS hps, const RECTL& r, std::string_view text, ULONG rgb, ULONG align);
// Height of a text line in the PS's current font.
LONG lineHeight(HPS hps);

RECTL windowRect(HWND hwnd);
// The window text (UTF-8) whole.
std::string windowText(HWND hwnd);
// The width of a vertical scroll bar (a control's own, inside it).
LONG scrollBarWidth();
RECTL inset(const RECTL& r, LONG by);

// WM_CONTROL to the owner, as MPFROM2SHORT(id, code) with the control in mp2.
MRESULT notifyOwner(HWND hwnd, USHORT code);
// Hands a message the control does not use to its owner (keys go up to the dialog this way).
MRESULT passToOwner(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The first mnemonic character ("~x") of a text, lower-cased; 0 when there is none.
char32_t mnemonicOf(std::string_view utf8);
char32_t lowerCase(char32_t c);

// Window texts <-> characters, by the codec's one rule (gpi/cp437.h): a text that is no UTF-8
// is code page 437, so text that comes straight from data bytes still shows its characters.
using gpi::decodeText;
using gpi::encodeChar;
using gpi::encodeText;
// A typed character (code page 437 byte from WM_CHAR) as Unicode.
char32_t typedChar(USHORT cp437);

// Keys of WM_CHAR, unpacked.
struct KeyInput {
  USHORT flags = 0;
  USHORT ch = 0;
  USHORT vk = 0;
  bool down() const { return !(flags & KC_KEYUP); }
  bool shift() const { return flags & KC_SHIFT; }
  bool ctrl() const { return flags & KC_CTRL; }
  bool alt() const { return flags & KC_ALT; }
  bool isVirtual(USHORT key) const { return (flags & KC_VIRTUALKEY) && vk == key; }
  bool isCtrlLetter(char letter) const;  // Ctrl+letter in either case (or its control code)
};
KeyInput keyInput(MPARAM mp1, MPARAM mp2);

}  // namespace controls
