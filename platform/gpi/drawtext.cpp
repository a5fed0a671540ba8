// WinDrawText: text laid out in a rectangle, aligned, with mnemonics and word breaks. The
// text is UTF-8 window text; in the fixed face it is shown through code page 437.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gpi/cp437.h"
#include "platform/gpi/space.h"
#include "platform/gpi/text.h"

namespace {

// One shown character, in the encoding of the face, with the input bytes it stands for.
struct Unit {
  std::string bytes;
  size_t inputBytes = 0;
  LONG width = 0;
  bool space = false;
  bool newline = false;
  bool mnemonic = false;
};

struct Line {
  size_t begin, end;  // units shown
  size_t next;        // first unit of the following line
};

std::vector<Unit> splitUnits(const gpi::Face& face, const char* text, LONG count, bool mnemonics) {
  std::vector<Unit> units;
  size_t pendingInput = 0;  // a '~' or '\r' belongs to the unit after it
  bool markNext = false;
  gpi::forEachTextChar(std::string_view(text, static_cast<size_t>(count)), [&](char32_t ch, size_t used) {
    if (ch == '\r' || (mnemonics && ch == '~' && !markNext)) {
      markNext = markNext || ch == '~';
      pendingInput += used;
      return;
    }
    Unit u;
    u.inputBytes = pendingInput + used;
    pendingInput = 0;
    u.newline = ch == '\n';
    u.space = ch == ' ';
    u.mnemonic = markNext && !u.newline;
    markNext = false;
    if (!u.newline) {
      if (face.isFixed()) {
        int code = gpi::unicodeToCp437(ch);
        u.bytes.push_back(static_cast<char>(code < 0 ? '?' : code));
      } else {
        u.bytes = gpi::encodeChar(ch);
      }
      u.width = gpi::textWidth(face, u.bytes.data(), static_cast<LONG>(u.bytes.size()));
    }
    units.push_back(std::move(u));
  });
  if (pendingInput && !units.empty()) units.back().inputBytes += pendingInput;
  return units;
}

// Greedy lines: a line ends at a newline, or under word breaking before the word that would
// pass maxWidth (a word wider than the line is cut where it overflows).
std::vector<Line> layLines(const std::vector<Unit>& units, bool wordBreak, LONG maxWidth) {
  std::vector<Line> lines;
  size_t i = 0;
  do {
    const size_t begin = i;
    LONG width = 0;
    size_t lastSpace = SIZE_MAX;
    size_t j = begin;
    size_t next = SIZE_MAX;
    for (; j < units.size() && !units[j].newline; ++j) {
      if (wordBreak && j > begin && !units[j].space && width + units[j].width > maxWidth) {
        if (lastSpace != SIZE_MAX && lastSpace > begin) j = lastSpace;
        next = j;
        break;
      }
      if (units[j].space) lastSpace = j;
      width += units[j].width;
    }
    size_t end = j;
    if (next == SIZE_MAX) next = j < units.size() ? j + 1 : j;  // past the newline
    while (end > begin && units[end - 1].space) --end;
    if (wordBreak)
      while (next < units.size() && units[next].space) ++next;
    lines.push_back(Line{begin, end, next});
    i = next;
  } while (wordBreak && i < units.size());
  return lines;
}

LONG widthOf(const std::vector<Unit>& units, size_t begin, size_t end) {
  LONG w = 0;
  for (size_t k = begin; k < end; ++k) w += units[k].width;
  return w;
}

uint32_t halfway(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1); }

}  // namespace

LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG clrBack, ULONG flCmd) {
  gpi::LockedPS ps = gpi::lockPS(hps);
  if (!ps || !prcl || (!lpchText && cchText != 0)) return 0;
  const LONG count = cchText < 0 ? static_cast<LONG>(std::strlen(lpchText)) : cchText;
  const gpi::Face& face = gpi::currentFace(*ps);
  const FONTMETRICS& m = face.metrics;
  const RECTL box = *prcl;

  std::vector<Unit> units = splitUnits(face, lpchText, count, flCmd & DT_MNEMONIC);
  const bool wordBreak = flCmd & DT_WORDBREAK;
  std::vector<Line> lines = layLines(units, wordBreak, box.xRight - box.xLeft);
  const LONG lineHeight = m.lMaxBaselineExt + ((flCmd & DT_EXTERNALLEADING) ? m.lExternalLeading : 0);
  // Under word breaking only the lines that fit are drawn (at least the first).
  if (wordBreak && lineHeight > 0) {
    size_t fit = static_cast<size_t>(std::max<LONG>(1, (box.yTop - box.yBottom) / lineHeight));
    if (lines.size() > fit) lines.resize(fit);
  }
  const LONG blockHeight = static_cast<LONG>(lines.size()) * lineHeight;
  LONG blockTop = box.yTop;
  if (flCmd & DT_BOTTOM)
    blockTop = box.yBottom + blockHeight;
  else if (flCmd & DT_VCENTER)
    blockTop = box.yBottom + (box.yTop - box.yBottom - blockHeight) / 2 + blockHeight;

  std::vector<LONG> lineX;
  LONG left = box.xRight, right = box.xLeft;
  for (const Line& line : lines) {
    LONG w = widthOf(units, line.begin, line.end);
    LONG x = box.xLeft;
    if (flCmd & DT_RIGHT)
      x = box.xRight - w;
    else if (flCmd & DT_CENTER)
      x = box.xLeft + (box.xRight - box.xLeft - w) / 2;
    lineX.push_back(x);
    left = std::min(left, x);
    right = std::max(right, x + w);
  }
  // layLines always gives at least one line.
  LONG drawn = 0;
  for (size_t k = lines.front().begin; k < lines.back().next; ++k) drawn += static_cast<LONG>(units[k].inputBytes);
  if (flCmd & DT_QUERYEXTENT) {
    *prcl = RECTL{left, blockTop - blockHeight, std::max(left, right), blockTop};
    return drawn;
  }

  uint32_t fore = 0, back = 0xFFFFFF;
  if (flCmd & DT_TEXTATTRS) {
    fore = gpi::foregroundPixel(*ps);
    back = gpi::backgroundPixel(*ps);
  } else {
    gpi::colorToRgb(ps->colors, clrFore, false, fore);
    gpi::colorToRgb(ps->colors, clrBack, true, back);
  }
  if (flCmd & DT_HALFTONE) fore = halfway(fore, back);

  // Nothing is drawn outside the rectangle.
  gpi::Canvas canvas(*ps, gpi::targetReaching(*ps, box), &box);
  if (!canvas.showing()) return drawn;
  if (flCmd & DT_ERASERECT) canvas.fill(box, back, FM_OVERPAINT);
  const gpi::TextPaint paint{fore, back, FM_OVERPAINT, BM_LEAVEALONE};
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const LONG baseline = blockTop - static_cast<LONG>(n) * lineHeight - m.lMaxAscender;
    LONG x = lineX[n];
    std::string shown;
    for (size_t k = line.begin; k < line.end; ++k) {
      if (units[k].mnemonic)
        canvas.fill(RECTL{x, baseline - m.lUnderscorePosition, x + units[k].width,
                          baseline - m.lUnderscorePosition + m.lUnderscoreSize},
                    fore, FM_OVERPAINT);
      x += units[k].width;
      shown += units[k].bytes;
    }
    gpi::drawText(canvas, face, lineX[n], baseline, shown.data(), static_cast<LONG>(shown.size()), x - lineX[n],
                  paint);
    if (flCmd & DT_UNDERSCORE)
      canvas.fill(RECTL{lineX[n], baseline - m.lUnderscorePosition, x, baseline - m.lUnderscorePosition + m.lUnderscoreSize},
                  fore, FM_OVERPAINT);
    if (flCmd & DT_STRIKEOUT)
      canvas.fill(RECTL{lineX[n], baseline + m.lStrikeoutPosition, x, baseline + m.lStrikeoutPosition + m.lStrikeoutSize},
                  fore, FM_OVERPAINT);
  }
  return drawn;
}
