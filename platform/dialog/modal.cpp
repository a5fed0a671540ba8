// Loading, running and ending dialogs. A dialog runs on the thread that loaded it: WinProcessDlg
// is its own message loop there (on the first thread that loop also keeps the host going), and
// WinDismissDlg may come from any thread.
#include "platform/dialog/dialogs.h"

namespace dialog {

MRESULT dialogWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  std::shared_ptr<DialogState> state = findDialog(hwnd);
  if (!state) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  MRESULT result = state->proc ? state->proc(hwnd, msg, mp1, mp2) : WinDefDlgProc(hwnd, msg, mp1, mp2);
  if (msg == WM_DESTROY) removeDialog(hwnd);
  return result;
}

namespace {

HWND showIfVisible(HWND dialog, const DialogTemplate& t) {
  if (dialog && (t.frameStyle & WS_VISIBLE)) WinShowWindow(dialog, TRUE);
  return dialog;
}

// The focus goes to the control WM_INITDLG left it on, or to the first tab stop; a control
// that already holds it (the activation may have restored it) keeps it.
void giveInitialFocus(const DialogState& state) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus && focus != state.window && WinIsChild(focus, state.window)) return;
  if (state.initialFocus && !state.focusChosen) {
    focusControl(state.initialFocus);
    return;
  }
  WinSetFocus(HWND_DESKTOP, state.initialFocus ? state.initialFocus : state.window);
}

// A WM_QUIT that ends the dialog's loop belongs to the loop outside: it is posted again.
void passQuitOn(HWND dialog) {
  HMQ queue = WinQueryWindowULong(dialog, QWL_HMQ);
  if (queue) WinPostQueueMsg(queue, WM_QUIT, nullptr, nullptr);
}

}  // namespace

}  // namespace dialog

using namespace dialog;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, void* pCreateParams) {
  const DialogTemplate* t = PmFindDialog(idDlg);
  if (!t) return NULLHANDLE;
  return showIfVisible(buildDialog(hwndParent, hwndOwner, pfnDlgProc, *t, pCreateParams), *t);
}

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const DialogTemplate* pdlgt, void* pCreateParams) {
  if (!pdlgt) return NULLHANDLE;
  return showIfVisible(buildDialog(hwndParent, hwndOwner, pfnDlgProc, *pdlgt, pCreateParams), *pdlgt);
}

ULONG WinProcessDlg(HWND hwndDlg) {
  std::shared_ptr<DialogState> state = findDialog(hwndDlg);
  if (!state) return DID_ERROR;
  // Modal to the owner: its top-level window takes no input until the dialog ends.
  HWND ownerTop = topLevelOf(state->owner);
  if (ownerTop == hwndDlg) ownerTop = NULLHANDLE;
  bool disabledOwner = ownerTop && WinIsWindowEnabled(ownerTop);
  if (disabledOwner) WinEnableWindow(ownerTop, FALSE);
  if (!state->dismissed) {
    WinSetWindowPos(hwndDlg, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    giveInitialFocus(*state);
  }
  HAB hab = WinQueryAnchorBlock(hwndDlg);
  QMSG qmsg{};
  state->inLoop = true;
  while (!state->dismissed) {
    if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
      passQuitOn(hwndDlg);
      WinDismissDlg(hwndDlg, DID_ERROR);
      break;
    }
    WinDispatchMsg(hab, &qmsg);
  }
  state->inLoop = false;
  WinShowWindow(hwndDlg, FALSE);
  if (disabledOwner) WinEnableWindow(ownerTop, TRUE);
  if (ownerTop && WinIsWindowVisible(ownerTop)) WinSetActiveWindow(HWND_DESKTOP, ownerTop);
  return state->result;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, void* pCreateParams) {
  HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (!dialog) return DID_ERROR;
  ULONG result = WinProcessDlg(dialog);
  WinDestroyWindow(dialog);
  return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  std::shared_ptr<DialogState> state = findDialog(hwndDlg);
  if (!state) return FALSE;
  // The first dismissal decides the result; later ones (the default procedure after the
  // program's own) change nothing.
  bool expected = false;
  if (!state->claimed.compare_exchange_strong(expected, true)) return TRUE;
  state->result = usResult;
  state->dismissed = true;
  WinSetWindowUShort(hwndDlg, QWS_FLAGS, WinQueryWindowUShort(hwndDlg, QWS_FLAGS) | FF_DLGDISMISSED);
  if (state->thread == std::this_thread::get_id()) {
    if (!state->inLoop) WinShowWindow(hwndDlg, FALSE);  // a dialog without a loop is hidden at once
  } else {
    WinPostMsg(hwndDlg, WM_NULL, nullptr, nullptr);  // wakes the dialog's own loop
  }
  return TRUE;
}
