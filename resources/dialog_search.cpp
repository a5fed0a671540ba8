// The dialog "Suchen": the search pattern as hex text or as characters.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Lays out the search dialog and registers it under dlgSearch. Each radio button stands left of
// the entry field it belongs to, hex above characters. The automatic style makes PM clear the
// other radio of the group when one is chosen, and the template itself checks neither.
DialogControlTemplate radio(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON), {}, 0, 0};
}

DialogControlTemplate titledBox(const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy, ULONG rgb) {
  DialogControlTemplate c = groupBox(label, x, y, cx, cy);
  // groupBox() leaves the parameters empty, so this assignment discards nothing.
  c.presParams = {foreground(rgb)};
  return c;
}

// The fields take at most 45 characters of hex text and 90 plain characters. The font and colours
// given for the frame are inherited by controls that set none themselves.
const DialogTemplate searchDialog{
    dlgSearch,
    "Suchen",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN | FCF_ICON,
    FS_DLGBORDER | FS_SCREENALIGN | FS_NOBYTEALIGN | FS_ICON | WS_CLIPSIBLINGS | WS_SAVEBITS,
    67, 96, 260, 112,
    {font("12.System Proportional"), foreground(0x000000), background(0xCACACA)},
    iconSearch,
    {
        pushButton(DID_OK, "Ok", 10, 3, 40, 14, BS_DEFAULT),  // Enter in a field searches
        pushButton(DID_CANCEL, "Abruch", 70, 3, 40, 14),
        titledBox("Suchen nach Hexfolge oder Charakterfolge.", 5, 22, 252, 83, red),
        radio(ctlSearchHexRadio, "Hexadezimal", 20, 79, 70, 10),
        radio(ctlSearchCharRadio, "Zeichen", 20, 59, 60, 10),
        entryField(ctlSearchHexText, "", 94, 80, 154, 8, 45, {}),
        entryField(ctlSearchCharText, "", 94, 60, 154, 8, 90, {}),
    },
};

PmResourceRegistrar registrar({{}, {}, {&searchDialog}, {}, {}});

}  // namespace
