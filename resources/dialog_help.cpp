// The dialog "Die Hilfe": the help note, run by the default dialog procedure.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Lays out the help note and registers it under dlgHelp. The y values, not the order of the list,
// decide where a text appears: the red name at y 134 comes late in the list yet forms the top row,
// above the body that starts at y 104. The statics share id 0, so code cannot pick one out by id;
// only the button, DID_OK, can be.
const DialogTemplate helpDialog{
    dlgHelp,
    "Die Hilfe",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN | FCF_ICON,
    FS_DLGBORDER | FS_SCREENALIGN,
    125, 41, 212, 151,
    {background(0xC9C9C9)},
    iconProgram,
    {
        text(0, "Es hat schon sehr viel Zeit gekostet,", 30, 104, 160, 8, DT_MNEMONIC),
        text(0, "das Programm zu schreiben,", 30, 94, 160, 8, DT_MNEMONIC),
        text(0, "deshalb ist keine Zeit für die Hilfe", 30, 84, 160, 8, DT_MNEMONIC),
        icon(iconProgram, 20, 124, 32, 32),
        text(0, "geblieben.", 30, 74, 160, 8, DT_MNEMONIC),
        text(0, "Ich hoffe es kommt trotzdem jeder", 30, 64, 160, 8, DT_MNEMONIC),
        text(0, "mit diesem Programm zurecht.", 30, 54, 160, 8, DT_MNEMONIC),
        text(0, "Dev Ezeroz", 70, 134, 50, 8, DT_MNEMONIC, {foreground(red)}),
        text(0, "Hex-Editor", 120, 134, 70, 8, DT_MNEMONIC),
        text(0, "Er läuft hier auf einer eigenen", 30, 34, 160, 8, DT_MNEMONIC),
        text(0, "Fensterschicht unter Linux.", 30, 24, 140, 8, DT_MNEMONIC),
        pushButton(DID_OK, "THE END", 10, 4, 190, 14),
    },
};

// The third list takes dialog templates. It is given an address, so the template has to be a
// static object.
PmResourceRegistrar registrar({{}, {}, {&helpDialog}, {}, {}});

}  // namespace
