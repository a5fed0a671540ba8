// How the action bar and the popups look: pale grey, the selected item white on dark blue,
// disabled items grey, bitmaps as raised buttons (sunken while pressed or selected), check
// marks at the left of a popup item and an arrow at the right of one with a submenu.
#include "platform/controls/control_look.h"
#include "platform/controls/menu_internal.h"

namespace controls {

namespace {

HBITMAP bitmapFor(MenuState& state, HPS hps, ULONG id) {
  auto it = state.bitmaps.find(id);
  if (it != state.bitmaps.end()) return it->second;
  HBITMAP bitmap = GpiLoadBitmap(hps, NULLHANDLE, id, 0, 0);
  state.bitmaps[id] = bitmap;
  return bitmap;
}

void drawCheckMark(HPS hps, LONG x, LONG yMid, ULONG rgb) {
  // A tick: a short stroke down to the right, then a long one up.
  for (LONG i = 0; i < 3; ++i) fill(hps, x + i, yMid - i, x + i + 2, yMid - i + 2, rgb);
  for (LONG i = 0; i < 6; ++i) fill(hps, x + 3 + i, yMid - 2 + i, x + 5 + i, yMid + i, rgb);
}

void drawSubmenuArrow(HPS hps, LONG xRight, LONG yMid, ULONG rgb) {
  for (LONG i = 0; i < 4; ++i) fill(hps, xRight - 10 + i, yMid - 3 + i, xRight - 9 + i, yMid + 4 - i, rgb);
}

void drawSeparator(HPS hps, const RECTL& r) {
  LONG y = (r.yBottom + r.yTop) / 2;
  fill(hps, r.xLeft + 2, y, r.xRight - 2, y + 1, shadowGrey);
  fill(hps, r.xLeft + 2, y - 1, r.xRight - 2, y, lightEdge);
}

void drawBitmapButton(MenuState& state, HPS hps, const MenuItem& item, bool down) {
  RECTL r = item.rect;
  r.xRight -= 1;  // one pixel between neighbouring buttons
  fill(hps, r, dialogGrey);
  bevel(hps, r, 2, !down);
  HBITMAP bitmap = bitmapFor(state, hps, item.bitmapId);
  POINTL at{r.xLeft + 2 + (down ? 1 : 0), r.yBottom + 2 - (down ? 1 : 0)};
  if (bitmap) WinDrawBitmap(hps, bitmap, nullptr, &at, 0, 0, DBM_NORMAL);
}

// No icon: the system menu's own glyph, a raised bar the width of the button's middle half,
// black-edged so that it reads as a handle and not as a dash.
void drawSystemMenuBar(const RECTL& button, HPS hps, bool down) {
  LONG shift = down ? 1 : 0;
  LONG width = (button.xRight - button.xLeft) * 3 / 5, height = 6;
  LONG x = button.xLeft + (button.xRight - button.xLeft - width) / 2 + shift;
  LONG y = button.yBottom + (button.yTop - button.yBottom - height) / 2 - shift;
  fill(hps, x + 1, y - 1, x + width + 1, y + height - 1, shadowGrey);
  fill(hps, x, y, x + width, y + height, inkBlack);
  fill(hps, x + 1, y + 1, x + width - 1, y + height - 1, lightEdge);
  fill(hps, x + 2, y + 1, x + width - 1, y + 2, shadowGrey);
}

void drawFrameIcon(HWND menu, HPS hps, const MenuItem& item, bool down) {
  RECTL r = item.rect;
  fill(hps, r, dialogGrey);
  bevel(hps, r, 1, !down);
  HPOINTER icon = static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(WinQueryWindow(menu, QW_OWNER), WM_QUERYICON, 0, 0)));
  // The icon drawn small (16 x 16), in the middle of the button.
  LONG x = r.xLeft + (r.xRight - r.xLeft - 16) / 2 + (down ? 1 : 0);
  LONG y = r.yBottom + (r.yTop - r.yBottom - 16) / 2 - (down ? 1 : 0);
  if (icon) {
    WinDrawPointer(hps, x, y, icon, DP_MINI);
  } else {
    drawSystemMenuBar(r, hps, down);
  }
}

ULONG textColour(const MenuItem& item, bool selected) {
  if (item.attribute & MIA_DISABLED) return disabledText;
  return selected ? lightEdge : inkBlack;
}

}  // namespace

void paintBar(MenuState& state, HPS hps) {
  useRgb(hps);
  RECTL all{};
  WinQueryWindowRect(state.hwnd, &all);
  fill(hps, all, dialogGrey);
  layoutBar(state.hwnd, state);
  for (size_t i = 0; i < state.bar.items.size(); ++i) {
    const MenuItem& item = state.bar.items[i];
    bool selected = state.bar.selected == static_cast<int>(i);
    bool down = selected || state.pressed == static_cast<int>(i);
    if (item.showsFrameIcon) {
      drawFrameIcon(state.hwnd, hps, item, down);
    } else if (item.style & MIS_BITMAP) {
      drawBitmapButton(state, hps, item, down);
    } else if (!isSeparator(item)) {
      bool lit = selected && isSelectable(item);
      if (lit) fill(hps, item.rect, selectionBlue);
      text(hps, item.rect, itemLabel(item), textColour(item, lit), DT_CENTER);
    }
  }
  if (!state.bar.items.empty() && !state.bar.items[0].showsFrameIcon)
    fill(hps, all.xLeft, all.yBottom, all.xRight, all.yBottom + 1, shadowGrey);  // the line to the client
}

void paintPopup(MenuLevel& level, HPS hps) {
  useRgb(hps);
  RECTL all{0, 0, level.cx, level.cy};
  fill(hps, all, dialogGrey);
  bevel(hps, all, 1, true);
  fill(hps, all.xLeft, all.yBottom, all.xRight, all.yBottom + 1, inkBlack);
  fill(hps, all.xRight - 1, all.yBottom, all.xRight, all.yTop, inkBlack);
  for (size_t i = 0; i < level.items.size(); ++i) {
    const MenuItem& item = level.items[i];
    if (isSeparator(item)) {
      drawSeparator(hps, item.rect);
      continue;
    }
    bool lit = level.selected == static_cast<int>(i) && isSelectable(item);
    if (lit) fill(hps, item.rect, selectionBlue);
    ULONG colour = textColour(item, lit);
    LONG yMid = (item.rect.yBottom + item.rect.yTop) / 2;
    if (item.attribute & MIA_CHECKED) drawCheckMark(hps, item.rect.xLeft + 4, yMid, colour);
    RECTL label = item.rect;
    label.xLeft += popupCheckColumn;
    label.xRight -= popupArrowColumn;
    text(hps, label, itemLabel(item), colour, DT_LEFT);
    std::string accel = itemAccelText(item);
    if (!accel.empty()) text(hps, label, accel, colour, DT_RIGHT);
    if (item.submenu) drawSubmenuArrow(hps, item.rect.xRight, yMid, colour);
  }
}

}  // namespace controls
