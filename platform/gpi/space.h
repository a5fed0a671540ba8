// Presentation spaces inside the graphics layer: the attributes a PS carries and the lookup of
// an HPS. Handles are small integers into one table; each PS has a lock of its own, so a
// drawing call never holds the table while it asks the window system where to draw.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/gpi/colors.h"
#include "platform/gpi/surface.h"

namespace gpi {

struct Face;

struct PresentationSpace {
  PresentationSpace(HWND w, bool paint, const Region& region)
      : window(w), clippedToPaint(paint), paintRegion(region) {}

  const HWND window;
  const bool clippedToPaint;
  const Region paintRegion;  // window coordinates; only when clippedToPaint

  std::mutex lock;  // held by every call on this PS, for the whole call
  std::atomic<bool> destroyed{false};  // set by destroyPS before the handle leaves the table

  LONG color = -3;      // CLR_DEFAULT
  LONG backColor = -3;  // CLR_DEFAULT
  LONG mix = 0;         // FM_DEFAULT
  LONG backMix = 0;     // BM_DEFAULT
  ColorTable colors;
  POINTL position{0, 0};

  std::map<LONG, const Face*> logicalFonts;  // by lcid
  LONG charSet = 0;                          // LCID_DEFAULT
  const Face* font = nullptr;                // the current font; null: the default face
  LONG charMode = 0;                         // CM_DEFAULT

  // Where it drew last; valid while resolvedGeneration matches the layout generation.
  uint64_t resolvedGeneration = 0;
  bool targetShowing = false;
  DrawTarget target;  // clip already cut to the paint region
  RECTL clipBounds{};  // of target.clip, desktop coordinates: the quick test of every call
};

// A PS locked for one call; empty for an unknown handle.
class LockedPS {
 public:
  LockedPS() = default;
  explicit LockedPS(std::shared_ptr<PresentationSpace> space)
      : ps(std::move(space)), guard(ps->lock) {}
  explicit operator bool() const { return ps != nullptr; }
  PresentationSpace* operator->() const { return ps.get(); }
  PresentationSpace& operator*() const { return *ps; }

 private:
  std::shared_ptr<PresentationSpace> ps;
  std::unique_lock<std::mutex> guard;
};

// A paint makes thousands of calls on one PS in a row: each thread keeps the last PS it
// found, so those calls skip the table's lock and lookup until that PS is destroyed.
LockedPS lockPS(HPS hps);

// The PS's drawing target, resolved again after a layout change; null when the window
// shows nothing. Caller holds the PS lock and may hold the framebuffer lock (the Canvas
// checks again under it); resolving takes the tree lock (window/state.h: the lock rules).
const DrawTarget* currentTarget(PresentationSpace& ps);

// The target when a call that draws only inside windowArea (window coordinates) can change
// a pixel; null when the window shows nothing or the area misses the clip's bounds. A call
// that gets null takes no framebuffer lock and does no per-glyph work, so the many calls of a
// paint clipped to a thin strip cost next to nothing. Caller holds the PS lock.
const DrawTarget* targetReaching(PresentationSpace& ps, const RECTL& windowArea);

// The PS's colours as pixels.
uint32_t foregroundPixel(const PresentationSpace& ps);
uint32_t backgroundPixel(const PresentationSpace& ps);

}  // namespace gpi
