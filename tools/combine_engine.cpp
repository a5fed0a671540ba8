#include "tools/combine_engine.h"

#include <cstring>

#include "document/document.h"
#include "document/undo_log.h"
#include "tools/combine_block.h"
#include "view/hex_converter.h"
#include "view/hex_pairs.h"

CombineEngine combineEngine;

namespace {

const ULONG operandTextLimit = 100;

// The data byte at an absolute offset; 0 at or past the end.
inline BYTE dataByte(ULONG a) {
  return document.getByte(static_cast<LONG>(a - static_cast<ULONG>(document.topOffset)));
}

// A unit's byte lies inside the data: only those are recorded for undo and written.
inline bool insideData(ULONG a) { return a < static_cast<ULONG>(document.length); }

}  // namespace

CombineEngine::CombineEngine()
    : operandCount(0),
      lastUnitResult(0),
      unitValue(0),
      rotateSpill(0),
      operandValue(0),
      unitByteCount(0),
      ownerWindow(NULLHANDLE),
      operandText{},
      operandBytes{},
      unitWidth(0),
      combineScope(0),
      operations(0),
      shiftCount(0),
      shiftDirection(0),
      dialogResult(0) {}

LONG CombineEngine::parseOperand() {
  // 100 characters hold at most 50 pairs, and the 0 after them fits the 52 bytes.
  if (readHexPairs(operandText, operandTextLimit, operandBytes, operandCount) != 0) return -1;
  return 0;
}

// Never the leftovers of an earlier, longer entry.
ULONG CombineEngine::unitOperand(ULONG k, ULONG width) const {
  ULONG operand = 0;
  for (ULONG i = 0; i < width; ++i) {
    if (k + i < operandCount) operand |= static_cast<ULONG>(operandBytes[k + i]) << (8 * i);
  }
  return operand;
}

bool CombineEngine::unitsRefused(ULONG width) const {
  return (operandCount < width && shiftCount == 0) || (operations == 0 && shiftDirection == 0);
}

LONG CombineEngine::combineUnit(ULONG a, ULONG k) {
  const bool recorded = combineScope == scopeCurrentUnit || combineScope == scopeTypedBytes;
  const LONG width = unitWidth == 2 || unitWidth == 4 ? unitWidth : 1;
  ULONG value = 0;
  ULONG operand = unitOperand(k, static_cast<ULONG>(width));
  for (LONG i = 0; i < width; ++i) {
    const ULONG at = a + static_cast<ULONG>(i);
    const BYTE old = dataByte(at);
    if (recorded && insideData(at)) {
      undoLog.recordAddress(at);
      undoLog.recordByte(old);
    }
    value |= static_cast<ULONG>(old) << (8 * i);
  }
  unitValue = value;
  operandValue = operand;
  unitByteCount = width;

  // Too few operand bytes for the unit: refused, unless a rotation count lets it pass.
  if (operandCount < static_cast<ULONG>(width) && shiftCount == 0) return -1;
  applyOperations(operations, &value, &operand, 1);
  if (shiftDirection == 1 || shiftDirection == 2) {
    rotateSpill = rotateUnits(shiftDirection, static_cast<ULONG>(shiftCount), 8 * static_cast<ULONG>(width), &value, 1);
  }
  unitValue = value;
  if (operations == 0 && shiftDirection == 0) return -1;

  for (LONG i = 0; i < width; ++i) {
    const ULONG at = a + static_cast<ULONG>(i);
    if (insideData(at)) document.putByte(static_cast<LONG>(at), static_cast<BYTE>(value >> (8 * i)));
  }
  return unitByteCount;
}
