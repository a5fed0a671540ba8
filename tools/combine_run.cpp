// The four scopes of a combine: the unit at the cursor, the typed bytes laid over the data from
// the cursor on, the typed bytes repeated over the whole data, and the whole data against the
// bytes of another file.
#include <cstring>

#include "document/document.h"
#include "tools/combine_block.h"
#include "tools/combine_engine.h"

namespace {

// The load information that a load of the other file overwrites: the edited data keep their
// own name, type, scope label and changed mark.
struct LoadInformation {
  char namePart[sizeof fileNamePart];
  char typeText[sizeof fileTypeText];
  char directory[sizeof fileDirectory];
  char scopeLabel[sizeof loadScopeLabel];
  int changed;

  void save() {
    std::memcpy(namePart, fileNamePart, sizeof namePart);
    std::memcpy(typeText, fileTypeText, sizeof typeText);
    std::memcpy(directory, fileDirectory, sizeof directory);
    std::memcpy(scopeLabel, loadScopeLabel, sizeof scopeLabel);
    changed = unsavedChanges;
  }
  void restore() const {
    std::memcpy(fileNamePart, namePart, sizeof namePart);
    std::memcpy(fileTypeText, typeText, sizeof typeText);
    std::memcpy(fileDirectory, directory, sizeof directory);
    std::memcpy(loadScopeLabel, scopeLabel, sizeof scopeLabel);
    unsavedChanges = changed;
  }
};

}  // namespace

LONG CombineEngine::runCombine(ULONG start, HWND owner) {
  ownerWindow = owner;
  unitValue = 0;
  operandValue = 0;
  // The commands beep before they get here without data; the passes write into the block.
  if (document.data == nullptr) return -1;
  // A pure rotation needs no operand: a failed parse only counts when an operation is chosen.
  if (combineScope != scopeWithFile && parseOperand() == -1 && operations != 0) return -1;
  const ULONG step = unitWidth == 2 || unitWidth == 4 ? static_cast<ULONG>(unitWidth) : 1;
  switch (combineScope) {
    case scopeCurrentUnit:
      return combineUnit(start, 0);
    case scopeTypedBytes:
      return combineTypedBytes(start, step);
    case scopeWholeFile:
      return combineWholeFile(step);
    case scopeWithFile:
      return combineWithFile(step);
  }
  return -1;
}

LONG CombineEngine::combineTypedBytes(ULONG start, ULONG step) {
  LONG total = 0;
  for (ULONG i = 0; i < operandCount; i += step) {
    lastUnitResult = combineUnit(start + i, i);
    if (lastUnitResult == -1) return -1;  // the units before stay written
    total += lastUnitResult;
  }
  return total;
}

// While a search may be reading the data, each block is combined in a copy and stored back
// through the Document's storeBytes, which such a reader can run beside: nothing waits for the
// reader. Without one the blocks are combined in place.
ULONG CombineEngine::combineBlocks(ULONG width, ULONG units, ULONG end, const BYTE* operands, bool operandsFollow) {
  static BYTE block[blockUnits * 4];
  const ULONG blockBytes = units * width;
  const BlockSettings settings{operations, shiftDirection, static_cast<ULONG>(shiftCount), width};
  const bool shared = document.hasSharedReaders();
  ULONG p = 0;
  for (; p + blockBytes < end; p += blockBytes) {
    const BYTE* blockOperands = operandsFollow ? operands + p : operands;
    if (!shared) {
      combineBlock(settings, document.data + p, blockOperands, units);
      continue;
    }
    std::memcpy(block, document.data + p, blockBytes);
    combineBlock(settings, block, blockOperands, units);
    document.storeBytes(p, block, blockBytes);
  }
  if (p > 0) unsavedChanges = 1;
  return p;
}

// Every unit that starts inside the data is combined, the last byte included; the typed bytes
// repeat, as many whole units of them as fit. Whole blocks of units go first, the rest (at least
// the last unit) one at a time.
LONG CombineEngine::combineWholeFile(ULONG step) {
  const ULONG end = static_cast<ULONG>(document.length);
  const ULONG period = operandCount >= step ? operandCount / step : 1;
  ULONG p = 0;
  if (!unitsRefused(step)) {
    // A block holds whole periods of the typed bytes, so every block starts with the first.
    const ULONG units = blockUnits - blockUnits % period;
    alignas(4) BYTE operands[blockUnits * 4];
    for (ULONG j = 0; j < units; ++j) {
      const ULONG operand = unitOperand((j % period) * step, step);
      for (ULONG b = 0; b < step; ++b) operands[j * step + b] = static_cast<BYTE>(operand >> (8 * b));
    }
    p = combineBlocks(step, units, end, operands, false);
  }
  ULONG k = 0;
  for (; p < end; p += step) {
    lastUnitResult = combineUnit(p, k);
    if (lastUnitResult == -1) return -1;
    k += step;
    if (k + step > operandCount) k = 0;
  }
  return document.length - 1;
}

// Each unit is combined with the other file's bytes at the same offsets, as far as both reach;
// the other file's bytes past its end read as 0.
LONG CombineEngine::combineWithFile(ULONG step) {
  LoadInformation saved;
  saved.save();
  Document other;
  lastUnitResult = other.openFile(ownerWindow);
  saved.restore();
  if (lastUnitResult != 0) return -1;

  operandCount = 4;
  const ULONG end = static_cast<ULONG>(document.length < other.length ? document.length : other.length);
  ULONG p = 0;
  if (!unitsRefused(step)) p = combineBlocks(step, blockUnits, end, other.data, true);
  for (; p < end; p += step) {
    for (ULONG i = 0; i < 4; ++i) {
      operandBytes[i] = other.getByte(static_cast<LONG>(p + i));  // the other Document's topOffset is 0
    }
    lastUnitResult = combineUnit(p, 0);
    if (lastUnitResult == -1) return -1;
  }
  return document.length - 1;
}
