// Pointers and icons (HPOINTER): pictures with a hot spot, kept here so that the window
// system can show them as the mouse pointer and controls can draw them (WinDrawPointer).
// Handles start at pointerHandleBase, apart from the window system's own small numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pmres.h"
#include "platform/pmtypes.h"

namespace gpi {

struct PointerImage {
  LONG cx = 0;
  LONG cy = 0;
  LONG hotX = 0;  // from the bottom left
  LONG hotY = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, cx * cy, rows from the top
};

constexpr HPOINTER pointerHandleBase = 0x50000000;

// NULLHANDLE when the size is not positive or the pixels do not fill it.
HPOINTER createPointer(LONG cx, LONG cy, LONG hotX, LONG hotY, std::vector<uint32_t> argbTopDown);
// Null for an unknown handle; valid until the pointer is destroyed.
const PointerImage* pointerImage(HPOINTER hptr);
// A copy taken under the table's lock: safe while another thread may destroy the pointer.
bool copyPointerImage(HPOINTER hptr, PointerImage& out);
bool destroyPointer(HPOINTER hptr);

// Pixel art ('.' transparent) as 0xAARRGGBB rows from the top.
std::vector<uint32_t> pixelArtToArgb(const PixelArt& art);

}  // namespace gpi
