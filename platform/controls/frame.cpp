// WC_FRAME: the window around a client. It owns the frame controls, lays them out at every
// size change, draws the border, sizes itself from the border, and passes to its client what
// is the client's: commands, scroll notifications, the close request and the focus.
#include "platform/controls/accelerators.h"
#include "platform/controls/classes.h"
#include "platform/controls/control_look.h"
#include "platform/controls/frame_internal.h"
#include "platform/controls/frame_messages.h"
#include "platform/controls/window_states.h"

namespace controls {

namespace {

WindowStates<FrameState>& frames() {
  static auto* table = new WindowStates<FrameState>;  // never destroyed (window/state.h)
  return *table;
}

HWND clientOf(HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }

// Hands a message down to the client once; if the client's default handling sends it back
// up, it stops here.
MRESULT passToClient(HWND frame, FrameState& state, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND client = clientOf(frame);
  if (!client || state.passingDown) return 0;
  // One counter serves all messages. If the client's handling of WM_COMMAND sends a WM_COMMAND
  // back to the frame, the frame finds the counter at 1 and answers 0 instead of looping.
  ++state.passingDown;
  MRESULT result = WinSendMsg(client, msg, mp1, mp2);
  --state.passingDown;
  return result;
}

// Used for a frame created without FRAMECDATA. Only border bits are translated, so such a frame
// gets a border but no title bar, menu or other controls.
ULONG flagsFromStyle(ULONG style) {
  ULONG flags = 0;
  if (style & FS_SIZEBORDER) flags |= FCF_SIZEBORDER;
  if (style & FS_DLGBORDER) flags |= FCF_DLGBORDER;
  if (style & FS_BORDER) flags |= FCF_BORDER;
  return flags;
}

void createControls(HWND frame, const FRAMECDATA* data, PCSZ title) {
  // Read from the frame's state, so `createFlags` must be set before this runs.
  ULONG flags = frameCreateFlags(frame);
  if (flags & FCF_SYSMENU) createSystemMenu(frame);
  // The controls are created with no size. formatFrame finds them later by their FID_ identifiers
  // and gives them their places.
  if (flags & FCF_TITLEBAR)
    WinCreateWindow(frame, WC_TITLEBAR, title, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, FID_TITLEBAR, nullptr, nullptr);
  if (flags & (FCF_MINBUTTON | FCF_MAXBUTTON))
    WinCreateWindow(frame, "FrameMinMax", "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, FID_MINMAX, nullptr, nullptr);
  if (flags & FCF_VERTSCROLL)
    WinCreateWindow(frame, WC_SCROLLBAR, "", WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, frame, HWND_TOP, FID_VERTSCROLL,
                    nullptr, nullptr);
  HMODULE module = data ? data->hmodResources : NULLHANDLE;
  ULONG id = data ? data->idResources : 0;
  if (flags & FCF_MENU) WinLoadMenu(frame, module, id);
  if (flags & FCF_ICON) {
    // The order matters: the WM_SETICON handler clears `ownsIcon`, so ownership can be recorded
    // only after the message. Set earlier it would be lost, and the loaded icon would not be
    // destroyed with the frame. A failed load leaves the icon null and not owned.
    WinSendMsg(frame, WM_SETICON, MPFROMLONG(WinLoadPointer(HWND_DESKTOP, module, id)), MPVOID);
    if (FrameState* state = frameState(frame)) state->ownsIcon = state->icon != NULLHANDLE;
  }
  if (flags & FCF_ACCELTABLE) WinSetAccelTable(NULLHANDLE, WinLoadAccelTable(NULLHANDLE, module, id), frame);
}

void create(HWND frame, FrameState& state, MPARAM mp1, MPARAM mp2) {
  auto* data = static_cast<const FRAMECDATA*>(PVOIDFROMMP(mp1));
  auto* create = static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
  // Explicit creation flags win over the window style, even when they are 0.
  state.createFlags = data ? data->flCreateFlags : flagsFromStyle(create ? create->flStyle : 0);
  createControls(frame, data, create ? create->pszText : "");
}

void paint(HWND frame) {
  HPS hps = WinBeginPaint(frame, NULLHANDLE, nullptr);
  useRgb(hps);
  RECTL r{};
  WinQueryWindowRect(frame, &r);
  fill(hps, r, dialogGrey);
  LONG b = frameBorder(frame);
  if (b > 0) {
    bevel(hps, r, 1, true);
    // A border wider than 2 pixels also gets a sunken edge on its innermost ring. With b = 4 in a
    // 100 by 80 frame, `inner` runs from 3,3 to 97,77, just outside the area left to the controls.
    if (b > 2) {
      RECTL inner{r.xLeft + b - 1, r.yBottom + b - 1, r.xRight - b + 1, r.yTop - b + 1};
      bevel(hps, inner, 1, false);
    }
  }
  WinEndPaint(hps);
}

void systemCommand(HWND frame, FrameState& state, MPARAM mp1, MPARAM mp2) {
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  switch (SHORT1FROMMP(mp1)) {
    case SC_CLOSE:
      WinSendMsg(frame, WM_CLOSE, MPVOID, MPVOID);
      return;
    case SC_MINIMIZE:
      if (!(state.createFlags & FCF_MINBUTTON)) return;
      WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
      // The client is hidden now: the frame keeps the keys until it is restored.
      if (WinIsChild(WinQueryFocus(HWND_DESKTOP), frame)) WinSetFocus(HWND_DESKTOP, frame);
      return;
    case SC_MAXIMIZE:
      if (state.createFlags & FCF_MAXBUTTON) WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
      return;
    case SC_RESTORE:
      if (!(style & (WS_MINIMIZED | WS_MAXIMIZED))) return;
      WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
      // The counterpart of the minimise case: focus the frame kept while minimised goes back to
      // the client, which is visible again.
      if (WinQueryFocus(HWND_DESKTOP) == frame && clientOf(frame)) WinSetFocus(HWND_DESKTOP, clientOf(frame));
      return;
    case SC_MOVE:
    case SC_SIZE: {
      POINTL at{};
      WinQueryPointerPos(HWND_DESKTOP, &at);
      bool sizing = SHORT1FROMMP(mp1) == SC_SIZE;
      // A minimised frame can be moved but not sized; a maximised one can be neither.
      if (sizing && (!(state.createFlags & FCF_SIZEBORDER) || (style & (WS_MINIMIZED | WS_MAXIMIZED)))) return;
      if (!sizing && (style & WS_MAXIMIZED)) return;
      // Sizing from the menu drags the bottom right corner, so the top left one stays put. Moving
      // the pointer 10 right and 10 down makes the frame 10 wider and 10 higher. The final `true`
      // lets it follow the pointer with no button held.
      startTracking(frame, sizing ? (edgeRight | edgeBottom) : 0, at, true);
      return;
    }
    default:
      passToClient(frame, state, WM_SYSCOMMAND, mp1, mp2);
  }
}

void buttonDown(HWND frame, MPARAM mp1) {
  LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  ULONG edges = borderEdgesAt(frame, x, y);
  // A press inside the border, or on a frame that cannot be sized, starts nothing.
  if (!edges) return;
  POINTL at{x, y};
  // Tracking needs desktop coordinates, because the frame's own origin shifts while its left or
  // bottom edge is dragged.
  WinMapWindowPoints(frame, HWND_DESKTOP, &at, 1);
  startTracking(frame, edges, at, false);
}

MRESULT mouseMove(HWND frame, MPARAM mp1) {
  ULONG edges = borderEdgesAt(frame, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
  // Edges of 0 must be sorted out here: pointerForEdges would answer them with the vertical sizing
  // pointer.
  LONG pointer = edges ? pointerForEdges(edges) : SPTR_ARROW;
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
  return MRFROMLONG(TRUE);
}

void activated(HWND frame, bool active) {
  if (HWND title = WinWindowFromID(frame, FID_TITLEBAR)) WinInvalidateRect(title, nullptr, FALSE);
  if (!active) {
    // Either menu may be open when the frame loses activation, so both are told to leave menu
    // mode.
    if (HWND menu = WinWindowFromID(frame, FID_MENU)) WinSendMsg(menu, MM_ENDMENUMODE, MPVOID, MPVOID);
    if (HWND menu = WinWindowFromID(frame, FID_SYSMENU)) WinSendMsg(menu, MM_ENDMENUMODE, MPVOID, MPVOID);
  }
}

// What a frame holds outside its state as it goes: the accelerator table and its own icon.
void leave(HWND frame, FrameState& state) {
  WinSetAccelTable(NULLHANDLE, NULLHANDLE, frame);
  if (state.ownsIcon) WinDestroyPointer(state.icon);
}

MRESULT frameWindowProc(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The callback runs on the state as it is being dropped, the last moment at which `ownsIcon` and
  // `icon` can be read.
  FrameState* state = frames().forMessage(frame, msg, [frame](FrameState& gone) { leave(frame, gone); });
  // The state has to be in the table by now, because createControls and the functions it calls
  // look it up again by window handle.
  if (state && msg == WM_CREATE) create(frame, *state, mp1, mp2);
  if (msg == WM_CREATE || msg == WM_DESTROY) return 0;
  if (!state) return WinDefWindowProc(frame, msg, mp1, mp2);
  switch (msg) {
    case WM_SIZE:
    case WM_UPDATEFRAME:
    case WM_FORMATFRAME:
      formatFrame(frame);
      return 0;
    case WM_ADJUSTWINDOWPOS:
      // The handler edits the SWP in place, so the adjusted position and size are the ones that
      // take effect.
      if (auto* swp = static_cast<SWP*>(PVOIDFROMMP(mp1))) adjustFramePosition(frame, *swp);
      return 0;
    case WM_PAINT:
      paint(frame);
      return 0;
    case WM_ACTIVATE:
      activated(frame, SHORT1FROMMP(mp1) != 0);
      return 0;
    case WM_SETFOCUS:
      // The visibility test lets a minimised frame keep the focus: its client is hidden, and the
      // keys would otherwise go to a window nobody can see.
      if (SHORT1FROMMP(mp2) && clientOf(frame) && WinIsWindowVisible(clientOf(frame)))
        WinSetFocus(HWND_DESKTOP, clientOf(frame));
      return 0;
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_HSCROLL:
      return passToClient(frame, *state, msg, mp1, mp2);
    case WM_SYSCOMMAND:
      systemCommand(frame, *state, mp1, mp2);
      return 0;
    case WM_CLOSE:
      // With a client the decision to close is the client's. If its default handling sends
      // WM_CLOSE back up, passToClient stops it there; only a frame without a client uses the
      // default close itself.
      if (clientOf(frame)) return passToClient(frame, *state, msg, mp1, mp2);
      return WinDefWindowProc(frame, msg, mp1, mp2);
    case WM_SETWINDOWPARAMS:
      // The title bar shows the text, so a new window text is handed on to it. A frame without one
      // just acknowledges the message.
      if (HWND title = WinWindowFromID(frame, FID_TITLEBAR))
        WinSetWindowText(title, static_cast<PCSZ>(PVOIDFROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_SETICON:  // an icon set from outside stays its giver's
      if (state->ownsIcon) WinDestroyPointer(state->icon);
      state->ownsIcon = false;
      state->icon = static_cast<HPOINTER>(LONGFROMMP(mp1));
      // The system menu is repainted so that it does not go on showing the previous icon.
      if (HWND sys = WinWindowFromID(frame, FID_SYSMENU)) WinInvalidateRect(sys, nullptr, FALSE);
      return MRFROMLONG(TRUE);
    case WM_QUERYICON:
      return MRFROMLONG(state->icon);
    case WM_INITMENU:
      // Only the system menu is brought up to date here; the action bar's menus raise the same
      // message and are left alone.
      if (HWNDFROMMP(mp2) == WinWindowFromID(frame, FID_SYSMENU)) updateSystemMenu(frame, HWNDFROMMP(mp2));
      return 0;
    case WM_QUERYFRAMEINFO:
      return MRFROMLONG(state->createFlags);
    case WM_TRACKFRAME: {
      POINTL at{static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))};
      startTracking(frame, static_cast<ULONG>(LONGFROMMP(mp1)), at, false);
      return 0;
    }
    case WM_BUTTON1DOWN:
      buttonDown(frame, mp1);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      return mouseMove(frame, mp1);
  }
  return WinDefWindowProc(frame, msg, mp1, mp2);
}

}  // namespace

FrameState* frameState(HWND frame) { return frames().find(frame); }

// A window without frame state answers 0, which the layout code reads as no border and no
// controls.
ULONG frameCreateFlags(HWND frame) {
  FrameState* state = frames().find(frame);
  return state ? state->createFlags : 0;
}

}  // namespace controls

void controls::registerFrameClass() {
  // The helper classes are registered along with WC_FRAME because frames create windows of them:
  // the min and max buttons at creation, the tracker when a move or size starts.
  WinRegisterClass(NULLHANDLE, WC_FRAME, controls::frameWindowProc, CS_FRAME | CS_MOVENOTIFY, 0);
  controls::registerFrameTrackerClass();
  controls::registerMinMaxClass();
  controls::installAccelTranslator();
}

// A frame with its controls, menu, icon and accelerator table from resources idResources, and
// a client of the class pszClientClass. The client owns the vertical scroll bar, so the scroll
// notifications reach it straight away.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
  // Can live on the stack, since the frame reads it during WM_CREATE, before WinCreateWindow
  // returns. A null `pflCreateFlags` means no frame controls.
  FRAMECDATA data{sizeof(FRAMECDATA), pflCreateFlags ? *pflCreateFlags : 0, hmod, idResources};
  LONG x = 0, y = 0, cx = 0, cy = 0;
  // Places the frame an eighth of the desktop in from the left and bottom, at three quarters of
  // its size. A 1024 by 768 desktop gives position 128,96 and size 768 by 576. Without this flag
  // the frame starts with no size, and the caller has to position it.
  if (data.flCreateFlags & FCF_SHELLPOSITION) {
    RECTL desk{};
    WinQueryWindowRect(HWND_DESKTOP, &desk);
    x = desk.xRight / 8;
    y = desk.yTop / 8;
    cx = desk.xRight * 3 / 4;
    cy = desk.yTop * 3 / 4;
  }
  // WS_VISIBLE is held back until the client exists and the layout is done, so the frame does not
  // appear half built.
  HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, x, y, cx, cy, NULLHANDLE,
                               HWND_TOP, idResources, &data, nullptr);
  if (!frame) return NULLHANDLE;
  HWND client = NULLHANDLE;
  if (pszClientClass && *pszClientClass) {
    client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_BOTTOM,
                             FID_CLIENT, nullptr, nullptr);
    if (HWND scroll = WinWindowFromID(frame, FID_VERTSCROLL)) WinSetOwner(scroll, client);
  }
  // The client was created with no size, after the frame had its own, so the layout must be run
  // once more here.
  controls::formatFrame(frame);
  if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
  // Receives NULLHANDLE when no client class was given; the frame itself is still returned.
  if (phwndClient) *phwndClient = client;
  return frame;
}
