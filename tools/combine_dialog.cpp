/*
 * Moves the combine settings between the shared combineEngine and the dialog's controls. Opening
 * the dialog looks up the window handles in controls and shows the stored settings; from then on a
 * click on a width button rebuilds the list of rotation counts. OK reads the controls back into
 * the engine, while Cancel leaves the settings alone and records only its own result. Nothing is
 * combined here, and the operand text is stored as typed, not parsed.
 */
#include "tools/combine_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "resources/ids.h"
#include "tools/combine_engine.h"

namespace {

// The check boxes of the operations, in the order of their bits (1, 2, 4, ...).
const USHORT operationBoxes[] = {ctlCombineXor, ctlCombineAnd, ctlCombineOr,  ctlCombineNot,
                                 ctlCombineAdd, ctlCombineSub, ctlCombineNeg, ctlCombineModulo};

struct Choice {
  USHORT button;
  LONG value;
};
// The order of each Choice table is also that of its handle array in CombineControls, since
// chosenValue pairs the two by index.
const Choice scopeChoices[] = {{ctlCombineCurrentByte, scopeCurrentUnit},
                               {ctlCombineOperandBytes, scopeTypedBytes},
                               {ctlCombineWholeFile, scopeWholeFile},
                               {ctlCombineWithFile, scopeWithFile}};
const Choice widthChoices[] = {{ctlCombine8Bit, 1}, {ctlCombine16Bit, 2}, {ctlCombine32Bit, 4}};
const Choice shiftChoices[] = {{ctlCombineShiftLeft, 1}, {ctlCombineShiftRight, 2}, {ctlCombineNoShift, 0}};

// The rotation counts a width offers: 0 up to its bit width.
LONG shiftLines(LONG width) { return 8 * width + 1; }

// The window handles of the controls, looked up when the dialog opens.
struct CombineControls {
  HWND operandField;
  HWND shiftList;
  HWND operationButtons[8];
  HWND widthButtons[3];
  HWND scopeButtons[4];
  HWND shiftButtons[3];
};
CombineControls controls;

bool checked(HWND button) { return LONGFROMMR(WinSendMsg(button, BM_QUERYCHECK, MPVOID, MPVOID)) == 1; }
void check(HWND dialog, USHORT id) { WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID); }

void lookUpControls(HWND dialog) {
  controls.operandField = WinWindowFromID(dialog, ctlCombineOperand);
  controls.shiftList = WinWindowFromID(dialog, ctlCombineShiftCount);
  for (int i = 0; i < 8; ++i) controls.operationButtons[i] = WinWindowFromID(dialog, operationBoxes[i]);
  for (int i = 0; i < 3; ++i) controls.widthButtons[i] = WinWindowFromID(dialog, widthChoices[i].button);
  for (int i = 0; i < 4; ++i) controls.scopeButtons[i] = WinWindowFromID(dialog, scopeChoices[i].button);
  for (int i = 0; i < 3; ++i) controls.shiftButtons[i] = WinWindowFromID(dialog, shiftChoices[i].button);
}

void showSettings(HWND dialog) {
  lookUpControls(dialog);
  WinSetWindowText(controls.operandField, combineEngine.operandText);
  // Until a width is chosen the list holds the single line 0, not selected.
  WinSendMsg(controls.shiftList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("0"));
  // Bit i belongs to box i: operations 5 (1 + 4) checks XOR and OR.
  for (int i = 0; i < 8; ++i) {
    if (combineEngine.operations & (1u << i)) check(dialog, operationBoxes[i]);
  }
  for (const Choice& c : widthChoices) {
    // A width of 0, as at the start, matches no button, so the list keeps its single line.
    if (combineEngine.unitWidth != c.value) continue;
    check(dialog, c.button);
    fillShiftList(controls.shiftList, shiftLines(c.value));
  }
  for (const Choice& c : scopeChoices) {
    if (combineEngine.combineScope == c.value) check(dialog, c.button);
  }
  for (const Choice& c : shiftChoices) {
    if (combineEngine.shiftDirection == c.value) check(dialog, c.button);
  }
}

// The last selected button of a group wins; with none selected the value stays.
LONG chosenValue(const Choice* choices, const HWND* buttons, int count, LONG value) {
  for (int i = 0; i < count; ++i) {
    if (checked(buttons[i])) value = choices[i].value;
  }
  return value;
}

void takeSettings() {
  // Cleared first because the operation bits are only ORed in, and shiftCount has to be 0 when no
  // line is selected. unitWidth is left out: without a selected button it keeps its present value.
  combineEngine.operations = 0;
  combineEngine.shiftDirection = 0;
  combineEngine.combineScope = 0;
  combineEngine.shiftCount = 0;
  for (int i = 0; i < 8; ++i) {
    if (checked(controls.operationButtons[i])) combineEngine.operations |= 1u << i;
  }
  combineEngine.combineScope = chosenValue(scopeChoices, controls.scopeButtons, 4, 0);
  combineEngine.unitWidth = chosenValue(widthChoices, controls.widthButtons, 3, combineEngine.unitWidth);
  combineEngine.shiftDirection = chosenValue(shiftChoices, controls.shiftButtons, 3, 0);
  combineEngine.dialogResult = 1;
  // The size counts the closing zero, so at most 99 characters are kept.
  WinQueryWindowText(controls.operandField, sizeof combineEngine.operandText, combineEngine.operandText);
  // The selection comes back in 16 bits; the signed cast turns 0xFFFF into -1, so that it compares
  // equal to LIT_NONE.
  const LONG line = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(controls.shiftList, LM_QUERYSELECTION,
                                                               MPFROMSHORT(LIT_FIRST), MPVOID)));
  if (line == LIT_NONE) return;
  // Room for the longest line, "32", and its zero.
  char item[4] = {};
  WinSendMsg(controls.shiftList, LM_QUERYITEMTEXT, MPFROM2SHORT(line, 3), MPFROMP(item));
  if (item[0] != '\0') combineEngine.shiftCount = std::atoi(item);
}

}  // namespace

void fillShiftList(HWND list, LONG n) {
  WinSendMsg(list, LM_DELETEALL, MPVOID, MPVOID);
  char item[12];
  for (LONG i = 0; i < n; ++i) {
    std::snprintf(item, sizeof item, "%d", static_cast<int>(i));
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(item));
  }
  // Line i reads i, so the count is also the line's index. A stored count of 20 has no line among
  // the 17 of a 16-bit unit: nothing is selected then, and OK stores 0 unless a line is picked.
  if (combineEngine.shiftCount < n) {
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(combineEngine.shiftCount), MPFROMSHORT(TRUE));
  }
}

MRESULT combineDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      showSettings(dialog);
      break;
    case WM_CONTROL:
      // Another width offers the counts 0 up to its bit width.
      for (const Choice& c : widthChoices) {
        // The refill selects the engine's stored count, so a line picked since the dialog opened
        // is given up.
        if (SHORT1FROMMP(mp1) == c.button) fillShiftList(controls.shiftList, shiftLines(c.value));
      }
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK) {
        takeSettings();
        WinDismissDlg(dialog, 1);
      } else if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        // Both buttons dismiss with 1; dialogResult tells them apart, 1 for OK and 2 for Cancel.
        combineEngine.dialogResult = 2;
        WinDismissDlg(dialog, 1);
      }
      break;
  }
  return WinDefDlgProc(dialog, msg, mp1, mp2);
}
