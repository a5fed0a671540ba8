// Small drawing helpers the frame controls share. Every control paints in RGB mode, so the
// colours below are 0x00RRGGBB values.
#pragma once

#include <string>
#include <string_view>

#include "platform/pm.h"

namespace framectl {

inline constexpr ULONG rgbBlack = 0x000000;
inline constexpr ULONG rgbWhite = 0xFFFFFF;
inline constexpr ULONG rgbFace = 0xCCCCCC;      // the pale grey of bars, buttons and borders
inline constexpr ULONG rgbShadow = 0x808080;
inline constexpr ULONG rgbDisabledText = 0x808080;
inline constexpr ULONG rgbSelection = 0x000080; // the selected menu item: white on dark blue

void useRgb(HPS hps);
void fill(HPS hps, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop, ULONG rgb);
inline void fill(HPS hps, const RECTL& r, ULONG rgb) { fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, rgb); }
// A 3-D edge of the given width inside r: light top-left and dark bottom-right when raised.
void bevel(HPS hps, const RECTL& r, LONG width, bool raised);
// Text width in pixels in the PS's current font; "~" mnemonic marks take no room.
LONG textWidth(HPS hps, std::string_view text);
// Text in r, vertically centred, "~" drawn as an underlined mnemonic.
void text(HPS hps, const RECTL& r, std::string_view text, ULONG rgb, ULONG align);
// Height of a text line in the PS's current font.
LONG lineHeight(HPS hps);

}  // namespace framectl
