#include "platform/host/sdl/geometry.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/host/sdl/scale.h"

namespace sdl {

Geometry geometryFor(int windowCx, int windowCy, int outputCx, int outputCy, int scale) {
  Geometry g;
  g.windowCx = std::max(1, windowCx);
  g.windowCy = std::max(1, windowCy);
  g.outputCx = std::max(1, outputCx);
  g.outputCy = std::max(1, outputCy);
  // The smaller of the two whole ratios, so that the desktop never outgrows the output.
  g.factor = std::max(1, std::min(g.outputCx / g.windowCx, g.outputCy / g.windowCy)) * std::clamp(scale, 1, largestScale);
  // A window larger than the largest desktop shows the desktop in its corner, black around it.
  g.desktopCx = std::clamp(g.outputCx / g.factor, 1, hostDesktopLimit);
  g.desktopCy = std::clamp(g.outputCy / g.factor, 1, hostDesktopLimit);
  return g;
}

POINTL desktopPoint(const Geometry& g, int windowX, int windowY) {
  // Points to output pixels (the density need not be whole), then to desktop pixels.
  auto floorDiv = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  long long outX = floorDiv(static_cast<long long>(windowX) * g.outputCx, g.windowCx);
  long long outY = floorDiv(static_cast<long long>(windowY) * g.outputCy, g.windowCy);
  POINTL p;
  p.x = static_cast<LONG>(floorDiv(outX, g.factor));
  p.y = static_cast<LONG>(g.desktopCy - 1 - floorDiv(outY, g.factor));
  return p;
}

OutputRect outputRect(const Geometry& g, LONG desktopCy, LONG x, LONG y, LONG cx, LONG cy) {
  OutputRect r;
  r.x = x * g.factor;
  r.y = (desktopCy - (y + cy)) * g.factor;
  r.cx = cx * g.factor;
  r.cy = cy * g.factor;
  return r;
}

WindowSize openingWindowSize(int usableCx, int usableCy, int scale) {
  // Room for the window manager's frame around the window.
  constexpr int frameCx = 16, frameCy = 48;
  scale = std::clamp(scale, 1, largestScale);
  WindowSize size;
  size.cx = std::clamp((usableCx - frameCx) / scale, 320, 1024);
  size.cy = std::clamp((usableCy - frameCy) / scale, 240, 768);
  if (usableCx <= 0 || usableCy <= 0) size = WindowSize{1024, 768};
  size.cx *= scale;
  size.cy *= scale;
  return size;
}

}  // namespace sdl
