// WC_BUTTON: push buttons (text or bitmap, BS_DEFAULT with a heavier border), auto radio
// buttons (one checked per WS_GROUP) and auto check boxes. A click is a press and a release on
// the button, or Space; push buttons post WM_COMMAND to their owner, the others send WM_CONTROL
// BN_CLICKED.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"

namespace {

using namespace controls;

// Each window of the class has one ButtonState, which buttonProc looks up for a message before
// acting on it. Input handlers only change its flags and invalidate the window; the drawing
// happens later, in WM_PAINT, from those flags and the window's style, text and colours. Mouse,
// Space and BM_CLICK all end in click, which updates the check mark of the auto kinds and tells
// the owner. Radio buttons keep no list of their group: it is worked out from the sibling windows
// when needed, and the others are unchecked by message.
struct ButtonState {
  bool checked = false;
  bool pressed = false;   // drawn pushed in
  bool tracking = false;  // the mouse went down on it and holds the capture
  bool focused = false;
  bool isDefault = false;
};

WindowStates<ButtonState>& states() {
  static auto* table = new WindowStates<ButtonState>;  // never destroyed (window/state.h)
  return *table;
}

// The kind is a number held in the low style bits, not a set of flags, so it is masked out and
// compared with ==.
ULONG kindOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & BS_PRIMARYSTYLES; }
bool isRadio(ULONG kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool isCheck(ULONG kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE; }


// The siblings in the order they were created (the dialog's template order): from the bottom of
// the z-order upwards.
std::vector<HWND> siblingsInOrder(HWND hwnd) {
  std::vector<HWND> out;
  HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  for (HWND w = WinQueryWindow(parent, QW_BOTTOM); w; w = WinQueryWindow(w, QW_PREV)) out.push_back(w);
  return out;
}

// The windows of hwnd's group: from the nearest WS_GROUP at or before it up to the next one.
std::vector<HWND> groupOf(HWND hwnd) {
  std::vector<HWND> all = siblingsInOrder(hwnd);
  size_t at = 0;
  while (at < all.size() && all[at] != hwnd) ++at;
  // A window not found among its siblings counts as a group of its own, so callers get at least
  // hwnd back.
  if (at == all.size()) return {hwnd};
  size_t first = at;
  while (first > 0 && !(WinQueryWindowULong(all[first], QWL_STYLE) & WS_GROUP)) --first;
  // The search for the end starts one past hwnd, so that hwnd's own WS_GROUP does not end its
  // group. With siblings A(WS_GROUP), B, C, D(WS_GROUP) and hwnd C, first goes back to 0 and last
  // stops at 3, giving A, B, C. Without any WS_GROUP before hwnd the group begins at the first
  // sibling.
  size_t last = at + 1;
  while (last < all.size() && !(WinQueryWindowULong(all[last], QWL_STYLE) & WS_GROUP)) ++last;
  return std::vector<HWND>(all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(last));
}

void uncheckOthersInGroup(HWND hwnd) {
  for (HWND other : groupOf(hwnd)) {
    if (other == hwnd) continue;
    char cls[16] = {};
    WinQueryClassName(other, sizeof(cls), cls);
    // A group may hold windows of other classes, whose low style bits mean something else, so the
    // class is tested before the kind.
    if (std::string(cls) != WC_BUTTON || !isRadio(kindOf(other))) continue;
    // BM_SETCHECK only sets the flag and redraws. It neither unchecks others nor notifies the
    // owner, so this loop cannot recurse and the owner hears of one click only.
    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(0), nullptr);
  }
}

void redraw(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

void click(HWND hwnd, ButtonState& s) {
  ULONG kind = kindOf(hwnd);
  USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
  HWND owner = WinQueryWindow(hwnd, QW_OWNER);
  if (kind == BS_PUSHBUTTON || kind == BS_USERBUTTON) {
    // Posted, not sent: the owner handles the command after the button has finished with the
    // current message. A push button without an owner does nothing.
    if (owner) WinPostMsg(owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    return;
  }
  // Plain BS_RADIOBUTTON and BS_CHECKBOX match neither branch: their mark stays as it is and
  // changing it is left to the owner, through BM_SETCHECK.
  if (kind == BS_AUTORADIOBUTTON) {
    s.checked = true;
    uncheckOthersInGroup(hwnd);
    redraw(hwnd);
  } else if (kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE) {
    s.checked = !s.checked;
    redraw(hwnd);
  }
  // This is sent, so the owner runs inside the call and can already query the new check state.
  // Keep it after the state changes, and do not use s after it, since the owner's handler may
  // destroy the window.
  notifyOwner(hwnd, BN_CLICKED);
}

void paintPush(HPS hps, HWND hwnd, const ButtonState& s, ULONG style, const RECTL& all) {
  ULONG back = presColor(hwnd, PP_BACKGROUNDCOLOR, dialogGrey);
  fill(hps, all, back);
  RECTL r = all;
  // The default border takes one pixel on all sides, and the bevel and the content move inwards by
  // it.
  if (s.isDefault) {
    frame(hps, r, inkBlack, inkBlack);
    r = inset(r, 1);
  }
  if (s.pressed) {
    frame(hps, r, darkEdge, lightEdge);
    frame(hps, inset(r, 1), shadowGrey, back);
  } else {
    frame(hps, r, lightEdge, darkEdge);
    frame(hps, inset(r, 1), lightEdge, shadowGrey);
  }
  // A pressed button moves its content one pixel right and down; y grows upwards, so down is
  // minus. For a 60 x 24 button without the default border the content goes from (2,2)-(58,22) to
  // (3,1)-(59,21), the same size.
  LONG shift = s.pressed ? 1 : 0;
  RECTL content{r.xLeft + 2 + shift, r.yBottom + 2 - shift, r.xRight - 2 + shift, r.yTop - 2 - shift};
  std::string text = windowText(hwnd);
  // With BS_BITMAP a text such as "#12" names bitmap 12 instead of a label. A text without the
  // leading "#" is drawn as an ordinary label; a bitmap that fails to load leaves the face empty.
  if ((style & BS_BITMAP) && text.size() > 1 && text[0] == '#') {
    ULONG id = static_cast<ULONG>(std::strtoul(text.c_str() + 1, nullptr, 10));
    HBITMAP bitmap = GpiLoadBitmap(hps, NULLHANDLE, id, 0, 0);
    if (bitmap) {
      // Bitmaps are drawn in their own size, centred; the registry knows the size.
      const PixelArt* art = PmFindBitmap(id);
      LONG bx = art ? art->cx : 0, by = art ? art->cy : 0;
      POINTL at{(content.xLeft + content.xRight - bx) / 2, (content.yBottom + content.yTop - by) / 2};
      WinDrawBitmap(hps, bitmap, nullptr, &at, 0, 0, DBM_NORMAL);
      GpiDeleteBitmap(bitmap);
    }
  } else {
    ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack) : disabledText;
    RECTL t = content;
    WinDrawText(hps, static_cast<LONG>(text.size()), text.c_str(), &t, static_cast<LONG>(fore), static_cast<LONG>(back),
                DT_CENTER | DT_VCENTER | DT_MNEMONIC);
  }
  if (s.focused) focusFrame(hps, inset(content, 1), inkBlack);
}

void paintIndicator(HPS hps, bool radio, bool checked, LONG x, LONG y, LONG size) {
  if (!radio) {
    RECTL box{x, y, x + size, y + size};
    fill(hps, box, fieldWhite);
    frame(hps, box, shadowGrey, lightEdge);
    frame(hps, inset(box, 1), darkEdge, dialogGrey);
    if (checked) {
      GpiSetColor(hps, inkBlack);
      // The tick is drawn twice, the second time one pixel lower, to make it thicker. For a box of
      // 12 at (0,0) the first stroke runs (3,6), (5,4), (8,8).
      for (LONG d = 0; d < 2; ++d) {
        POINTL a{x + 3, y + 6 - d}, b{x + 5, y + 4 - d}, c{x + size - 4, y + size - 4 - d};
        GpiMove(hps, &a);
        GpiLine(hps, &b);
        GpiLine(hps, &c);
      }
    }
    return;
  }
  double radius = size / 2.0;
  double cx = x + radius;
  // The circle is built from one-pixel rows, measured at their middle. For size 12 the radius is
  // 6; row 0 has dy = -5.5 and half = 2.4, so it spans x + 4 to x + 8. The white fill then leaves
  // one edge pixel at both ends.
  for (LONG row = 0; row < size; ++row) {
    double dy = row + 0.5 - radius;
    double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    LONG left = static_cast<LONG>(std::lround(cx - half)), right = static_cast<LONG>(std::lround(cx + half));
    ULONG edge = dy > 0 ? shadowGrey : lightEdge;  // upper half shaded, lower half lit: sunken
    fill(hps, RECTL{left, y + row, right, y + row + 1}, edge);
    if (right - left > 3) fill(hps, RECTL{left + 1, y + row, right - 1, y + row + 1}, fieldWhite);
    // The dot is a smaller circle of radius / 2.2. For size 12 that is about 2.7, which covers
    // rows 3 to 8 with half-widths 1, 2, 3, 3, 2, 1.
    if (checked && std::fabs(dy) < radius / 2.2) {
      LONG dot = static_cast<LONG>(std::lround(std::sqrt(std::max(0.0, (radius / 2.2) * (radius / 2.2) - dy * dy))));
      fill(hps, RECTL{static_cast<LONG>(cx) - dot, y + row, static_cast<LONG>(cx) + dot, y + row + 1}, inkBlack);
    }
  }
}

void paintChoice(HPS hps, HWND hwnd, const ButtonState& s, const RECTL& all) {
  ULONG back = presColor(hwnd, PP_BACKGROUNDCOLOR, dialogGrey);
  fill(hps, all, back);
  const LONG size = 12;
  LONG y = (all.yTop + all.yBottom - size) / 2;
  paintIndicator(hps, isRadio(kindOf(hwnd)), s.checked, all.xLeft + 1, y, size);
  std::string text = windowText(hwnd);
  ULONG fore = WinIsWindowEnabled(hwnd) ? presColor(hwnd, PP_FOREGROUNDCOLOR, inkBlack) : disabledText;
  RECTL t{all.xLeft + size + 6, all.yBottom, all.xRight, all.yTop};
  WinDrawText(hps, static_cast<LONG>(text.size()), text.c_str(), &t, static_cast<LONG>(fore), static_cast<LONG>(back),
              DT_LEFT | DT_VCENTER | DT_MNEMONIC);
  if (s.focused) {
    FontBox box = fontBox(hps);
    // The label is drawn without its mnemonic mark, so the width of one "~" is taken off;
    // otherwise the focus frame would reach too far right.
    LONG width = textWidth(hps, text) - (mnemonicOf(text) ? textWidth(hps, "~") : 0);
    LONG mid = (all.yTop + all.yBottom) / 2;
    RECTL f{t.xLeft - 2, mid - box.height() / 2 - 1, std::min(all.xRight, t.xLeft + width + 2), mid + box.height() / 2 + 1};
    focusFrame(hps, f, inkBlack);
  }
}

void paint(HWND hwnd, const ButtonState& s) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  // Needed before any drawing or measuring: the colours are RGB values, and the focus frame's size
  // comes from the font selected here.
  preparePS(hps, hwnd);
  ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
  RECTL all = windowRect(hwnd);
  if (isRadio(style & BS_PRIMARYSTYLES) || isCheck(style & BS_PRIMARYSTYLES))
    paintChoice(hps, hwnd, s, all);
  else
    paintPush(hps, hwnd, s, style, all);
  WinEndPaint(hps);
}

bool inside(HWND hwnd, MPARAM mp1) {
  RECTL r = windowRect(hwnd);
  // The coordinates are made signed because, with the mouse captured, the pointer can be left of
  // or below the window: 0xFFFF must read as -1, not 65535. The right and top edges are outside.
  SHORT x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
}

MRESULT onChar(HWND hwnd, ButtonState& s, MPARAM mp1, MPARAM mp2) {
  KeyInput k = keyInput(mp1, mp2);
  bool space = (k.isVirtual(VK_SPACE) || k.ch == ' ') && !k.ctrl() && !k.alt();
  if (space) {
    if (k.down()) {
      s.pressed = true;
      // Space down only shows the press, and a repeated down changes nothing more. The click comes
      // on release, and only if the press is still on, so a key that went down in another window
      // does not click here.
      redraw(hwnd);
    } else if (s.pressed) {
      s.pressed = false;
      redraw(hwnd);
      click(hwnd, s);
    }
    return MRFROMLONG(TRUE);
  }
  return passToOwner(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  ButtonState* s = states().forMessage(hwnd, msg);
  if (s && msg == WM_CREATE) {
    auto* cs = static_cast<CREATESTRUCT*>(PVOIDFROMMP(mp2));
    // BS_DEFAULT is read only here. From then on isDefault is what counts, and BM_SETDEFAULT
    // changes it without touching the style.
    if (cs) s->isDefault = (cs->flStyle & BS_DEFAULT) != 0;
  }
  if (!s || msg == WM_CREATE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_PAINT: paint(hwnd, *s); return nullptr;
    case WM_BUTTON1DOWN:
    // The second press of a double click counts as an ordinary press, so two fast clicks give two
    // clicks.
    case WM_BUTTON1DBLCLK:
      if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
      if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & BS_NOPOINTERFOCUS)) WinSetFocus(HWND_DESKTOP, hwnd);
      // With the capture, moves and the release arrive even when the pointer has left the button.
      WinSetCapture(HWND_DESKTOP, hwnd);
      s->tracking = s->pressed = true;
      redraw(hwnd);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      // Redraws only when the pointer crosses the edge: dragging out lifts the button, dragging
      // back in pushes it down again.
      if (s->tracking && s->pressed != inside(hwnd, mp1)) {
        s->pressed = !s->pressed;
        redraw(hwnd);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1UP:
      if (!s->tracking) return MRFROMLONG(TRUE);
      s->tracking = false;
      WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      if (s->pressed) {
        s->pressed = false;
        redraw(hwnd);
        // The release point is tested as well, since the pointer may have left without a move
        // being seen. The pressed flag is already cleared, so an owner that runs during the click
        // finds the button up.
        if (inside(hwnd, mp1)) click(hwnd, *s);
      }
      return MRFROMLONG(TRUE);
    case WM_CHAR: return onChar(hwnd, *s, mp1, mp2);
    case WM_SETFOCUS:
      s->focused = SHORT1FROMMP(mp2) != 0;
      // Losing the focus while Space is held cancels the press. A mouse press is kept, as its
      // release still arrives through the capture.
      if (!s->focused && s->pressed && !s->tracking) s->pressed = false;
      redraw(hwnd);
      return nullptr;
    case BM_CLICK:
      click(hwnd, *s);
      return nullptr;
    case BM_SETCHECK: {
      bool was = s->checked;
      s->checked = SHORT1FROMMP(mp1) != 0;
      if (was != s->checked) redraw(hwnd);
      // Returns the previous check state, not the new one.
      return MRFROMLONG(was ? 1 : 0);
    }
    case BM_QUERYCHECK: return MRFROMLONG(s->checked ? 1 : 0);
    // Can be asked of any button in the group. The index counts radio buttons only: in a group of
    // a static text and two radio buttons with the second one checked, the answer is 1. With none
    // checked it is -1.
    case BM_QUERYCHECKINDEX: {
      std::vector<HWND> group = groupOf(hwnd);
      LONG index = 0;
      for (HWND w : group) {
        char cls[16] = {};
        WinQueryClassName(w, sizeof(cls), cls);
        if (std::string(cls) != WC_BUTTON || !isRadio(kindOf(w))) continue;
        if (WinSendMsg(w, BM_QUERYCHECK, nullptr, nullptr)) return MRFROMLONG(index);
        ++index;
      }
      return MRFROMLONG(static_cast<ULONG>(-1));
    }
    case BM_SETHILITE: {
      bool was = s->pressed;
      s->pressed = SHORT1FROMMP(mp1) != 0;
      redraw(hwnd);
      return MRFROMLONG(was);
    }
    case BM_QUERYHILITE: return MRFROMLONG(s->pressed);
    case BM_SETDEFAULT:
      s->isDefault = SHORT1FROMMP(mp1) != 0;
      redraw(hwnd);
      return MRFROMLONG(TRUE);
    case WM_QUERYDLGCODE: {
      ULONG kind = kindOf(hwnd);
      if (isRadio(kind)) return MRFROMLONG(DLGC_BUTTON | DLGC_RADIOBUTTON);
      if (isCheck(kind)) return MRFROMLONG(DLGC_BUTTON | DLGC_CHECKBOX);
      return MRFROMLONG(DLGC_BUTTON | DLGC_PUSHBUTTON | (s->isDefault ? DLGC_DEFAULT : 0));
    }
    case WM_MATCHMNEMONIC: {
      char32_t wanted = lowerCase(SHORT1FROMMP(mp1));
      // mnemonicOf gives 0 for a label without a mnemonic, so a wanted character of 0 must be
      // ruled out first or the two would match.
      return MRFROMLONG(wanted && mnemonicOf(windowText(hwnd)) == wanted);
    }
    case WM_SETWINDOWPARAMS:
    case WM_PRESPARAMCHANGED:
    case WM_ENABLE:
      redraw(hwnd);
      return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

// CS_SIZEREDRAW has the whole window repainted on a change of size, which the centred layout
// needs.
void controls::registerButtonClass() { WinRegisterClass(NULLHANDLE, WC_BUTTON, buttonProc, CS_PUBLIC | CS_SIZEREDRAW, 0); }
