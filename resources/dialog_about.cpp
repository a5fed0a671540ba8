// The about box, run by the default dialog procedure.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Describes the about box as data and registers it: centred texts, the program icon and one
// button. The button has DID_OK and BS_DEFAULT, so Enter presses it and the default procedure
// closes the box.
const DialogTemplate aboutDialog{
    dlgAbout,
    "",
    0,
    FS_DLGBORDER,
    32, 32, 200, 100,
    {},
    0,
    {
        text(0, "Dev - Ezeroz für OS/2 ", 10, 72, 180, 8, DT_CENTER),
        text(0, " Version 1.04  ", 10, 64, 180, 8, DT_CENTER),
        icon(iconProgram, 8, 64, 16, 16, 0),
        text(0, "Hex-Editor mit eigener Fensterschicht", 10, 40, 180, 8, DT_CENTER),
        pushButton(DID_OK, "Ok", 80, 8, 40, 16, BS_DEFAULT),
    },
};

PmResourceRegistrar registrar({{}, {}, {&aboutDialog}, {}, {}});

}  // namespace
