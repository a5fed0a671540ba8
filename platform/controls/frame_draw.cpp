/*
 * Draws the frame controls' filled boxes, 3-D edges and text in a presentation space and measures
 * that text; useRgb has to run on the space first, since the other calls pass RGB values, not
 * colour indices.
 */
#include "platform/controls/frame_draw.h"

namespace framectl {

void useRgb(HPS hps) { GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr); }

void fill(HPS hps, LONG xLeft, LONG yBottom, LONG xRight, LONG yTop, ULONG rgb) {
  // Empty or inverted rectangles draw nothing, so bevel may pass strips that vanish when its width
  // outgrows r.
  if (xRight <= xLeft || yTop <= yBottom) return;
  RECTL r{xLeft, yBottom, xRight, yTop};
  WinFillRect(hps, &r, static_cast<LONG>(rgb));
}

void bevel(HPS hps, const RECTL& r, LONG width, bool raised) {
  ULONG light = raised ? rgbWhite : rgbShadow;
  ULONG dark = raised ? rgbShadow : rgbWhite;
  for (LONG i = 0; i < width; ++i) {
    fill(hps, r.xLeft + i, r.yTop - 1 - i, r.xRight - i, r.yTop - i, light);       // top
    fill(hps, r.xLeft + i, r.yBottom + i, r.xLeft + i + 1, r.yTop - i, light);     // left
    // The dark strips come after the light ones and so take the shared bottom-left and top-right
    // corner pixels.
    fill(hps, r.xLeft + i, r.yBottom + i, r.xRight - i, r.yBottom + i + 1, dark);  // bottom
    fill(hps, r.xRight - 1 - i, r.yBottom + i, r.xRight - i, r.yTop - i, dark);    // right
  }
}

LONG textWidth(HPS hps, std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A mark before another character is dropped: "~File" measures as "File" and "a~~b" as "a~b".
    // A trailing "~" is counted.
    if (text[i] == '~' && i + 1 < text.size() && text[i + 1] != '~') continue;
    plain += text[i];
  }
  return GpiQueryTextWidth(hps, static_cast<LONG>(plain.size()), plain.c_str());
}

void text(HPS hps, const RECTL& r, std::string_view text, ULONG rgb, ULONG align) {
  RECTL box = r;
  std::string copy(text);
  WinDrawText(hps, static_cast<LONG>(copy.size()), copy.c_str(), &box, static_cast<LONG>(rgb), 0,
              align | DT_VCENTER | DT_MNEMONIC);
}

LONG lineHeight(HPS hps) {
  FONTMETRICS metrics{};
  if (!GpiQueryFontMetrics(hps, sizeof metrics, &metrics) || metrics.lMaxBaselineExt <= 0) return 16;
  return metrics.lMaxBaselineExt;
}

}  // namespace framectl
