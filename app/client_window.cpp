// The window procedure of the client class "Hauptfenster": painting, scrolling, mouse and keys go
// to the hex view, commands through executeCommand, the close request through confirmClose.
#include "app/commands.h"
#include "app/frame_placement.h"
#include "app/hex_app.h"
#include "app/shell_state.h"
#include "app/startup.h"
#include "resources/ids.h"
#include "search/found_list.h"
#include "search/search_state.h"
#include "tools/mark_keys.h"
#include "view/main_window.h"
#include "view/editor_view.h"

namespace {

void setCheckMark(USHORT item, BOOL checked) {
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(item, TRUE),
             MPFROM2SHORT(MIA_CHECKED, checked ? MIA_CHECKED : 0));
}

// The ids the window procedure carries out itself once executeCommand has returned 0.
bool runShellCommand(HexApp& app, HWND hwnd, USHORT id) {
  switch (id) {
    case cmdExit:
      WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
      return true;
    case cmdHelp:
      WinDlgBox(HWND_DESKTOP, hwnd, nullptr, NULLHANDLE, dlgHelp, nullptr);
      return true;
    case cmdAbout:
      WinDlgBox(HWND_DESKTOP, hwnd, nullptr, NULLHANDLE, dlgAbout, nullptr);
      return true;
    case cmdSaveSettingsOnExit:
      saveSettingsOnExit = saveSettingsOnExit == 1 ? 0 : 1;
      setCheckMark(cmdSaveSettingsOnExit, saveSettingsOnExit == 1);
      return true;
    case cmdSaveSettings: {
      // The profile gets the window keys and "ENDESAVE" = 1 whatever the switch shows.
      int remembered = saveSettingsOnExit;
      saveSettingsOnExit = 1;
      app.writeSettings();
      saveSettingsOnExit = remembered;
      return true;
    }
    case cmdShowFoundList:
      if (foundListOpen && foundListWindow != NULLHANDLE) WinSetActiveWindow(HWND_DESKTOP, foundListWindow);
      return true;
  }
  return false;
}

MRESULT routeKey(EditorView& view, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  if (flags & KC_KEYUP) return MRFROMLONG(1);
  if (flags & KC_ALT) return MRFROMLONG(0);
  // Ctrl+F4 ... Ctrl+F9 store the address marks; other Ctrl keys do nothing here.
  if (flags & KC_CTRL) {
    storeMark(view, SHORT2FROMMP(mp2));
    return MRFROMLONG(0);
  }
  view.onKey(clientPS, SHORT2FROMMP(mp2), static_cast<UCHAR>(SHORT1FROMMP(mp2) & 0xFF));
  return MRFROMLONG(0);
}

MRESULT routeCommand(HexApp& app, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  USHORT id = SHORT1FROMMP(mp1);
  if (executeCommand(*app.view, clientPS, id) == 1) WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (runShellCommand(app, hwnd, id)) return MRFROMLONG(0);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void paintClient(EditorView& view, HWND hwnd) {
  if (view.paintInitDone == 0) {
    clientPS = WinGetPS(hwnd);
    initialiseOnFirstPaint(view, clientPS, hwnd);
    view.paintInitDone = 1;
  }
  HPS ps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  view.paint(ps);
  WinEndPaint(ps);
}

}  // namespace

MRESULT clientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HexApp* app = static_cast<HexApp*>(WinQueryWindowPtr(hwnd, QWL_USER));
  if (app == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  EditorView& view = *app->view;
  switch (msg) {
    case WM_MOVE:
    case WM_SIZE:
      storeFramePlacement(frameWindow);
      // The list follows the frame; a dismissed one, its window on the way out, stays away.
      if (foundListOpen) placeFoundList(foundListWindow);
      return MRFROMLONG(0);
    case WM_SETFOCUS:
      if (SHORT1FROMMP(mp2) != 0) {
        if (foundListOpen && foundListWindow != NULLHANDLE) WinSetActiveWindow(HWND_DESKTOP, foundListWindow);
        WinSetActiveWindow(HWND_DESKTOP, hwnd);
        view.placeCursor(view.placedOffset);
      } else {
        WinDestroyCursor(hwnd);
      }
      return MRFROMLONG(0);
    case WM_COMMAND:
      return routeCommand(*app, hwnd, msg, mp1, mp2);
    case WM_PAINT:
      paintClient(view, hwnd);
      return MRFROMLONG(0);
    case WM_CLOSE:
      if (confirmClose(view) == 0) {
        WinReleasePS(clientPS);
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
      }
      return MRFROMLONG(0);
    case WM_PRESPARAMCHANGED:
      // The dropped font or colour is not applied: the view keeps its own.
      WinReleasePS(clientPS);
      clientPS = WinGetPS(hwnd);
      view.fontSet->selectFont(clientPS);
      view.updateFontMetrics(clientPS);
      view.paint(clientPS);
      return MRFROMLONG(0);
    case WM_VSCROLL:
      view.onScroll(clientPS, SHORT2FROMMP(mp2), SHORT1FROMMP(mp2));
      return MRFROMLONG(0);
    case WM_MOUSEMOVE:
      WinSetPointer(HWND_DESKTOP, view.pointerIcon);
      return MRFROMLONG(0);
    case WM_CHAR:
      return routeKey(view, mp1, mp2);
    case WM_BUTTON1CLICK:
      view.onClick(clientPS, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
      return MRFROMLONG(0);
    case WM_BUTTON2CLICK:
    case WM_BUTTON2DBLCLK:  // the second of two quick clicks is a click all the same
      view.cancelEntry(clientPS);
      view.toggleColumn();
      return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
