// The real window's pixels sent through Xlib on SDL's own X11 window, where SDL's window
// surface would send everything a frame changed: a moved area is moved by the display server
// itself (XCopyArea), and only the rectangles that changed besides are put, from a picture in
// shared memory (MIT-SHM) when the server shares it, and as plain image data when it does not
// (a remote display). Elsewhere (Wayland, other drivers) there is none, and the window
// surface is used.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/sdl/geometry.h"

namespace sdl {

// A move on the screen, in the window's pixels from its top left: the pixels of `to` come
// from `to` moved back by (dx, dy).
struct OutputCopy {
  OutputRect to;
  int dx = 0;
  int dy = 0;
};

// Pixels of our own for a small rectangle: to.cx x to.cy, 0x00RRGGBB, rows from the top.
struct OutputPatch {
  OutputRect to;
  const uint32_t* pixels = nullptr;
};

class X11Output {
 public:
  // Null when the window is not an X11 window, or its visual is not 32-bit red-green-blue.
  static std::unique_ptr<X11Output> open(SDL_Window* window);
  X11Output(const X11Output&) = delete;
  X11Output& operator=(const X11Output&) = delete;
  ~X11Output();

  // The picture the rectangles are put from: cx x cy pixels 0x00RRGGBB, rows from the top,
  // pitch() bytes apart; made anew when the size changes. Null when there is no memory for it.
  uint32_t* picture(int cx, int cy);
  int pitch() const;
  bool sharesMemory() const { return shared; }
  // Memory the server reads in place, for the desktop's own pixels where they are shown one to
  // one: cx x cy pixels 0x00RRGGBB, rows from the top, cx apart, shared with the server. Null
  // without shared memory.
  uint32_t* lendPixels(int cx, int cy);
  // Detached from the server and freed, once the server has done with it.
  void takeBackPixels(uint32_t* pixels);
  // Whether `top` is the top row of the lent pixels, cx x cy.
  bool lent(const uint32_t* top, int cx, int cy) const;

  // The moves in order, then the rectangles, from the lent pixels or else from the picture,
  // then `patch` (a few pixels of our own over them, the cursor's cell); returns once the
  // server has done them (the shared picture may then change). false: a move found part of
  // its source missing (off the screen, or under another window), so the window needs the
  // whole frame.
  bool send(const std::vector<OutputCopy>& copies, const std::vector<OutputRect>& rects, bool fromLent = false,
            const OutputPatch* patch = nullptr);

 private:
  struct State;  // the Xlib side, kept out of this header with Xlib's macros
  explicit X11Output(std::unique_ptr<State> opened);
  std::unique_ptr<State> state;
  bool shared = false;
};

}  // namespace sdl
