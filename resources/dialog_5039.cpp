// Dialog 5039 "Dev Ezeroz beenden": the exit confirmation.
#include "resources/dialog_parts.h"

namespace {

using namespace dialog_parts;

// Describes the exit question as data and registers it. The y values count up from the bottom, so
// in a dialog 157 high the texts at 140 stand near the top and the buttons at 10 and 30 at the
// foot. The two red lines have ids of their own, 5041 and 5042, so each can be addressed
// separately, unlike the texts with id 0.
const DialogTemplate exitDialog{
    5039,
    "Dev Ezeroz beenden",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN,
    FS_DLGBORDER | FS_SCREENALIGN,
    140, 24, 219, 157,
    {background(0xC7C7C7)},
    0,
    {
        bitmap(9006, 155, 141, 20, 20),
        text(0, "Sie haben dieses", 80, 140, 72, 8, DT_MNEMONIC),
        text(0, "betätigt.", 170, 140, 40, 8, DT_MNEMONIC),
        text(0, "Und ich bin mir nicht sicher, daß sie es ernst ", 10, 120, 200, 8, DT_MNEMONIC),
        text(0, "gemeint haben.", 10, 110, 70, 8, DT_MNEMONIC),
        text(0, "Folgende Operationen sind vor der Beendigung", 10, 100, 200, 8, DT_MNEMONIC),
        text(0, "nicht erledigt worden !", 10, 90, 170, 8, DT_MNEMONIC),
        groupBox("Zu erledigen ?", 10, 50, 200, 40),
        text(5041, "Es wurde nach Edit nicht gespeichert !", 20, 70, 180, 8, DT_MNEMONIC, {foreground(red)}),
        text(5042, "Es läuft noch ein Suchvorgang !", 20, 60, 160, 8, DT_MNEMONIC, {foreground(red)}),
        pushButton(1, "Programm schließen !", 20, 30, 180, 14),
        pushButton(2, "Zurück zum Editor !", 20, 10, 180, 14),
        icon(5000, 17, 135, 32, 32),
    },
};

PmResourceRegistrar registrar({{}, {}, {&exitDialog}, {}, {}});

}  // namespace
