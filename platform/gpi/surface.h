// What the window system and the hosts need of the graphics layer: the desktop's one
// framebuffer, and presentation spaces bound to windows. Not for the program's code.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/gpi/region.h"
#include "platform/pmtypes.h"

namespace gpi {

// The desktop's pixels, 0x00RRGGBB, row 0 at the bottom. Every drawing call, every pixel move
// of WinScrollWindow and every present holds `lock`, since windows of two threads draw here.
// Every change records the rectangle it touched; a present takes them and shows only those.
class Framebuffer {
 public:
  std::mutex lock;
  LONG cx = 0;
  LONG cy = 0;
  std::vector<uint32_t> pixels;

  // Caller holds lock. r must lie inside the framebuffer.
  void damage(const RECTL& r);
  bool damaged() const { return !damage_.empty(); }
  // The rectangles changed since the last call, disjoint; clears the record.
  std::vector<RECTL> takeDamage();
  // Whether r (inside the last rectangle filled with rgb and not touched since) already holds
  // rgb throughout: a paint's erase and then its box over the same area fill it only once.
  bool holdsFill(const RECTL& r, uint32_t rgb) const;
  // r was just filled with rgb (after its damage was recorded). Caller holds lock.
  void noteFill(const RECTL& r, uint32_t rgb);

  void resize(LONG width, LONG height);  // keeps what still fits; caller holds lock
  uint32_t* row(LONG y) { return pixels.data() + static_cast<size_t>(y) * cx; }
  // Moves the pixels of src by (dx, dy); only destination pixels inside clip change.
  // Caller holds lock.
  void moveArea(const RECTL& src, LONG dx, LONG dy, const Region& clip);

 private:
  // Text calls come by the thousand, each a few cells next to the last: a rectangle that
  // continues the last one along its row, or lies inside the largest so far (a paint's erase),
  // adds nothing; only at a present do they become a region.
  std::vector<RECTL> damage_;
  size_t largest_ = 0;  // index into damage_
  RECTL filled_{0, 0, 0, 0};  // empty: no fill to rely on
  uint32_t filledRgb_ = 0;
};

Framebuffer& desktop();

// Where a window's presentation space may draw: the window's origin on the desktop and the
// visible part of it (desktop coordinates: inside its parents, minus its children and the
// windows above it).
struct DrawTarget {
  LONG originX = 0;
  LONG originY = 0;
  Region clip;
};

// Installed by the window system. false: the window is gone or hidden (nothing is drawn).
using TargetResolver = bool (*)(HWND window, DrawTarget& target);
void setTargetResolver(TargetResolver resolver);

// The window system calls this at every change of position, size, visibility, z-order or
// window destruction, under its tree lock in the section that makes the change; a
// presentation space resolves its target again on its next drawing call after a change.
void layoutChanged();

// WinGetPS: draws on the whole visible part of the window, wherever it is at the time.
HPS createWindowPS(HWND window);
// WinBeginPaint: also clipped to paintRegion (window coordinates), fixed for its life.
HPS createPaintPS(HWND window, const Region& paintRegion);
void destroyPS(HPS hps);
HWND windowOfPS(HPS hps);  // NULLHANDLE for an unknown handle

}  // namespace gpi
