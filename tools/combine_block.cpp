#include "tools/combine_block.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "tools/combine_engine.h"

namespace {

// Units read and written in place, as numbers of their own width: any alignment, and they may
// alias the data's bytes.
template <class Lane>
using InPlace __attribute__((may_alias, aligned(1))) = Lane;

// The working values of a block held apart from the data; the combine runs on the first
// thread only.
ULONG blockValues[blockUnits];
ULONG blockOperands[blockUnits];

template <ULONG width>
using LaneOf = std::conditional_t<width == 4, uint32_t, std::conditional_t<width == 2, uint16_t, uint8_t>>;

// The bits above an 8- or 16-bit unit are kept between the steps: NOT and NEG set them, ADD
// and SUB carry or borrow into them, and the later steps see them.
template <class Lane, class Value>
void applyTo(ULONG operations, Value* __restrict v, const Lane* __restrict o, ULONG n) {
  if (operations & combineXor) for (ULONG j = 0; j < n; ++j) v[j] ^= o[j];
  if (operations & combineAnd) for (ULONG j = 0; j < n; ++j) v[j] &= o[j];
  if (operations & combineOr) for (ULONG j = 0; j < n; ++j) v[j] |= o[j];
  if (operations & combineNot) for (ULONG j = 0; j < n; ++j) v[j] = static_cast<Value>(~v[j]);
  if (operations & combineAdd) for (ULONG j = 0; j < n; ++j) v[j] = static_cast<Value>(v[j] + o[j]);
  if (operations & combineSub) for (ULONG j = 0; j < n; ++j) v[j] = static_cast<Value>(v[j] - o[j]);
  // NEG is the bitwise complement again, not the two's-complement negation.
  if (operations & combineNeg) for (ULONG j = 0; j < n; ++j) v[j] = static_cast<Value>(~v[j]);
  // A remainder by 0 has no value: the step then leaves the working value as it is.
  if (operations & combineModulo) {
    for (ULONG j = 0; j < n; ++j) {
      if (o[j] != 0) v[j] %= o[j];
    }
  }
}

template <ULONG width>
void readValues(const BYTE* __restrict bytes, ULONG units, ULONG* __restrict values) {
  for (ULONG j = 0; j < units; ++j) {
    if constexpr (std::endian::native == std::endian::little) {
      LaneOf<width> unit;
      std::memcpy(&unit, bytes + j * width, width);
      values[j] = unit;
    } else {
      ULONG value = 0;
      for (ULONG b = 0; b < width; ++b) value |= static_cast<ULONG>(bytes[j * width + b]) << (8 * b);
      values[j] = value;
    }
  }
}

template <ULONG width>
void writeValues(const ULONG* __restrict values, ULONG units, BYTE* __restrict bytes) {
  for (ULONG j = 0; j < units; ++j) {
    if constexpr (std::endian::native == std::endian::little) {
      const auto unit = static_cast<LaneOf<width>>(values[j]);
      std::memcpy(bytes + j * width, &unit, width);
    } else {
      for (ULONG b = 0; b < width; ++b) bytes[j * width + b] = static_cast<BYTE>(values[j] >> (8 * b));
    }
  }
}

// The bits above the unit reach it only through MODULO and the rotation. Without them the low
// bits of every step depend on the low bits alone, and the units are combined where they lie.
template <ULONG width>
void combineBlockOf(const BlockSettings& s, BYTE* bytes, const BYTE* operands, ULONG units) {
  using Lane = LaneOf<width>;
  const bool inPlace = !(s.operations & combineModulo) && s.shiftDirection != 1 && s.shiftDirection != 2;
  if (inPlace && std::endian::native == std::endian::little) {
    applyTo<InPlace<Lane>>(s.operations, reinterpret_cast<InPlace<Lane>*>(bytes),
                           reinterpret_cast<const InPlace<Lane>*>(operands), units);
    return;
  }
  readValues<width>(bytes, units, blockValues);
  readValues<width>(operands, units, blockOperands);
  applyOperations(s.operations, blockValues, blockOperands, units);
  rotateUnits(s.shiftDirection, s.shiftCount, 8 * width, blockValues, units);
  writeValues<width>(blockValues, units, bytes);
}

}  // namespace

void combineBlock(const BlockSettings& settings, BYTE* bytes, const BYTE* operands, ULONG units) {
  if (settings.width == 4) {
    combineBlockOf<4>(settings, bytes, operands, units);
  } else if (settings.width == 2) {
    combineBlockOf<2>(settings, bytes, operands, units);
  } else {
    combineBlockOf<1>(settings, bytes, operands, units);
  }
}

void applyOperations(ULONG operations, ULONG* values, const ULONG* operands, ULONG units) {
  applyTo<ULONG>(operations, values, operands, units);
}

// The value is not cut to the unit first: bits left above an 8- or 16-bit unit are rotated in.
ULONG rotateUnits(LONG direction, ULONG count, ULONG bits, ULONG* __restrict v, ULONG n) {
  const ULONG by = count & 31;
  const ULONG back = (bits - count) & 31;
  ULONG spill = 0;
  if (direction == 1) {
    for (ULONG j = 0; j < n; ++j) {
      spill = v[j] >> back;
      v[j] = (v[j] << by) | spill;
    }
  } else if (direction == 2) {
    for (ULONG j = 0; j < n; ++j) {
      spill = v[j] << back;
      v[j] = (v[j] >> by) | spill;
    }
  }
  return spill;
}
