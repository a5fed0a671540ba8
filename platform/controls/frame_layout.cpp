// The frame's layout: the border, then the title bar row (system menu at the left, the title,
// the min and max buttons at the right), the action bar below it as high as its rows need,
// and the client with the vertical scroll bar at its right in what is left. A minimised frame
// shows only its title bar row.
#include <algorithm>

#include "platform/controls/frame_internal.h"
#include "platform/controls/frame_messages.h"

namespace controls {
namespace {

LONG sysValue(LONG id, LONG fallback) {
  LONG v = WinQuerySysValue(HWND_DESKTOP, id);
  return v > 0 ? v : fallback;
}

void place(HWND frame, USHORT id, LONG x, LONG y, LONG cx, LONG cy, bool shown) {
  HWND child = WinWindowFromID(frame, id);
  if (!child) return;
  ULONG fl = SWP_MOVE | SWP_SIZE | (shown ? SWP_SHOW : SWP_HIDE);
  WinSetWindowPos(child, NULLHANDLE, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0), fl);
}

LONG minMaxWidth(ULONG flags) {
  LONG t = titleBarHeight();
  return ((flags & FCF_MINBUTTON) ? t : 0) + ((flags & FCF_MAXBUTTON) ? t : 0);
}

}  // namespace

LONG titleBarHeight() { return sysValue(SV_CYTITLEBAR, 20); }

LONG frameBorder(HWND frame) {
  ULONG flags = frameCreateFlags(frame);
  if (flags & FCF_SIZEBORDER) return sysValue(SV_CXSIZEBORDER, 4);
  if (flags & FCF_DLGBORDER) return sysValue(SV_CXDLGFRAME, 3);
  if (flags & FCF_BORDER) return 1;
  return 0;
}

void formatFrame(HWND frame) {
  SWP pos{};
  WinQueryWindowPos(frame, &pos);
  ULONG flags = frameCreateFlags(frame);
  bool minimized = WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED;
  LONG b = frameBorder(frame);
  LONG left = b, right = pos.cx - b, top = pos.cy - b, bottom = b;
  if (flags & (FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON)) {
    LONG t = titleBarHeight();
    LONG row = top - t;
    LONG sysWidth = (flags & FCF_SYSMENU) ? t : 0;
    LONG buttons = minMaxWidth(flags);
    place(frame, FID_SYSMENU, left, row, sysWidth, t, true);
    place(frame, FID_TITLEBAR, left + sysWidth, row, right - left - sysWidth - buttons, t, true);
    place(frame, FID_MINMAX, right - buttons, row, buttons, t, true);
    top = row;
  }
  if (HWND menu = WinWindowFromID(frame, FID_MENU)) {
    LONG width = right - left;
    LONG height = static_cast<LONG>(LONGFROMMR(WinSendMsg(menu, MM_QUERYBARHEIGHT, MPFROMLONG(width), MPVOID)));
    // A bar wrapped into more rows than the frame has room for is cut inside the border.
    height = std::clamp<LONG>(height, 0, std::max<LONG>(top - bottom, 0));
    place(frame, FID_MENU, left, top - height, width, height, !minimized);
    top -= height;
  }
  LONG scrollWidth = WinWindowFromID(frame, FID_VERTSCROLL) ? sysValue(SV_CXVSCROLL, 16) : 0;
  place(frame, FID_VERTSCROLL, right - scrollWidth, bottom, scrollWidth, top - bottom, !minimized);
  place(frame, FID_CLIENT, left, bottom, right - left - scrollWidth, top - bottom, !minimized);
}

void minimumFrameSize(HWND frame, LONG& cx, LONG& cy) {
  ULONG flags = frameCreateFlags(frame);
  LONG b = frameBorder(frame), t = titleBarHeight();
  cx = 2 * b + ((flags & FCF_SYSMENU) ? t : 0) + minMaxWidth(flags) + 4 * t;
  cy = 2 * b + t + (WinWindowFromID(frame, FID_MENU) ? 24 : 0) + 8;
}

void minimizedFrameSize(HWND frame, LONG& cx, LONG& cy) {
  ULONG flags = frameCreateFlags(frame);
  LONG b = frameBorder(frame), t = titleBarHeight();
  cx = 2 * b + ((flags & FCF_SYSMENU) ? t : 0) + minMaxWidth(flags) + 8 * t;
  cy = 2 * b + t;
}

ULONG borderEdgesAt(HWND frame, LONG x, LONG y) {
  if (!(frameCreateFlags(frame) & FCF_SIZEBORDER)) return 0;
  if (WinQueryWindowULong(frame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED)) return 0;
  SWP pos{};
  WinQueryWindowPos(frame, &pos);
  LONG b = frameBorder(frame), corner = titleBarHeight();
  bool nearLeft = x < b, nearRight = x >= pos.cx - b, nearBottom = y < b, nearTop = y >= pos.cy - b;
  if (!(nearLeft || nearRight || nearBottom || nearTop)) return 0;
  ULONG edges = (nearLeft ? edgeLeft : 0) | (nearRight ? edgeRight : 0) | (nearBottom ? edgeBottom : 0) |
                (nearTop ? edgeTop : 0);
  // The last stretch of an edge, a title bar's height long, is the corner: it sizes both ways.
  if (nearTop || nearBottom) edges |= (x < corner ? edgeLeft : 0) | (x >= pos.cx - corner ? edgeRight : 0);
  if (nearLeft || nearRight) edges |= (y < corner ? edgeBottom : 0) | (y >= pos.cy - corner ? edgeTop : 0);
  return edges;
}

LONG pointerForEdges(ULONG edges) {
  bool horizontal = edges & (edgeLeft | edgeRight), vertical = edges & (edgeTop | edgeBottom);
  if (horizontal && vertical)
    return ((edges & edgeLeft) && (edges & edgeTop)) || ((edges & edgeRight) && (edges & edgeBottom)) ? SPTR_SIZENWSE
                                                                                                      : SPTR_SIZENESW;
  return horizontal ? SPTR_SIZEWE : SPTR_SIZENS;
}

}  // namespace controls
