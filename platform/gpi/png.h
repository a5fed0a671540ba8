// PNG pictures of the desktop, for tests and the headless host, and of icons with their
// transparency.
#pragma once

#include <cstdint>

#include "platform/gpi/surface.h"

namespace gpi {

// Writes area (desktop coordinates, null for all of it) as an RGB PNG, top row first. The
// caller holds fb.lock or knows that no other thread draws; the pixels are settled first.
// false when the file cannot be written or the area is empty.
bool writePng(const char* path, Framebuffer& fb, const RECTL* area);
// The same for pixels outside a Framebuffer (0x00RRGGBB, row 0 at the bottom).
bool writePng(const char* path, const uint32_t* pixels, LONG cx, LONG cy, const RECTL* area);
// An icon-like picture (0xAARRGGBB, top row first) as an RGBA PNG.
bool writeRgbaPng(const char* path, const uint32_t* argbTopDown, LONG cx, LONG cy);

}  // namespace gpi
