// The dialog "Programm und Datei-Info": the last load, the cursor byte, edit and search state.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Lays out the information dialog as rows of label, colon and value, and registers it under
// dlgInformation. Labels and colons are fixed and have id 0, while each value static has its own
// ctlInfo id, through which its text can be replaced. The initial strings such as "unbekannt" show
// until that happens. This helper fixes the height at 8 and passes the colour on as the text's
// foreground.
DialogControlTemplate value(USHORT id, const char* initial, SHORT x, SHORT y, SHORT cx, ULONG colour) {
  return text(id, initial, x, y, cx, 8, DT_MNEMONIC, {foreground(colour)});
}

// The width of 10 fills the gap up to the value: a colon at x 80 ends at 90, where the file values
// begin.
DialogControlTemplate colon(SHORT x, SHORT y) { return text(0, ":", x, y, 10, 8, DT_MNEMONIC); }

// Two column grids are in use: file rows have label, colon and value at x 20, 80 and 90, program
// rows at 30, 110 and 120. The length row holds a second triple at 150, 180 and 190, so its first
// value is only 50 wide and ends at 140. Moving a row means changing the same y in three places of
// the list.
const DialogTemplate infoDialog{
    dlgInformation,
    "Programm und Datei-Info",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN,
    FS_DLGBORDER | FS_SCREENALIGN,
    135, 17, 262, 179,
    {background(0xCFCFCF)},
    0,
    {
        icon(iconProgram, 10, 160, 21, 16),
        text(0, "-- Information Dev-Ezeroz --", 40, 160, 190, 10, DT_MNEMONIC, {font("14.System VIO")}),
        groupBox("Info's", 10, 10, 240, 140),
        text(0, "Datei", 20, 130, 50, 8, DT_MNEMONIC),
        text(0, "Verzeichnis", 20, 120, 50, 8, DT_MNEMONIC),
        text(0, "Dateityp", 20, 110, 50, 8, DT_MNEMONIC),
        text(0, "Dateilänge", 20, 100, 50, 8, DT_MNEMONIC),
        text(0, "Länge", 150, 100, 30, 8, DT_MNEMONIC),
        groupBox("Programmdaten", 20, 35, 220, 65),
        text(0, "Aktuelle Adresse", 30, 80, 70, 8, DT_MNEMONIC),
        text(0, "Aktuelles Byte", 30, 70, 70, 8, DT_MNEMONIC),
        text(0, "Edit Status", 30, 60, 70, 8, DT_MNEMONIC),
        text(0, "Such Status", 30, 50, 70, 8, DT_MNEMONIC),
        text(0, "Suchstring", 30, 40, 70, 8, DT_MNEMONIC),
        pushButton(DID_OK, "Das reicht Ok.", 20, 16, 220, 14),
        value(ctlInfoFileName, "unbekannt", 90, 130, 150, red),
        value(ctlInfoDirectory, "unbekannt", 90, 120, 150, red),
        value(ctlInfoFileType, "unbekannt", 90, 110, 150, red),
        value(ctlInfoFileLength, "0", 90, 100, 50, yellow),
        value(ctlInfoLoadScope, " ", 190, 100, 50, yellow),
        value(ctlInfoAddress, "unbekannt", 120, 80, 110, red),
        value(ctlInfoByte, "unbekannt", 120, 70, 110, red),
        value(ctlInfoEditState, "nicht gespeichert", 120, 60, 110, red),
        value(ctlInfoSearchState, "keine", 120, 50, 110, red),
        value(ctlInfoSearchText, "unbekannt", 120, 40, 110, red),
        colon(80, 130),
        colon(80, 120),
        colon(80, 110),
        colon(80, 100),
        colon(180, 100),
        colon(110, 80),
        colon(110, 70),
        colon(110, 60),
        colon(110, 50),
        colon(110, 40),
    },
};

// Hands over the address of the finished template, so it stands below it.
PmResourceRegistrar registrar({{}, {}, {&infoDialog}, {}, {}});

}  // namespace
