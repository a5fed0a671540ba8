// What the real window shows: the desktop, the text cursor on top of it and the mouse
// pointer. No renderer, no GL: on X11 the frame's moves are repeated by the server and its
// damaged rectangles put from a picture of ours (sdl/x11_output.h); elsewhere the picture is
// SDL's window surface itself, and the moves count as damage. The rectangles are copied into
// the picture scaled by the whole factor here, with the cursor's cells turned over while it
// shows, so the cursor can flash (one cell) without the window system.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/host/host.h"

namespace gpi {
class Framebuffer;
}
#include "platform/host/sdl/geometry.h"
#include "platform/host/sdl/x11_output.h"

namespace sdl {

class Screen {
 public:
  explicit Screen(SDL_Window* window);
  // Whether the window can show anything: its X11 output or its surface is there.
  bool ready();
  bool movesOnTheServer() const { return x11 != nullptr; }
  // From now on the framebuffer's pixels live where the display server reads them in place,
  // where the server shares memory with us; they go back to the framebuffer's own memory
  // when the screen closes. For a desktop shown one to one: scaled, they would be copied anyway.
  void lendTo(gpi::Framebuffer& fb);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  // Copies the frame's damage and the cursor's old and new cells into the window's pixels;
  // all of the frame when its size changed or the picture was lost. Quick: no display wait.
  void take(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry);
  // Sends what take copied since the last present to the display.
  void present();
  // The window was uncovered: all of its picture again, as it stands; on X11, where the
  // picture holds only what was sent last, by asking for the whole frame.
  void redraw();
  // The window's pixels were renewed (it was resized): the picture is lost until the next take.
  void renewed() { pictureLost = true; }
  bool lostPicture() const { return pictureLost; }
  // The screen misses part of the frame (uncovered, or a move without its source) and wants it
  // whole at once, before the host waits for input again.
  bool wantsFrameNow() const { return frameWanted; }
  // Milliseconds until a flashing cursor turns on or off; -1 when nothing flashes.
  int msUntilFlash() const;
  // When the cursor's phase has changed since it was last drawn, turns its cells over, shows
  // them and answers true.
  bool flashIfDue(const Geometry& geometry);
  // The desktop rectangles the last present or flash sent to the display.
  const std::vector<RECTL>& lastUpdate() const { return updated; }

 private:
  struct Picture;
  bool openPicture(Picture& picture, const Geometry& geometry);
  void closePicture(Picture& picture);
  void send(const std::vector<RECTL>& rects, const Geometry& geometry, bool withCell = false);
  void takeCursorCell(const HostFrame& frame, const RECTL& reached);
  static void widenToRows(RECTL& r, const RECTL& reached);
  void copyRect(Picture& picture, const HostFrame& frame, const RECTL& r, int factor);
  void invertRect(Picture& picture, const RECTL& r, int factor);
  void showPointer(const HostOverlays& overlays, int factor);
  SDL_Cursor* cursorFor(const HostOverlays& overlays, int factor);

  SDL_Window* window;
  std::unique_ptr<X11Output> x11;  // null: the window surface
  LONG frameCx = 0, frameCy = 0;
  bool pictureLost = true;
  bool frameWanted = false;
  bool lending = false;       // the framebuffer's pixels are the X11 output's
  bool shownInPlace = false;  // the last frame was taken from the lent pixels, not copied
  // In place: the cursor's cell turned over, rows from the top, where it is, and whether it
  // is to go out with the next present.
  std::vector<uint32_t> cursorCell;
  RECTL cursorCellAt{0, 0, 0, 0};
  bool cellPending = false;
  HostOverlays shownOverlays;  // the cursor part of the last overlays; pointerImage not kept
  HostOverlays pointerToShow;  // the pointer part, its image in pointerPixels
  std::vector<uint32_t> pointerPixels;
  bool cursorPhaseOn = true;
  std::vector<uint32_t> rowBuffer;  // one output row, for surfaces of another pixel format
  std::vector<RECTL> pending;       // taken, not yet presented
  std::vector<OutputCopy> pendingCopies;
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
