// What the real window shows: the desktop, the text cursor on top of it and the mouse
// pointer. The picture lives in SDL's window surface itself (no renderer, no GL): the
// damaged rectangles of each frame are copied straight into it, scaled by the whole factor
// here, with the cursor's cells turned over while it shows; a present then sends just those
// rectangles to the display. So the window can be redrawn without the window system, as the
// cursor flashes (one cell) or the window is uncovered (all of it, as it stands).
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

  // Copies the frame's damage and the cursor's old and new cells into the window's pixels;
  // all of the frame when its size changed or the picture was lost. Quick: no display wait.
  void take(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry);
  // Sends what take copied since the last present to the display.
  void present();
  // The window was uncovered: all of its picture again, as it stands.
  void redraw();
  // The window's pixels were renewed (it was resized): the picture is lost until the next take.
  void renewed() { pictureLost = true; }
  bool lostPicture() const { return pictureLost; }
  // Milliseconds until a flashing cursor turns on or off; -1 when nothing flashes.
  int msUntilFlash() const;
  // When the cursor's phase has changed since it was last drawn, turns its cells over, shows
  // them and answers true.
  bool flashIfDue(const Geometry& geometry);
  // The desktop rectangles the last present or flash sent to the display.
  const std::vector<RECTL>& lastUpdate() const { return updated; }

 private:
  void copyRect(SDL_Surface* surface, const HostFrame& frame, const RECTL& r, int factor);
  void invertRect(SDL_Surface* surface, const RECTL& r, int factor);
  void showPointer(const HostOverlays& overlays, int factor);
  SDL_Cursor* cursorFor(const HostOverlays& overlays, int factor);

  SDL_Window* window;
  LONG frameCx = 0, frameCy = 0;
  bool pictureLost = true;
  HostOverlays shownOverlays;  // the cursor part of the last overlays; pointerImage not kept
  HostOverlays pointerToShow;  // the pointer part, its image in pointerPixels
  std::vector<uint32_t> pointerPixels;
  bool cursorPhaseOn = true;
  std::vector<uint32_t> rowBuffer;  // one output row, for surfaces of another pixel format
  std::vector<RECTL> pending;       // taken, not yet presented
  std::vector<RECTL> updated;
  Geometry shownGeometry;
  // Colour pointers made from the window system's images, by their contents.
  std::map<std::vector<uint32_t>, SDL_Cursor*> pointers;
  SDL_Cursor* shownPointer = nullptr;
  bool pointerShown = true;
};

// Half a second on, half a second off.
constexpr Uint32 cursorFlashMs = 500;

}  // namespace sdl
