// WC_MLE: multi-line text with word wrap, scroll bars, a selection and the clipboard. Positions
// (MLM_SETSEL, MLM_QUERYSEL) count characters. The layout is computed once per change of text,
// width or wrap, from cached character widths, so some thousands of characters stay quick.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/edit_text.h"

namespace {

using namespace controls;

// Kept free at both the left and the right of the text, so every width computed for the text is
// the area's width less twice this.
constexpr LONG textPadding = 2;
constexpr USHORT vertBarId = 1;
constexpr USHORT horzBarId = 2;

// A half-open range of character positions. Where a line was wrapped, end equals the start of the
// next line; where it ends in a line break, the one or two break characters lie between them.
struct Line {
  size_t start = 0;
  size_t end = 0;  // exclusive; the line break itself is not part of the line
};

// lines, widest and box describe the text only while layoutValid is set; withPS brings them up to
// date before its callback runs.
struct MleState : EditText {
  MleState() { limit = 65535; }
  bool wrap = false;
  // Measured in pixels from the line's start, with -1 for none. moveLines sets it, and an edit or
  // any other movement drops it.
  LONG wantedX = -1;  // the column up and down keep to
  LONG top = 0;       // first shown line
  LONG scrollX = 0;
  // Holds at least one line after a layout, even for an empty text, so the line found by lineOf
  // can be indexed without a check.
  std::vector<Line> lines;
  LONG widest = 0;
  LONG layoutWidth = -1;
  bool layoutValid = false;
  // Valid for one font, so a change of presentation parameters has to empty it together with
  // tabWidth.
  std::unordered_map<char32_t, LONG> widths;
  LONG tabWidth = 0;  // 0 until measured
  FontBox box;
  HWND vertBar = NULLHANDLE;
  HWND horzBar = NULLHANDLE;
  // setBar writes the steps and scroll multiplies by them to turn a slider position back into
  // lines or pixels.
  LONG vertStep = 1;  // lines, and pixels across, per slider unit
  LONG horzStep = 1;
};

WindowStates<MleState>& states() {
  static auto* table = new WindowStates<MleState>;  // never destroyed (window/state.h)
  return *table;
}

ULONG styleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

RECTL innerRect(HWND hwnd) {
  RECTL r = windowRect(hwnd);
  return (styleOf(hwnd) & MLS_BORDER) ? inset(r, 1) : r;
}

// The room for the bars is taken off by style, whether or not the bar windows exist yet, so the
// layout width does not change when they are created. The origin is at the bottom left, hence the
// horizontal bar raises yBottom.
RECTL textArea(HWND hwnd) {
  RECTL r = innerRect(hwnd);
  ULONG style = styleOf(hwnd);
  if (style & MLS_VSCROLL) r.xRight -= scrollBarWidth();
  if (style & MLS_HSCROLL) r.yBottom += scrollBarWidth();
  return r;
}

// Needs the font box that layout stores, so callers have to be past the first layout.
LONG lineHeight(const MleState& s) { return s.box.height() + 1; }

LONG charWidth(HPS hps, MleState& s, char32_t c) {
  auto it = s.widths.find(c);
  if (it != s.widths.end()) return it->second;
  // Line breaks count as zero wide, whatever glyph the font has for them.
  LONG w = c == U'\r' || c == U'\n' ? 0 : textWidth(hps, encodeChar(c));
  s.widths[c] = w;
  return w;
}

// Tab stops stand every 8 characters of the font's average width (8 blanks of a proportional
// face would be barely 4 characters).
LONG tabStop(HPS hps, MleState& s) {
  if (s.tabWidth == 0) {
    FONTMETRICS metrics{};
    LONG average = GpiQueryFontMetrics(hps, sizeof metrics, &metrics) ? metrics.lAveCharWidth : 0;
    if (average <= 0) average = charWidth(hps, s, U'0');
    // The lower bound of 8 keeps the stop above zero, both for the division in advance and because
    // 0 means not yet measured.
    s.tabWidth = std::max<LONG>(8, 8 * average);
  }
  return s.tabWidth;
}

// Advance of character i when it starts at x.
LONG advance(HPS hps, MleState& s, size_t i, LONG x) {
  char32_t c = s.text[i];
  if (c == U'\t') {
    LONG stop = tabStop(hps, s);
    // With stops every 48 pixels a tab at x = 50 is 46 wide and ends at 96. One that starts
    // exactly on a stop, at 48, takes the full 48, so a tab has a width above zero everywhere.
    return (x / stop + 1) * stop - x;
  }
  return charWidth(hps, s, c);
}

// Breaks the text greedily into lines in one pass. For "ab\r\ncd" it yields the ranges 0 to 2 and
// 4 to 6: the pair of break characters counts as one break and belongs to neither line.
void layout(HPS hps, HWND hwnd, MleState& s) {
  s.box = fontBox(hps);
  RECTL area = textArea(hwnd);
  // A window narrower than its padding and bars still gets a width of 1, and the text then wraps
  // one character to a line.
  LONG width = std::max<LONG>(1, area.xRight - area.xLeft - 2 * textPadding);
  s.lines.clear();
  s.widest = 0;
  size_t i = 0, n = s.text.size();
  for (;;) {
    Line line{i, i};
    LONG x = 0;
    size_t lastBlank = std::string::npos;
    size_t next = n;
    bool hardBreak = false;
    for (;; ++i) {
      if (i >= n) {
        line.end = next = n;
        break;
      }
      char32_t c = s.text[i];
      if (c == U'\n' || c == U'\r') {
        line.end = i;
        next = (c == U'\r' && i + 1 < n && s.text[i + 1] == U'\n') ? i + 2 : i + 1;
        hardBreak = true;
        break;
      }
      LONG w = advance(hps, s, i, x);
      // The test on line.start lets each line take at least one character, however narrow the
      // field is. Without it next could equal the line's own start and the outer loop would not
      // end.
      if (s.wrap && x + w > width && i > line.start) {
        // The blank stays at the end of the line it closes. If "hello world" has room for 8 equal
        // characters, the overflow comes at position 8, the last blank is at 5, and the line
        // becomes 0 to 6. A word without a blank before it is cut where it overflows.
        line.end = next = lastBlank != std::string::npos ? lastBlank + 1 : i;
        break;
      }
      if (c == U' ' || c == U'\t') lastBlank = i;
      x += w;
    }
    s.widest = std::max(s.widest, x);
    s.lines.push_back(line);
    if (next >= n) {
      // A text ending in a line break has an empty last line for the cursor to stand on.
      if (hardBreak) s.lines.push_back(Line{n, n});
      break;
    }
    // After a word wrap this goes back from the overflowing character to the start of its word,
    // which is then measured again from x = 0.
    i = next;
  }
  s.layoutWidth = width;
  s.layoutValid = true;
}

// A PS for measuring, the text laid out first.
template <class F>
auto withPS(HWND hwnd, MleState& s, F f) {
  // The qualified name reaches the shared helper rather than this template. A callback with
  // nothing to report returns 0, since the result is passed through.
  return controls::withPS(hwnd, [&](HPS hps) {
    if (!s.layoutValid) layout(hps, hwnd, s);
    return f(hps);
  });
}

LONG lineOf(const MleState& s, size_t pos) {
  auto it = std::upper_bound(s.lines.begin(), s.lines.end(), pos, [](size_t p, const Line& l) { return p < l.start; });
  return std::max<LONG>(0, static_cast<LONG>(it - s.lines.begin()) - 1);
}

// Adds up from the start of the line because the width of a tab depends on where it stands. A pos
// beyond the line gives the x of its end.
LONG xOf(HPS hps, MleState& s, const Line& line, size_t pos) {
  LONG x = 0;
  for (size_t i = line.start; i < pos && i < line.end; ++i) x += advance(hps, s, i, x);
  return x;
}

// The inverse of xOf, rounded to the nearer edge of a character: with characters 8 wide, x = 3
// gives the position before the first one and x = 4 the position after it. Left of the line gives
// its start, right of it its end.
size_t posAt(HPS hps, MleState& s, const Line& line, LONG x) {
  LONG at = 0;
  for (size_t i = line.start; i < line.end; ++i) {
    LONG w = advance(hps, s, i, at);
    if (x < at + w / 2) return i;
    at += w;
  }
  return line.end;
}

// Counts whole lines, with at least 1 so that paging still moves in a very low window.
LONG visibleLines(HWND hwnd, const MleState& s) {
  RECTL area = textArea(hwnd);
  return std::max<LONG>(1, (area.yTop - area.yBottom) / lineHeight(s));
}

// A scroll bar counts to 0xFFFF: a longer range (the pixels across an unwrapped line of some
// thousand characters) goes in steps of as many lines or pixels as make it fit.
LONG unitsFor(LONG range) { return range / 0xFFFF + 1; }

// For a range of 100000 the step is 2 and the bar counts to 50000. Rounding up lets the last
// slider position reach the end of an uneven range; what it overshoots is cut off by clampView
// after the multiplication in scroll.
void setBar(HWND bar, LONG value, LONG range, LONG visible, LONG total, LONG& step) {
  step = unitsFor(range);
  auto units = [step](LONG v) { return static_cast<USHORT>(std::min<LONG>((v + step - 1) / step, 0xFFFF)); };
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(units(value)), MPFROM2SHORT(0, units(range)));
  // Neither part may be 0, so an empty extent is reported as one unit.
  WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(std::max<USHORT>(units(visible), 1), std::max<USHORT>(units(total), 1)), nullptr);
}

// Creates each bar the first time it is needed and afterwards just moves it and sets its values,
// so it can run on every refresh. It reads lines and widest and therefore has to follow the
// layout.
void updateScrollBars(HWND hwnd, MleState& s) {
  ULONG style = styleOf(hwnd);
  RECTL inner = innerRect(hwnd);
  RECTL area = textArea(hwnd);
  LONG w = scrollBarWidth();
  if ((style & MLS_VSCROLL) && !s.vertBar)
    s.vertBar = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, inner.xRight - w, area.yBottom, w,
                                inner.yTop - area.yBottom, hwnd, HWND_TOP, vertBarId, nullptr, nullptr);
  if ((style & MLS_HSCROLL) && !s.horzBar)
    s.horzBar = WinCreateWindow(hwnd, WC_SCROLLBAR, "", WS_VISIBLE | SBS_HORZ, inner.xLeft, inner.yBottom,
                                area.xRight - inner.xLeft, w, hwnd, HWND_TOP, horzBarId, nullptr, nullptr);
  LONG visible = visibleLines(hwnd, s);
  LONG total = static_cast<LONG>(s.lines.size());
  if (s.vertBar) {
    WinSetWindowPos(s.vertBar, HWND_TOP, inner.xRight - w, area.yBottom, w, inner.yTop - area.yBottom, SWP_MOVE | SWP_SIZE);
    setBar(s.vertBar, s.top, std::max<LONG>(0, total - visible), visible, total, s.vertStep);
  }
  if (s.horzBar) {
    LONG width = area.xRight - area.xLeft - 2 * textPadding;
    // Wrapped lines do not scroll sideways: the bar stays in place with an empty range.
    LONG range = s.wrap ? 0 : std::max<LONG>(0, s.widest - width);
    WinSetWindowPos(s.horzBar, HWND_TOP, inner.xLeft, inner.yBottom, area.xRight - inner.xLeft, w, SWP_MOVE | SWP_SIZE);
    setBar(s.horzBar, s.scrollX, range, width, std::max(s.widest, width), s.horzStep);
  }
}

// Brings the view back after the text got shorter, the window larger or a scroll step went too
// far. With 10 lines, 4 of them visible, top can be 6 at most.
void clampView(HWND hwnd, MleState& s) {
  LONG total = static_cast<LONG>(s.lines.size());
  s.top = std::clamp<LONG>(s.top, 0, std::max<LONG>(0, total - visibleLines(hwnd, s)));
  RECTL area = textArea(hwnd);
  LONG width = area.xRight - area.xLeft - 2 * textPadding;
  s.scrollX = s.wrap ? 0 : std::clamp<LONG>(s.scrollX, 0, std::max<LONG>(0, s.widest - width));
}

void placeCaret(HWND hwnd, MleState& s) {
  // The text cursor is shared by all windows, so a control without the focus must not create one.
  if (!s.focused) return;
  withPS(hwnd, s, [&](HPS hps) {
    RECTL area = textArea(hwnd);
    LONG line = lineOf(s, s.cursor);
    LONG row = line - s.top;
    LONG x = area.xLeft + textPadding + xOf(hps, s, s.lines[static_cast<size_t>(line)], s.cursor) - s.scrollX;
    LONG y = area.yTop - (row + 1) * lineHeight(s);
    // A cursor scrolled out of view is still created but left hidden, ready for the next call
    // after a scroll.
    bool inside = row >= 0 && y >= area.yBottom && x >= area.xLeft && x < area.xRight;
    WinCreateCursor(hwnd, x, y, 2, lineHeight(s), CURSOR_SOLID | CURSOR_FLASH, &area);
    WinShowCursor(hwnd, inside ? TRUE : FALSE);
    return 0;
  });
}

// Scrolls so that the cursor can be seen.
void revealCursor(HWND hwnd, MleState& s) {
  // Changes just top and scrollX; the caller has to call refresh for the bars, the picture and the
  // text cursor to follow.
  withPS(hwnd, s, [&](HPS hps) {
    LONG line = lineOf(s, s.cursor);
    LONG visible = visibleLines(hwnd, s);
    if (line < s.top) s.top = line;
    if (line >= s.top + visible) s.top = line - visible + 1;
    if (!s.wrap) {
      RECTL area = textArea(hwnd);
      LONG width = area.xRight - area.xLeft - 2 * textPadding;
      LONG x = xOf(hps, s, s.lines[static_cast<size_t>(line)], s.cursor);
      if (x < s.scrollX) s.scrollX = std::max<LONG>(0, x - width / 4);
      // Leaves a quarter of the width free, so that typing on does not scroll at each character.
      // With a width of 200 and x = 500, scrollX becomes 350 and the cursor stands at 150. The 2
      // in the test is the cursor's own width.
      if (x > s.scrollX + width - 2) s.scrollX = x - width + width / 4;
    }
    return 0;
  });
}

void refresh(HWND hwnd, MleState& s) {
  // The empty callback is there for the layout that withPS does first; the calls below depend on
  // it. The view is then clamped before the bars and the text cursor take their positions from it.
  withPS(hwnd, s, [](HPS) { return 0; });
  clampView(hwnd, s);
  updateScrollBars(hwnd, s);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
}

void relayout(HWND hwnd, MleState& s) {
  s.layoutValid = false;
  refresh(hwnd, s);
}

// Draws the line as runs of one colour, split at both ends of the selection and around each tab.
// With positions 1 to 3 of "ab\tc" selected, the runs are "a", "b", the tab and "c".
void paintLine(HPS hps, HWND hwnd, MleState& s, const Line& line, LONG x0, LONG right, LONG yBottom, ULONG fore) {
  const ULONG back = ownPresColor(hwnd, PP_BACKGROUNDCOLOR, fieldWhite);
  const Highlight hi = selectionColours(hwnd, back, fore);
  LONG baseline = yBottom + s.box.descender + 1;
  // Without a selection both are equal and no run can lie between them.
  size_t from = s.selMin(), to = s.selMax();
  LONG x = 0;
  size_t runStart = line.start;
  LONG runX = 0;
  // Draws from runStart up to end, where x must already be the x of end; so it is called before a
  // character's width is added, or right after a tab's.
  auto flush = [&](size_t end) {
    if (end <= runStart) return;
    bool selected = runStart >= from && runStart < to;
    std::u32string_view chars = std::u32string_view(s.text).substr(runStart, end - runStart);
    if (selected) fill(hps, RECTL{x0 + runX, yBottom, x0 + x, yBottom + lineHeight(s)}, hi.back);
    // A tab has no glyph to draw: a selected one shows through the highlight filled above.
    std::u32string visible;
    for (char32_t c : chars)
      if (c != U'\t') visible.push_back(c);
    text(hps, x0 + runX, baseline, encodeText(visible), selected ? hi.fore : fore);
  };
  bool cut = false;  // the rest of the line lies right of the field: not drawn
  for (size_t i = line.start; i < line.end; ++i) {
    if (x0 + x > right) {
      flush(i);
      // Makes the final flush after the loop find nothing left to draw.
      runStart = line.end;
      cut = true;
      break;
    }
    if (i == from || i == to || s.text[i] == U'\t') {
      flush(i);
      runStart = i;
      runX = x;
    }
    x += advance(hps, s, i, x);
    if (s.text[i] == U'\t') {
      flush(i + 1);
      runStart = i + 1;
      runX = x;
    }
  }
  flush(line.end);
  // A selected line break shows as a small highlighted cell after the line.
  if (!cut && line.end < s.text.size() && line.end >= from && line.end < to &&
      (s.text[line.end] == U'\n' || s.text[line.end] == U'\r'))
    fill(hps, RECTL{x0 + x, yBottom, x0 + x + 4, yBottom + lineHeight(s)}, hi.back);
}

void paint(HWND hwnd, MleState& s) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  preparePS(hps, hwnd);
  // Lays out with the paint PS already at hand instead of getting a second one through withPS.
  if (!s.layoutValid) layout(hps, hwnd, s);
  RECTL all = windowRect(hwnd);
  RECTL area = textArea(hwnd);
  ULONG back = ownPresColor(hwnd, PP_BACKGROUNDCOLOR, fieldWhite);
  ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack) : disabledText;
  fill(hps, innerRect(hwnd), back);
  LONG x0 = area.xLeft + textPadding - s.scrollX;
  for (LONG row = 0;; ++row) {
    size_t index = static_cast<size_t>(s.top + row);
    LONG yBottom = area.yTop - (row + 1) * lineHeight(s);
    // Ends at the first row that lies wholly below the area; a row partly inside it is still
    // drawn.
    if (index >= s.lines.size() || yBottom + lineHeight(s) <= area.yBottom) break;
    paintLine(hps, hwnd, s, s.lines[index], x0, area.xRight, yBottom, fore);
  }
  // Text never shows in the padding, the scroll bar corner or below the last whole line.
  fill(hps, RECTL{innerRect(hwnd).xLeft, area.yBottom, area.xLeft + textPadding, area.yTop}, back);
  // Painted after the lines, because text scrolled sideways or cut at the right runs into the
  // padding.
  fill(hps, RECTL{area.xRight - textPadding, area.yBottom, area.xRight, area.yTop}, back);
  if ((styleOf(hwnd) & MLS_VSCROLL) && (styleOf(hwnd) & MLS_HSCROLL))
    fill(hps, RECTL{area.xRight, innerRect(hwnd).yBottom, innerRect(hwnd).xRight, area.yBottom}, dialogGrey);
  if (styleOf(hwnd) & MLS_BORDER) {
    ULONG border = ownPresColor(hwnd, PP_BORDERCOLOR, inkBlack);
    frame(hps, all, border, border);
  }
  WinEndPaint(hps);
}

// Every change of the text ends here. The owner is told last, when text, layout and view agree
// again, because it may query the control from within the notification.
void edited(HWND hwnd, MleState& s) {
  s.changed = true;
  s.wantedX = -1;
  s.store(hwnd);
  s.layoutValid = false;
  withPS(hwnd, s, [](HPS) { return 0; });
  revealCursor(hwnd, s);
  refresh(hwnd, s);
  notifyOwner(hwnd, MLN_CHANGE);
}

void moveTo(HWND hwnd, MleState& s, size_t pos, bool extend, bool keepColumn = false) {
  // Cutting pos to the length lets callers pass positions past the end, such as cursor + 1 for the
  // right arrow key.
  s.cursor = std::min(pos, s.text.size());
  if (!extend) s.anchor = s.cursor;
  if (!keepColumn) s.wantedX = -1;
  revealCursor(hwnd, s);
  refresh(hwnd, s);
}

void apply(HWND hwnd, MleState& s, EditKey key) {
  // Paste is handled apart because it needs the clipboard's characters; in a read-only field the
  // clipboard is not even read. The other keys report whether they changed the text, so a copy
  // does not count as an edit.
  bool changed = key == EditKey::paste ? !s.readOnly && s.insert(clipboardChars()) : s.apply(key);
  if (changed) edited(hwnd, s);
}

// Up and down keep the column where the movement started.
void moveLines(HWND hwnd, MleState& s, LONG by, bool extend) {
  withPS(hwnd, s, [&](HPS hps) {
    LONG line = lineOf(s, s.cursor);
    // Taken at the first of a series of vertical moves and kept through them, so that passing a
    // short line does not pull the cursor to the left for good.
    if (s.wantedX < 0) s.wantedX = xOf(hps, s, s.lines[static_cast<size_t>(line)], s.cursor);
    LONG target = std::clamp<LONG>(line + by, 0, static_cast<LONG>(s.lines.size()) - 1);
    size_t pos = posAt(hps, s, s.lines[static_cast<size_t>(target)], s.wantedX);
    if (by < 0 && line + by < 0) pos = 0;
    if (by > 0 && line + by >= static_cast<LONG>(s.lines.size())) pos = s.text.size();
    moveTo(hwnd, s, pos, extend, true);
    return 0;
  });
}

// Indexes lines directly, so it relies on the layout that onChar has ensured.
MRESULT onVirtualKey(HWND hwnd, MleState& s, const KeyInput& k, MPARAM mp1, MPARAM mp2) {
  bool shift = k.shift();
  switch (k.vk) {
    case VK_LEFT: moveTo(hwnd, s, s.cursor > 0 ? s.cursor - 1 : 0, shift); return MRFROMLONG(TRUE);
    case VK_RIGHT: moveTo(hwnd, s, s.cursor + 1, shift); return MRFROMLONG(TRUE);
    case VK_UP: moveLines(hwnd, s, -1, shift); return MRFROMLONG(TRUE);
    case VK_DOWN: moveLines(hwnd, s, 1, shift); return MRFROMLONG(TRUE);
    case VK_PAGEUP: moveLines(hwnd, s, -visibleLines(hwnd, s), shift); return MRFROMLONG(TRUE);
    case VK_PAGEDOWN: moveLines(hwnd, s, visibleLines(hwnd, s), shift); return MRFROMLONG(TRUE);
    case VK_HOME:
      if (k.ctrl()) moveTo(hwnd, s, 0, shift);
      else moveTo(hwnd, s, s.lines[static_cast<size_t>(lineOf(s, s.cursor))].start, shift);
      return MRFROMLONG(TRUE);
    case VK_END: {
      if (k.ctrl()) {
        moveTo(hwnd, s, s.text.size(), shift);
        return MRFROMLONG(TRUE);
      }
      const Line& line = s.lines[static_cast<size_t>(lineOf(s, s.cursor))];
      size_t end = line.end;
      bool wrapped = end < s.text.size() && s.text[end] != U'\n' && s.text[end] != U'\r';
      // The end of a wrapped line is also the start of the next, and lineOf would put the cursor
      // there. For "hello world" wrapped at 6 the cursor goes to 5 and stays on the line.
      if (wrapped && end > line.start && s.text[end - 1] == U' ') --end;  // before the blank the line broke at
      moveTo(hwnd, s, end, shift);
      return MRFROMLONG(TRUE);
    }
    case VK_NEWLINE:
    case VK_ENTER:
      if (!s.readOnly && s.insert(U"\n")) edited(hwnd, s);
      return MRFROMLONG(TRUE);
    default: return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  }
}

MRESULT onChar(HWND hwnd, MleState& s, MPARAM mp1, MPARAM mp2) {
  KeyInput k = keyInput(mp1, mp2);
  withPS(hwnd, s, [](HPS) { return 0; });  // keys may come before the first paint laid the text out
  if (!k.down()) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  // Tested before the virtual keys, so that the editing combinations are not taken for plain
  // movement or passed on.
  if (EditKey key = editKeyOf(k); key != EditKey::none) {
    apply(hwnd, s, key);
    return MRFROMLONG(TRUE);
  }
  // Tab and Esc belong to the dialog: they move on and cancel.
  if (k.isVirtual(VK_TAB) || k.isVirtual(VK_BACKTAB) || k.isVirtual(VK_ESC)) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  // The space bar comes as a virtual key too, but has to go on to the typing below.
  if ((k.flags & KC_VIRTUALKEY) && k.vk != VK_SPACE) return onVirtualKey(hwnd, s, k, mp1, mp2);
  // Combinations with Ctrl or Alt go to the owner instead of being typed. In a read-only field a
  // typed character is used up without effect.
  if (k.ch >= 0x20 && !k.ctrl() && !k.alt()) {
    if (!s.readOnly && s.insert(std::u32string(1, typedChar(k.ch)))) edited(hwnd, s);
    return MRFROMLONG(TRUE);
  }
  return passToOwner(hwnd, WM_CHAR, mp1, mp2);
}

size_t positionAt(HWND hwnd, MleState& s, MPARAM mp1) {
  return withPS(hwnd, s, [&](HPS hps) {
    RECTL area = textArea(hwnd);
    // Signed, because during a drag with the mouse captured the pointer can be left of or below
    // the window.
    LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    LONG row = (area.yTop - 1 - y) / lineHeight(s);
    // The division rounds towards zero and would give row 0 just above the area. Row -1 makes a
    // drag over the top edge scroll up by a line; below the bottom edge the row is already past
    // the visible ones.
    if (y >= area.yTop) row = -1;
    LONG line = std::clamp<LONG>(s.top + row, 0, static_cast<LONG>(s.lines.size()) - 1);
    return posAt(hps, s, s.lines[static_cast<size_t>(line)], x - area.xLeft - textPadding + s.scrollX);
  });
}

// Everything above the blank counts, punctuation included.
bool isWordChar(char32_t c) { return c > U' ' && c != U'\t'; }

MRESULT onMouse(HWND hwnd, MleState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_BUTTON1DBLCLK) {  // the word under the pointer
    size_t at = positionAt(hwnd, s, mp1);
    size_t from = at, to = at;
    while (from > 0 && isWordChar(s.text[from - 1])) --from;
    while (to < s.text.size() && isWordChar(s.text[to])) ++to;
    s.anchor = from;
    // Extending keeps the anchor set above, so the word becomes the selection. The search goes
    // through the text and not the lines, so a word cut by wrapping is selected whole. Between
    // blanks the selection is empty.
    moveTo(hwnd, s, to, true);
    return MRFROMLONG(TRUE);
  }
  trackSelection(
      hwnd, s.tracking, msg, mp2, [&] { return positionAt(hwnd, s, mp1); },
      [&](size_t to, bool extend) { moveTo(hwnd, s, to, extend); });
  // Over text the pointer is the text beam.
  if (msg == WM_MOUSEMOVE) WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
  return MRFROMLONG(TRUE);
}

void scroll(HWND hwnd, MleState& s, bool vertical, MPARAM mp2) {
  LONG step = vertical ? 1 : 16;
  // A page down keeps one line of the old view: 10 visible lines move by 9. Sideways a page is
  // half the area.
  LONG page = vertical ? std::max<LONG>(1, visibleLines(hwnd, s) - 1) : (textArea(hwnd).xRight - textArea(hwnd).xLeft) / 2;
  // Bound to the field itself, so the cases below may run past either end; refresh clamps the
  // value.
  LONG& value = vertical ? s.top : s.scrollX;
  switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP: value -= step; break;
    case SB_LINEDOWN: value += step; break;
    case SB_PAGEUP: value -= page; break;
    case SB_PAGEDOWN: value += page; break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: value = LONG(SHORT1FROMMP(mp2)) * (vertical ? s.vertStep : s.horzStep); break;
    default: return;
  }
  refresh(hwnd, s);
}

// A new text is shown from its top left, whatever part of the old one was in view.
void takeText(HWND hwnd, MleState& s, const char* given) {
  s.take(hwnd, given);
  s.top = s.scrollX = 0;
  s.wantedX = -1;
  relayout(hwnd, s);
}

MRESULT mleMessage(HWND hwnd, MleState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case MLM_SETWRAP: {
      bool was = s.wrap;
      s.wrap = LONGFROMMP(mp1) != 0;
      if (was != s.wrap) {
        s.scrollX = 0;
        // The lines must be built anew before the cursor can be found in them; the second refresh
        // then shows the position that revealCursor chose.
        relayout(hwnd, s);
        revealCursor(hwnd, s);
        refresh(hwnd, s);
      }
      return MRFROMLONG(TRUE);
    }
    case MLM_QUERYWRAP: return MRFROMLONG(s.wrap);
    case MLM_SETSEL:
      s.anchor = std::min<size_t>(LONGFROMMP(mp1), s.text.size());
      // Extending makes moveTo leave the anchor alone. Both ends are cut to the length of the
      // text, the anchor above and the cursor in moveTo.
      moveTo(hwnd, s, LONGFROMMP(mp2), true);
      return MRFROMLONG(TRUE);
    case MLM_QUERYSEL:
      switch (LONGFROMMP(mp1)) {
        case MLFQS_MINSEL: return MRFROMLONG(s.selMin());
        case MLFQS_MAXSEL: return MRFROMLONG(s.selMax());
        case MLFQS_ANCHORSEL: return MRFROMLONG(s.anchor);
        case MLFQS_CURSORSEL: return MRFROMLONG(s.cursor);
        default: return MRFROM2SHORT(s.selMin(), s.selMax());
      }
    case MLM_QUERYSELTEXT: {
      std::string text = s.selectionText();
      // The buffer must hold the encoded text and a closing zero byte. A null buffer asks for the
      // length alone, which counts bytes here and not characters.
      if (char* buffer = static_cast<char*>(PVOIDFROMMP(mp1))) text.copy(buffer, text.size()), buffer[text.size()] = 0;
      return MRFROMLONG(text.size());
    }
    case MLM_COPY: apply(hwnd, s, EditKey::copy); return MRFROMLONG(s.selMax() - s.selMin());
    case MLM_CUT: apply(hwnd, s, EditKey::cut); return MRFROMLONG(TRUE);
    case MLM_PASTE: apply(hwnd, s, EditKey::paste); return MRFROMLONG(TRUE);
    case MLM_CLEAR:
      if (!s.readOnly && s.deleteSelection()) edited(hwnd, s);
      return MRFROMLONG(TRUE);
    // Answers with the former setting, as MLM_SETCHANGED does.
    case MLM_SETREADONLY: return MRFROMLONG(std::exchange(s.readOnly, LONGFROMMP(mp1) != 0));
    case MLM_QUERYREADONLY: return MRFROMLONG(s.readOnly);
    case MLM_SETTEXTLIMIT: s.limit = LONGFROMMP(mp1); return MRFROMLONG(TRUE);
    case MLM_QUERYTEXTLIMIT: return MRFROMLONG(s.limit);
    case MLM_QUERYTEXTLENGTH: return MRFROMLONG(s.text.size());
    case MLM_QUERYLINECOUNT: return withPS(hwnd, s, [&](HPS) { return MRFROMLONG(s.lines.size()); });
    case MLM_CHARFROMLINE:
      return withPS(hwnd, s, [&](HPS) {
        size_t line = LONGFROMMP(mp1);
        // A line number past the last line gives -1.
        return MRFROMLONG(line < s.lines.size() ? s.lines[line].start : static_cast<ULONG>(-1));
      });
    case MLM_LINEFROMCHAR: return withPS(hwnd, s, [&](HPS) { return MRFROMLONG(lineOf(s, LONGFROMMP(mp1))); });
    case MLM_QUERYCHANGED: return MRFROMLONG(s.changed);
    case MLM_SETCHANGED: return MRFROMLONG(std::exchange(s.changed, LONGFROMMP(mp1) != 0));
    case MLM_UNDO: return MRFROMLONG(FALSE);  // no undo is kept
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  MleState* s = editStateFor(states(), hwnd, msg, mp2, MLS_READONLY);
  // The wrap style is read once, at creation; afterwards MLM_SETWRAP decides.
  if (s && msg == WM_CREATE) s->wrap = (WinQueryWindowULong(hwnd, QWL_STYLE) & MLS_WORDWRAP) != 0;
  if (!s || msg == WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  static constexpr EditHandlers<MleState> handlers{paint, onChar, onMouse};
  // Painting, keys and the mouse go through the shared input code to the three handlers; what it
  // does not take falls through to the switch.
  if (MRESULT result; editInput(handlers, hwnd, *s, msg, mp1, mp2, result)) return result;
  switch (msg) {
    case WM_VSCROLL: scroll(hwnd, *s, true, mp2); return nullptr;
    case WM_HSCROLL: scroll(hwnd, *s, false, mp2); return nullptr;
    case WM_SETFOCUS:
      s->focused = SHORT1FROMMP(mp2) != 0;
      if (s->focused) placeCaret(hwnd, *s);
      else WinDestroyCursor(hwnd);
      notifyOwner(hwnd, s->focused ? MLN_SETFOCUS : MLN_KILLFOCUS);
      return nullptr;
    case WM_SETWINDOWPARAMS:
      // While the control stores its own text this message must not take it in again: takeText
      // would scroll to the top in the middle of an edit.
      if (!s->storing) takeText(hwnd, *s, static_cast<const char*>(PVOIDFROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
      // The font may have changed, so the cached widths go before the layout that measures with
      // them.
      s->widths.clear();
      s->tabWidth = 0;
      relayout(hwnd, *s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_MLE);
    default: return mleMessage(hwnd, *s, msg, mp1, mp2);
  }
}

}  // namespace

void controls::registerMleClass() { WinRegisterClass(NULLHANDLE, WC_MLE, mleProc, CS_PUBLIC | CS_SIZEREDRAW, 0); }
