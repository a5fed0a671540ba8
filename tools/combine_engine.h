// The combine: units of 8, 16 or 32 bits of the loaded data, combined with typed hex bytes or
// with the bytes of a second file by XOR, UND, ODER, NOT, ADD, SUB, NEG and MODULO, then
// optionally rotated. The settings come from the combine dialog and stay for the whole run, so
// Ctrl+v can repeat the last combine.
#pragma once

#include "platform/pm.h"

// The operation bits, applied in this order.
enum CombineOperation : ULONG {
  combineXor = 1,
  combineAnd = 2,
  combineOr = 4,
  combineNot = 8,
  combineAdd = 16,
  combineSub = 32,
  combineNeg = 64,
  combineModulo = 128,
};

// The scopes, as combineScope holds them.
enum CombineScope : LONG {
  scopeCurrentUnit = 1,
  scopeTypedBytes = 2,
  scopeWholeFile = 4,
  scopeWithFile = 8,
};

class CombineEngine {
public:
  CombineEngine();
  CombineEngine(const CombineEngine&) = delete;
  CombineEngine& operator=(const CombineEngine&) = delete;

  // Reads operandText as hex pairs, each followed by at most one blank, into operandBytes.
  // -1 when the text is empty or malformed (operandCount then keeps its value), else 0.
  LONG parseOperand();
  // Combines the unit at data offset a with the operand bytes from index k on: unitByteCount
  // (1, 2 or 4), or -1 when the unit was refused. Bytes at or past the end read as 0 and are
  // not written.
  LONG combineUnit(ULONG a, ULONG k);
  // Runs the combine of combineScope from the cursor offset start; owner owns the file dialog
  // of the with-a-file scope. The unit's byte count (current unit), the bytes handled (typed
  // bytes), the data length - 1 (whole file, with a file), or -1 for every error.
  LONG runCombine(ULONG start, HWND owner);

  ULONG operandCount;
  LONG lastUnitResult;
  ULONG unitValue;
  ULONG rotateSpill;
  ULONG operandValue;
  LONG unitByteCount;
  HWND ownerWindow;
  char operandText[100];
  BYTE operandBytes[52];
  LONG unitWidth;
  LONG combineScope;
  ULONG operations;
  LONG shiftCount;
  LONG shiftDirection;
  LONG dialogResult;

private:
  LONG combineTypedBytes(ULONG start, ULONG step);
  LONG combineWholeFile(ULONG step);
  LONG combineWithFile(ULONG step);
  // The operand of a unit of width bytes from operandBytes at index k; the bytes past the
  // parsed ones read as 0.
  ULONG unitOperand(ULONG k, ULONG width) const;
  // combineUnit refuses every unit of width bytes with these settings.
  bool unitsRefused(ULONG width) const;
  // Combines whole blocks of units from offset 0 on while a block ends before end, so that at
  // least the last unit is left to combineUnit. The operands are laid out as the data: one block
  // of them for every block, or (operandsFollow) the bytes at the same offsets as the data's.
  // The offset after the last block.
  ULONG combineBlocks(ULONG width, ULONG units, ULONG end, const BYTE* operands, bool operandsFollow);
};

extern CombineEngine combineEngine;
