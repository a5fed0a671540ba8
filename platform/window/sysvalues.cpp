// The system's metrics. The frame, scroll bar and dialog layers lay themselves out by these.
#include "platform/window/internal.h"

// Only the desktop's size can change, so only those two cases take the tree lock; a caller already
// holding it would deadlock there, as the mutex is not recursive. The other metrics are constants,
// and an index not listed gives 0.
LONG WinQuerySysValue(HWND, LONG iSysValue) {
  using namespace window;
  switch (iSysValue) {
    case SV_CXSCREEN: {
      Lock lock(sys().lock);
      return sys().desktopCx;
    }
    case SV_CYSCREEN: {
      Lock lock(sys().lock);
      return sys().desktopCy;
    }
    case SV_CXVSCROLL:
    case SV_CYHSCROLL: return 16;
    case SV_CYTITLEBAR: return 20;
    case SV_CYMENU: return 20;
    case SV_CXSIZEBORDER:
    case SV_CYSIZEBORDER: return 4;
    case SV_CXDLGFRAME:
    case SV_CYDLGFRAME: return 3;
    case SV_CXICON:
    case SV_CYICON:
    case SV_CXPOINTER:
    case SV_CYPOINTER: return 32;
    case SV_CXDBLCLK:
    case SV_CYDBLCLK: return 4;
    case SV_DBLCLKTIME: return 500;
    case SV_CURSORRATE: return 500;
    default: return 0;
  }
}
