// The dialog "Datei Teilbereich auswählen": the byte range of a file to load.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

const DialogTemplate sectionDialog{
    dlgSection,
    "Datei Teilbereich auswählen",
    FCF_TITLEBAR | FCF_SYSMENU,
    FS_DLGBORDER,
    115, 64, 262, 142,
    {background(0xC9C9C9)},
    0,
    {
        groupBox("Datei-Infos", 10, 71, 240, 64),
        text(0, "Dateiname", 20, 115, 50, 8),
        text(0, ":", 70, 115, 10, 8),
        text(0, "Dateianfang", 20, 95, 50, 8),
        text(0, ":", 70, 95, 10, 8),
        text(0, "Dateiende", 20, 85, 50, 8),
        text(0, ":", 70, 85, 10, 8),
        text(0, "Dateilänge", 20, 75, 50, 8),
        text(0, ":", 70, 75, 10, 8),
        text(ctlSectionFileName, "name", 80, 115, 160, 8, 0, {foreground(red)}),
        text(ctlSectionStart, "0", 80, 95, 160, 8, 0, {foreground(red)}),
        text(ctlSectionEnd, "0", 80, 85, 160, 8, 0, {foreground(red)}),
        text(ctlSectionLength, "0", 80, 75, 160, 8, 0, {foreground(red)}),
        groupBox("Auswahl Anfang & Ende", 10, 25, 240, 40),
        text(0, "Eingabe Anfang", 16, 47, 70, 8),
        entryField(ctlSectionStartEntry, "0", 92, 47, 146, 8, 32, {background(0xD6D6D6)}),
        text(0, "Eingabe Ende", 16, 32, 70, 8),
        entryField(ctlSectionEndEntry, "0", 92, 32, 146, 8, 32, {background(0xD6D6D6)}),
        pushButton(DID_OK, "Öffnen", 10, 5, 50, 14, BS_DEFAULT),  // Enter in a field opens
        pushButton(ctlSectionShow, "Anzeige", 80, 5, 50, 14),
        pushButton(DID_CANCEL, "Abbrechen", 150, 5, 50, 14),
    },
};

PmResourceRegistrar registrar({{}, {}, {&sectionDialog}, {}, {}});

}  // namespace
