// The dialog "Dev Ezeroz beenden": the exit confirmation.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Lays out the exit confirmation and registers it under dlgExit. The top row is a sentence with a
// picture in it: text from x 80, the exit bitmap at x 155, then the closing word from x 170. The
// two red warnings have ids of their own so that code can address them singly; both start visible.
// The buttons answer with DID_OK to leave and DID_CANCEL to go back.
const DialogTemplate exitDialog{
    dlgExit,
    "Dev Ezeroz beenden",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN,
    FS_DLGBORDER | FS_SCREENALIGN,
    140, 24, 219, 157,
    {background(0xC7C7C7)},
    0,
    {
        bitmap(bmpExit, 155, 141, 20, 20),
        text(0, "Sie haben dieses", 80, 140, 72, 8, DT_MNEMONIC),
        text(0, "betätigt.", 170, 140, 40, 8, DT_MNEMONIC),
        text(0, "Und ich bin mir nicht sicher, daß sie es ernst ", 10, 120, 200, 8, DT_MNEMONIC),
        text(0, "gemeint haben.", 10, 110, 70, 8, DT_MNEMONIC),
        text(0, "Folgende Operationen sind vor der Beendigung", 10, 100, 200, 8, DT_MNEMONIC),
        text(0, "nicht erledigt worden !", 10, 90, 170, 8, DT_MNEMONIC),
        groupBox("Zu erledigen ?", 10, 50, 200, 40),
        text(ctlExitUnsaved, "Es wurde nach Edit nicht gespeichert !", 20, 70, 180, 8, DT_MNEMONIC, {foreground(red)}),
        text(ctlExitSearchRunning, "Es läuft noch ein Suchvorgang !", 20, 60, 160, 8, DT_MNEMONIC, {foreground(red)}),
        pushButton(DID_OK, "Programm schließen !", 20, 30, 180, 14),
        pushButton(DID_CANCEL, "Zurück zum Editor !", 20, 10, 180, 14),
        icon(iconProgram, 17, 135, 32, 32),
    },
};

// Must come after the template, since objects in one file are constructed in the order of their
// definitions.
PmResourceRegistrar registrar({{}, {}, {&exitDialog}, {}, {}});

}  // namespace
