/*
 * Keeps a table from window to draw target and hands gpi a resolver that looks windows up in it.
 * Tests call resetDesktop first, which empties the table and installs the resolver, then place
 * windows and read back pixels or damage.
 */
#include "test_target.h"

#include <map>
#include <mutex>

namespace gpitest {

namespace {

std::mutex placesLock;
std::map<HWND, gpi::DrawTarget> places;

// Copies the entry while the lock is held; an unknown window gives false and leaves target as it
// was.
bool resolve(HWND window, gpi::DrawTarget& target) {
  std::lock_guard<std::mutex> guard(placesLock);
  auto it = places.find(window);
  if (it == places.end()) return false;
  target = it->second;
  return true;
}

}  // namespace

void resetDesktop(LONG cx, LONG cy, uint32_t fill) {
  gpi::Framebuffer& fb = gpi::desktop();
  {
    std::lock_guard<std::mutex> guard(fb.lock);
    fb.resize(cx, cy);
    std::fill(fb.memory().begin(), fb.memory().end(), fill);
    // Discards earlier damage, so a test sees what its own drawing caused.
    fb.takeDamage();
  }
  {
    std::lock_guard<std::mutex> guard(placesLock);
    places.clear();
  }
  gpi::setTargetResolver(resolve);
}

void placeWindow(HWND window, LONG originX, LONG originY, const Region& visible) {
  {
    std::lock_guard<std::mutex> guard(placesLock);
    places[window] = gpi::DrawTarget{originX, originY, visible};
  }
  // Called after the guard has ended: std::mutex is not recursive, and resolve takes the same one.
  gpi::layoutChanged();
}

void hideWindow(HWND window) {
  {
    std::lock_guard<std::mutex> guard(placesLock);
    places.erase(window);
  }
  gpi::layoutChanged();
}

uint32_t pixelAt(LONG x, LONG y) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  // Writes out fills still held back, which the row would not show yet.
  fb.settle();
  return fb.row(y)[x];
}

int countIs(const RECTL& area, uint32_t colour) {
  int n = 0;
  for (LONG y = area.yBottom; y < area.yTop; ++y)
    for (LONG x = area.xLeft; x < area.xRight; ++x) n += pixelAt(x, y) == colour;
  return n;
}

int countNot(const RECTL& area, uint32_t colour) {
  return (area.xRight - area.xLeft) * (area.yTop - area.yBottom) - countIs(area, colour);
}

Damage takeDamage(const RECTL& within) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  Damage d;
  for (const RECTL& r : fb.takeDamage()) {
    d.pixels += long(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
    d.inside = d.inside && r.xLeft >= within.xLeft && r.xRight <= within.xRight && r.yBottom >= within.yBottom &&
               r.yTop <= within.yTop;
  }
  return d;
}

}  // namespace gpitest
