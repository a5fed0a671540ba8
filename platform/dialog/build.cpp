// Building a dialog from its template: a hidden frame with the template's flags, title and
// presentation parameters, its controls at their places in dialog units, then WM_INITDLG.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dialog/dialogs.h"

namespace dialog {

namespace {

// An entry field's ES_MARGIN frame lies around the text box the template gives.
constexpr LONG kEntryMargin = 3;

bool sameClass(PCSZ a, PCSZ b) { return a && b && std::strcmp(a, b) == 0; }

void applyPresParams(HWND hwnd, const std::vector<PresParamValue>& params) {
  for (const PresParamValue& p : params) {
    if (p.text) {
      WinSetPresParam(hwnd, p.id, static_cast<ULONG>(std::strlen(p.text) + 1), p.text);
    } else {
      ULONG rgb = p.rgb & 0xFFFFFF;
      WinSetPresParam(hwnd, p.id, sizeof(rgb), &rgb);
    }
  }
}

LONG desktopWidth() {
  RECTL r{0, 0, 0, 0};
  WinQueryWindowRect(HWND_DESKTOP, &r);
  return r.xRight - r.xLeft;
}

LONG desktopHeight() {
  RECTL r{0, 0, 0, 0};
  WinQueryWindowRect(HWND_DESKTOP, &r);
  return r.yTop - r.yBottom;
}

// Where the frame goes on the desktop: relative to the desktop (FS_SCREENALIGN, or no owner)
// or to the owner's origin, and always kept on the desktop.
POINTL framePosition(const DialogTemplate& t, HWND owner, LONG cx, LONG cy) {
  POINTL origin{0, 0};
  if (!(t.frameStyle & FS_SCREENALIGN) && owner && owner != HWND_DESKTOP)
    WinMapWindowPoints(owner, HWND_DESKTOP, &origin, 1);
  LONG x = origin.x + t.x * kPixelsPerUnit;
  LONG y = origin.y + t.y * kPixelsPerUnit;
  x = std::max<LONG>(0, std::min(x, desktopWidth() - cx));
  y = std::max<LONG>(0, std::min(y, desktopHeight() - cy));
  return POINTL{x, y};
}

// The inside of the frame below the title bar, in frame coordinates.
RECTL clientAreaOf(HWND frame, const DialogTemplate& t, LONG cx, LONG cy) {
  LONG bx = 0, by = 0;
  if (t.frameStyle & FS_DLGBORDER || t.frameFlags & FCF_DLGBORDER) {
    bx = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    by = WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME);
  } else if (t.frameStyle & FS_SIZEBORDER || t.frameFlags & FCF_SIZEBORDER) {
    bx = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
    by = WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER);
  } else if (t.frameStyle & FS_BORDER || t.frameFlags & FCF_BORDER) {
    bx = by = 1;
  }
  LONG top = cy - by;
  if (HWND title = WinWindowFromID(frame, FID_TITLEBAR)) {
    SWP swp{};
    WinQueryWindowPos(title, &swp);
    top = swp.y > 0 ? swp.y : cy - by - WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
  }
  return RECTL{bx, by, cx - bx, top};
}

std::string controlText(const DialogControlTemplate& c) {
  ULONG kind = c.style & 0x0F;
  bool picture = (sameClass(c.windowClass, WC_STATIC) && (kind == SS_ICON || kind == SS_BITMAP || kind == SS_SYSICON)) ||
                 (sameClass(c.windowClass, WC_BUTTON) && (c.style & BS_BITMAP));
  if (picture && c.resourceId) return "#" + std::to_string(c.resourceId);
  return c.text ? c.text : "";
}

HWND buildControl(HWND frame, const RECTL& area, const DialogControlTemplate& c) {
  LONG x = area.xLeft + c.x * kPixelsPerUnit, y = area.yBottom + c.y * kPixelsPerUnit;
  LONG cx = c.cx * kPixelsPerUnit, cy = c.cy * kPixelsPerUnit;
  if (sameClass(c.windowClass, WC_STATIC) && (c.style & 0x0F) == SS_ICON && cx == 0 && cy == 0) {
    cx = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);  // an icon in its natural size
    cy = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
    if (cx <= 0) cx = cy = 32;
  }
  if (sameClass(c.windowClass, WC_ENTRYFIELD) && (c.style & ES_MARGIN)) {
    x -= kEntryMargin;
    y -= kEntryMargin;
    cx += 2 * kEntryMargin;
    cy += 2 * kEntryMargin;
  }
  std::string text = controlText(c);
  HWND hwnd = WinCreateWindow(frame, c.windowClass, text.c_str(), c.style | WS_VISIBLE, x, y, cx, cy, frame, HWND_TOP,
                              c.id, nullptr, nullptr);
  if (!hwnd) return NULLHANDLE;
  applyPresParams(hwnd, c.presParams);
  if (c.textLimit && sameClass(c.windowClass, WC_ENTRYFIELD))
    WinSendMsg(hwnd, EM_SETTEXTLIMIT, MPFROMSHORT(c.textLimit), nullptr);
  if (c.textLimit && sameClass(c.windowClass, WC_MLE)) WinSendMsg(hwnd, MLM_SETTEXTLIMIT, MPFROMLONG(c.textLimit), nullptr);
  return hwnd;
}

HWND firstTabStop(const std::vector<HWND>& controls) {
  for (HWND c : controls)
    if ((WinQueryWindowULong(c, QWL_STYLE) & WS_TABSTOP) && WinIsWindowEnabled(c)) return c;
  return NULLHANDLE;
}

}  // namespace

HWND buildDialog(HWND parent, HWND owner, PFNWP proc, const DialogTemplate& t, void* createParams) {
  if (!parent) parent = HWND_DESKTOP;
  ULONG flags = t.frameFlags;
  if (t.frameStyle & FS_DLGBORDER) flags |= FCF_DLGBORDER;
  ULONG resources = (flags & FCF_ICON) && t.iconId ? t.iconId : t.id;
  HWND client = NULLHANDLE;
  HWND frame = WinCreateStdWindow(parent, t.frameStyle & ~WS_VISIBLE, &flags, nullptr, t.title ? t.title : "", 0,
                                  NULLHANDLE, resources, &client);
  if (!frame) return NULLHANDLE;
  WinSetWindowUShort(frame, QWS_ID, static_cast<USHORT>(t.id));
  if (owner) WinSetOwner(frame, owner);
  LONG cx = t.cx * kPixelsPerUnit, cy = t.cy * kPixelsPerUnit;
  POINTL at = framePosition(t, owner, cx, cy);
  WinSetWindowPos(frame, HWND_TOP, at.x, at.y, cx, cy, SWP_MOVE | SWP_SIZE);
  applyPresParams(frame, t.presParams);

  std::shared_ptr<DialogState> state = addDialog(frame);
  state->owner = owner;
  state->proc = proc;
  state->clientArea = clientAreaOf(frame, t, cx, cy);
  state->frameProc = WinSubclassWindow(frame, dialogWindowProc);
  for (const DialogControlTemplate& c : t.controls)
    if (HWND control = buildControl(frame, state->clientArea, c)) state->controls.push_back(control);
  state->initialFocus = firstTabStop(state->controls);

  // TRUE from WM_INITDLG: the procedure chose the focus itself.
  MRESULT chosen = WinSendMsg(frame, WM_INITDLG, MPFROMHWND(state->initialFocus), createParams);
  if (chosen) {
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus && WinIsChild(focus, frame)) state->initialFocus = focus;
  }
  return frame;
}

}  // namespace dialog
