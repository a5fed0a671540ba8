// Building a dialog from its template: a hidden frame with the template's flags, title and
// presentation parameters, its controls at their places in dialog units, then WM_INITDLG.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dialog/dialogs.h"
#include "platform/pmres.h"

namespace dialog {

namespace {

// An entry field's ES_MARGIN frame lies around the text box the template gives.
constexpr LONG entryMargin = 3;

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
  LONG x = origin.x + t.x * pixelsPerUnit;
  LONG y = origin.y + t.y * pixelsPerUnit;
  x = std::max<LONG>(0, std::min(x, desktopWidth() - cx));
  y = std::max<LONG>(0, std::min(y, desktopHeight() - cy));
  return POINTL{x, y};
}

// The frame's edges around the dialog's inside: border on every side, the title bar on top.
struct FrameEdges {
  LONG x = 0;
  LONG y = 0;
  LONG title = 0;
};

FrameEdges frameEdgesOf(const DialogTemplate& t) {
  FrameEdges e;
  if (t.frameStyle & FS_DLGBORDER || t.frameFlags & FCF_DLGBORDER) {
    e.x = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    e.y = WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME);
  } else if (t.frameStyle & FS_SIZEBORDER || t.frameFlags & FCF_SIZEBORDER) {
    e.x = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
    e.y = WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER);
  } else if (t.frameStyle & FS_BORDER || t.frameFlags & FCF_BORDER) {
    e.x = e.y = 1;
  }
  if (t.frameFlags & FCF_TITLEBAR) e.title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
  return e;
}

std::string controlText(const DialogControlTemplate& c) {
  ULONG kind = c.style & 0x0F;
  bool picture = (sameClass(c.windowClass, WC_STATIC) && (kind == SS_ICON || kind == SS_BITMAP || kind == SS_SYSICON)) ||
                 (sameClass(c.windowClass, WC_BUTTON) && (c.style & BS_BITMAP));
  if (picture && c.resourceId) return "#" + std::to_string(c.resourceId);
  return c.text ? c.text : "";
}

// An icon or bitmap static takes its picture's own size whatever the template says, keeping
// the template's bottom left corner: a picture drawn into a larger box would leave the rest of
// the box as a grey patch over its neighbours (in a dialog placed high, over the title bar).
void naturalPictureSize(const DialogControlTemplate& c, LONG& cx, LONG& cy) {
  ULONG kind = c.style & 0x0F;
  if (kind == SS_ICON || kind == SS_SYSICON) {
    cx = WinQuerySysValue(HWND_DESKTOP, SV_CXICON);
    cy = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
    if (cx <= 0 || cy <= 0) cx = cy = 32;
  } else if (kind == SS_BITMAP) {
    if (const PixelArt* art = c.resourceId ? PmFindBitmap(c.resourceId) : nullptr) {
      cx = art->cx;
      cy = art->cy;
    }
  }
}

HWND buildControl(HWND frame, const RECTL& area, const DialogControlTemplate& c) {
  LONG x = area.xLeft + c.x * pixelsPerUnit, y = area.yBottom + c.y * pixelsPerUnit;
  LONG cx = c.cx * pixelsPerUnit, cy = c.cy * pixelsPerUnit;
  if (sameClass(c.windowClass, WC_STATIC)) naturalPictureSize(c, cx, cy);
  if (sameClass(c.windowClass, WC_ENTRYFIELD) && (c.style & ES_MARGIN)) {
    x -= entryMargin;
    y -= entryMargin;
    cx += 2 * entryMargin;
    cy += 2 * entryMargin;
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

void centreOnDesktop(DialogTemplate& t) {
  FrameEdges edges = frameEdgesOf(t);
  LONG cx = t.cx * pixelsPerUnit + 2 * edges.x, cy = t.cy * pixelsPerUnit + 2 * edges.y + edges.title;
  t.x = static_cast<SHORT>(std::max<LONG>(0, (desktopWidth() - cx) / 2) / pixelsPerUnit);
  t.y = static_cast<SHORT>(std::max<LONG>(0, (desktopHeight() - cy) / 2) / pixelsPerUnit);
}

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
  // The template's size is what the controls are laid out in; the frame adds its border and
  // title bar around it, so that no control ends up under the title bar.
  FrameEdges edges = frameEdgesOf(t);
  LONG inCx = t.cx * pixelsPerUnit, inCy = t.cy * pixelsPerUnit;
  LONG cx = inCx + 2 * edges.x, cy = inCy + 2 * edges.y + edges.title;
  POINTL at = framePosition(t, owner, cx, cy);
  WinSetWindowPos(frame, HWND_TOP, at.x, at.y, cx, cy, SWP_MOVE | SWP_SIZE);
  applyPresParams(frame, t.presParams);

  std::shared_ptr<DialogState> state = addDialog(frame);
  state->owner = owner;
  state->proc = proc;
  state->clientArea = RECTL{edges.x, edges.y, edges.x + inCx, edges.y + inCy};
  state->frameProc = WinSubclassWindow(frame, dialogWindowProc);
  for (const DialogControlTemplate& c : t.controls)
    if (HWND control = buildControl(frame, state->clientArea, c)) state->controls.push_back(control);
  state->initialFocus = firstTabStop(state->controls);

  // TRUE from WM_INITDLG: the procedure chose the focus itself.
  MRESULT chosen = WinSendMsg(frame, WM_INITDLG, MPFROMHWND(state->initialFocus), createParams);
  if (chosen) {
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus && WinIsChild(focus, frame)) {
      state->initialFocus = focus;
      state->focusChosen = true;
    }
  }
  return frame;
}

}  // namespace dialog
