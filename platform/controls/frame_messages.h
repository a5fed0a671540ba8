// Messages the frame and its controls exchange among themselves. The program never sees
// them; their numbers lie below WM_USER, in a range pm.h leaves free.
#pragma once

#include "platform/pm.h"

// To a menu: the height its items need at a given width. mp1 = MPFROMLONG(width).
#define MM_QUERYBARHEIGHT 0x0F00
// To a menu: open the action-bar item whose mnemonic is the character (mp1); TRUE if one did.
#define MM_OPENMNEMONIC 0x0F01
// To a menu in menu mode: a key, as WM_CHAR; the accelerator step redirects keys here.
#define MM_MENUKEY 0x0F02
// To a menu: enter menu mode with its first item selected, no submenu open; TRUE if it did.
#define MM_SELECTFIRST 0x0F05
// To a frame from its title bar, border or system menu: start moving (mp1 = SC_MOVE) or sizing
// (SC_SIZE) with the mouse; mp2 = MPFROM2SHORT(desktop x, y) of the grab, or 0 to grab where
// the pointer is.
#define WM_TRACKFRAME 0x0F03

