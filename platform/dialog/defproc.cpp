// WinDefDlgProc: what every dialog does unless its procedure does otherwise. Esc and the
// system menu's Close become WM_COMMAND DID_CANCEL, a command ends the dialog with its id,
// Tab, Shift+Tab, the arrows, Enter and mnemonics move through the controls.
#include <algorithm>

#include "platform/controls/control_look.h"
#include "platform/dialog/dialogs.h"

namespace dialog {

namespace {

using controls::KeyInput;

ULONG dlgCode(HWND hwnd) { return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, nullptr, nullptr)); }
ULONG styleOf(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
bool canTakeFocus(HWND hwnd) { return WinIsWindowVisible(hwnd) && WinIsWindowEnabled(hwnd); }

// The control (in the tab order) that holds the focus, or is the parent of what holds it.
int focusIndex(const DialogState& state) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  for (size_t i = 0; i < state.controls.size(); ++i)
    if (focus == state.controls[i] || (focus && WinIsChild(focus, state.controls[i]))) return static_cast<int>(i);
  // Focus on none of the dialog's controls, or nowhere at all, gives -1; callers must test for it
  // before indexing.
  return -1;
}

struct Group {
  int first = 0;
  int last = 0;  // exclusive
};

// A group runs from the nearest WS_GROUP control at or before index up to the next one after it.
// With WS_GROUP on controls 0 and 3 of six, index 4 gives first 3 and last 6. The index must be
// valid, since the scan reads the style at that position at once.
Group groupAt(const DialogState& state, int index) {
  int n = static_cast<int>(state.controls.size());
  Group g{index, index + 1};
  while (g.first > 0 && !(styleOf(state.controls[static_cast<size_t>(g.first)]) & WS_GROUP)) --g.first;
  while (g.last < n && !(styleOf(state.controls[static_cast<size_t>(g.last)]) & WS_GROUP)) ++g.last;
  return g;
}

// Tabbing into a group of radio buttons lands on the checked one.
HWND checkedRadioOfGroup(const DialogState& state, int index) {
  Group g = groupAt(state, index);
  for (int i = g.first; i < g.last; ++i) {
    HWND c = state.controls[static_cast<size_t>(i)];
    if ((dlgCode(c) & DLGC_RADIOBUTTON) && canTakeFocus(c) && WinSendMsg(c, BM_QUERYCHECK, nullptr, nullptr)) return c;
  }
  // With no checked button that can take the focus, moveTab settles on the radio button it had
  // reached.
  return NULLHANDLE;
}

void moveTab(const DialogState& state, int step) {
  int n = static_cast<int>(state.controls.size());
  if (n == 0) return;
  int from = focusIndex(state);
  // Without a focused control, Tab starts before the first one and Shift+Tab wraps to the last:
  // with five controls, from 0 and step -1 give index 4.
  if (from < 0) from = step > 0 ? -1 : 0;
  // Counting up to n includes the starting control, which is tried last.
  for (int k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again.
    int i = ((from + step * k) % n + n) % n;
    HWND c = state.controls[static_cast<size_t>(i)];
    if (!(styleOf(c) & WS_TABSTOP) || !canTakeFocus(c)) continue;
    if (dlgCode(c) & DLGC_RADIOBUTTON) {
      HWND checked = checkedRadioOfGroup(state, i);
      // Leaving a group backwards or forwards skips the rest of its radio buttons.
      if (checked && checked != c && groupAt(state, i).first == groupAt(state, from < 0 ? 0 : from).first) continue;
      if (checked) c = checked;
    }
    focusControl(c);
    return;
  }
}

// True means the arrow key is used up, even when no other member of the group can take the focus.
// False comes back only when the focus is not on a button, so arrows never carry it out of the
// group.
bool moveInGroup(const DialogState& state, int step) {
  int at = focusIndex(state);
  if (at < 0 || !(dlgCode(state.controls[static_cast<size_t>(at)]) & DLGC_BUTTON)) return false;
  Group g = groupAt(state, at);
  int size = g.last - g.first;
  for (int k = 1; k < size; ++k) {
    // The position is counted from the group's start so that it wraps inside the group: in the
    // group 3 to 5, going back from 3 gives 3 + 2 = 5.
    int i = g.first + (((at - g.first) + step * k) % size + size) % size;
    HWND c = state.controls[static_cast<size_t>(i)];
    ULONG code = dlgCode(c);
    if ((code & DLGC_STATIC) || !canTakeFocus(c)) continue;
    WinSetFocus(HWND_DESKTOP, c);
    // An automatic radio button is also clicked, so the selection follows the arrow; other buttons
    // just receive the focus.
    if ((code & DLGC_RADIOBUTTON) && (styleOf(c) & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON)
      WinSendMsg(c, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    return true;
  }
  return true;
}

// A focused push button wins over the one marked as default. Failing that, the first default
// button able to take the focus is clicked, and without one nothing happens.
void pressDefault(const DialogState& state) {
  int at = focusIndex(state);
  if (at >= 0) {
    HWND focus = state.controls[static_cast<size_t>(at)];
    if (dlgCode(focus) & DLGC_PUSHBUTTON) {
      WinSendMsg(focus, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
      return;
    }
  }
  for (HWND c : state.controls)
    if ((dlgCode(c) & DLGC_DEFAULT) && canTakeFocus(c)) {
      WinSendMsg(c, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
      return;
    }
}

// Alt+letter, or a letter the focused control does not use: the control whose text marks
// that letter with "~" (a static text hands on to the control after it).
bool matchMnemonic(const DialogState& state, USHORT ch) {
  if (!ch) return false;
  size_t n = state.controls.size();
  for (size_t i = 0; i < n; ++i) {
    HWND c = state.controls[i];
    if (!WinIsWindowVisible(c) || !WinSendMsg(c, WM_MATCHMNEMONIC, MPFROMSHORT(ch), nullptr)) continue;
    ULONG code = dlgCode(c);
    if (code & DLGC_STATIC) {
      for (size_t k = i + 1; k < n; ++k) {
        HWND next = state.controls[k];
        if (!(dlgCode(next) & DLGC_STATIC) && canTakeFocus(next)) {
          focusControl(next);
          return true;
        }
      }
      // The letter counts as used even if no control after the static text can take the focus.
      return true;
    }
    // A disabled match does not end the search: a later control may carry the same letter.
    if (!canTakeFocus(c)) continue;
    WinSetFocus(HWND_DESKTOP, c);
    if (code & DLGC_BUTTON) WinSendMsg(c, BM_CLICK, MPFROMSHORT(TRUE), nullptr);
    return true;
  }
  return false;
}

void postCancel(const DialogState& state) {
  // Posted as a command, the cancel passes through the dialog's own procedure, which can handle it
  // before WinDefDlgProc dismisses the dialog.
  if (!state.claimed) WinPostMsg(state.window, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

void paintDialog(const DialogState& state, MPARAM mp1, MPARAM mp2) {
  RECTL update{0, 0, 0, 0};
  // The update rectangle must be read before the frame paints, because painting validates the
  // window and empties it.
  BOOL any = WinQueryUpdateRect(state.window, &update);
  if (state.frameProc) {
    state.frameProc(state.window, WM_PAINT, mp1, mp2);
  } else {
    HPS hps = WinBeginPaint(state.window, NULLHANDLE, nullptr);
    WinEndPaint(hps);
  }
  if (!any) return;
  // The frame draws its border and title; the inside is the dialog's background.
  RECTL inside{std::max(update.xLeft, state.clientArea.xLeft), std::max(update.yBottom, state.clientArea.yBottom),
               std::min(update.xRight, state.clientArea.xRight), std::min(update.yTop, state.clientArea.yTop)};
  // The update region is already used up here, so a plain presentation space is taken instead of a
  // second WinBeginPaint.
  HPS hps = WinGetPS(state.window);
  controls::preparePS(hps, state.window);
  controls::fill(hps, inside, controls::presColor(state.window, PP_BACKGROUNDCOLOR, controls::dialogGrey));
  WinReleasePS(hps);
}

}  // namespace

void focusControl(HWND control) {
  WinSetFocus(HWND_DESKTOP, control);
  // The range 0 to 0x7FFF covers the field's text, so typing replaces it.
  if (dlgCode(control) & DLGC_ENTRYFIELD) WinSendMsg(control, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
}

bool handleDialogKey(DialogState& state, MPARAM mp1, MPARAM mp2) {
  KeyInput k = controls::keyInput(mp1, mp2);
  if (!k.down()) return false;
  if (k.flags & KC_VIRTUALKEY) {
    switch (k.vk) {
      case VK_ESC: postCancel(state); return true;
      case VK_TAB: moveTab(state, k.shift() ? -1 : 1); return true;
      case VK_BACKTAB: moveTab(state, -1); return true;
      case VK_NEWLINE:
      case VK_ENTER: pressDefault(state); return true;
      case VK_LEFT:
      case VK_UP: return moveInGroup(state, -1);
      case VK_RIGHT:
      case VK_DOWN: return moveInGroup(state, 1);
      case VK_F4:
        if (k.alt()) {
          // Alt+F4 takes the same path as the system menu's Close: WM_CLOSE, then postCancel, then
          // WM_COMMAND with DID_CANCEL.
          WinPostMsg(state.window, WM_CLOSE, nullptr, nullptr);
          return true;
        }
        break;
      default: break;
    }
  }
  // Space and control characters are not mnemonics, nor is a letter typed with Ctrl. F4 without
  // Alt also arrives here.
  if (k.ch > 0x20 && !k.ctrl()) return matchMnemonic(state, k.ch);
  return false;
}

}  // namespace dialog

using namespace dialog;

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The shared pointer keeps the state alive until this call returns, even if the dialog leaves
  // the registry meanwhile.
  std::shared_ptr<DialogState> state = findDialog(hwndDlg);
  if (!state) return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
  switch (msg) {
    // FALSE tells buildDialog that the focus was not chosen, so the first tab stop remains the
    // initial one.
    case WM_INITDLG: return MRFROMLONG(FALSE);
    case WM_CHAR: return MRFROMLONG(handleDialogKey(*state, mp1, mp2));
    case WM_COMMAND:
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return nullptr;
    case WM_CLOSE: postCancel(*state); return nullptr;
    case WM_SYSCOMMAND:
      if (SHORT1FROMMP(mp1) == SC_CLOSE) {
        WinPostMsg(hwndDlg, WM_CLOSE, nullptr, nullptr);
        return nullptr;
      }
      break;
    case WM_CONTROL: return nullptr;
    case WM_PAINT: paintDialog(*state, mp1, mp2); return nullptr;
    default: break;
  }
  // Whatever is not handled above, such as the other system commands, goes to the frame procedure
  // that the dialog's subclassing replaced.
  return state->frameProc ? state->frameProc(hwndDlg, msg, mp1, mp2) : WinDefWindowProc(hwndDlg, msg, mp1, mp2);
}
