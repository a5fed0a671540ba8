// The dialog "Rozidir Charanzeige": the data as text in a multi-line field, with bitmap
// buttons for closing, word wrap and copying.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Lays out the text display and registers it under dlgText. The multi-line field fills the lower
// part up to y 110, and the box above it, from y 112, holds captions and picture buttons. This
// helper makes such a button from an ordinary one: BS_BITMAP with an empty label, and the
// picture's id in resourceId, which pushButton() leaves at 0.
DialogControlTemplate bitmapButton(USHORT id, ULONG bitmapId, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  DialogControlTemplate c = pushButton(id, "", x, y, cx, cy, BS_BITMAP);
  c.resourceId = bitmapId;
  return c;
}

// The multi-line field is written out in full because no helper covers its class; its last two
// values are the text limit and resource id. Word wrap starts switched on, and ctlTextWrap is the
// button for it.
const DialogTemplate textDialog{
    dlgText,
    "Rozidir Charanzeige",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN | FCF_ICON,
    FS_DLGBORDER | FS_SCREENALIGN,
    22, 55, 435, 142,
    {background(0xCCCCCC)},
    iconProgram,
    {
        groupBox("", 1, 112, 432, 30),
        text(0, "Charakteranzeige", 33, 125, 73, 8, 0, {foreground(red)}),
        {WC_MLE, ctlTextField, "", 1, 0, 432, 110,
         static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL | MLS_DISABLEUNDO),
         {background(0xC8C8C8), {PP_HILITEBACKGROUNDCOLOR, 0xDEDEDE, nullptr}, {PP_BORDERCOLOR, 0x0000FF, nullptr}},
         0, 0},
        text(0, "Dev Ezeroz für OS/2", 290, 125, 130, 8),
        text(0, "Edit hier ändert Datei nicht !", 290, 118, 110, 8),
        icon(iconProgram, 8, 119, 21, 16),
        bitmapButton(DID_OK, bmpTextClose, 240, 114, 32, 22),
        bitmapButton(ctlTextWrap, bmpTextWrap, 110, 114, 32, 22),
        bitmapButton(ctlTextCopy, bmpTextCopy, 150, 114, 32, 22),
        text(0, "maximal 8kbytes", 33, 118, 71, 8),
    },
};

PmResourceRegistrar registrar({{}, {}, {&textDialog}, {}, {}});

}  // namespace
