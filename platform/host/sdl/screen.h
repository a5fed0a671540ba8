// What the real window shows: the desktop's last frame, the text cursor on top of it and the
// mouse pointer. The pixels go straight into SDL's window surface, only the rectangles that
// changed, scaled by the whole factor here; no renderer and no GL. The last frame stays
// available, so the window can be redrawn without the window system, as the cursor flashes
// (one cell) or the window is uncovered (all of it).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/geometry.h"

namespace sdl {

class Screen {
 public:
  explicit Screen(SDL_Window* window);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // The frame's damage and the cursor's old and new cells.
  void show(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry);
  void redraw(const Geometry& geometry);  // all of the kept frame and the cursor as they are now
  // Milliseconds until a flashing cursor turns on or off; -1 when nothing flashes.
  int msUntilFlash() const;
  // When the cursor's phase has changed since it was last drawn, draws its cells again and
  // answers true.
  bool flashIfDue(const Geometry& geometry);
  // The desktop rectangles the last update copied to the window.
  const std::vector<RECTL>& lastUpdate() const { return updated; }

 private:
  void update(const std::vector<RECTL>& rects, const Geometry& geometry);
  void copyRect(SDL_Surface* surface, const RECTL& r, int factor);
  void showPointer(const HostOverlays& overlays, int factor);
  SDL_Cursor* cursorFor(const HostOverlays& overlays, int factor);

  SDL_Window* window;
  const uint32_t* framePixels = nullptr;  // the last frame's; valid until the next show
  LONG frameCx = 0, frameCy = 0;
  HostOverlays shownOverlays;  // the cursor part of the last overlays; pointerImage not kept
  bool cursorPhaseOn = true;
  std::vector<uint32_t> rowBuffer;  // one output row, for surfaces of another pixel format
  std::vector<RECTL> updated;
  // Colour pointers made from the window system's images, by their contents.
  std::map<std::vector<uint32_t>, SDL_Cursor*> pointers;
  SDL_Cursor* shownPointer = nullptr;
  bool pointerShown = true;
};

// Half a second on, half a second off.
constexpr Uint32 kCursorFlashMs = 500;

}  // namespace sdl
