// WC_ENTRYFIELD: one line of editable text. The text is kept as characters (the window text
// is its UTF-8 form); a typed character arrives as a code page 437 byte and is converted. No
// more than the text limit can be typed (32 unless EM_SETTEXTLIMIT or the template says
// otherwise); text set by the program is taken whole.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/controls/classes.h"
#include "platform/controls/edit_text.h"

namespace {

using namespace controls;

constexpr LONG fieldMargin = 3;  // ES_MARGIN: a sunken frame and a pixel of air around the text

// `anchor` and `cursor` are character positions in `text`, not byte offsets, and the selection
// lies between them. When they are equal nothing is selected.
struct FieldState : EditText {
  FieldState() { limit = 32; }
  LONG scrollX = 0;  // pixels of text hidden at the left
};

WindowStates<FieldState>& states() {
  static auto* table = new WindowStates<FieldState>;  // never destroyed (window/state.h)
  return *table;
}

ULONG styleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

// Caret placement, hit testing and painting all start from this rectangle, so a change here moves
// the three together. The insets match the rings that paint draws: 3 pixels with ES_MARGIN, 1
// without.
RECTL textArea(HWND hwnd) {
  RECTL r = windowRect(hwnd);
  return (styleOf(hwnd) & ES_MARGIN) ? inset(r, fieldMargin) : inset(r, 1);
}

// Pixel offset of character position `pos` from the start of the text.
LONG offsetOf(HPS hps, const FieldState& s, size_t pos) {
  // The prefix is cut by characters and only then encoded, so a character that takes several bytes
  // is never split.
  return textWidth(hps, encodeText(std::u32string_view(s.text).substr(0, pos)));
}

// Centres the font box in the area, with y counted upwards. For an area from 1 to 21, a box 16
// high and a descender of 4, the baseline is 1 + (20 - 16) / 2 + 4 = 7.
LONG baselineIn(const RECTL& area, const FontBox& box) {
  return area.yBottom + (area.yTop - area.yBottom - box.height()) / 2 + box.descender;
}

// Keeps the cursor inside the visible part (ES_AUTOSCROLL) and moves the caret there.
void placeCaret(HWND hwnd, FieldState& s) {
  RECTL area = textArea(hwnd);
  withPS(hwnd, [&](HPS hps) {
    // The text starts one pixel inside the area, and one more is kept free at the right.
    LONG width = area.xRight - area.xLeft - 2;
    LONG at = offsetOf(hps, s, s.cursor);
    LONG before = s.scrollX;
    // Scrolling goes a quarter of the width further than needed, so that typing on does not scroll
    // at every character. With width 100, scrollX 0 and the cursor at 130, scrollX becomes 55 and
    // the cursor shows at 75. Going back to 40 then gives 40 - 25 = 15.
    if (at - s.scrollX > width) s.scrollX = at - width + width / 4;
    if (at < s.scrollX) s.scrollX = std::max<LONG>(0, at - width / 4);
    if (!(styleOf(hwnd) & ES_AUTOSCROLL) && at > width) s.scrollX = before;  // no scrolling asked for
    if (s.scrollX != before) WinInvalidateRect(hwnd, nullptr, FALSE);
    // The scroll offset is kept up to date without the focus too, but the caret is created only
    // for the focused field.
    if (s.focused) {
      FontBox box = fontBox(hps);
      LONG x = area.xLeft + 1 + at - s.scrollX;
      LONG y = baselineIn(area, box) - box.descender;
      WinCreateCursor(hwnd, x, y, 2, box.height(), CURSOR_SOLID | CURSOR_FLASH, &area);
      WinShowCursor(hwnd, TRUE);
    }
    return 0;
  });
}

// Call this after every change to the text made by the user or an edit message. The owner is told
// last, when the stored text, scroll offset and caret already agree, because it may query the
// field while handling EN_CHANGE.
void edited(HWND hwnd, FieldState& s) {
  s.changed = true;
  s.store(hwnd);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
  notifyOwner(hwnd, EN_CHANGE);
}

// For changes of cursor or selection only: no EN_CHANGE, and `changed` stays as it was. The
// repaint is asked for here because placeCaret does so only when the offset changes, while the
// highlight may change without scrolling.
void moved(HWND hwnd, FieldState& s) {
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
}

// Inserts as much of `chars` as the limit leaves room for, telling the owner when some did
// not fit; false if nothing fitted.
bool insert(HWND hwnd, FieldState& s, std::u32string chars) {
  size_t room = s.room();
  // A partial fit is reported as well: five characters with room for three send EN_OVERFLOW and
  // the insertion still goes ahead.
  if (chars.size() > room) notifyOwner(hwnd, EN_OVERFLOW);
  if (chars.empty() || room == 0) return false;
  return s.insert(std::move(chars));
}

// Paste is handled here because it needs the filter and the overflow notice. Other keys go to the
// shared EditText code, whose true result is treated as a change of the text.
void apply(HWND hwnd, FieldState& s, EditKey key) {
  if (key != EditKey::paste) {
    if (s.apply(key)) edited(hwnd, s);
    return;
  }
  if (s.readOnly) return;
  std::u32string chars;
  for (char32_t c : clipboardChars())
    if (c >= 0x20) chars.push_back(c);  // one line: line breaks and tabs are dropped
  if (insert(hwnd, s, chars)) edited(hwnd, s);
}

void moveCursor(HWND hwnd, FieldState& s, size_t to, bool extend) {
  // Callers may pass a position past the end: VK_RIGHT at position 5 of a five-character text asks
  // for 6 and stays at 5.
  s.cursor = std::min(to, s.text.size());
  if (!extend) s.anchor = s.cursor;
  moved(hwnd, s);
}

MRESULT onChar(HWND hwnd, FieldState& s, MPARAM mp1, MPARAM mp2) {
  KeyInput k = keyInput(mp1, mp2);
  if (!k.down()) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  // Ctrl and Alt combinations must skip this branch, or shortcuts would be typed as letters
  // instead of reaching editKeyOf or the owner.
  if (k.ch >= 0x20 && !k.ctrl() && !k.alt()) {
    // A character that is refused, because the field is read-only or full, still counts as handled
    // and does not go on to the owner.
    if (!s.readOnly && insert(hwnd, s, std::u32string(1, typedChar(k.ch)))) edited(hwnd, s);
    return MRFROMLONG(TRUE);
  }
  if (EditKey key = editKeyOf(k); key != EditKey::none) {
    apply(hwnd, s, key);
    return MRFROMLONG(TRUE);
  }
  if (!(k.flags & KC_VIRTUALKEY)) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  switch (k.vk) {
    // The test for 0 is needed because positions are unsigned: 0 - 1 would wrap to a huge value,
    // which moveCursor would clamp to the end of the text.
    case VK_LEFT: moveCursor(hwnd, s, s.cursor > 0 ? s.cursor - 1 : 0, k.shift()); return MRFROMLONG(TRUE);
    case VK_RIGHT: moveCursor(hwnd, s, s.cursor + 1, k.shift()); return MRFROMLONG(TRUE);
    case VK_HOME: moveCursor(hwnd, s, 0, k.shift()); return MRFROMLONG(TRUE);
    case VK_END: moveCursor(hwnd, s, s.text.size(), k.shift()); return MRFROMLONG(TRUE);
    default: return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  }
}

size_t positionAt(HWND hwnd, const FieldState& s, LONG x) {
  RECTL area = textArea(hwnd);
  return withPS(hwnd, [&](HPS hps) {
    // Undoes the shift that paint applies, giving a pixel offset from the start of the whole text.
    LONG want = x - (area.xLeft + 1) + s.scrollX;
    size_t best = 0;
    LONG previous = 0;
    for (size_t pos = 1; pos <= s.text.size(); ++pos) {
      LONG at = offsetOf(hps, s, pos);
      // The nearer edge of a character wins. With characters 8 pixels wide, an offset of 11 lies
      // before the midpoint 12 of the second one and gives position 1; 12 gives position 2. Points
      // left of the text give 0, points beyond it the last position.
      if (want < (previous + at) / 2) break;
      best = pos;
      previous = at;
    }
    return best;
  });
}

void paint(HWND hwnd, FieldState& s) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  preparePS(hps, hwnd);
  RECTL all = windowRect(hwnd);
  RECTL area = textArea(hwnd);
  ULONG back = ownPresColor(hwnd, PP_BACKGROUNDCOLOR, fieldWhite);
  ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack) : disabledText;
  fill(hps, all, back);
  FontBox box = fontBox(hps);
  LONG baseline = baselineIn(area, box);
  // Negative once the text is scrolled, so the hidden part is drawn to the left of the area and
  // the frame drawn at the end covers what falls in the margin.
  LONG x0 = area.xLeft + 1 - s.scrollX;
  std::string before = encodeText(std::u32string_view(s.text).substr(0, s.selMin()));
  std::string selected = s.selectionText();
  std::string after = encodeText(std::u32string_view(s.text).substr(s.selMax()));
  LONG w1 = textWidth(hps, before), w2 = textWidth(hps, selected);
  text(hps, x0, baseline, before, fore);
  if (!selected.empty()) {
    const Highlight hi = selectionColours(hwnd, back, fore);
    fill(hps, RECTL{x0 + w1, baseline - box.descender, x0 + w1 + w2, baseline + box.ascender}, hi.back);
    text(hps, x0 + w1, baseline, selected, hi.fore);
  }
  text(hps, x0 + w1 + w2, baseline, after, fore);
  // The margin is drawn last so that scrolled text never shows in it.
  ULONG parentBack = presColor(WinQueryWindow(hwnd, QW_PARENT), PP_BACKGROUNDCOLOR, dialogGrey);
  if (styleOf(hwnd) & ES_MARGIN) {
    // Fills the margin pixels that the two sunken frames below leave over. With fieldMargin 3 that
    // is the single ring at inset 2.
    for (LONG i = 2; i < fieldMargin; ++i) frame(hps, inset(all, i), back, back);
    frame(hps, all, shadowGrey, lightEdge);
    frame(hps, inset(all, 1), darkEdge, parentBack);
  } else {
    frame(hps, all, back, back);
  }
  WinEndPaint(hps);
}

void takeText(HWND hwnd, FieldState& s, const char* given) {
  s.take(hwnd, given);
  // The old offset belonged to the old text. placeCaret starts again from 0 and scrolls only if
  // the new cursor position needs it.
  s.scrollX = 0;
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
  notifyOwner(hwnd, EN_CHANGE);
}

MRESULT onMouse(HWND hwnd, FieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_BUTTON1DBLCLK) {  // the whole text
    s.anchor = 0;
    // Extending keeps the anchor just set at 0, so everything up to the end is selected.
    moveCursor(hwnd, s, s.text.size(), true);
    return MRFROMLONG(TRUE);
  }
  // The coordinate is signed: a drag to the left of the window gives negative values, which would
  // otherwise read as positions far to the right.
  LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  trackSelection(
      hwnd, s.tracking, msg, mp2, [&] { return positionAt(hwnd, s, x); },
      [&](size_t to, bool extend) { moveCursor(hwnd, s, to, extend); });
  // Over text the pointer is the text beam.
  if (msg == WM_MOUSEMOVE) WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
  return MRFROMLONG(TRUE);
}

MRESULT fieldMessage(HWND hwnd, FieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    // A lower limit does not shorten text already in the field; it only affects later insertions.
    case EM_SETTEXTLIMIT: s.limit = SHORT1FROMMP(mp1); return MRFROMLONG(TRUE);
    case EM_QUERYSEL: return MRFROM2SHORT(s.selMin(), s.selMax());
    case EM_SETSEL:
      // Both ends are clamped, so 0 and 0xFFFF select the whole text. The second value becomes the
      // cursor, the end that is scrolled into view.
      s.anchor = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
      s.cursor = std::min<size_t>(SHORT2FROMMP(mp1), s.text.size());
      moved(hwnd, s);
      return MRFROMLONG(TRUE);
    case EM_COPY: apply(hwnd, s, EditKey::copy); return MRFROMLONG(TRUE);
    case EM_CUT: apply(hwnd, s, EditKey::cut); return MRFROMLONG(TRUE);
    case EM_PASTE: apply(hwnd, s, EditKey::paste); return MRFROMLONG(TRUE);
    case EM_CLEAR:
      if (!s.readOnly && s.deleteSelection()) edited(hwnd, s);
      return MRFROMLONG(TRUE);
    // Asking clears the flag, so a second query without an edit in between answers FALSE.
    case EM_QUERYCHANGED: return MRFROMLONG(std::exchange(s.changed, false));
    case EM_SETREADONLY: return MRFROMLONG(std::exchange(s.readOnly, SHORT1FROMMP(mp1) != 0));
    case EM_QUERYREADONLY: return MRFROMLONG(s.readOnly);
    case EM_QUERYFIRSTCHAR: return MRFROMLONG(0);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  FieldState* s = editStateFor(states(), hwnd, msg, mp2, ES_READONLY);
  if (!s || msg == WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  static constexpr EditHandlers<FieldState> handlers{paint, onChar, onMouse};
  // Input and painting are offered to the shared edit code first; only what it leaves unhandled
  // reaches the switch below.
  if (MRESULT result; editInput(handlers, hwnd, *s, msg, mp1, mp2, result)) return result;
  switch (msg) {
    case WM_SETFOCUS:
      // Must be set before placeCaret, which creates the caret only when `focused` is true.
      s->focused = SHORT1FROMMP(mp2) != 0;
      if (s->focused) {
        placeCaret(hwnd, *s);
      } else {
        WinDestroyCursor(hwnd);
        s->anchor = s->cursor;  // the selection is only shown while the field has the focus
        WinInvalidateRect(hwnd, nullptr, FALSE);
      }
      notifyOwner(hwnd, s->focused ? EN_SETFOCUS : EN_KILLFOCUS);
      return nullptr;
    case WM_SETWINDOWPARAMS:
      // While `storing` is set the message is acknowledged without taking the text, so the cursor
      // and scroll offset survive and no second EN_CHANGE is sent.
      if (!s->storing) takeText(hwnd, *s, static_cast<const char*>(PVOIDFROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_PRESPARAMCHANGED:
    case WM_ENABLE:
    case WM_SIZE:
      WinInvalidateRect(hwnd, nullptr, FALSE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_ENTRYFIELD);
    default: return fieldMessage(hwnd, *s, msg, mp1, mp2);
  }
}

}  // namespace

// No window words are reserved, since the state lives in the states() table.
void controls::registerEntryFieldClass() {
  WinRegisterClass(NULLHANDLE, WC_ENTRYFIELD, entryFieldProc, CS_PUBLIC | CS_SIZEREDRAW, 0);
}
