// Where the items go. The action bar flows its items left to right in rows from the top; an
// item with MIS_BREAK, or one that no longer fits, starts a new row. A popup stacks its items
// with a column for the check mark at the left, the accelerator texts aligned right, and a
// column for the submenu arrow.
#include <algorithm>

#include "platform/controls/control_look.h"
#include "platform/controls/menu_internal.h"

namespace controls {

namespace {

constexpr LONG barTextPad = 7;
constexpr LONG bitmapButton = 24;  // a 20 x 20 bitmap with a 2-pixel raised edge
constexpr LONG popupEdge = 2;
constexpr LONG accelGap = 24;
constexpr LONG separatorHeight = 8;

struct Measure {
  HWND window;
  HPS hps;
  explicit Measure(HWND w) : window(w), hps(WinGetPS(w)) {}
  ~Measure() { WinReleasePS(hps); }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
};

struct ItemSize {
  LONG cx, cy;
};

LONG textRowHeight(HPS hps) { return std::max<LONG>(lineHeight(hps) + 6, 20); }

ItemSize barItemSize(HPS hps, const MenuItem& item, LONG barHeightHint) {
  if (item.showsFrameIcon) return {barHeightHint, barHeightHint};
  if (item.style & MIS_BITMAP) return {bitmapButton + 1, bitmapButton};
  if (isSeparator(item)) return {8, textRowHeight(hps)};
  LONG width = mnemonicTextWidth(hps, itemLabel(item));
  LONG pad = (item.style & MIS_STATIC) ? 0 : barTextPad;  // statics are the gaps between buttons
  return {width + 2 * pad, textRowHeight(hps)};
}

// Places the items for a bar of the given width with its top row at `top`; returns the
// height used.
LONG flowBar(HPS hps, MenuState& state, LONG width, LONG top, LONG heightHint) {
  std::vector<MenuItem>& items = state.bar.items;
  LONG x = 0, rowTop = top, rowHeight = 0;
  size_t rowStart = 0;
  auto finishRow = [&](size_t end) {
    for (size_t i = rowStart; i < end; ++i) {  // centre each item in its row
      LONG h = items[i].rect.yTop - items[i].rect.yBottom;
      items[i].rect.yBottom = rowTop - rowHeight + (rowHeight - h) / 2;
      items[i].rect.yTop = items[i].rect.yBottom + h;
    }
    rowTop -= rowHeight;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    ItemSize size = barItemSize(hps, items[i], heightHint);
    bool newRow = (items[i].style & MIS_BREAK) || (x > 0 && x + size.cx > width);
    if (newRow && i > 0) {
      finishRow(i);
      rowStart = i;
      x = 0;
      rowHeight = 0;
    }
    items[i].rect = {x, 0, x + size.cx, size.cy};
    x += size.cx;
    rowHeight = std::max(rowHeight, size.cy);
  }
  finishRow(items.size());
  return top - rowTop;
}

}  // namespace

LONG barHeightFor(HWND menu, MenuState& state, LONG width) {
  Measure m(menu);
  return flowBar(m.hps, state, width, 0, WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR)) + 1;
}

void layoutBar(HWND menu, MenuState& state) {
  RECTL r{};
  WinQueryWindowRect(menu, &r);
  Measure m(menu);
  flowBar(m.hps, state, r.xRight, r.yTop, r.yTop);
}

void layoutPopup(HWND menu, MenuLevel& level) {
  Measure m(menu);
  LONG labelWidth = 0, accelWidth = 0, height = 0;
  for (const MenuItem& item : level.items) {
    labelWidth = std::max(labelWidth, mnemonicTextWidth(m.hps, itemLabel(item)));
    accelWidth = std::max(accelWidth, mnemonicTextWidth(m.hps, itemAccelText(item)));
    height += isSeparator(item) ? separatorHeight : textRowHeight(m.hps);
  }
  level.cx = 2 * popupEdge + popupCheckColumn + labelWidth + (accelWidth ? accelGap + accelWidth : 0) + popupArrowColumn;
  level.cy = 2 * popupEdge + height;
  LONG top = level.cy - popupEdge;
  for (MenuItem& item : level.items) {
    LONG h = isSeparator(item) ? separatorHeight : textRowHeight(m.hps);
    item.rect = {popupEdge, top - h, level.cx - popupEdge, top};
    top -= h;
  }
}

int itemAt(const MenuLevel& level, LONG x, LONG y) {
  for (size_t i = 0; i < level.items.size(); ++i) {
    const RECTL& r = level.items[i].rect;
    if (x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace controls
