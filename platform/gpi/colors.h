// Colours of a presentation space: the 16 standard indices, a loadable index table, or plain
// 0x00RRGGBB values after GpiCreateLogColorTable(LCOLF_RGB).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pmtypes.h"

namespace gpi {

struct ColorTable {
  bool rgbMode = false;
  std::vector<uint32_t> entries = defaultEntries();  // index -> 0x00RRGGBB

  static std::vector<uint32_t> defaultEntries();
};

// The pixel value of a colour, as foreground (isBackground false) or background: CLR_DEFAULT is
// black as a foreground and white as a background. false for an index the table lacks.
bool colorToRgb(const ColorTable& table, LONG color, bool isBackground, uint32_t& rgb);

// What GpiErase paints with, whatever the table: the system's window background.
constexpr uint32_t windowBackground = 0xFFFFFF;

}  // namespace gpi
