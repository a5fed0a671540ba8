// The table of presentation spaces and how each finds out where its window is.
#include "platform/gpi/space.h"

#include <atomic>

#include "platform/base/handle_table.h"

namespace gpi {

namespace {

using SpaceTable = base::HandleTable<HPS, PresentationSpace>;

SpaceTable& spaces() {
  static auto* table = new SpaceTable;  // never destroyed, like the desktop
  return *table;
}

std::atomic<TargetResolver> installedResolver{nullptr};
// Starts at 1 so that a fresh PS (resolvedGeneration 0) always resolves on first use.
std::atomic<uint64_t> layoutGeneration{1};

std::shared_ptr<PresentationSpace> findSpace(HPS hps) { return spaces().find(hps); }

}  // namespace

void setTargetResolver(TargetResolver resolver) {
  installedResolver.store(resolver);
  layoutChanged();
}

void layoutChanged() { layoutGeneration.fetch_add(1); }

HPS createWindowPS(HWND window) {
  return spaces().add(std::make_shared<PresentationSpace>(window, false, Region()));
}

HPS createPaintPS(HWND window, const Region& paintRegion) {
  return spaces().add(std::make_shared<PresentationSpace>(window, true, paintRegion));
}

// A call still running on it keeps its own reference until it returns. The flag goes first, so
// that no thread's kept PS outlives the handle (a handle may be handed out again later).
void destroyPS(HPS hps) {
  if (std::shared_ptr<PresentationSpace> space = findSpace(hps)) space->destroyed.store(true);
  spaces().remove(hps);
}

HWND windowOfPS(HPS hps) {
  std::shared_ptr<PresentationSpace> space = findSpace(hps);
  return space ? space->window : NULLHANDLE;
}

LockedPS lockPS(HPS hps) {
  struct Kept {
    HPS hps = NULLHANDLE;
    std::shared_ptr<PresentationSpace> space;
  };
  thread_local Kept kept;
  if (kept.hps == hps && kept.space && !kept.space->destroyed.load()) return LockedPS(kept.space);
  std::shared_ptr<PresentationSpace> space = findSpace(hps);
  if (!space) return LockedPS();
  kept = Kept{hps, space};
  return LockedPS(std::move(space));
}

const DrawTarget* currentTarget(PresentationSpace& ps) {
  uint64_t generation = layoutGeneration.load();
  if (ps.resolvedGeneration != generation) {
    // Read the generation before resolving: a change during the call makes the next call
    // resolve again instead of keeping a stale answer.
    ps.resolvedGeneration = generation;
    ps.target = DrawTarget();
    TargetResolver resolver = installedResolver.load();
    ps.targetShowing = resolver != nullptr && resolver(ps.window, ps.target);
    if (ps.targetShowing && ps.clippedToPaint) {
      Region paint = ps.paintRegion;
      paint.offset(ps.target.originX, ps.target.originY);
      ps.target.clip.intersect(paint);
    }
    ps.clipBounds = ps.target.clip.bounds();
  }
  if (!ps.targetShowing || ps.target.clip.isEmpty()) return nullptr;
  return &ps.target;
}

const DrawTarget* targetReaching(PresentationSpace& ps, const RECTL& windowArea) {
  const DrawTarget* target = currentTarget(ps);
  if (!target) return nullptr;
  const RECTL onDesktop{windowArea.xLeft + target->originX, windowArea.yBottom + target->originY,
                        windowArea.xRight + target->originX, windowArea.yTop + target->originY};
  return rectIsEmpty(rectIntersection(onDesktop, ps.clipBounds)) ? nullptr : target;
}

uint32_t foregroundPixel(const PresentationSpace& ps) {
  uint32_t rgb = 0;
  colorToRgb(ps.colors, ps.color, false, rgb);
  return rgb;
}

uint32_t backgroundPixel(const PresentationSpace& ps) {
  uint32_t rgb = 0xFFFFFF;
  colorToRgb(ps.colors, ps.backColor, true, rgb);
  return rgb;
}

}  // namespace gpi
