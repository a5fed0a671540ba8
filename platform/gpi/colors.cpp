// The standard colour indices and how a colour value becomes a pixel.
#include "platform/gpi/colors.h"

#include "platform/pm.h"

namespace gpi {

std::vector<uint32_t> ColorTable::defaultEntries() {
  return {
      0xFFFFFF,  // CLR_BACKGROUND
      0x0000FF,  // CLR_BLUE
      0xFF0000,  // CLR_RED
      0xFF00FF,  // CLR_PINK
      0x00FF00,  // CLR_GREEN
      0x00FFFF,  // CLR_CYAN
      0xFFFF00,  // CLR_YELLOW
      0x000000,  // CLR_NEUTRAL
      0x808080,  // CLR_DARKGRAY
      0x000080,  // CLR_DARKBLUE
      0x800000,  // CLR_DARKRED
      0x800080,  // CLR_DARKPINK
      0x008000,  // CLR_DARKGREEN
      0x008080,  // CLR_DARKCYAN
      0x808000,  // CLR_BROWN
      0xCCCCCC,  // CLR_PALEGRAY
  };
}

bool colorToRgb(const ColorTable& table, LONG color, bool isBackground, uint32_t& rgb) {
  // The negative values mean the same in every mode.
  switch (color) {
    case CLR_DEFAULT: rgb = isBackground ? 0xFFFFFF : 0x000000; return true;
    case CLR_WHITE: rgb = 0xFFFFFF; return true;
    case CLR_BLACK: rgb = 0x000000; return true;
    case CLR_TRUE: rgb = 0xFFFFFF; return true;
    case CLR_FALSE: rgb = 0x000000; return true;
    default: break;
  }
  if (color < 0) return false;
  if (table.rgbMode) {
    if (color > 0xFFFFFF) return false;
    rgb = static_cast<uint32_t>(color);
    return true;
  }
  if (static_cast<size_t>(color) >= table.entries.size()) return false;
  rgb = table.entries[static_cast<size_t>(color)];
  return true;
}

}  // namespace gpi
