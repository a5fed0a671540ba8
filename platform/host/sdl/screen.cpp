#include "platform/host/sdl/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/gpi/region.h"
#include "platform/gpi/surface.h"
#include "platform/host/present_rects.h"

namespace sdl {

namespace {

bool flashPhaseOn(Uint32 ticks) { return (ticks / cursorFlashMs) % 2 == 0; }

// Surfaces whose pixels are ours as they are: 32 bits, red, green, blue from the top byte down.
bool sameLayout(const SDL_PixelFormat* format) {
  return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
         format->Bmask == 0x000000FF;
}

bool sameRect(const RECTL& a, const RECTL& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

// The part of the desktop that reaches from its top left corner into the picture: all of it,
// except for a moment while the window is resized.
RECTL reachedPart(int pictureCx, int pictureCy, LONG frameCx, LONG frameCy, int factor) {
  return RECTL{0, frameCy - std::min<LONG>(frameCy, pictureCy / factor), std::min<LONG>(frameCx, pictureCx / factor),
               frameCy};
}

}  // namespace

// Where take() copies the frame: the window surface's pixels, or the X11 output's picture.
struct Screen::Picture {
  uint8_t* pixels = nullptr;
  int pitch = 0, cx = 0, cy = 0;
  const SDL_PixelFormat* format = nullptr;  // null: 32-bit 0x00RRGGBB, as ours
  SDL_Surface* surface = nullptr;           // locked while the picture is open, when it must be
  int bytesPerPixel() const { return format ? format->BytesPerPixel : 4; }
  bool direct() const { return !format || sameLayout(format); }
  uint32_t colourBits() const { return format ? (format->Rmask | format->Gmask | format->Bmask) : 0xFFFFFFu; }
};

Screen::Screen(SDL_Window* shownIn) : window(shownIn), x11(X11Output::open(shownIn)) {}

Screen::~Screen() {
  if (lending) {
    gpi::Framebuffer& fb = gpi::desktop();
    std::lock_guard<std::mutex> guard(fb.lock);
    fb.borrowFrom(gpi::PixelLender{});
  }
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  for (auto& [image, cursor] : pointers) SDL_FreeCursor(cursor);
}

namespace {

uint32_t* lendFrom(void* output, LONG cx, LONG cy) { return static_cast<X11Output*>(output)->lendPixels(cx, cy); }
void takeBackInto(void* output, uint32_t* pixels) { static_cast<X11Output*>(output)->takeBackPixels(pixels); }

}  // namespace

void Screen::lendTo(gpi::Framebuffer& fb) {
  if (!x11) return;
  std::lock_guard<std::mutex> guard(fb.lock);
  fb.borrowFrom(gpi::PixelLender{lendFrom, takeBackInto, x11.get()});
  lending = true;
}

// On X11 SDL's own surface is never made: it would be a second picture of the whole window.
bool Screen::ready() { return x11 || SDL_GetWindowSurface(window); }

bool Screen::openPicture(Picture& picture, const Geometry& geometry) {
  if (x11) {
    uint32_t* pixels = x11->picture(geometry.outputCx, geometry.outputCy);
    if (!pixels) return false;
    picture = Picture{reinterpret_cast<uint8_t*>(pixels), x11->pitch(), geometry.outputCx, geometry.outputCy};
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return false;
  picture = Picture{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h, surface->format,
                    SDL_MUSTLOCK(surface) ? surface : nullptr};
  return true;
}

void Screen::closePicture(Picture& picture) {
  if (picture.surface) SDL_UnlockSurface(picture.surface);
  picture = Picture{};
}

void Screen::take(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry) {
  frameWanted = false;
  const RECTL cursorWas = host::cursorRect(shownOverlays, frameCx, frameCy);
  const bool flashWas = shownOverlays.cursorFlash;
  // The desktop's own pixels are put where the server reads them in place, at one to one.
  const bool inPlace = x11 && geometry.factor == 1 && frame.pixels && frame.cy > 0 && frame.rowStep == -frame.cx &&
                       x11->lent(frame.row(frame.cy - 1), frame.cx, frame.cy);
  const bool whole = pictureLost || frame.cx != frameCx || frame.cy != frameCy ||
                     geometry.factor != shownGeometry.factor || inPlace != shownInPlace;
  std::vector<RECTL> rects = x11 ? host::rectsAfterCopies(frame, shownOverlays, overlays)
                                 : host::presentRects(frame, shownOverlays, overlays);
  frameCx = frame.cx;
  frameCy = frame.cy;
  shownGeometry = geometry;
  shownOverlays = overlays;
  shownOverlays.pointerImage = nullptr;
  // The pointer is set at present(), away from the framebuffer's lock: setting it talks to the
  // display. Its image is the window system's, valid only now.
  pointerToShow = overlays;
  pointerPixels.clear();
  if (overlays.pointerImage && overlays.pointerCx > 0 && overlays.pointerCy > 0)
    pointerPixels.assign(overlays.pointerImage,
                         overlays.pointerImage + static_cast<size_t>(overlays.pointerCx) * overlays.pointerCy);
  pointerToShow.pointerImage = pointerPixels.empty() ? nullptr : pointerPixels.data();
  // A cursor that stayed keeps its phase (its cells outside the damage still show it); one
  // that moved is drawn whole in the phase of the clock.
  const RECTL cursorIs = host::cursorRect(shownOverlays, frameCx, frameCy);
  if (whole || !sameRect(cursorWas, cursorIs) || flashWas != shownOverlays.cursorFlash)
    cursorPhaseOn = flashPhaseOn(SDL_GetTicks());
  Picture picture;
  if (!frame.pixels || frameCx <= 0 || frameCy <= 0 || (!inPlace && !openPicture(picture, geometry))) return;
  shownInPlace = inPlace;
  if (whole) {
    // What the desktop does not cover (the output is not a whole multiple of the factor) is black.
    for (int row = 0; row < picture.cy; ++row)
      std::memset(picture.pixels + static_cast<size_t>(row) * picture.pitch, 0,
                  static_cast<size_t>(picture.cx) * picture.bytesPerPixel());
    rects.assign(1, RECTL{0, 0, frameCx, frameCy});
    pending.clear();
    pendingCopies.clear();
    pictureLost = false;
  } else if (x11) {
    for (size_t i = 0; i < frame.copyCount; ++i) {
      const HostCopy& c = frame.copies[i];
      const OutputRect to = outputRect(geometry, frameCy, c.to.xLeft, c.to.yBottom, c.to.xRight - c.to.xLeft,
                                       c.to.yTop - c.to.yBottom);
      pendingCopies.push_back(OutputCopy{to, c.dx * geometry.factor, -c.dy * geometry.factor});
    }
  }
  const RECTL reached = inPlace ? reachedPart(geometry.outputCx, geometry.outputCy, frameCx, frameCy, 1)
                                : reachedPart(picture.cx, picture.cy, frameCx, frameCy, geometry.factor);
  for (const RECTL& rect : rects) {
    RECTL r = rectIntersection(rect, reached);
    if (rectIsEmpty(r)) continue;
    if (inPlace) widenToRows(r, reached);
    if (!inPlace) copyRect(picture, frame, r, geometry.factor);
    pending.push_back(r);
  }
  if (inPlace)
    takeCursorCell(frame, reached);
  else
    closePicture(picture);
}

// The X server puts rows of the shared image's full width with a plain copy, and any
// narrower rectangle through a scratch pixmap and its general blit, which costs it about half
// as much again per pixel: a rectangle nearly as wide as the desktop (a window's inside, a
// scroll's strip) goes out to the desktop's edges. The pixels added are the desktop's as well.
void Screen::widenToRows(RECTL& r, const RECTL& reached) {
  if ((r.xRight - r.xLeft) * 3 < (reached.xRight - reached.xLeft) * 2) return;
  r.xLeft = reached.xLeft;
  r.xRight = reached.xRight;
}

// In place the cursor cannot be turned over in the pixels, which are the desktop's: its cell
// is kept turned over here, as the frame had it, and put over the rectangles while it shows
// (and by itself when it flashes on).
void Screen::takeCursorCell(const HostFrame& frame, const RECTL& reached) {
  cursorCellAt = rectIntersection(host::cursorRect(shownOverlays, frameCx, frameCy), reached);
  cursorCell.clear();
  if (rectIsEmpty(cursorCellAt)) return;
  for (LONG y = cursorCellAt.yTop - 1; y >= cursorCellAt.yBottom; --y)
    for (LONG x = cursorCellAt.xLeft; x < cursorCellAt.xRight; ++x) cursorCell.push_back(frame.row(y)[x] ^ 0xFFFFFFu);
  const bool cursorOn = !shownOverlays.cursorFlash || cursorPhaseOn;
  for (const RECTL& r : pending)
    if (cursorOn && !rectIsEmpty(rectIntersection(r, cursorCellAt))) cellPending = true;
}

// The desktop rectangles of the picture to the display, after the moves taken with them,
// and the cursor's cell over them when it is due.
//
// In place the rectangles are put from the desktop's own pixels after its lock is let go, so
// a drawing thread may write some of them while the server reads them, and such a pixel may
// show half a change for a moment. Its change is recorded as damage after this frame was
// taken, so the next present puts it again: at rest the screen is the framebuffer.
void Screen::send(const std::vector<RECTL>& rects, const Geometry& geometry, bool withCell) {
  std::vector<OutputRect> output;
  for (const RECTL& r : rects)
    output.push_back(outputRect(geometry, frameCy, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom));
  if (x11) {
    OutputPatch cell;
    if (withCell && shownInPlace && !cursorCell.empty())
      cell = OutputPatch{outputRect(geometry, frameCy, cursorCellAt.xLeft, cursorCellAt.yBottom,
                                    cursorCellAt.xRight - cursorCellAt.xLeft, cursorCellAt.yTop - cursorCellAt.yBottom),
                         cursorCell.data()};
    if (!x11->send(pendingCopies, output, shownInPlace, &cell)) {
      pictureLost = true;
      frameWanted = true;
    }
    pendingCopies.clear();
    return;
  }
  std::vector<SDL_Rect> shown;
  for (const OutputRect& o : output) shown.push_back(SDL_Rect{o.x, o.y, o.cx, o.cy});
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
}

void Screen::present() {
  showPointer(pointerToShow, shownGeometry.factor);
  updated.clear();
  send(pending, shownGeometry, cellPending);
  cellPending = false;
  updated.swap(pending);
  pending.clear();
}

void Screen::redraw() {
  if (x11) {
    pictureLost = true;
    frameWanted = true;
    return;
  }
  if (pictureLost || !SDL_GetWindowSurface(window)) return;
  SDL_UpdateWindowSurface(window);
  updated.assign(1, RECTL{0, 0, frameCx, frameCy});
}

bool Screen::flashIfDue(const Geometry& geometry) {
  if (msUntilFlash() < 0 || flashPhaseOn(SDL_GetTicks()) == cursorPhaseOn) return false;
  cursorPhaseOn = !cursorPhaseOn;
  updated.clear();
  if (shownInPlace) {
    // On: the turned-over cell by itself; off: the desktop's pixels under it.
    if (pictureLost || rectIsEmpty(cursorCellAt)) return true;
    updated.push_back(cursorCellAt);
    send(cursorPhaseOn ? std::vector<RECTL>{} : updated, geometry, cursorPhaseOn);
    return true;
  }
  Picture picture;
  if (pictureLost || !openPicture(picture, geometry)) return true;
  const RECTL cell = rectIntersection(host::cursorRect(shownOverlays, frameCx, frameCy),
                                      reachedPart(picture.cx, picture.cy, frameCx, frameCy, geometry.factor));
  if (!rectIsEmpty(cell)) invertRect(picture, cell, geometry.factor);
  closePicture(picture);
  if (rectIsEmpty(cell)) return true;
  updated.push_back(cell);
  send(updated, geometry);
  return true;
}

// One desktop rectangle of the frame into the picture: each desktop row turned over onto
// factor output rows, each pixel repeated factor times; the cursor's cells in it turned over
// while it shows.
void Screen::copyRect(Picture& picture, const HostFrame& frame, const RECTL& r, int factor) {
  const LONG width = r.xRight - r.xLeft;
  const size_t outWidth = static_cast<size_t>(width) * factor;
  const int bytesPerPixel = picture.bytesPerPixel();
  const bool direct = picture.direct();
  if (!direct) rowBuffer.resize(outWidth);
  const size_t offset = static_cast<size_t>(r.xLeft) * factor * bytesPerPixel;
  for (LONG y = r.yBottom; y < r.yTop; ++y) {
    const uint32_t* from = frame.row(y) + r.xLeft;
    uint8_t* top = picture.pixels + static_cast<size_t>(frameCy - 1 - y) * factor * picture.pitch;
    uint32_t* out = direct ? reinterpret_cast<uint32_t*>(top + offset) : rowBuffer.data();
    if (factor == 1) {
      std::memcpy(out, from, static_cast<size_t>(width) * sizeof(uint32_t));
    } else {
      for (LONG x = 0; x < width; ++x) std::fill_n(out + static_cast<size_t>(x) * factor, factor, from[x]);
    }
    if (!direct)
      SDL_ConvertPixels(static_cast<int>(outWidth), 1, SDL_PIXELFORMAT_RGB888, out, static_cast<int>(outWidth * 4),
                        picture.format->format, top + offset, picture.pitch);
    for (int k = 1; k < factor; ++k)
      std::memcpy(top + static_cast<size_t>(k) * picture.pitch + offset, top + offset, outWidth * bytesPerPixel);
  }
  const bool cursorOn = !shownOverlays.cursorFlash || cursorPhaseOn;
  const RECTL cell = rectIntersection(host::cursorRect(shownOverlays, frameCx, frameCy), r);
  if (cursorOn && !rectIsEmpty(cell)) invertRect(picture, cell, factor);
}

// Every colour bit of the rectangle's pixels turned over, in whatever layout the picture has:
// twice over gives the pixels back, which is how the flash turns the cursor off again.
void Screen::invertRect(Picture& picture, const RECTL& r, int factor) {
  const uint32_t colourBits = picture.colourBits();
  const int bytesPerPixel = picture.bytesPerPixel();
  const int firstRow = static_cast<int>(frameCy - r.yTop) * factor;
  const int lastRow = static_cast<int>(frameCy - r.yBottom) * factor;
  const size_t left = static_cast<size_t>(r.xLeft) * factor, right = static_cast<size_t>(r.xRight) * factor;
  for (int row = firstRow; row < lastRow; ++row) {
    uint8_t* line = picture.pixels + static_cast<size_t>(row) * picture.pitch;
    for (size_t x = left; x < right; ++x) {
      if (bytesPerPixel == 4) {
        reinterpret_cast<uint32_t*>(line)[x] ^= colourBits;
      } else if (bytesPerPixel == 2) {
        reinterpret_cast<uint16_t*>(line)[x] ^= static_cast<uint16_t>(colourBits);
      } else {
        for (int b = 0; b < bytesPerPixel; ++b) line[x * bytesPerPixel + b] ^= 0xFF;
      }
    }
  }
}

int Screen::msUntilFlash() const {
  if (!shownOverlays.cursorVisible || !shownOverlays.cursorFlash) return -1;
  return static_cast<int>(cursorFlashMs - SDL_GetTicks() % cursorFlashMs);
}

SDL_Cursor* Screen::cursorFor(const HostOverlays& o, int factor) {
  size_t count = static_cast<size_t>(o.pointerCx) * o.pointerCy;
  // The key holds the size, hot spot and factor beside the pixels.
  std::vector<uint32_t> key(o.pointerImage, o.pointerImage + count);
  key.insert(key.end(), {uint32_t(o.pointerCx), uint32_t(o.pointerCy), uint32_t(o.pointerHotX),
                         uint32_t(o.pointerHotY), uint32_t(factor)});
  if (auto found = pointers.find(key); found != pointers.end()) return found->second;
  // On a dense screen the pointer grows with the desktop, one image pixel to factor² pixels.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, o.pointerCx * factor, o.pointerCy * factor, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] = o.pointerImage[(y / factor) * o.pointerCx + x / factor];
  }
  SDL_UnlockSurface(surface);
  // SDL counts the hot spot from the top; ours counts from the bottom row up.
  const int hotFromTop = std::clamp<int>(o.pointerCy - 1 - o.pointerHotY, 0, o.pointerCy - 1);
  const int hotX = std::clamp<int>(o.pointerHotX, 0, o.pointerCx - 1);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX * factor, hotFromTop * factor);
  SDL_FreeSurface(surface);
  if (cursor) pointers.emplace(std::move(key), cursor);
  return cursor;
}

void Screen::showPointer(const HostOverlays& o, int factor) {
  // SDL hides the pointer only while it is over our window, which is the desktop.
  bool shown = !o.pointerHidden;
  if (shown != pointerShown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointerShown = shown;
  }
  SDL_Cursor* wanted = SDL_GetDefaultCursor();
  if (o.pointerImage && o.pointerCx > 0 && o.pointerCy > 0)
    if (SDL_Cursor* made = cursorFor(o, factor)) wanted = made;
  if (wanted != shownPointer) {
    SDL_SetCursor(wanted);
    shownPointer = wanted;
  }
}

}  // namespace sdl
