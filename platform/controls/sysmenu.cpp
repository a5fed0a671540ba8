// The system menu: the frame's icon at the left of the title bar, a WC_MENU with one item whose
// submenu holds the window commands. Its items send WM_SYSCOMMAND to the frame; the frame
// greys out what does not apply each time the submenu opens.
#include "platform/controls/frame_internal.h"
#include "platform/controls/menu_internal.h"

namespace controls {

std::vector<MenuItemTemplate> systemMenuItems() {
  auto command = [](USHORT id, const char* text) { return MenuItemTemplate{MIS_TEXT | MIS_SYSCOMMAND, 0, id, text, 0, {}}; };
  return {
      command(SC_RESTORE, "~Wiederherstellen"),
      command(SC_MOVE, "~Verschieben"),
      command(SC_SIZE, "~Größe ändern"),
      command(SC_MINIMIZE, "Mi~nimieren"),
      command(SC_MAXIMIZE, "Ma~ximieren"),
      {MIS_SEPARATOR, 0, 0, "", 0, {}},
      command(SC_CLOSE, "~Schließen\tAlt+F4"),
  };
}

HWND createSystemMenu(HWND frame) {
  MenuTemplate source;
  source.items.push_back({MIS_BITMAP | MIS_SUBMENU, 0, SC_SYSMENU, "", 0, systemMenuItems()});
  HWND menu = WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, FID_SYSMENU, &source, nullptr);
  if (MenuState* state = menuState(menu)) state->bar.items[0].showsFrameIcon = true;
  return menu;
}

void updateSystemMenu(HWND frame, HWND menu) {
  ULONG flags = frameCreateFlags(frame);
  ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
  bool minimized = style & WS_MINIMIZED, maximized = style & WS_MAXIMIZED;
  auto enable = [menu](USHORT id, bool on) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, on ? 0 : MIA_DISABLED));
  };
  enable(SC_RESTORE, minimized || maximized);
  enable(SC_MOVE, !maximized);
  enable(SC_SIZE, (flags & FCF_SIZEBORDER) && !minimized && !maximized);
  enable(SC_MINIMIZE, (flags & FCF_MINBUTTON) && !minimized);
  enable(SC_MAXIMIZE, (flags & FCF_MAXBUTTON) && !maximized);
}

}  // namespace controls
