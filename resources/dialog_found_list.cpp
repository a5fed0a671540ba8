// The dialog "Gefundene Adr.": the list of search hits, run beside the main window.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

const DialogTemplate foundListDialog{
    dlgFoundList,
    "Gefundene Adr.",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN | FCF_ICON,
    FS_DLGBORDER | FS_SCREENALIGN | FS_NOBYTEALIGN | FS_ICON | WS_CLIPSIBLINGS | WS_SAVEBITS,
    184, 98, 91, 107,
    {background(0xC5C5C5)},
    iconFoundList,
    {
        {WC_LISTBOX, ctlFoundList, "", 0, 0, 90, 97, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP), {}, 0, 0},
        text(0, "Auswahl :", 1, 98, 86, 8, DT_CENTER | DT_MNEMONIC),
    },
};

PmResourceRegistrar registrar({{}, {}, {&foundListDialog}, {}, {}});

}  // namespace
