// The combine's arithmetic on a block of units. A single unit is a block of one; the passes
// over the whole data hand it many units at a time and it runs each chosen operation over the
// whole block as a loop of its own, which the compiler turns into vector code.
#pragma once

#include "platform/pm.h"

// The most units a pass combines as one block.
inline constexpr ULONG blockUnits = 2048;

struct BlockSettings {
  ULONG operations;
  LONG shiftDirection;
  ULONG shiftCount;
  ULONG width;  // bytes in a unit: 1, 2 or 4
};

// Combines units units of the data at bytes in place, each with its operand from operands,
// which are laid out as the data (width bytes a unit, little-endian). Every unit lies inside
// the data.
void combineBlock(const BlockSettings& settings, BYTE* bytes, const BYTE* operands, ULONG units);

// The same on working values held apart from the data: applies the set operation bits in
// their order to every value, each with its operand.
void applyOperations(ULONG operations, ULONG* values, const ULONG* operands, ULONG units);
// Rotates every value left (direction 1) or right (2) by count places of a unit of bits bits,
// on the full 32 bits, every shift taken modulo 32. The bits carried round of the last value.
ULONG rotateUnits(LONG direction, ULONG count, ULONG bits, ULONG* values, ULONG units);
