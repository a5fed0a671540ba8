// Reading icon files: the common .ico / .cur layout, with BMP entries of 1, 4, 8, 24 or 32
// bits per pixel and PNG entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pmtypes.h"

namespace window {

struct IconPicture {
  LONG cx = 0, cy = 0;
  LONG hotX = 0, hotY = 0;     // from the bottom left
  std::vector<uint32_t> argb;  // 0xAARRGGBB, rows from the top
};

// The entry closest to 32x32 with the most colours. A cursor file (type 2) gives its hot
// spot; an icon's hot spot is its centre. false for anything malformed.
bool decodeIconFile(const std::vector<uint8_t>& bytes, IconPicture& out);

// The first of the places that holds a file is read (base::ownFileLocations gives them for a
// name); false when none does or the first that does cannot be read whole.
bool readIconFile(const std::vector<std::string>& places, std::vector<uint8_t>& bytes);

}  // namespace window
