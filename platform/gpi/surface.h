// What the window system and the hosts need of the graphics layer: the desktop's one
// framebuffer, and presentation spaces bound to windows. Not for the program's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/gpi/pending_fill.h"
#include "platform/gpi/region.h"
#include "platform/pmtypes.h"

namespace gpi {

// Pixels moved inside the framebuffer: those of `to` came from `to` moved back by (dx, dy).
struct PixelCopy {
  RECTL to{0, 0, 0, 0};
  LONG dx = 0;
  LONG dy = 0;
};

// Memory for the framebuffer's pixels from a host that shows them from where they are drawn
// (the SDL host on X11 lends memory it shares with the display server, so a present puts
// them without copying them first). lend gives cx * cy pixels or null (the framebuffer then
// keeps its own); takeBack gets back what lend gave once the framebuffer is done with it.
// Both run with the framebuffer's lock held.
struct PixelLender {
  uint32_t* (*lend)(void* owner, LONG cx, LONG cy) = nullptr;
  void (*takeBack)(void* owner, uint32_t* pixels) = nullptr;
  void* owner = nullptr;
};

// The desktop's pixels, 0x00RRGGBB, row 0 at the bottom; in memory the top row comes first,
// as a display takes a picture. Every drawing call, every pixel move of WinScrollWindow and
// every present holds `lock`, since windows of two threads draw here.
// Every change records the rectangle it touched, and a move of pixels (a window scroll) is
// recorded as the move itself; a present repeats the moves on the display and then shows the
// rectangles, so a one-row scroll sends one row.
//
// A large fill may be held back (gpi/pending_fill.h), so the pixels are only current after a
// settle: whoever reads them calls settle() for what it reads, and whoever writes them calls
// replacing() before it overwrites a rectangle wholly, or settle() before it writes part of
// one (a mix, a blend, a mask), all under the lock.
class Framebuffer {
 public:
  std::mutex lock;
  LONG cx = 0;
  LONG cy = 0;

  // Caller holds lock. r must lie inside the framebuffer.
  void damage(const RECTL& r);
  bool damaged() const { return !damage_.empty() || !copies_.empty(); }
  // The moves since the last take, in the order they happened; taken before takeDamage. The
  // damage taken with them holds what changed besides, and what was not shown yet where a
  // move took its pixels from, moved along with them.
  std::vector<PixelCopy> takeCopies();
  // The rectangles changed since the last call, disjoint; clears the record, and counts the
  // moves not taken as damage where they landed. Settles first: a present reads the pixels next.
  std::vector<RECTL> takeDamage();

  // Fills r (inside the framebuffer) with rgb, or holds the fill back; false: the caller
  // writes r itself now (a small fill: holding it back would cost more than it saves).
  bool deferFill(const RECTL& r, uint32_t rgb);
  // Every pixel of r is about to be overwritten: what was held back there is dropped.
  void replacing(const RECTL& r) { pending_.release(bottom(), rowStep(), r, false); }
  // The pixels of r, or all of them, are current after this.
  void settle(const RECTL& r) { pending_.release(bottom(), rowStep(), r, true); }
  void settle() { pending_.writeOut(bottom(), rowStep()); }

  void resize(LONG width, LONG height);  // keeps what still fits; caller holds lock
  uint32_t* row(LONG y) { return pixels_ + static_cast<size_t>(cy - 1 - y) * cx; }
  // From a row to the one above it.
  ptrdiff_t rowStep() const { return -static_cast<ptrdiff_t>(cx); }
  // All the pixels as they lie in memory, the top row first.
  std::span<uint32_t> memory() { return {pixels_, static_cast<size_t>(cx) * static_cast<size_t>(cy)}; }
  // From now on the pixels live in what the lender lends, or in the framebuffer's own memory
  // when it lends none (or for a lender with no lend). Keeps the pixels; caller holds lock.
  void borrowFrom(const PixelLender& lender);
  // Moves the pixels of src by (dx, dy); only destination pixels inside clip change.
  // Caller holds lock.
  void moveArea(const RECTL& src, LONG dx, LONG dy, const Region& clip);

 private:
  // Text calls come by the thousand, each a few cells next to the last: a rectangle that
  // continues the last one along its row, or lies inside the largest so far (a paint's erase),
  // adds nothing; only at a present do they become a region.
  std::vector<RECTL> damage_;
  size_t largest_ = 0;  // index into damage_
  std::vector<PixelCopy> copies_;
  PendingFill pending_;
  uint32_t* pixels_ = nullptr;  // own_'s, or lent
  std::vector<uint32_t> own_;
  PixelLender lender_;  // asked for memory at every resize
  PixelLender lentBy_;  // who lent pixels_; empty when they are own_'s

  uint32_t* bottom() { return cy > 0 ? row(0) : pixels_; }
  void moveTo(LONG width, LONG height);
  void recordMove(std::vector<RECTL>& parts, LONG dx, LONG dy);
  void recordCopy(const RECTL& to, LONG dx, LONG dy);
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
