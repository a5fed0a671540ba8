// WC_ENTRYFIELD: one line of editable text. The text is kept as characters (the window text
// is its UTF-8 form); a typed character arrives as a code page 437 byte and is converted. No
// more than the text limit can be typed (32 unless EM_SETTEXTLIMIT or the template says
// otherwise); text set by the program is taken whole.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"

namespace {

using namespace controls;

constexpr LONG kMargin = 3;  // ES_MARGIN: a sunken frame and a pixel of air around the text

struct FieldState {
  std::u32string text;
  size_t limit = 32;
  size_t anchor = 0;
  size_t cursor = 0;
  LONG scrollX = 0;  // pixels of text hidden at the left
  bool focused = false;
  bool tracking = false;
  bool readOnly = false;
  bool changed = false;
  bool storing = false;  // our own WinSetWindowText: not a new text from outside
};

WindowStates<FieldState> states;

ULONG styleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

RECTL textArea(HWND hwnd) {
  RECTL r = windowRect(hwnd);
  return (styleOf(hwnd) & ES_MARGIN) ? inset(r, kMargin) : inset(r, 1);
}

size_t selMin(const FieldState& s) { return std::min(s.anchor, s.cursor); }
size_t selMax(const FieldState& s) { return std::max(s.anchor, s.cursor); }

// Pixel offset of character position `pos` from the start of the text.
LONG offsetOf(HPS hps, const FieldState& s, size_t pos) {
  return textWidth(hps, encodeText(std::u32string_view(s.text).substr(0, pos)));
}

template <class F>
auto withPS(HWND hwnd, F f) {
  HPS hps = WinGetPS(hwnd);
  preparePS(hps, hwnd);
  auto result = f(hps);
  WinReleasePS(hps);
  return result;
}

LONG baselineIn(const RECTL& area, const FontBox& box) {
  return area.yBottom + (area.yTop - area.yBottom - box.height()) / 2 + box.descender;
}

// Keeps the cursor inside the visible part (ES_AUTOSCROLL) and moves the caret there.
void placeCaret(HWND hwnd, FieldState& s) {
  RECTL area = textArea(hwnd);
  withPS(hwnd, [&](HPS hps) {
    LONG width = area.xRight - area.xLeft - 2;
    LONG at = offsetOf(hps, s, s.cursor);
    LONG before = s.scrollX;
    if (at - s.scrollX > width) s.scrollX = at - width + width / 4;
    if (at < s.scrollX) s.scrollX = std::max<LONG>(0, at - width / 4);
    if (!(styleOf(hwnd) & ES_AUTOSCROLL) && at > width) s.scrollX = before;  // no scrolling asked for
    if (s.scrollX != before) WinInvalidateRect(hwnd, nullptr, FALSE);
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

void storeText(HWND hwnd, FieldState& s) {
  s.storing = true;
  WinSetWindowText(hwnd, encodeText(s.text).c_str());
  s.storing = false;
}

void edited(HWND hwnd, FieldState& s) {
  s.changed = true;
  storeText(hwnd, s);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
  notifyOwner(hwnd, EN_CHANGE);
}

void moved(HWND hwnd, FieldState& s) {
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
}

bool deleteSelection(FieldState& s) {
  if (s.anchor == s.cursor) return false;
  size_t from = selMin(s);
  s.text.erase(from, selMax(s) - from);
  s.anchor = s.cursor = from;
  return true;
}

// Inserts as much of `chars` as the limit leaves room for; false if nothing fitted.
bool insert(HWND hwnd, FieldState& s, std::u32string chars) {
  size_t room = s.text.size() - (selMax(s) - selMin(s));
  room = room >= s.limit ? 0 : s.limit - room;
  if (chars.size() > room) {
    chars.resize(room);
    notifyOwner(hwnd, EN_OVERFLOW);
  }
  if (chars.empty()) return false;
  deleteSelection(s);
  s.text.insert(s.cursor, chars);
  s.cursor += chars.size();
  s.anchor = s.cursor;
  return true;
}

void copySelection(const FieldState& s) {
  if (s.anchor == s.cursor) return;
  putOnClipboard(encodeText(std::u32string_view(s.text).substr(selMin(s), selMax(s) - selMin(s))));
}

void cut(HWND hwnd, FieldState& s) {
  if (s.readOnly || s.anchor == s.cursor) return;
  copySelection(s);
  deleteSelection(s);
  edited(hwnd, s);
}

void paste(HWND hwnd, FieldState& s) {
  if (s.readOnly) return;
  std::u32string chars;
  for (char32_t c : decodeText(clipboardText()))
    if (c >= 0x20) chars.push_back(c);  // one line: line breaks and tabs are dropped
  if (insert(hwnd, s, chars)) edited(hwnd, s);
}

void moveCursor(HWND hwnd, FieldState& s, size_t to, bool extend) {
  s.cursor = std::min(to, s.text.size());
  if (!extend) s.anchor = s.cursor;
  moved(hwnd, s);
}

MRESULT onChar(HWND hwnd, FieldState& s, MPARAM mp1, MPARAM mp2) {
  KeyInput k = keyInput(mp1, mp2);
  if (!k.down()) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  if (k.isCtrlLetter('c')) { copySelection(s); return MRFROMLONG(TRUE); }
  if (k.isCtrlLetter('x')) { cut(hwnd, s); return MRFROMLONG(TRUE); }
  if (k.isCtrlLetter('v')) { paste(hwnd, s); return MRFROMLONG(TRUE); }
  if (k.ch >= 0x20 && !k.ctrl() && !k.alt()) {
    if (!s.readOnly && insert(hwnd, s, std::u32string(1, typedChar(k.ch)))) edited(hwnd, s);
    return MRFROMLONG(TRUE);
  }
  if (!(k.flags & KC_VIRTUALKEY)) return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  switch (k.vk) {
    case VK_LEFT: moveCursor(hwnd, s, s.cursor > 0 ? s.cursor - 1 : 0, k.shift()); return MRFROMLONG(TRUE);
    case VK_RIGHT: moveCursor(hwnd, s, s.cursor + 1, k.shift()); return MRFROMLONG(TRUE);
    case VK_HOME: moveCursor(hwnd, s, 0, k.shift()); return MRFROMLONG(TRUE);
    case VK_END: moveCursor(hwnd, s, s.text.size(), k.shift()); return MRFROMLONG(TRUE);
    case VK_BACKSPACE:
      if (s.readOnly) return MRFROMLONG(TRUE);
      if (!deleteSelection(s)) {
        if (s.cursor == 0) return MRFROMLONG(TRUE);
        s.text.erase(--s.cursor, 1);
        s.anchor = s.cursor;
      }
      edited(hwnd, s);
      return MRFROMLONG(TRUE);
    case VK_DELETE:
      if (k.shift()) { cut(hwnd, s); return MRFROMLONG(TRUE); }
      if (s.readOnly) return MRFROMLONG(TRUE);
      if (!deleteSelection(s)) {
        if (s.cursor >= s.text.size()) return MRFROMLONG(TRUE);
        s.text.erase(s.cursor, 1);
      }
      edited(hwnd, s);
      return MRFROMLONG(TRUE);
    case VK_INSERT:
      if (k.ctrl()) copySelection(s);
      else if (k.shift()) paste(hwnd, s);
      return MRFROMLONG(TRUE);
    default: return passToOwner(hwnd, WM_CHAR, mp1, mp2);
  }
}

size_t positionAt(HWND hwnd, const FieldState& s, LONG x) {
  RECTL area = textArea(hwnd);
  return withPS(hwnd, [&](HPS hps) {
    LONG want = x - (area.xLeft + 1) + s.scrollX;
    size_t best = 0;
    LONG previous = 0;
    for (size_t pos = 1; pos <= s.text.size(); ++pos) {
      LONG at = offsetOf(hps, s, pos);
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
  ULONG back = ownPresColor(hwnd, PP_BACKGROUNDCOLOR, kFieldWhite);
  ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, kBlack) : kDisabledText;
  fill(hps, all, back);
  FontBox box = fontBox(hps);
  LONG baseline = baselineIn(area, box);
  LONG x0 = area.xLeft + 1 - s.scrollX;
  std::string before = encodeText(std::u32string_view(s.text).substr(0, selMin(s)));
  std::string selected = encodeText(std::u32string_view(s.text).substr(selMin(s), selMax(s) - selMin(s)));
  std::string after = encodeText(std::u32string_view(s.text).substr(selMax(s)));
  LONG w1 = textWidth(hps, before), w2 = textWidth(hps, selected);
  text(hps, x0, baseline, before, fore);
  if (!selected.empty()) {
    ULONG hiBack = ownPresColor(hwnd, PP_HILITEBACKGROUNDCOLOR, kSelectionBlue);
    ULONG hiFore = ownPresColor(hwnd, PP_HILITEFOREGROUNDCOLOR, hasPresColor(hwnd, PP_HILITEBACKGROUNDCOLOR) ? fore : kLight);
    fill(hps, RECTL{x0 + w1, baseline - box.descender, x0 + w1 + w2, baseline + box.ascender}, hiBack);
    text(hps, x0 + w1, baseline, selected, hiFore);
  }
  text(hps, x0 + w1 + w2, baseline, after, fore);
  // The margin is drawn last so that scrolled text never shows in it.
  ULONG parentBack = presColor(WinQueryWindow(hwnd, QW_PARENT), PP_BACKGROUNDCOLOR, kDialogGrey);
  if (styleOf(hwnd) & ES_MARGIN) {
    for (LONG i = 2; i < kMargin; ++i) frame(hps, inset(all, i), back, back);
    frame(hps, all, kShadow, kLight);
    frame(hps, inset(all, 1), kDarkEdge, parentBack);
  } else {
    frame(hps, all, back, back);
  }
  WinEndPaint(hps);
}

void takeText(HWND hwnd, FieldState& s, const char* given) {
  std::string bytes;
  if (given) {
    bytes = given;
  } else {
    LONG length = WinQueryWindowTextLength(hwnd);
    bytes.assign(static_cast<size_t>(length) + 1, '\0');
    bytes.resize(static_cast<size_t>(WinQueryWindowText(hwnd, length + 1, bytes.data())));
  }
  s.text = decodeText(bytes);
  s.anchor = s.cursor = 0;
  s.scrollX = 0;
  s.changed = true;
  if (encodeText(s.text) != bytes) storeText(hwnd, s);  // data bytes: keep the UTF-8 form
  WinInvalidateRect(hwnd, nullptr, FALSE);
  placeCaret(hwnd, s);
  notifyOwner(hwnd, EN_CHANGE);
}

MRESULT onMouse(HWND hwnd, FieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  switch (msg) {
    case WM_BUTTON1DOWN:
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      WinSetCapture(HWND_DESKTOP, hwnd);
      s.tracking = true;
      moveCursor(hwnd, s, positionAt(hwnd, s, x), (SHORT2FROMMP(mp2) & KC_SHIFT) != 0);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (s.tracking) moveCursor(hwnd, s, positionAt(hwnd, s, x), true);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (s.tracking) {
        s.tracking = false;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
      s.anchor = 0;
      moveCursor(hwnd, s, s.text.size(), true);
      return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT fieldMessage(HWND hwnd, FieldState& s, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case EM_SETTEXTLIMIT: s.limit = SHORT1FROMMP(mp1); return MRFROMLONG(TRUE);
    case EM_QUERYSEL: return MRFROM2SHORT(selMin(s), selMax(s));
    case EM_SETSEL:
      s.anchor = std::min<size_t>(SHORT1FROMMP(mp1), s.text.size());
      s.cursor = std::min<size_t>(SHORT2FROMMP(mp1), s.text.size());
      moved(hwnd, s);
      return MRFROMLONG(TRUE);
    case EM_COPY: copySelection(s); return MRFROMLONG(TRUE);
    case EM_CUT: cut(hwnd, s); return MRFROMLONG(TRUE);
    case EM_PASTE: paste(hwnd, s); return MRFROMLONG(TRUE);
    case EM_CLEAR:
      if (!s.readOnly && deleteSelection(s)) edited(hwnd, s);
      return MRFROMLONG(TRUE);
    case EM_QUERYCHANGED: {
      bool was = s.changed;
      s.changed = false;
      return MRFROMLONG(was);
    }
    case EM_SETREADONLY: {
      bool was = s.readOnly;
      s.readOnly = SHORT1FROMMP(mp1) != 0;
      return MRFROMLONG(was);
    }
    case EM_QUERYREADONLY: return MRFROMLONG(s.readOnly);
    case EM_QUERYFIRSTCHAR: return MRFROMLONG(0);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  FieldState* s = states.find(hwnd);
  if (msg == WM_CREATE) {
    s = &states.add(hwnd, std::make_unique<FieldState>());
    auto* cs = static_cast<CREATESTRUCT*>(PVOIDFROMMP(mp2));
    if (cs) {
      s->readOnly = (cs->flStyle & ES_READONLY) != 0;
      s->text = decodeText(cs->pszText ? cs->pszText : "");
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  if (msg == WM_DESTROY) {
    if (s && s->focused) WinDestroyCursor(hwnd);
    states.remove(hwnd);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_PAINT: paint(hwnd, *s); return nullptr;
    case WM_CHAR: return onChar(hwnd, *s, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK: return onMouse(hwnd, *s, msg, mp1, mp2);
    case WM_SETFOCUS:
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

void registerEntryFieldClass() {
  WinRegisterClass(NULLHANDLE, WC_ENTRYFIELD, entryFieldProc, CS_PUBLIC | CS_SIZEREDRAW, 0);
}
