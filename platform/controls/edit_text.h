// The editable text of an entry field or a multi-line edit: characters (code points; the
// window text is their UTF-8 form) with an anchor and a cursor, the selection between them,
// a limit on what may be typed, and the clipboard and erasing keys both controls share.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/control_look.h"

namespace controls {

// What an editing key does, the same in every editable control: Ctrl+C / Ctrl+Ins copy,
// Ctrl+X / Shift+Del cut, Ctrl+V / Shift+Ins paste, Backspace and Delete erase, and a plain
// Insert is taken and does nothing.
enum class EditKey { none, swallow, copy, cut, paste, eraseBack, eraseForward };
EditKey editKeyOf(const KeyInput& k);

struct EditText {
  std::u32string text;
  size_t limit = 0;
  size_t anchor = 0;
  size_t cursor = 0;
  bool readOnly = false;
  bool focused = false;
  bool tracking = false;  // button 1 is down and selecting
  bool changed = false;
  bool storing = false;   // our own WinSetWindowText: not a new text from outside

  // WM_CREATE: the text and the read-only style the window is made with.
  void create(const CREATESTRUCT* cs, ULONG readOnlyStyle);
  // The window text: our text stored (UTF-8), or a new one taken from WM_SETWINDOWPARAMS
  // (`given`, or the stored window text) with the cursor at the start. Data bytes that are no
  // UTF-8 are taken as code page 437 and stored back in their UTF-8 form.
  void store(HWND hwnd);
  void take(HWND hwnd, const char* given);

  size_t selMin() const;
  size_t selMax() const;
  bool hasSelection() const { return anchor != cursor; }
  std::string selectionText() const;  // UTF-8
  // How many characters may still go in, the selection counted as gone.
  size_t room() const;

  bool deleteSelection();
  // Puts as much of `chars` as there is room for in place of the selection; false when
  // nothing changed.
  bool insert(std::u32string chars);
  // Carries out every editing key but paste (which each control filters its own way); true
  // when the text changed. Read-only text is copied but never changed.
  bool apply(EditKey key);
};

// The clipboard's text as characters.
std::u32string clipboardChars();

// A PS of the window for a measurement outside WM_PAINT, prepared like the control's paint.
template <class F>
auto withPS(HWND hwnd, F f) {
  HPS hps = WinGetPS(hwnd);
  preparePS(hps, hwnd);
  auto result = f(hps);
  WinReleasePS(hps);
  return result;
}

// The life of an editable control's state: made at WM_CREATE from the window's text and
// style, dropped at WM_DESTROY (with the caret, should the control have the focus). Returns
// the state a message finds, null once the window is going.
template <class State>
State* editStateFor(WindowStates<State>& states, HWND hwnd, ULONG msg, MPARAM mp2, ULONG readOnlyStyle) {
  State* s = states.forMessage(hwnd, msg, [hwnd](State& gone) {
    if (gone.focused) WinDestroyCursor(hwnd);
  });
  if (s && msg == WM_CREATE) s->create(static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2)), readOnlyStyle);
  return s;
}

// An editable control's own painting, key and mouse handling, which editInput routes to.
template <class State>
struct EditHandlers {
  void (*paint)(HWND hwnd, State& s);
  MRESULT (*key)(HWND hwnd, State& s, MPARAM mp1, MPARAM mp2);
  MRESULT (*mouse)(HWND hwnd, State& s, ULONG msg, MPARAM mp1, MPARAM mp2);
};

// Routes WM_PAINT, WM_CHAR and button 1's messages the same way in every editable control;
// false for any other message, which the control handles itself.
template <class State>
bool editInput(const EditHandlers<State>& handlers, HWND hwnd, State& s, ULONG msg, MPARAM mp1, MPARAM mp2,
               MRESULT& result) {
  switch (msg) {
    case WM_PAINT: handlers.paint(hwnd, s); result = nullptr; return true;
    case WM_CHAR: result = handlers.key(hwnd, s, mp1, mp2); return true;
    case WM_BUTTON1DOWN:
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK: result = handlers.mouse(hwnd, s, msg, mp1, mp2); return true;
    default: return false;
  }
}

// Selecting with button 1: down takes the focus and the mouse and puts the cursor under the
// pointer (Shift keeps the anchor), a move with the button down drags the cursor, up lets the
// mouse go. `at()` is the text position under the pointer, `moveTo(position, extend)` moves
// the cursor. WM_BUTTON1DOWN, WM_MOUSEMOVE and WM_BUTTON1UP only.
template <class At, class MoveTo>
void trackSelection(HWND hwnd, bool& tracking, ULONG msg, MPARAM mp2, At at, MoveTo moveTo) {
  if (msg == WM_BUTTON1DOWN && WinIsWindowEnabled(hwnd)) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    WinSetCapture(HWND_DESKTOP, hwnd);
    tracking = true;
    moveTo(at(), (SHORT2FROMMP(mp2) & KC_SHIFT) != 0);
  } else if (msg == WM_MOUSEMOVE && tracking) {
    moveTo(at(), true);
  } else if (msg == WM_BUTTON1UP && tracking) {
    tracking = false;
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  }
}

}  // namespace controls
