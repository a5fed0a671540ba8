// The dialog "Adresseneingabe": the address to jump to.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Describes the small dialog for entering an address and registers it. The entry field has the id
// ctlAddressEntry, by which its text can be read, and the buttons use the standard DID_OK and
// DID_CANCEL, so Escape cancels.
const DialogTemplate addressDialog{
    dlgAddress,
    "Adresseneingabe",
    FCF_TITLEBAR | FCF_SYSMENU,
    FS_DLGBORDER,
    136, 124, 229, 58,
    {background(0xC8C8C8)},
    0,
    {
        groupBox("Anzeigen der Adresse", 10, 23, 210, 30),
        text(0, "Anzeigen der Adr.:", 20, 33, 80, 8),
        entryField(ctlAddressEntry, "", 105, 33, 102, 8, 12, {background(0xDDDDDD)}),
        pushButton(DID_OK, "OK", 10, 3, 60, 14, BS_DEFAULT),  // Enter in the field confirms
        pushButton(DID_CANCEL, "Abbruch", 90, 3, 60, 14),
    },
};

PmResourceRegistrar registrar({{}, {}, {&addressDialog}, {}, {}});

}  // namespace
