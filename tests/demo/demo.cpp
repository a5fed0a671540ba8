// A small program on the platform, not the editor: one plain window that shows the 256 codes
// of the fixed face in a 16x16 grid and reports every key message and every left click it
// gets on stdout, one line each, so that a script driving it through a real X server can
// check what arrived. Esc or closing the window ends it.
#include <cstdio>
#include <cstring>

#include "platform/pm.h"

namespace {

constexpr LONG cellSide = 24;    // one code per cell; the glyph is 8x16 in its middle
constexpr LONG fieldMargin = 8;
constexpr LONG fontId = 1;
const char gridClass[] = "DemoGrid";

void selectFixedFont(HPS hps) {
  FATTRS fat{};
  fat.usRecordLength = sizeof(FATTRS);
  std::strcpy(fat.szFacename, "System VIO");
  fat.lMaxBaselineExt = 16;
  fat.lAveCharWidth = 8;
  GpiCreateLogFont(hps, nullptr, fontId, &fat);
  GpiSetCharSet(hps, fontId);
}

void paintGrid(HWND hwnd) {
  RECTL update;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  RECTL all;
  WinQueryWindowRect(hwnd, &all);
  WinFillRect(hps, &all, CLR_WHITE);
  selectFixedFont(hps);
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackMix(hps, BM_LEAVEALONE);
  // Code 0 at the top left, 16 codes to a row.
  for (int code = 0; code < 256; ++code) {
    LONG column = code % 16, row = code / 16;
    POINTL at{fieldMargin + column * cellSide + (cellSide - 8) / 2, all.yTop - fieldMargin - (row + 1) * cellSide + (cellSide - 16) / 2 + 4};
    char glyph = static_cast<char>(code);
    GpiCharStringAt(hps, &at, 1, &glyph);
  }
  WinEndPaint(hps);
}

MRESULT demoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      paintGrid(hwnd);
      return MRFROMLONG(0);
    case WM_CHAR: {
      USHORT flags = SHORT1FROMMP(mp1);
      USHORT ch = SHORT1FROMMP(mp2);
      USHORT vk = SHORT2FROMMP(mp2);
      std::printf("WM_CHAR flags=%04x ch=%02x vk=%02x\n", flags, ch, vk);
      std::fflush(stdout);
      if ((flags & KC_VIRTUALKEY) && vk == VK_ESC && !(flags & KC_KEYUP)) WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1DOWN:
      // Window coordinates, and the desktop's size at the time.
      std::printf("WM_BUTTON1DOWN x=%d y=%d desktop=%dx%d\n", static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                  WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
      std::fflush(stdout);
      return MRFROMLONG(TRUE);
    case WM_CLOSE:
      std::printf("WM_CLOSE\n");
      std::fflush(stdout);
      WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
      return MRFROMLONG(0);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

int main() {
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, gridClass, demoProc, CS_SIZEREDRAW, 0);
  const LONG side = 2 * fieldMargin + 16 * cellSide;
  LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - side) / 2;
  LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - side) / 2;
  HWND hwnd = WinCreateWindow(HWND_DESKTOP, gridClass, "Velox demo", WS_VISIBLE, x, y, side, side, NULLHANDLE, HWND_TOP,
                              1, nullptr, nullptr);
  if (hwnd == NULLHANDLE) {
    std::fprintf(stderr, "velox_demo: the window could not be created\n");
    return 1;
  }
  WinSetFocus(HWND_DESKTOP, hwnd);
  // A steady text cursor over the cell of code 0, which is blank: the real window shows it
  // as a dark block on the white cell.
  WinCreateCursor(hwnd, fieldMargin + (cellSide - 8) / 2, side - fieldMargin - cellSide + (cellSide - 16) / 2 + 4, 8, 16, CURSOR_SOLID,
                  nullptr);
  WinShowCursor(hwnd, TRUE);
  std::printf("ready\n");
  std::fflush(stdout);
  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
  WinDestroyWindow(hwnd);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
