// Dialog 5057 "Roz-Idir Verknüpfung": operand bytes, operations, unit width, rotation and scope
// of a combine. Each group box starts a group, so the three sets of radio buttons are
// independent.
#include "resources/dialog_parts.h"

namespace {

using namespace dialog_parts;

// Describes the combine dialog as a list of controls and registers it. The helpers build the kinds
// of control that need particular styles: a box opens a group, and the radio buttons listed after
// it belong to that group until the next box. The order of the list therefore decides which
// buttons exclude each other, wherever they stand on the screen.
const ULONG entryGrey = 0xDDDDDD;

DialogControlTemplate box(const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  DialogControlTemplate c = groupBox(label, x, y, cx, cy);
  // Ends the group before it as well as starting a new one.
  c.style |= WS_GROUP;
  return c;
}

DialogControlTemplate radio(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  // No WS_GROUP here: with it, each button would form a group of its own and selecting one would
  // not clear the others.
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON), {}, 0, 0};
}

DialogControlTemplate check(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  // An auto check box toggles by itself, so several operations can be ticked together.
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX), {}, 0, 0};
}

// The sets are 5059, 5060, 5061 and 5091 for the scope, 5070 to 5072 for the width, and 5074, 5075
// and 5077 for the shift. Add a new choice beside its own set.
const DialogTemplate combineDialog{
    5057,
    "Roz-Idir Verknüpfung",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN,
    FS_DLGBORDER | FS_SCREENALIGN | FS_NOBYTEALIGN | WS_CLIPSIBLINGS | WS_SAVEBITS,
    107, 31, 348, 172,
    {background(0xC7C7C7)},
    0,
    {
        box("Verknüpfung", 10, 20, 330, 118),
        box("Byte Eingabe", 14, 98, 210, 30),
        entryField(5058, "", 27, 107, 186, 8, 99, {background(entryGrey)}),
        radio(5059, "nur aktuelles Byte Verknüpfen", 20, 83, 150, 10),
        radio(5060, "alle Eingabebytes Verknüpfen", 20, 65, 150, 10),
        radio(5061, "gesamte Datei Verknüpfen", 20, 47, 150, 10),
        radio(5091, "mit einer Datei Verknüpfen", 20, 29, 150, 10),
        pushButton(1, "OK", 10, 3, 60, 14),
        pushButton(2, "Abruch", 80, 3, 60, 14),
        box("Verknüpfung", 230, 30, 105, 98),
        check(5062, "XOR", 240, 100, 40, 10),
        check(5063, "UND", 240, 80, 40, 10),
        check(5064, "ODER", 240, 60, 40, 10),
        check(5065, "NOT", 240, 40, 40, 10),
        check(5066, "ADD", 280, 100, 40, 10),
        check(5067, "SUB", 280, 80, 40, 10),
        check(5068, "NEG", 280, 60, 50, 10),
        check(5069, "MODULO", 280, 40, 50, 10),
        box("Anwenden auf..", 10, 140, 330, 30),
        radio(5070, "8 Bit", 30, 148, 60, 10),
        radio(5071, "16 Bit", 120, 148, 60, 10),
        radio(5072, "32 Bit", 210, 148, 60, 10),
        box("Shift..", 170, 30, 55, 67),
        {WC_LISTBOX, 5073, "", 185, 76, 28, 10, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP), {background(entryGrey)}, 0, 0},
        radio(5074, "Links", 180, 65, 40, 10),
        radio(5075, "Rechts", 180, 50, 40, 10),
        radio(5077, "Nicht", 180, 35, 40, 10),
    },
};

PmResourceRegistrar registrar({{}, {}, {&combineDialog}, {}, {}});

}  // namespace
