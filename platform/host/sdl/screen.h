// What the real window shows: the desktop's last frame (kept in a texture, so the window can
// be redrawn without the window system, as the cursor flashes or the window is uncovered),
// the text cursor on top of it and the mouse pointer.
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
  explicit Screen(SDL_Renderer* renderer);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  void show(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry);
  void redraw(const Geometry& geometry);  // the kept frame and the cursor as they are now
  // Milliseconds until a flashing cursor turns on or off; -1 when nothing flashes.
  int msUntilFlash() const;
  // True when the cursor's phase has changed since the last draw.
  bool flashChanged() const;

 private:
  void uploadFrame(const HostFrame& frame);
  void drawCursor(const Geometry& geometry);
  void showPointer(const HostOverlays& overlays, int factor);
  SDL_Cursor* cursorFor(const HostOverlays& overlays, int factor);

  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  LONG frameCx = 0, frameCy = 0;
  HostOverlays shownOverlays;  // the cursor part of the last overlays; pointerImage not kept
  bool cursorPhaseOn = true;
  SDL_BlendMode invertMode;
  bool canInvert = true;
  // Colour pointers made from the window system's images, by their contents.
  std::map<std::vector<uint32_t>, SDL_Cursor*> pointers;
  SDL_Cursor* shownPointer = nullptr;
  bool pointerShown = true;
};

// Half a second on, half a second off.
constexpr Uint32 kCursorFlashMs = 500;

}  // namespace sdl
