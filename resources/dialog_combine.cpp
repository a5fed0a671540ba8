// The dialog "Roz-Idir Verknüpfung": operand bytes, operations, unit width, rotation and scope
// of a combine. Each group box starts a group, so the three sets of radio buttons are
// independent.
#include "resources/dialog_parts.h"
#include "resources/ids.h"

namespace {

using namespace dialog_parts;

// Describes the combine dialog with named control ids and registers it. Three helpers fill in the
// styles for boxes, radio buttons and check boxes, and the template lists the controls in group
// order. A box starts a group that lasts until the next box, so the position in the list, not on
// the screen, ties a radio button to its set.
const ULONG entryGrey = 0xDDDDDD;

DialogControlTemplate box(const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  DialogControlTemplate c = groupBox(label, x, y, cx, cy);
  // Added to the style that groupBox chose, so the rest of that style is kept.
  c.style |= WS_GROUP;
  return c;
}

DialogControlTemplate radio(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  // Within its group an auto radio button clears the others when it is selected. It carries no
  // WS_GROUP, as that would cut the set apart.
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON), {}, 0, 0};
}

DialogControlTemplate check(USHORT id, const char* label, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  // Check boxes do not exclude one another, so the dialog itself allows XOR and NOT to be ticked
  // at once.
  return {WC_BUTTON, id, label, x, y, cx, cy, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX), {}, 0, 0};
}

const DialogTemplate combineDialog{
    dlgCombine,
    "Roz-Idir Verknüpfung",
    FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN,
    FS_DLGBORDER | FS_SCREENALIGN | FS_NOBYTEALIGN | WS_CLIPSIBLINGS | WS_SAVEBITS,
    107, 31, 348, 172,
    {background(0xC7C7C7)},
    0,
    {
        box("Verknüpfung", 10, 20, 330, 118),
        box("Byte Eingabe", 14, 98, 210, 30),
        entryField(ctlCombineOperand, "", 27, 107, 186, 8, 99, {background(entryGrey)}),
        radio(ctlCombineCurrentByte, "nur aktuelles Byte Verknüpfen", 20, 83, 150, 10),
        radio(ctlCombineOperandBytes, "alle Eingabebytes Verknüpfen", 20, 65, 150, 10),
        radio(ctlCombineWholeFile, "gesamte Datei Verknüpfen", 20, 47, 150, 10),
        radio(ctlCombineWithFile, "mit einer Datei Verknüpfen", 20, 29, 150, 10),
        pushButton(DID_OK, "OK", 10, 3, 60, 14, BS_DEFAULT),  // Enter outside the list combines
        pushButton(DID_CANCEL, "Abruch", 80, 3, 60, 14),
        box("Verknüpfung", 230, 30, 105, 98),
        check(ctlCombineXor, "XOR", 240, 100, 40, 10),
        check(ctlCombineAnd, "UND", 240, 80, 40, 10),
        check(ctlCombineOr, "ODER", 240, 60, 40, 10),
        check(ctlCombineNot, "NOT", 240, 40, 40, 10),
        check(ctlCombineAdd, "ADD", 280, 100, 40, 10),
        check(ctlCombineSub, "SUB", 280, 80, 40, 10),
        check(ctlCombineNeg, "NEG", 280, 60, 50, 10),
        check(ctlCombineModulo, "MODULO", 280, 40, 50, 10),
        box("Anwenden auf..", 10, 140, 330, 30),
        radio(ctlCombine8Bit, "8 Bit", 30, 148, 60, 10),
        radio(ctlCombine16Bit, "16 Bit", 120, 148, 60, 10),
        radio(ctlCombine32Bit, "32 Bit", 210, 148, 60, 10),
        box("Shift..", 170, 30, 55, 67),
        {WC_LISTBOX, ctlCombineShiftCount, "", 185, 76, 28, 10, static_cast<ULONG>(WS_VISIBLE | WS_TABSTOP),
         {background(entryGrey)}, 0, 0},
        radio(ctlCombineShiftLeft, "Links", 180, 65, 40, 10),
        radio(ctlCombineShiftRight, "Rechts", 180, 50, 40, 10),
        radio(ctlCombineNoShift, "Nicht", 180, 35, 40, 10),
    },
};

// Takes the address of combineDialog, which is defined above it in the same file and so is
// initialised first.
PmResourceRegistrar registrar({{}, {}, {&combineDialog}, {}, {}});

}  // namespace
