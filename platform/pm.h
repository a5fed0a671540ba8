// The window system, graphics, dialogs and controls the program is written against.
//
// Everything here is declared by this project. Where the program itself relies on a
// value (frame flags that add up to 0xCC7F, the scroll commands 1-6, record sizes) that
// value is used; every other number is our own choice and only has to be distinct.
//
// Coordinates are bottom-left based with y growing upwards, in pixels; the desktop is
// the root of every window tree. Window texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pmtypes.h"
#include "platform/pmres.h"
#include "platform/profile.h"

// ---------------------------------------------------------------------------------------
// Messages and their parameters
// ---------------------------------------------------------------------------------------

#define MPVOID ((MPARAM)nullptr)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(h) ((MPARAM)(uintptr_t)(h))
#define MPFROMCHAR(c) ((MPARAM)(uintptr_t)(UCHAR)(c))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMP(mp) ((void*)(mp))
#define HWNDFROMMP(mp) ((HWND)(uintptr_t)(mp))
#define CHAR1FROMMP(mp) ((UCHAR)((uintptr_t)(mp)))
#define CHAR2FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 8))
#define CHAR3FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 24))
#define SHORT1FROMMP(mp) ((USHORT)((uintptr_t)(mp)))
#define SHORT2FROMMP(mp) ((USHORT)((uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp) ((ULONG)((uintptr_t)(mp)))

#define MRFROMP(p) ((MRESULT)(p))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) ((MRESULT)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMR(mr) ((void*)(mr))
#define SHORT1FROMMR(mr) ((USHORT)((uintptr_t)(mr)))
#define SHORT2FROMMR(mr) ((USHORT)((uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr) ((ULONG)((uintptr_t)(mr)))

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001           // mp1 = control data, mp2 = CREATESTRUCT*
#define WM_DESTROY 0x0002
#define WM_ENABLE 0x0004           // mp1 = TRUE enabled
#define WM_SHOW 0x0005             // mp1 = TRUE shown
#define WM_MOVE 0x0006
#define WM_SIZE 0x0007             // mp1 = old cx,cy; mp2 = new cx,cy
#define WM_ADJUSTWINDOWPOS 0x0008  // mp1 = SWP* about to be applied (may be changed)
#define WM_CALCVALIDRECTS 0x0009
#define WM_SETWINDOWPARAMS 0x000A  // the window text changed; mp1 = new text (const char*)
#define WM_QUERYWINDOWPARAMS 0x000B
#define WM_ACTIVATE 0x000D         // mp1 = TRUE activated, mp2 = the window
#define WM_SETFOCUS 0x000F         // mp1 = the other window, SHORT1FROMMP(mp2) = TRUE gained
#define WM_SETSELECTION 0x0010
#define WM_PPAINT 0x0011
#define WM_PSETFOCUS 0x0012
#define WM_COMMAND 0x0020          // SHORT1FROMMP(mp1) = id; SHORT1FROMMP(mp2) = CMDSRC_*
#define WM_SYSCOMMAND 0x0021       // SHORT1FROMMP(mp1) = SC_*
#define WM_HELP 0x0022
#define WM_PAINT 0x0023
#define WM_TIMER 0x0024            // SHORT1FROMMP(mp1) = timer id
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002A
#define WM_HITTEST 0x000C
#define WM_CONTROL 0x0030          // mp1 = MPFROM2SHORT(id, notify code), mp2 = control data
#define WM_VSCROLL 0x0031          // mp1 = MPFROMSHORT(scroll bar id); mp2 = MPFROM2SHORT(slider pos, SB_*)
#define WM_HSCROLL 0x0032
#define WM_INITMENU 0x0033
#define WM_MENUSELECT 0x0034
#define WM_MENUEND 0x0035
#define WM_DRAWITEM 0x0036
#define WM_MEASUREITEM 0x0037
#define WM_CONTROLPOINTER 0x0038
#define WM_QUERYDLGCODE 0x003A     // controls answer DLGC_*
#define WM_INITDLG 0x003B          // mp1 = focus window proposed, mp2 = create params
#define WM_SUBSTITUTESTRING 0x003C
#define WM_MATCHMNEMONIC 0x003D    // SHORT1FROMMP(mp1) = character; a control answers TRUE if it matches
#define WM_SAVEAPPLICATION 0x003E
#define WM_PRESPARAMCHANGED 0x00F6 // mp1 = PP_* id
#define WM_SYSCOLORCHANGE 0x00F7

#define WM_MOUSEFIRST 0x0070
#define WM_MOUSEMOVE 0x0070        // mp1 = MPFROM2SHORT(x, y) window coordinates; mp2 = KC_* of the modifiers
#define WM_BUTTON1DOWN 0x0071
#define WM_BUTTON1UP 0x0072
#define WM_BUTTON1DBLCLK 0x0073
#define WM_BUTTON2DOWN 0x0074
#define WM_BUTTON2UP 0x0075
#define WM_BUTTON2DBLCLK 0x0076
#define WM_BUTTON3DOWN 0x0077
#define WM_BUTTON3UP 0x0078
#define WM_BUTTON3DBLCLK 0x0079
#define WM_BUTTON1CLICK 0x007A     // a down and up on the same window without moving far
#define WM_BUTTON2CLICK 0x007B
#define WM_BUTTON3CLICK 0x007C
#define WM_BEGINDRAG 0x007D
#define WM_ENDDRAG 0x007E
#define WM_MOUSELAST 0x007E

#define WM_CHAR 0x007F  // mp1 = MPFROMSH2CH(KC_* flags, repeat, scan code); mp2 = MPFROM2SHORT(char, VK_*)
#define WM_TRANSLATEACCEL 0x0080
#define WM_FLASHWINDOW 0x0081
#define WM_FOCUSCHANGE 0x0082
#define WM_USER 0x1000

#define MPFROMSH2CH(s, uch1, uch2) \
  ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s)) | (((ULONG)(UCHAR)(uch1)) << 16) | (((ULONG)(UCHAR)(uch2)) << 24)))

// Sources of WM_COMMAND (SHORT1FROMMP(mp2)).
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3
#define CMDSRC_OTHER 0

// Key flags of WM_CHAR.
#define KC_NONE 0x0000
#define KC_CHAR 0x0001        // the character (SHORT1FROMMP(mp2)) is valid
#define KC_VIRTUALKEY 0x0002  // the virtual key (SHORT2FROMMP(mp2)) is valid
#define KC_SCANCODE 0x0004
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040
#define KC_PREVDOWN 0x0080
#define KC_LONEKEY 0x0100
#define KC_DEADKEY 0x0200
#define KC_COMPOSITE 0x0400
#define KC_INVALIDCOMP 0x0800
#define KC_TOGGLE 0x1000
#define KC_INVALIDCHAR 0x2000

// Virtual keys.
#define VK_BUTTON1 0x01
#define VK_BUTTON2 0x02
#define VK_BUTTON3 0x03
#define VK_BREAK 0x04
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_BACKTAB 0x07
#define VK_NEWLINE 0x08
#define VK_SHIFT 0x09
#define VK_CTRL 0x0A
#define VK_ALT 0x0B
#define VK_ALTGRAF 0x0C
#define VK_PAUSE 0x0D
#define VK_CAPSLOCK 0x0E
#define VK_ESC 0x0F
#define VK_SPACE 0x10
#define VK_PAGEUP 0x11
#define VK_PAGEDOWN 0x12
#define VK_END 0x13
#define VK_HOME 0x14
#define VK_LEFT 0x15
#define VK_UP 0x16
#define VK_RIGHT 0x17
#define VK_DOWN 0x18
#define VK_PRINTSCRN 0x19
#define VK_INSERT 0x1A
#define VK_DELETE 0x1B
#define VK_SCRLLOCK 0x1C
#define VK_NUMLOCK 0x1D
#define VK_ENTER 0x1E  // the keypad's Enter
#define VK_SYSRQ 0x1F
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29
#define VK_F11 0x2A
#define VK_F12 0x2B
#define VK_MENU VK_F10

// ---------------------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------------------

#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// Window styles (the high 16 bits; the low 16 bits belong to the class).
#define WS_VISIBLE 0x80000000UL
#define WS_DISABLED 0x40000000UL
#define WS_CLIPCHILDREN 0x20000000UL
#define WS_CLIPSIBLINGS 0x10000000UL
#define WS_PARENTCLIP 0x08000000UL
#define WS_SAVEBITS 0x04000000UL
#define WS_SYNCPAINT 0x02000000UL
#define WS_MINIMIZED 0x01000000UL
#define WS_MAXIMIZED 0x00800000UL
#define WS_ANIMATE 0x00400000UL
#define WS_GROUP 0x00010000UL
#define WS_TABSTOP 0x00020000UL
#define WS_MULTISELECT 0x00040000UL

// Class styles.
#define CS_MOVENOTIFY 0x00000001UL
#define CS_SIZEREDRAW 0x00000004UL
#define CS_HITTEST 0x00000008UL
#define CS_PUBLIC 0x00000010UL
#define CS_FRAME 0x00000020UL
#define CS_CLIPCHILDREN 0x20000000UL
#define CS_CLIPSIBLINGS 0x10000000UL
#define CS_PARENTCLIP 0x08000000UL
#define CS_SAVEBITS 0x04000000UL
#define CS_SYNCPAINT 0x02000000UL

// WinSetWindowPos / SWP flags.
#define SWP_SIZE 0x0001
#define SWP_MOVE 0x0002
#define SWP_ZORDER 0x0004
#define SWP_SHOW 0x0008
#define SWP_HIDE 0x0010
#define SWP_NOREDRAW 0x0020
#define SWP_NOADJUST 0x0040
#define SWP_ACTIVATE 0x0080
#define SWP_DEACTIVATE 0x0100
#define SWP_MINIMIZE 0x0400
#define SWP_MAXIMIZE 0x0800
#define SWP_RESTORE 0x1000

// WinQueryWindow.
#define QW_NEXT 0
#define QW_PREV 1
#define QW_TOP 2
#define QW_BOTTOM 3
#define QW_OWNER 4
#define QW_PARENT 5
#define QW_NEXTTOP 6
#define QW_PREVTOP 7
#define QW_FRAMEOWNER 8

// Window words. QWL_USER holds a pointer whatever the class registered as its size.
#define QWL_USER 0
#define QWS_ID (-1)
#define QWL_STYLE (-2)
#define QWP_PFNWP (-3)
#define QWL_HMQ (-4)
// A minimised or maximised frame's normal position and size, to which it is restored.
#define QWS_XRESTORE (-5)
#define QWS_YRESTORE (-6)
#define QWS_CXRESTORE (-7)
#define QWS_CYRESTORE (-8)
// A frame's flags word; FF_DLGDISMISSED is set by WinDismissDlg, so that a dialog run by a
// message loop of its own (not WinProcessDlg) knows when to end it.
#define QWS_FLAGS (-9)
#define FF_DLGDISMISSED 0x0040

// System values (WinQuerySysValue).
#define SV_CXSCREEN 1
#define SV_CYSCREEN 2
#define SV_CXVSCROLL 3
#define SV_CYHSCROLL 4
#define SV_CYTITLEBAR 5
#define SV_CYMENU 6
#define SV_CXSIZEBORDER 7
#define SV_CYSIZEBORDER 8
#define SV_CXDLGFRAME 9
#define SV_CYDLGFRAME 10
#define SV_CXICON 11
#define SV_CYICON 12
#define SV_CXPOINTER 13
#define SV_CYPOINTER 14
#define SV_CXDBLCLK 15
#define SV_CYDBLCLK 16
#define SV_DBLCLKTIME 17
#define SV_CURSORRATE 18

// Standard window classes.
#define WC_FRAME ((PCSZ) "#1")
#define WC_COMBOBOX ((PCSZ) "#2")
#define WC_BUTTON ((PCSZ) "#3")
#define WC_MENU ((PCSZ) "#4")
#define WC_STATIC ((PCSZ) "#5")
#define WC_ENTRYFIELD ((PCSZ) "#6")
#define WC_LISTBOX ((PCSZ) "#7")
#define WC_SCROLLBAR ((PCSZ) "#8")
#define WC_TITLEBAR ((PCSZ) "#9")
#define WC_MLE ((PCSZ) "#10")

// ---------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------

#define FCF_TITLEBAR 0x00000001UL
#define FCF_SYSMENU 0x00000002UL
#define FCF_MENU 0x00000004UL
#define FCF_SIZEBORDER 0x00000008UL
#define FCF_MINBUTTON 0x00000010UL
#define FCF_MAXBUTTON 0x00000020UL
#define FCF_MINMAX 0x00000030UL
#define FCF_VERTSCROLL 0x00000040UL
#define FCF_HORZSCROLL 0x00000080UL
#define FCF_DLGBORDER 0x00000100UL
#define FCF_BORDER 0x00000200UL
#define FCF_SHELLPOSITION 0x00000400UL
#define FCF_TASKLIST 0x00000800UL
#define FCF_NOBYTEALIGN 0x00001000UL
#define FCF_NOMOVEWITHOWNER 0x00002000UL
#define FCF_ICON 0x00004000UL
#define FCF_ACCELTABLE 0x00008000UL
#define FCF_STANDARD 0x0000CC3FUL

// Frame styles (class part of the frame's style).
#define FS_ICON 0x00000001UL
#define FS_ACCELTABLE 0x00000002UL
#define FS_SHELLPOSITION 0x00000004UL
#define FS_TASKLIST 0x00000008UL
#define FS_NOBYTEALIGN 0x00000010UL
#define FS_NOMOVEWITHOWNER 0x00000020UL
#define FS_SYSMODAL 0x00000040UL
#define FS_DLGBORDER 0x00000080UL
#define FS_BORDER 0x00000100UL
#define FS_SCREENALIGN 0x00000200UL
#define FS_MOUSEALIGN 0x00000400UL
#define FS_SIZEBORDER 0x00000800UL

// Frame control ids.
#define FID_SYSMENU 0x8002
#define FID_TITLEBAR 0x8003
#define FID_MINMAX 0x8004
#define FID_MENU 0x8005
#define FID_VERTSCROLL 0x8006
#define FID_HORZSCROLL 0x8007
#define FID_CLIENT 0x8008

// The control data of a WC_FRAME made with WinCreateWindow (pCtlData): which frame controls it
// builds, and where its menu, icon and accelerator table come from (FCF_MENU, FCF_ICON,
// FCF_ACCELTABLE). A dialog frame passes FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER. Without
// control data a frame has no controls and takes its border from its FS_* style.
struct FRAMECDATA {
  USHORT cb;  // sizeof(FRAMECDATA)
  ULONG flCreateFlags;
  HMODULE hmodResources;
  ULONG idResources;
};

// System commands (WM_SYSCOMMAND), sent by the system menu and the frame controls.
#define SC_SIZE 0x8000
#define SC_MOVE 0x8001
#define SC_MINIMIZE 0x8002
#define SC_MAXIMIZE 0x8003
#define SC_CLOSE 0x8004
#define SC_RESTORE 0x8008
#define SC_APPMENU 0x8010
#define SC_SYSMENU 0x8011

// Frame messages.
#define WM_FLASHWINDOW_ WM_FLASHWINDOW
#define WM_UPDATEFRAME 0x0042
#define WM_QUERYFRAMEINFO 0x0043
#define WM_SETICON 0x0044
#define WM_QUERYICON 0x0045
#define WM_SETACCELTABLE 0x0046
#define WM_QUERYACCELTABLE 0x0047
#define WM_FORMATFRAME 0x0048

// ---------------------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------------------

#define MIS_TEXT 0x0001
#define MIS_BITMAP 0x0002
#define MIS_SEPARATOR 0x0004
#define MIS_OWNERDRAW 0x0008
#define MIS_SUBMENU 0x0010
#define MIS_MULTMENU 0x0020
#define MIS_SYSCOMMAND 0x0040
#define MIS_HELP 0x0080
#define MIS_STATIC 0x0100
#define MIS_BUTTONSEPARATOR 0x0200
#define MIS_BREAK 0x0400
#define MIS_BREAKSEPARATOR 0x0800

#define MIA_NODISMISS 0x0020
#define MIA_FRAMED 0x1000
#define MIA_CHECKED 0x2000
#define MIA_DISABLED 0x4000
#define MIA_HILITED 0x8000

#define MIT_END (-1)
#define MIT_NONE (-1)
#define MIT_ERROR (-1)

// mp1 = MPFROM2SHORT(id, include submenus); mp2 = the text / MPFROM2SHORT(mask, value)
#define MM_INSERTITEM 0x0180
#define MM_DELETEITEM 0x0181
#define MM_QUERYITEM 0x0182
#define MM_SETITEM 0x0183
#define MM_QUERYITEMCOUNT 0x0184
#define MM_STARTMENUMODE 0x0185
#define MM_ENDMENUMODE 0x0186
#define MM_REMOVEITEM 0x0188
#define MM_SELECTITEM 0x0189
#define MM_QUERYSELITEMID 0x018A
#define MM_QUERYITEMTEXT 0x018B  // mp1 = MPFROM2SHORT(id, max), mp2 = buffer; returns the length
#define MM_QUERYITEMTEXTLENGTH 0x018C
#define MM_SETITEMHANDLE 0x018D
#define MM_SETITEMTEXT 0x018E    // mp1 = MPFROMSHORT(id), mp2 = text
#define MM_ITEMPOSITIONFROMID 0x018F
#define MM_ITEMIDFROMPOSITION 0x0190
#define MM_QUERYITEMATTR 0x0191  // mp1 = MPFROM2SHORT(id, include submenus), mp2 = mask; returns the attributes
#define MM_SETITEMATTR 0x0192    // mp1 = MPFROM2SHORT(id, include submenus), mp2 = MPFROM2SHORT(mask, value)
#define MM_ISITEMVALID 0x0193
#define MM_QUERYITEMRECT 0x0194  // mp1 = MPFROM2SHORT(id, include submenus), mp2 = RECTL* (menu window coordinates)

// ---------------------------------------------------------------------------------------
// Accelerators
// ---------------------------------------------------------------------------------------

#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SCANCODE 0x0004
#define AF_SHIFT 0x0008
#define AF_CONTROL 0x0010
#define AF_ALT 0x0020
#define AF_LONEKEY 0x0040
#define AF_SYSCOMMAND 0x0100
#define AF_HELP 0x0200

// ---------------------------------------------------------------------------------------
// Scroll bars
// ---------------------------------------------------------------------------------------

#define SBS_HORZ 0x0000
#define SBS_VERT 0x0001
#define SBS_THUMBSIZE 0x0002
#define SBS_AUTOTRACK 0x0004
#define SBS_AUTOSIZE 0x2000

#define SB_LINEUP 1
#define SB_LINEDOWN 2
#define SB_PAGEUP 3
#define SB_PAGEDOWN 4
#define SB_SLIDERTRACK 5
#define SB_SLIDERPOSITION 6
#define SB_ENDSCROLL 7
#define SB_LINELEFT SB_LINEUP
#define SB_LINERIGHT SB_LINEDOWN
#define SB_PAGELEFT SB_PAGEUP
#define SB_PAGERIGHT SB_PAGEDOWN

#define SBM_SETSCROLLBAR 0x01A0  // mp1 = MPFROMSHORT(pos), mp2 = MPFROM2SHORT(first, last)
#define SBM_SETPOS 0x01A1        // mp1 = MPFROMSHORT(pos)
#define SBM_QUERYPOS 0x01A2
#define SBM_QUERYRANGE 0x01A3    // returns MRFROM2SHORT(first, last)
#define SBM_SETTHUMBSIZE 0x01A6  // mp1 = MPFROM2SHORT(visible, total)

// ---------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------

#define BS_PUSHBUTTON 0
#define BS_CHECKBOX 1
#define BS_AUTOCHECKBOX 2
#define BS_RADIOBUTTON 3
#define BS_AUTORADIOBUTTON 4
#define BS_3STATE 5
#define BS_AUTO3STATE 6
#define BS_USERBUTTON 7
#define BS_PRIMARYSTYLES 0x000F
#define BS_BITMAP 0x0040
#define BS_ICON 0x0080
#define BS_HELP 0x0100
#define BS_SYSCOMMAND 0x0200
#define BS_DEFAULT 0x0400
#define BS_NOPOINTERFOCUS 0x0800
#define BS_NOBORDER 0x1000
#define BS_NOCURSORSELECT 0x2000
#define BS_AUTOSIZE 0x4000

#define BM_CLICK 0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYHILITE 0x0122
#define BM_SETHILITE 0x0123
#define BM_QUERYCHECK 0x0124
#define BM_SETCHECK 0x0125   // mp1 = MPFROMSHORT(0 or 1)
#define BM_SETDEFAULT 0x0126

#define BN_CLICKED 1
#define BN_DBLCLICKED 2
#define BN_PAINT 3

// ---------------------------------------------------------------------------------------
// Static texts
// ---------------------------------------------------------------------------------------

#define SS_TEXT 0x0001
#define SS_GROUPBOX 0x0002
#define SS_ICON 0x0003
#define SS_BITMAP 0x0004
#define SS_FGNDRECT 0x0005
#define SS_HALFTONERECT 0x0006
#define SS_BKGNDRECT 0x0007
#define SS_FGNDFRAME 0x0008
#define SS_HALFTONEFRAME 0x0009
#define SS_BKGNDFRAME 0x000A
#define SS_SYSICON 0x000B
#define SS_AUTOSIZE 0x0040

#define SM_SETHANDLE 0x0100
#define SM_QUERYHANDLE 0x0101

// Text drawing flags (static texts and WinDrawText).
#define DT_LEFT 0x0000
#define DT_QUERYEXTENT 0x0002
#define DT_UNDERSCORE 0x0010
#define DT_STRIKEOUT 0x0020
#define DT_TEXTATTRS 0x0040
#define DT_EXTERNALLEADING 0x0080
#define DT_CENTER 0x0100
#define DT_RIGHT 0x0200
#define DT_TOP 0x0000
#define DT_VCENTER 0x0400
#define DT_BOTTOM 0x0800
#define DT_HALFTONE 0x1000
#define DT_MNEMONIC 0x2000
#define DT_WORDBREAK 0x4000
#define DT_ERASERECT 0x8000

// ---------------------------------------------------------------------------------------
// Entry fields
// ---------------------------------------------------------------------------------------

#define ES_LEFT 0x0000
#define ES_CENTER 0x0001
#define ES_RIGHT 0x0002
#define ES_AUTOSCROLL 0x0004
#define ES_MARGIN 0x0008
#define ES_AUTOTAB 0x0010
#define ES_READONLY 0x0020
#define ES_COMMAND 0x0040
#define ES_UNREADABLE 0x0080
#define ES_AUTOSIZE 0x0200

#define EM_QUERYCHANGED 0x0140
#define EM_QUERYSEL 0x0141
#define EM_SETSEL 0x0142        // mp1 = MPFROM2SHORT(anchor, cursor)
#define EM_SETTEXTLIMIT 0x0143  // mp1 = MPFROMSHORT(limit)
#define EM_CUT 0x0144
#define EM_COPY 0x0145
#define EM_CLEAR 0x0146
#define EM_PASTE 0x0147
#define EM_QUERYFIRSTCHAR 0x0148
#define EM_SETFIRSTCHAR 0x0149
#define EM_QUERYREADONLY 0x014A
#define EM_SETREADONLY 0x014B
#define EM_SETINSERTMODE 0x014C

#define EN_SETFOCUS 0x0001
#define EN_KILLFOCUS 0x0002
#define EN_CHANGE 0x0004
#define EN_SCROLL 0x0008
#define EN_MEMERROR 0x0010
#define EN_OVERFLOW 0x0020
#define EN_INSERTMODETOGGLE 0x0040

// ---------------------------------------------------------------------------------------
// List boxes
// ---------------------------------------------------------------------------------------

#define LS_MULTIPLESEL 0x0001
#define LS_OWNERDRAW 0x0002
#define LS_NOADJUSTPOS 0x0004
#define LS_HORZSCROLL 0x0008
#define LS_EXTENDEDSEL 0x0010

#define LIT_CURSOR (-4)
#define LIT_ERROR (-3)
#define LIT_MEMERROR (-2)
#define LIT_NONE (-1)
#define LIT_FIRST (-1)
#define LIT_END (-1)
#define LIT_SORTASCENDING (-2)
#define LIT_SORTDESCENDING (-3)

#define LM_QUERYITEMCOUNT 0x0160
#define LM_INSERTITEM 0x0161    // mp1 = MPFROMSHORT(index or LIT_END), mp2 = text; returns the index
#define LM_SETTOPINDEX 0x0162
#define LM_DELETEITEM 0x0163
#define LM_SELECTITEM 0x0164    // mp1 = MPFROMSHORT(index or LIT_NONE), mp2 = MPFROMSHORT(TRUE/FALSE)
#define LM_QUERYSELECTION 0x0165 // mp1 = MPFROMSHORT(LIT_FIRST or index after which to look); returns index or LIT_NONE
#define LM_SETITEMTEXT 0x0166
#define LM_QUERYITEMTEXTLENGTH 0x0167
#define LM_QUERYITEMTEXT 0x0168 // mp1 = MPFROM2SHORT(index, max incl. NUL), mp2 = buffer; returns the length
#define LM_SETITEMHANDLE 0x0169
#define LM_QUERYITEMHANDLE 0x016A
#define LM_SEARCHSTRING 0x016B
#define LM_SETITEMHEIGHT 0x016C
#define LM_QUERYTOPINDEX 0x016D
#define LM_DELETEALL 0x016E

#define LN_SELECT 1
#define LN_SETFOCUS 2
#define LN_KILLFOCUS 3
#define LN_SCROLL 4
#define LN_ENTER 5

// ---------------------------------------------------------------------------------------
// Multi-line entry fields
// ---------------------------------------------------------------------------------------

#define MLS_WORDWRAP 0x0001
#define MLS_BORDER 0x0002
#define MLS_VSCROLL 0x0004
#define MLS_HSCROLL 0x0008
#define MLS_READONLY 0x0010
#define MLS_IGNORETAB 0x0020
#define MLS_DISABLEUNDO 0x0040

#define MLM_SETTEXTLIMIT 0x01B0
#define MLM_QUERYTEXTLIMIT 0x01B1
#define MLM_SETFORMATRECT 0x01B2
#define MLM_QUERYFORMATRECT 0x01B3
#define MLM_SETWRAP 0x01B4      // mp1 = MPFROMLONG(TRUE/FALSE)
#define MLM_QUERYWRAP 0x01B5
#define MLM_SETTABSTOP 0x01B6
#define MLM_SETREADONLY 0x01B8
#define MLM_QUERYREADONLY 0x01B9
#define MLM_QUERYCHANGED 0x01BA
#define MLM_SETCHANGED 0x01BB
#define MLM_QUERYLINECOUNT 0x01BC
#define MLM_CHARFROMLINE 0x01BD
#define MLM_LINEFROMCHAR 0x01BE
#define MLM_QUERYTEXTLENGTH 0x01C0
#define MLM_SETSEL 0x01C4       // mp1 = anchor, mp2 = cursor (characters)
#define MLM_QUERYSEL 0x01C5     // mp1 = MLFQS_MINSEL / MLFQS_MAXSEL
#define MLM_QUERYSELTEXT 0x01C6 // mp1 = buffer; returns the length
#define MLM_CUT 0x01D0
#define MLM_COPY 0x01D1         // the selection goes to the clipboard as text
#define MLM_PASTE 0x01D2
#define MLM_CLEAR 0x01D3
#define MLM_UNDO 0x01D4

#define MLFQS_MINMAXSEL 0
#define MLFQS_MINSEL 1
#define MLFQS_MAXSEL 2
#define MLFQS_ANCHORSEL 3
#define MLFQS_CURSORSEL 4

#define MLN_OVERFLOW 1
#define MLN_CHANGE 2
#define MLN_SETFOCUS 3
#define MLN_KILLFOCUS 4

// ---------------------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------------------

#define DID_OK 1
#define DID_CANCEL 2
#define DID_ERROR 0xFFFF

// Dialog codes (WM_QUERYDLGCODE) that tell the dialog manager how a control takes keys.
#define DLGC_ENTRYFIELD 0x0001
#define DLGC_BUTTON 0x0002
#define DLGC_RADIOBUTTON 0x0004
#define DLGC_STATIC 0x0008
#define DLGC_DEFAULT 0x0010
#define DLGC_PUSHBUTTON 0x0020
#define DLGC_CHECKBOX 0x0040
#define DLGC_SCROLLBAR 0x0080
#define DLGC_MENU 0x0100
#define DLGC_TABONCLICK 0x0200
#define DLGC_MLE 0x0400

// Message boxes.
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_RETRYCANCEL 0x0002
#define MB_ABORTRETRYIGNORE 0x0003
#define MB_YESNO 0x0004
#define MB_YESNOCANCEL 0x0005
#define MB_CANCEL 0x0006
#define MB_ENTER 0x0007
#define MB_ENTERCANCEL 0x0008
#define MB_NOICON 0x0000
#define MB_CUANOTIFICATION 0x0000
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_ICONASTERISK 0x0030
#define MB_ICONHAND 0x0040
#define MB_QUERY MB_ICONQUESTION
#define MB_WARNING MB_ICONEXCLAMATION
#define MB_INFORMATION MB_ICONASTERISK
#define MB_CRITICAL MB_ICONHAND
#define MB_ERROR MB_CRITICAL
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_HELP 0x2000
#define MB_MOVEABLE 0x4000

#define MBID_OK 1
#define MBID_CANCEL 2
#define MBID_ABORT 3
#define MBID_RETRY 4
#define MBID_IGNORE 5
#define MBID_YES 6
#define MBID_NO 7
#define MBID_HELP 8
#define MBID_ENTER 9
#define MBID_ERROR 0xFFFF

// The standard file dialog.
#define FDS_CENTER 0x00000001UL
#define FDS_CUSTOM 0x00000002UL
#define FDS_FILTERUNION 0x00000004UL
#define FDS_HELPBUTTON 0x00000008UL
#define FDS_APPLYBUTTON 0x00000010UL
#define FDS_PRELOAD_VOLINFO 0x00000020UL
#define FDS_MODELESS 0x00000040UL
#define FDS_INCLUDE_EAS 0x00000080UL
#define FDS_OPEN_DIALOG 0x00000100UL
#define FDS_SAVEAS_DIALOG 0x00000200UL
#define FDS_MULTIPLESEL 0x00000400UL
#define FDS_ENABLEFILELB 0x00000800UL

#define CCHMAXPATH 260

struct FILEDLG {
  ULONG cbSize;     // sizeof(FILEDLG), 328
  ULONG fl;         // FDS_*
  ULONG ulUser;
  LONG lReturn;     // DID_OK or DID_CANCEL after the dialog
  LONG lSRC;        // 0, or the reason the dialog could not run
  ULONG reserved0;
  PSZ pszTitle;     // UTF-8 title, null for a default
  PSZ pszOKButton;  // UTF-8 text of the OK button, null for a default
  PFNWP pfnDlgProc; // not used: the dialog has no custom procedure
  PSZ pszIType;
  CHAR szFullFile[CCHMAXPATH];  // in: the start name or pattern; out: the chosen full path
  ULONG ulFQFCount;
  ULONG reserved1;
};
static_assert(sizeof(FILEDLG) == 328, "FILEDLG is a 328-byte record");

// Clipboard formats.
#define CF_TEXT 1
#define CFI_POINTER 0x0400

// ---------------------------------------------------------------------------------------
// Presentation parameters
// ---------------------------------------------------------------------------------------

#define PP_FOREGROUNDCOLOR 1L        // value: 4-byte RGB, 0x00RRGGBB
#define PP_BACKGROUNDCOLOR 3L
#define PP_HILITEFOREGROUNDCOLOR 5L
#define PP_HILITEBACKGROUNDCOLOR 7L
#define PP_DISABLEDFOREGROUNDCOLOR 9L
#define PP_DISABLEDBACKGROUNDCOLOR 11L
#define PP_BORDERCOLOR 13L
#define PP_FONTNAMESIZE 15L          // value: "<points>.<face>", NUL-terminated, e.g. "12.System Proportional"

#define QPF_NOINHERIT 0x0001
#define QPF_ID1COLORINDEX 0x0002
#define QPF_ID2COLORINDEX 0x0004
#define QPF_PURERGBCOLOR 0x0008

// ---------------------------------------------------------------------------------------
// Graphics
// ---------------------------------------------------------------------------------------

// Colour indices of the default colour table.
#define CLR_FALSE (-5L)
#define CLR_TRUE (-4L)
#define CLR_DEFAULT (-3L)
#define CLR_WHITE (-2L)
#define CLR_BLACK (-1L)
#define CLR_BACKGROUND 0L
#define CLR_BLUE 1L
#define CLR_RED 2L
#define CLR_PINK 3L
#define CLR_GREEN 4L
#define CLR_CYAN 5L
#define CLR_YELLOW 6L
#define CLR_NEUTRAL 7L
#define CLR_DARKGRAY 8L
#define CLR_DARKBLUE 9L
#define CLR_DARKRED 10L
#define CLR_DARKPINK 11L
#define CLR_DARKGREEN 12L
#define CLR_DARKCYAN 13L
#define CLR_BROWN 14L
#define CLR_PALEGRAY 15L

// GpiCreateLogColorTable: after LCOLF_RGB, colours are 0x00RRGGBB values; LCOL_RESET goes back
// to the indices above. Negative CLR_* values keep their meaning in both modes.
#define LCOL_RESET 0x0001
#define LCOLF_DEFAULT 0
#define LCOLF_INDRGB 1
#define LCOLF_CONSECRGB 2
#define LCOLF_RGB 3

// Mixes.
#define BM_DEFAULT 0
#define BM_OR 1
#define BM_OVERPAINT 2
#define BM_LEAVEALONE 5
#define FM_DEFAULT 0
#define FM_OR 1
#define FM_OVERPAINT 2
#define FM_XOR 4
#define FM_LEAVEALONE 5

// GpiBox.
#define DRO_FILL 1L
#define DRO_OUTLINE 2L
#define DRO_OUTLINEFILL 3L

#define GPI_ERROR 0L
#define GPI_OK 1L
#define GPI_ALTERROR (-1L)

// What a region is made of: the results of WinScrollWindow and GpiQueryClipBox.
#define RGN_ERROR 0L
#define RGN_NULL 1L
#define RGN_RECT 2L
#define RGN_COMPLEX 3L

// Character modes.
#define CM_DEFAULT 0L
#define CM_MODE1 1L
#define CM_MODE2 2L
#define CM_MODE3 3L

// Fonts.
#define FACESIZE 32
#define QF_PUBLIC 0x0001
#define QF_PRIVATE 0x0002
#define QF_NO_GENERIC 0x0004
#define QF_NO_DEVICE 0x0008

#define FM_TYPE_FIXED 0x0001
#define FM_TYPE_LICENSED 0x0002
#define FM_TYPE_KERNING 0x0004
#define FM_TYPE_DBCS 0x0010
#define FM_TYPE_MBCS 0x0018

#define FATTR_SEL_ITALIC 0x0001
#define FATTR_SEL_UNDERSCORE 0x0002
#define FATTR_SEL_OUTLINE 0x0008
#define FATTR_SEL_STRIKEOUT 0x0010
#define FATTR_SEL_BOLD 0x0020

#define FATTR_TYPE_KERNING 0x0004
#define FATTR_TYPE_MBCS 0x0008
#define FATTR_TYPE_DBCS 0x0010
#define FATTR_TYPE_ANTIALIASED 0x0020

#define FATTR_FONTUSE_NOMIX 0x0002
#define FATTR_FONTUSE_OUTLINE 0x0004
#define FATTR_FONTUSE_TRANSFORMABLE 0x0008

#define LCID_DEFAULT 0L
#define FONT_DEFAULT 1L
#define FONT_MATCH 2L

// The request for a logical font (GpiCreateLogFont).
struct FATTRS {
  USHORT usRecordLength;  // 56
  USHORT fsSelection;
  LONG lMatch;
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lMaxBaselineExt;
  LONG lAveCharWidth;
  USHORT fsType;
  USHORT fsFontUse;
};
static_assert(sizeof(FATTRS) == 56, "FATTRS is a 56-byte record");

// What a font measures (GpiQueryFonts, GpiQueryFontMetrics).
struct FONTMETRICS {
  CHAR szFamilyname[FACESIZE];
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lMaxAscender;
  LONG lMaxDescender;
  LONG lLowerCaseAscent;
  LONG lLowerCaseDescent;
  LONG lInternalLeading;
  LONG lExternalLeading;
  LONG lAveCharWidth;
  LONG lMaxCharInc;
  LONG lEmInc;
  LONG lMaxBaselineExt;
  SHORT sCharSlope;
  SHORT sInlineDir;
  SHORT sCharRot;
  USHORT usWeightClass;
  USHORT usWidthClass;
  SHORT sXDeviceRes;
  SHORT sYDeviceRes;
  SHORT sFirstChar;
  SHORT sLastChar;
  SHORT sDefaultChar;
  SHORT sBreakChar;
  SHORT sNominalPointSize;  // in tenths of a point
  SHORT sMinimumPointSize;
  SHORT sMaximumPointSize;
  USHORT fsType;            // FM_TYPE_*
  USHORT fsDefn;
  USHORT fsSelection;
  USHORT fsCapabilities;
  LONG lSubscriptXSize;
  LONG lSubscriptYSize;
  LONG lSubscriptXOffset;
  LONG lSubscriptYOffset;
  LONG lSuperscriptXSize;
  LONG lSuperscriptYSize;
  LONG lSuperscriptXOffset;
  LONG lSuperscriptYOffset;
  LONG lUnderscoreSize;
  LONG lUnderscorePosition;
  LONG lStrikeoutSize;
  LONG lStrikeoutPosition;
  SHORT sKerningPairs;
  SHORT sFamilyClass;
  LONG lMatch;
  LONG lFamilyNameAtom;
  LONG lFaceNameAtom;
  UCHAR reserved[12];
};
static_assert(sizeof(FONTMETRICS) == 228, "FONTMETRICS is a 228-byte record");

// Bitmaps and pointers drawn from resources.
#define DBM_NORMAL 0x0000
#define DBM_STRETCH 0x0004
#define DBM_HALFTONE 0x0002
#define DP_NORMAL 0x0000
#define DP_HALFTONED 0x0001
#define DP_INVERTED 0x0002
#define DP_MINI 0x0004

// Text cursor.
#define CURSOR_SOLID 0x0000
#define CURSOR_HALFTONE 0x0001
#define CURSOR_FRAME 0x0002
#define CURSOR_FLASH 0x0004
#define CURSOR_SETPOS 0x8000

// Window scrolling.
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATERGN 0x0002

// Pointers.
#define SPTR_ARROW 1
#define SPTR_TEXT 2
#define SPTR_WAIT 3
#define SPTR_SIZENWSE 5
#define SPTR_SIZENESW 6
#define SPTR_SIZEWE 7
#define SPTR_SIZENS 8
#define SPTR_MOVE 9

// Peek.
#define PM_REMOVE 0x0001
#define PM_NOREMOVE 0x0000

// Window position record.
struct SWP {
  ULONG fl;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
  ULONG ulReserved1;
  ULONG ulReserved2;
};

// Message record filled by WinGetMsg.
struct QMSG {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;
  POINTL ptl;
  ULONG reserved;
};

// Handed to WM_CREATE in mp2.
struct CREATESTRUCT {
  void* pPresParams;
  void* pCtlData;
  ULONG id;
  HWND hwndInsertBehind;
  HWND hwndOwner;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  ULONG flStyle;
  PCSZ pszText;
  PCSZ pszClass;
  HWND hwndParent;
};

// Accelerator table entries.
struct ACCEL {
  USHORT fs;   // AF_*
  USHORT key;  // character (code page 437) or VK_*
  USHORT cmd;
};

// ---------------------------------------------------------------------------------------
// Functions
// ---------------------------------------------------------------------------------------

// Anchor block, queues, classes.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);
HAB WinQueryAnchorBlock(HWND hwnd);

// Windows.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, void* pCtlData, void* pPresParams);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass, PCSZ pszTitle,
                        ULONG flClientStyle, HMODULE hmod, ULONG idResources, HWND* phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinWindowFromPoint(HWND hwnd, const POINTL* pptl, BOOL fChildren);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
BOOL WinIsChild(HWND hwnd, HWND hwndParent);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* p);
void* WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer);  // bounded, always NUL-terminated
LONG WinQueryWindowTextLength(HWND hwnd);
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCHAR pch);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);

// Activation, focus, capture.
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop);
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);  // NULLHANDLE releases
HWND WinQueryCapture(HWND hwndDesktop);
BOOL WinQueryPointerPos(HWND hwndDesktop, POINTL* pptl);

// Messages.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl);
MRESULT WinDispatchMsg(HAB hab, const QMSG* pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinInSendMsg(HAB hab);
// Waits until condition(arg) is true, handling the messages sent to this thread meanwhile (and, on a
// thread with a queue, its posted ones too). FALSE when timeoutMs (0 = no limit) ran out first.
BOOL WinWaitFor(HAB hab, BOOL (*condition)(void* arg), void* arg, ULONG timeoutMs);

// Painting.
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);
BOOL WinEndPaint(HPS hps);
HDC WinOpenWindowDC(HWND hwnd);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prcl);
BOOL WinUpdateWindow(HWND hwnd);
LONG WinScrollWindow(HWND hwnd, LONG dx, LONG dy, const RECTL* prclScroll, const RECTL* prclClip, HRGN hrgnUpdate,
                     RECTL* prclUpdate, ULONG rgfsw);
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
// Draws text into a rectangle with DT_* alignment; "~" marks a mnemonic under DT_MNEMONIC. Returns the
// characters drawn (input bytes, "~" included). Nothing is drawn outside prcl. Without DT_WORDBREAK one
// line up to the first "\n"; with it, as many lines as fit, broken at blanks and at "\n", aligned as a
// block. DT_QUERYEXTENT draws nothing and sets prcl to the text's extent. DT_TEXTATTRS takes the PS's
// colours instead of clrFore and clrBack; DT_ERASERECT fills prcl with the back colour first.
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG clrBack, ULONG flCmd);
// A raised (fRaised) or sunken 3-D edge of the given width inside prcl.
BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd);
#define DB_PATCOPY 0x0000
#define DB_RAISED 0x0400
#define DB_DEPRESSED 0x0800
#define DB_AREAATTRS 0x0008

// Timers.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// Text cursor and pointer.
BOOL WinCreateCursor(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy, ULONG fs, const RECTL* prclClip);
BOOL WinShowCursor(HWND hwnd, BOOL fShow);
BOOL WinDestroyCursor(HWND hwnd);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);   // an icon resource
HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate);               // null when unreadable
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fLoad);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);                  // null: no pointer shown
HPOINTER WinQueryPointer(HWND hwndDesktop);
BOOL WinDestroyPointer(HPOINTER hptr);
BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);
HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG idBitmap, LONG width, LONG height);
BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* pwrcSrc, const POINTL* pptlDst, LONG clrFore, LONG clrBack,
                   ULONG fl);
BOOL GpiDeleteBitmap(HBITMAP hbm);

// Frames, menus, accelerators.
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, QMSG* pqmsg);
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

// Presentation parameters.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, const void* pbParam);
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, void* pbBuf, ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);

// Dialogs.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, void* pCreateParams);
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, void* pCreateParams);
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const DialogTemplate* pdlgt, void* pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle);
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, FILEDLG* pfild);

// Clipboard.
BOOL WinOpenClipbrd(HAB hab);
BOOL WinCloseClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
BOOL WinSetClipbrdText(HAB hab, PCSZ pszText);    // UTF-8 text onto the clipboard (must be open)
LONG WinQueryClipbrdText(HAB hab, LONG cchMax, PCHAR pch);  // the clipboard text, bounded and NUL-terminated

// Code pages. Window texts are UTF-8; data bytes and typed characters are code page 437.
#define CP_437 437
#define CP_UTF8 1208
// Converts the NUL-terminated text from one code page to the other into at most cchDestMax
// bytes (NUL included, no character cut in half). A character the target lacks becomes '?'.
// FALSE for a code page other than these two.
BOOL WinCpTranslateString(HAB hab, ULONG cpSrc, PCSZ pszSrc, ULONG cpDst, ULONG cchDestMax, PSZ pchDest);
// How many of the first cchMax characters of the NUL-terminated text the target code page
// lacks, so that WinCpTranslateString would put a '?' in their place. 0 for a code page other
// than these two.
ULONG WinCpUnmappedChars(HAB hab, ULONG cpSrc, PCSZ pszSrc, ULONG cpDst, ULONG cchMax);

// Graphics.
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiSetBackColor(HPS hps, LONG lColor);
BOOL GpiSetMix(HPS hps, LONG lMixMode);
BOOL GpiSetBackMix(HPS hps, LONG lMixMode);
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable);
BOOL GpiErase(HPS hps);
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint);
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
LONG GpiCharString(HPS hps, LONG lCount, PCCH pchString);
LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCCH pchString);
BOOL GpiSetPel(HPS hps, const POINTL* pptlPoint);
// The width in pixels of a text drawn with the current font (our own measuring call).
LONG GpiQueryTextWidth(HPS hps, LONG lCount, PCCH pchString);
// The bounds of where the PS can draw now (window coordinates, right and top exclusive): its
// window's visible part, cut to the paint region under WinBeginPaint. RGN_NULL with an empty
// rectangle when nothing would show.
LONG GpiQueryClipBox(HPS hps, RECTL* prclBound);
LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, LONG* plReqFonts, LONG lMetricsLength,
                   FONTMETRICS* afmMetrics);
LONG GpiCreateLogFont(HPS hps, const char* pName, LONG lLcid, const FATTRS* pfatAttrs);
BOOL GpiDeleteSetId(HPS hps, LONG lLcid);
BOOL GpiSetCharSet(HPS hps, LONG llcid);
LONG GpiQueryCharSet(HPS hps);
BOOL GpiSetCharMode(HPS hps, LONG lMode);
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics);
// Selects the proportional face at a point size ("12.System Proportional" style text) as the current font.
BOOL GpiSetFontNameSize(HPS hps, PCSZ pszNameSize);
