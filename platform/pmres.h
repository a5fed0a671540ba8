// Resources bound into the program: menus, accelerator tables, dialog templates, icons and
// bitmaps. They are plain data; the platform builds windows from them. A resource is found
// by its id (HMODULE NULLHANDLE means "the program's own"); the program registers its
// resources before WinInitialize through PmRegisterResources (an object of type
// PmResourceRegistrar at namespace scope does it before main).
#pragma once

#include <vector>

#include "platform/pmtypes.h"

// One item of a menu template. Text is UTF-8; "~" marks the mnemonic, "\t" separates a
// right-aligned accelerator text. MIS_BITMAP items name their bitmap in bitmapId.
struct MenuItemTemplate {
  ULONG style = 0;      // MIS_*
  ULONG attribute = 0;  // MIA_*
  USHORT id = 0;
  const char* text = "";
  ULONG bitmapId = 0;
  std::vector<MenuItemTemplate> submenu;  // the items of a MIS_SUBMENU
};

struct MenuTemplate {
  ULONG id = 0;
  std::vector<MenuItemTemplate> items;
};

struct AccelTableTemplate {
  ULONG id = 0;
  USHORT codepage = 437;
  std::vector<struct ACCEL> entries;
};

// A presentation parameter of a template: colours carry rgb (0x00RRGGBB), PP_FONTNAMESIZE text.
struct PresParamValue {
  ULONG id = 0;
  ULONG rgb = 0;
  const char* text = nullptr;
};

// A control of a dialog template, in tab order. Position and size are dialog units (1 unit =
// 2 pixels each way) relative to the dialog's client area, origin bottom left.
struct DialogControlTemplate {
  const char* windowClass = nullptr;  // WC_*
  USHORT id = 0;
  const char* text = "";
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  ULONG style = 0;                    // WS_* | class style (BS_*, SS_*, DT_*, ES_*, LS_*, MLS_*)
  std::vector<PresParamValue> presParams;
  USHORT textLimit = 0;               // entry fields: the maximum number of characters (0 = default 32)
  ULONG resourceId = 0;               // SS_ICON, SS_BITMAP, BS_BITMAP: the icon or bitmap to show
};

struct DialogTemplate {
  ULONG id = 0;
  const char* title = "";
  ULONG frameFlags = 0;   // FCF_*
  ULONG frameStyle = 0;   // FS_* | WS_*
  SHORT x = 0, y = 0, cx = 0, cy = 0;  // dialog units; cx, cy the size of the whole frame
  std::vector<PresParamValue> presParams;
  ULONG iconId = 0;       // the frame icon when FCF_ICON is set
  std::vector<DialogControlTemplate> controls;
};

// Pixel art: one character per pixel, rows from top to bottom. '0'-'9' and 'A'-'F' index the
// 16-colour palette below, '.' is transparent (icons and pointers only).
//   0 black      1 dark blue  2 dark green  3 dark cyan  4 dark red  5 dark pink  6 brown   7 pale grey
//   8 dark grey  9 blue       A green       B cyan       C red       D pink       E yellow  F white
struct PixelArt {
  ULONG id = 0;
  LONG cx = 0, cy = 0;
  LONG hotX = 0, hotY = 0;  // pointers: the hot spot, from the bottom left
  std::vector<const char*> rows;
};

struct PmResourceSet {
  std::vector<const MenuTemplate*> menus;
  std::vector<const AccelTableTemplate*> accelTables;
  std::vector<const DialogTemplate*> dialogs;
  std::vector<const PixelArt*> icons;
  std::vector<const PixelArt*> bitmaps;
};

// Adds resources; a later registration of the same kind and id replaces the earlier one.
void PmRegisterResources(const PmResourceSet& set);
const MenuTemplate* PmFindMenu(ULONG id);
const AccelTableTemplate* PmFindAccelTable(ULONG id);
const DialogTemplate* PmFindDialog(ULONG id);
const PixelArt* PmFindIcon(ULONG id);
const PixelArt* PmFindBitmap(ULONG id);
// The palette of PixelArt as 0x00RRGGBB.
ULONG PmPaletteColor(char code);

struct PmResourceRegistrar {
  explicit PmResourceRegistrar(const PmResourceSet& set) { PmRegisterResources(set); }
};
