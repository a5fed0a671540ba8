// WC_LISTBOX: a single-selection list of text lines. A vertical scroll bar (a WC_SCROLLBAR
// child) appears when the lines do not fit. Clicks and arrow keys select and notify LN_SELECT;
// Enter and a double click notify LN_ENTER.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"

namespace {

using namespace controls;

// Keeps one ListState for each list window, which listBoxProc looks up for a message and hands to
// the handlers. Clicks and keys that move the selection end in selectLine, WM_VSCROLL goes to
// scroll, and the LM_* messages read or edit the lines in listMessage. Edits change the state
// first and then call changed, which clamps the top line, brings the scroll bar into step and asks
// for a repaint. Line height and areas are worked out afresh from font and window size, not
// stored. Coordinates grow upwards, so lines are counted down from yTop.
constexpr LONG frameBorder = 2;
constexpr USHORT scrollBarId = 1;
// Lines are numbered in the messages' signed 16 bits, the negative numbers being the LIT_*
// codes: a list holds no more lines than can be numbered, so every line can be selected,
// read back and scrolled to.
constexpr LONG mostLines = 32767;

// selected is LIT_NONE or a valid index; inserting and deleting lines shift it so that it stays
// with its line.
struct ListState {
  std::vector<std::string> items;
  LONG selected = LIT_NONE;
  // Survives a deselect through LM_SELECTITEM, so onChar still has a line to start from.
  LONG cursor = 0;  // the line with the focus mark
  LONG top = 0;
  bool focused = false;
  // Created the first time the lines overflow, then hidden and shown again as needed.
  HWND scrollBar = NULLHANDLE;
};

WindowStates<ListState>& states() {
  static auto* table = new WindowStates<ListState>;  // never destroyed (window/state.h)
  return *table;
}

LONG count(const ListState& s) { return static_cast<LONG>(s.items.size()); }

// Must give the same height as paint works out, or clicks and scrolling would act on other lines
// than those drawn.
LONG itemHeight(HWND hwnd) {
  HPS hps = WinGetPS(hwnd);
  preparePS(hps, hwnd);
  LONG h = fontBox(hps).height() + 2;
  WinReleasePS(hps);
  return h;
}


// The bar takes width and not height, so the test need not know whether one is showing. An exact
// fit needs none: 6 lines of 16 in a height of 96 give 96 > 96, which is false.
bool needsScrollBar(HWND hwnd, const ListState& s, LONG lineHeight) {
  RECTL r = inset(windowRect(hwnd), frameBorder);
  return count(s) * lineHeight > r.yTop - r.yBottom;
}

RECTL lineArea(HWND hwnd, const ListState& s, LONG lineHeight) {
  RECTL r = inset(windowRect(hwnd), frameBorder);
  if (needsScrollBar(hwnd, s, lineHeight)) r.xRight -= scrollBarWidth();
  return r;
}

// Counts whole lines: a height of 100 at 16 a line gives 6, leaving out the cut seventh. The
// minimum of 1 keeps paging moving in a window lower than one line.
LONG visibleLines(HWND hwnd, const ListState& s, LONG lineHeight) {
  RECTL r = lineArea(hwnd, s, lineHeight);
  return std::max<LONG>(1, (r.yTop - r.yBottom) / lineHeight);
}

// The highest top that still fills the area: 20 lines with 6 visible give 14. A list that fits
// gives 0.
LONG maxTop(HWND hwnd, const ListState& s, LONG lineHeight) {
  return std::max<LONG>(0, count(s) - visibleLines(hwnd, s, lineHeight));
}

void updateScrollBar(HWND hwnd, ListState& s) {
  LONG lineHeight = itemHeight(hwnd);
  // Lines may have gone or the window may have grown since top was set, so it is clamped before
  // the bar is told of it.
  s.top = std::clamp<LONG>(s.top, 0, maxTop(hwnd, s, lineHeight));
  bool wanted = needsScrollBar(hwnd, s, lineHeight);
  RECTL r = inset(windowRect(hwnd), frameBorder);
  LONG width = scrollBarWidth();
  if (wanted && !s.scrollBar) {
    // The list is the bar's owner, so its WM_VSCROLL comes back to listBoxProc. The bar is created
    // without WS_VISIBLE and appears with the SWP_SHOW below.
    s.scrollBar = WinCreateWindow(hwnd, WC_SCROLLBAR, "", SBS_VERT, r.xRight - width, r.yBottom, width,
                                  r.yTop - r.yBottom, hwnd, HWND_TOP, scrollBarId, nullptr, nullptr);
  }
  if (!s.scrollBar) return;
  if (wanted) {
    WinSetWindowPos(s.scrollBar, HWND_TOP, r.xRight - width, r.yBottom, width, r.yTop - r.yBottom,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW);
    LONG visible = visibleLines(hwnd, s, lineHeight);
    // The range is in lines, so the slider position that reaches scroll is a top line as it
    // stands.
    WinSendMsg(s.scrollBar, SBM_SETSCROLLBAR, MPFROMSHORT(s.top), MPFROM2SHORT(0, maxTop(hwnd, s, lineHeight)));
    WinSendMsg(s.scrollBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(visible, count(s)), nullptr);
  } else {
    WinShowWindow(s.scrollBar, FALSE);
  }
}

void changed(HWND hwnd, ListState& s) {
  updateScrollBar(hwnd, s);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

void makeVisible(HWND hwnd, ListState& s, LONG line) {
  LONG lineHeight = itemHeight(hwnd);
  LONG visible = visibleLines(hwnd, s, lineHeight);
  if (line < s.top) s.top = line;
  if (line >= s.top + visible) s.top = line - visible + 1;
}

// makeVisible runs before changed so that the bar gets the new top. The owner is told last, so a
// query from its LN_SELECT handler sees the new selection. Selecting the same line again notifies
// again.
void selectLine(HWND hwnd, ListState& s, LONG line, bool notify) {
  if (line < 0 || line >= count(s)) return;
  s.selected = s.cursor = line;
  makeVisible(hwnd, s, line);
  changed(hwnd, s);
  if (notify) notifyOwner(hwnd, LN_SELECT);
}

void paint(HWND hwnd, ListState& s) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  preparePS(hps, hwnd);
  RECTL all = windowRect(hwnd);
  FontBox box = fontBox(hps);
  LONG lineHeight = box.height() + 2;
  RECTL area = lineArea(hwnd, s, lineHeight);
  ULONG back = ownPresColor(hwnd, PP_BACKGROUNDCOLOR, fieldWhite);
  ULONG fore = presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack);
  // Only the focus shows the selection in the highlight colours; without it the selected line
  // keeps a quiet band, so a dialog never seems to have two focused controls.
  Highlight hi = selectionColours(hwnd, back, fore);
  if (!s.focused) hi = Highlight{inactiveSelection(back), fore};
  fill(hps, inset(all, frameBorder), back);
  for (LONG line = s.top; line < count(s); ++line) {
    LONG yTop = area.yTop - (line - s.top) * lineHeight;
    if (yTop <= area.yBottom) break;
    // The max cuts the lowest line at the area's edge, keeping its band off the border.
    RECTL r{area.xLeft, std::max(area.yBottom, yTop - lineHeight), area.xRight, yTop};
    bool selected = line == s.selected;
    if (selected) fill(hps, r, hi.back);
    // The lowest line may be cut; its text is drawn only where it fits.
    if (yTop - lineHeight >= area.yBottom - 1)
      text(hps, r.xLeft + 3, yTop - 1 - box.ascender, s.items[static_cast<size_t>(line)], selected ? hi.fore : fore);
    if (s.focused && line == s.cursor) focusFrame(hps, r, selected ? hi.fore : fore);
  }
  // An empty list has no cursor line, so the focus is marked where the first line would be.
  if (s.focused && count(s) == 0) focusFrame(hps, RECTL{area.xLeft, area.yTop - lineHeight, area.xRight, area.yTop}, fore);
  frame(hps, all, shadowGrey, lightEdge);
  frame(hps, inset(all, 1), darkEdge, dialogGrey);
  WinEndPaint(hps);
}

LONG lineAt(HWND hwnd, const ListState& s, MPARAM mp1) {
  LONG lineHeight = itemHeight(hwnd);
  RECTL area = lineArea(hwnd, s, lineHeight);
  // Each coordinate is packed in 16 bits; the SHORT cast keeps one left of or below the window
  // negative.
  LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  if (x < area.xLeft || x >= area.xRight || y < area.yBottom || y >= area.yTop) return LIT_NONE;
  // With yTop 100 and 16 a line, y from 99 to 84 gives the first line shown and 83 the next.
  LONG line = s.top + (area.yTop - 1 - y) / lineHeight;
  return line < count(s) ? line : LIT_NONE;
}

MRESULT onChar(HWND hwnd, ListState& s, MPARAM mp1, MPARAM mp2) {
  KeyInput k = keyInput(mp1, mp2);
  if (!k.down() || k.alt()) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  LONG page = visibleLines(hwnd, s, itemHeight(hwnd));
  LONG from = s.selected == LIT_NONE ? s.cursor : s.selected;
  LONG to = -2;
  if (k.flags & KC_VIRTUALKEY) {
    switch (k.vk) {
      // With nothing selected an arrow selects the cursor line itself: from cursor 3, Down gives 3
      // and the next Down 4.
      case VK_UP: to = s.selected == LIT_NONE ? from : from - 1; break;
      case VK_DOWN: to = s.selected == LIT_NONE ? from : from + 1; break;
      case VK_PAGEUP: to = from - page; break;
      case VK_PAGEDOWN: to = from + page; break;
      case VK_HOME: to = 0; break;
      case VK_END: to = count(s) - 1; break;
      case VK_NEWLINE:
      case VK_ENTER:
        notifyOwner(hwnd, LN_ENTER);
        return MRFROMLONG(TRUE);
      default: break;
    }
  }
  if (to == -2 && k.ch > 0x20 && !k.ctrl()) {
    // A letter jumps to the next line that starts with it.
    char32_t wanted = lowerCase(typedChar(k.ch));
    // Starts after the current line and wraps, trying the current one last: from 2 in 5 lines the
    // order is 3, 4, 0, 1, 2. An empty list skips the loop, and with it a modulo by zero.
    for (LONG i = 1; i <= count(s) && to == -2; ++i) {
      LONG line = (from + i) % count(s);
      std::u32string chars = decodeText(s.items[static_cast<size_t>(line)]);
      if (!chars.empty() && lowerCase(chars[0]) == wanted) to = line;
    }
    if (to == -2) return MRFROMLONG(TRUE);
  }
  if (to == -2) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  // The clamp stops at the last line: Page Down from 17 by 6 in 20 lines gives 19. In an empty
  // list the key is used up without effect.
  if (count(s) > 0) selectLine(hwnd, s, std::clamp<LONG>(to, 0, count(s) - 1), true);
  return MRFROMLONG(TRUE);
}

void scroll(HWND hwnd, ListState& s, MPARAM mp2) {
  LONG lineHeight = itemHeight(hwnd);
  LONG page = visibleLines(hwnd, s, lineHeight);
  LONG top = s.top;
  switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: top = SHORT1FROMMP(mp2); break;
    default: return;
  }
  top = std::clamp<LONG>(top, 0, maxTop(hwnd, s, lineHeight));
  // At either end the clamp gives back the old top, and the owner gets no LN_SCROLL for a move
  // that did not happen.
  if (top == s.top) return;
  s.top = top;
  changed(hwnd, s);
  notifyOwner(hwnd, LN_SCROLL);
}

// A sorted insert relies on the lines already being in that order. Equal lines are passed over, so
// duplicates keep their order of arrival; with apple and pear, ascending, fig gets index 1.
// Comparison is by bytes, so Z comes before a.
LONG insertIndex(const ListState& s, SHORT where, const std::string& text) {
  if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
    LONG i = 0;
    while (i < count(s) && (where == LIT_SORTASCENDING ? s.items[static_cast<size_t>(i)] <= text
                                                        : s.items[static_cast<size_t>(i)] >= text))
      ++i;
    return i;
  }
  if (where < 0 || where > count(s)) return count(s);
  return where;
}

MRESULT listMessage(HWND hwnd, ListState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  SHORT index = static_cast<SHORT>(SHORT1FROMMP(mp1));
  bool valid = index >= 0 && index < count(s);
  switch (msg) {
    case LM_QUERYITEMCOUNT: return MRFROMLONG(count(s));
    case LM_INSERTITEM: {
      if (count(s) >= mostLines) return MRFROMLONG(static_cast<ULONG>(LIT_MEMERROR));
      std::string text = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      LONG at = insertIndex(s, index, text);
      s.items.insert(s.items.begin() + at, text);
      // A line inserted at or above the selected one pushes it down: selected 3, inserted at 3,
      // gives 4. LIT_NONE is negative and stays as it is.
      if (s.selected >= at) ++s.selected;
      changed(hwnd, s);
      return MRFROMLONG(at);
    }
    case LM_DELETEITEM:
      if (!valid) return MRFROMLONG(count(s));
      s.items.erase(s.items.begin() + index);
      if (s.selected == index) s.selected = LIT_NONE;
      else if (s.selected > index) --s.selected;
      // The inner max keeps the upper bound at 0 for an empty list, since std::clamp is undefined
      // when it lies under the lower one.
      s.cursor = std::clamp<LONG>(s.cursor, 0, std::max<LONG>(0, count(s) - 1));
      changed(hwnd, s);
      return MRFROMLONG(count(s));
    case LM_DELETEALL:
      s.items.clear();
      s.selected = LIT_NONE;
      s.cursor = s.top = 0;
      changed(hwnd, s);
      return MRFROMLONG(TRUE);
    case LM_SELECTITEM:
      if (SHORT1FROMMP(mp2)) {
        if (!valid) return MRFROMLONG(FALSE);
        selectLine(hwnd, s, index, true);
      } else if (index == LIT_NONE || index == s.selected) {
        s.selected = LIT_NONE;
        changed(hwnd, s);
      }
      return MRFROMLONG(TRUE);
    case LM_QUERYSELECTION:
      // Single selection: the one selected line comes after LIT_FIRST only.
      if (index != LIT_FIRST && s.selected <= index) return MRFROMLONG(static_cast<ULONG>(LIT_NONE));
      return MRFROMLONG(static_cast<ULONG>(s.selected));
    case LM_QUERYITEMTEXTLENGTH:
      return MRFROMLONG(valid ? static_cast<ULONG>(s.items[static_cast<size_t>(index)].size()) : static_cast<ULONG>(LIT_ERROR));
    case LM_QUERYITEMTEXT: {
      char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
      size_t room = SHORT2FROMMP(mp1);
      if (!buffer || room == 0) return MRFROMLONG(0);
      if (!valid) {
        buffer[0] = 0;
        return MRFROMLONG(0);
      }
      const std::string& item = s.items[static_cast<size_t>(index)];
      // room includes the closing zero. If the cut falls inside a UTF-8 character, n backs up to
      // its start: bytes 61 C3 A9 with room 3 give n 2, then 1, so 61 alone is copied.
      size_t n = std::min(item.size(), room - 1);
      while (n > 0 && n < item.size() && (static_cast<unsigned char>(item[n]) & 0xC0) == 0x80) --n;  // whole characters
      item.copy(buffer, n);
      buffer[n] = 0;
      return MRFROMLONG(static_cast<ULONG>(n));
    }
    case LM_SETITEMTEXT:
      if (!valid) return MRFROMLONG(FALSE);
      s.items[static_cast<size_t>(index)] = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      changed(hwnd, s);
      return MRFROMLONG(TRUE);
    case LM_SETTOPINDEX:
      // Negative numbers become 0 here; too high an index is cut to maxTop by changed.
      s.top = std::max<LONG>(0, index);
      changed(hwnd, s);
      return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX: return MRFROMLONG(static_cast<ULONG>(count(s) ? s.top : LIT_NONE));
    case LM_SEARCHSTRING: {
      std::string wanted = mp2 ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
      for (LONG i = 0; i < count(s); ++i)
        if (s.items[static_cast<size_t>(i)].compare(0, wanted.size(), wanted) == 0) return MRFROMLONG(i);
      return MRFROMLONG(static_cast<ULONG>(LIT_NONE));
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT listBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  ListState* s = states().forMessage(hwnd, msg);
  if (!s || msg == WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_PAINT: paint(hwnd, *s); return nullptr;
    case WM_BUTTON1DOWN: {
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      // WM_SETFOCUS arrives during this call, so focused is set before the line is selected. A
      // click below the last line takes the focus and leaves the selection alone.
      WinSetFocus(HWND_DESKTOP, hwnd);
      LONG line = lineAt(hwnd, *s, mp1);
      if (line != LIT_NONE) selectLine(hwnd, *s, line, true);
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1DBLCLK:
      if (lineAt(hwnd, *s, mp1) != LIT_NONE) notifyOwner(hwnd, LN_ENTER);
      return MRFROMLONG(TRUE);
    case WM_CHAR: return onChar(hwnd, *s, mp1, mp2);
    case WM_VSCROLL: scroll(hwnd, *s, mp2); return nullptr;
    case WM_SETFOCUS:
      s->focused = SHORT1FROMMP(mp2) != 0;
      WinInvalidateRect(hwnd, nullptr, FALSE);
      notifyOwner(hwnd, s->focused ? LN_SETFOCUS : LN_KILLFOCUS);
      return nullptr;
    case WM_SIZE:
    case WM_PRESPARAMCHANGED:
    case WM_ENABLE:
      // A new size or font alters how many lines fit, so the bar and top are worked out again.
      changed(hwnd, *s);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_QUERYDLGCODE: return MRFROMLONG(0);
    default: return listMessage(hwnd, *s, msg, mp1, mp2);
  }
}

}  // namespace

void controls::registerListBoxClass() { WinRegisterClass(NULLHANDLE, WC_LISTBOX, listBoxProc, CS_PUBLIC | CS_SIZEREDRAW, 0); }
