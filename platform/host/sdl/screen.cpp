#include "platform/host/sdl/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/gpi/region.h"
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

// The part of the desktop that reaches from its top left corner into the surface: all of it,
// except for a moment while the window is resized.
RECTL reachedPart(const SDL_Surface* surface, LONG frameCx, LONG frameCy, int factor) {
  return RECTL{0, frameCy - std::min<LONG>(frameCy, surface->h / factor), std::min<LONG>(frameCx, surface->w / factor),
               frameCy};
}

}  // namespace

Screen::Screen(SDL_Window* shownIn) : window(shownIn) {}

Screen::~Screen() {
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  for (auto& [image, cursor] : pointers) SDL_FreeCursor(cursor);
}

void Screen::take(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry) {
  const RECTL cursorWas = host::cursorRect(shownOverlays, frameCx, frameCy);
  const bool flashWas = shownOverlays.cursorFlash;
  const bool whole = pictureLost || frame.cx != frameCx || frame.cy != frameCy || geometry.factor != shownGeometry.factor;
  std::vector<RECTL> rects = host::presentRects(frame, shownOverlays, overlays);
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
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!frame.pixels || frameCx <= 0 || frameCy <= 0 || !surface) return;
  if (whole) {
    // What the desktop does not cover (the output is not a whole multiple of the factor) is black.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    rects.assign(1, RECTL{0, 0, frameCx, frameCy});
    pending.clear();
    pictureLost = false;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const RECTL reached = reachedPart(surface, frameCx, frameCy, geometry.factor);
  for (const RECTL& rect : rects) {
    const RECTL r = rectIntersection(rect, reached);
    if (rectIsEmpty(r)) continue;
    copyRect(surface, frame, r, geometry.factor);
    pending.push_back(r);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void Screen::present() {
  showPointer(pointerToShow, shownGeometry.factor);
  updated.clear();
  std::vector<SDL_Rect> output;
  for (const RECTL& r : pending) {
    OutputRect o = outputRect(shownGeometry, frameCy, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom);
    output.push_back(SDL_Rect{o.x, o.y, o.cx, o.cy});
  }
  if (!output.empty()) SDL_UpdateWindowSurfaceRects(window, output.data(), static_cast<int>(output.size()));
  updated.swap(pending);
  pending.clear();
}

void Screen::redraw() {
  if (pictureLost || !SDL_GetWindowSurface(window)) return;
  SDL_UpdateWindowSurface(window);
  updated.assign(1, RECTL{0, 0, frameCx, frameCy});
}

bool Screen::flashIfDue(const Geometry& geometry) {
  if (msUntilFlash() < 0 || flashPhaseOn(SDL_GetTicks()) == cursorPhaseOn) return false;
  cursorPhaseOn = !cursorPhaseOn;
  updated.clear();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (pictureLost || !surface) return true;
  const RECTL cell = rectIntersection(host::cursorRect(shownOverlays, frameCx, frameCy),
                                      reachedPart(surface, frameCx, frameCy, geometry.factor));
  if (rectIsEmpty(cell)) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
  invertRect(surface, cell, geometry.factor);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  OutputRect o = outputRect(geometry, frameCy, cell.xLeft, cell.yBottom, cell.xRight - cell.xLeft, cell.yTop - cell.yBottom);
  SDL_Rect shown{o.x, o.y, o.cx, o.cy};
  SDL_UpdateWindowSurfaceRects(window, &shown, 1);
  updated.push_back(cell);
  return true;
}

// One desktop rectangle of the frame into the surface: each desktop row turned over onto
// factor output rows, each pixel repeated factor times; the cursor's cells in it turned over
// while it shows.
void Screen::copyRect(SDL_Surface* surface, const HostFrame& frame, const RECTL& r, int factor) {
  const LONG width = r.xRight - r.xLeft;
  const size_t outWidth = static_cast<size_t>(width) * factor;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const bool direct = sameLayout(surface->format);
  if (!direct) rowBuffer.resize(outWidth);
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const size_t offset = static_cast<size_t>(r.xLeft) * factor * bytesPerPixel;
  for (LONG y = r.yBottom; y < r.yTop; ++y) {
    const uint32_t* from = frame.pixels + static_cast<size_t>(y) * frame.cx + r.xLeft;
    uint8_t* top = base + static_cast<size_t>(frameCy - 1 - y) * factor * surface->pitch;
    uint32_t* out = direct ? reinterpret_cast<uint32_t*>(top + offset) : rowBuffer.data();
    if (factor == 1) {
      std::memcpy(out, from, static_cast<size_t>(width) * sizeof(uint32_t));
    } else {
      for (LONG x = 0; x < width; ++x) std::fill_n(out + static_cast<size_t>(x) * factor, factor, from[x]);
    }
    if (!direct)
      SDL_ConvertPixels(static_cast<int>(outWidth), 1, SDL_PIXELFORMAT_RGB888, out, static_cast<int>(outWidth * 4),
                        surface->format->format, top + offset, surface->pitch);
    for (int k = 1; k < factor; ++k)
      std::memcpy(top + static_cast<size_t>(k) * surface->pitch + offset, top + offset, outWidth * bytesPerPixel);
  }
  const bool cursorOn = !shownOverlays.cursorFlash || cursorPhaseOn;
  const RECTL cell = rectIntersection(host::cursorRect(shownOverlays, frameCx, frameCy), r);
  if (cursorOn && !rectIsEmpty(cell)) invertRect(surface, cell, factor);
}

// Every colour bit of the rectangle's pixels turned over, in whatever layout the surface has:
// twice over gives the pixels back, which is how the flash turns the cursor off again.
void Screen::invertRect(SDL_Surface* surface, const RECTL& r, int factor) {
  const SDL_PixelFormat* f = surface->format;
  const uint32_t colourBits = f->Rmask | f->Gmask | f->Bmask;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  const int firstRow = static_cast<int>(frameCy - r.yTop) * factor;
  const int lastRow = static_cast<int>(frameCy - r.yBottom) * factor;
  const size_t left = static_cast<size_t>(r.xLeft) * factor, right = static_cast<size_t>(r.xRight) * factor;
  for (int row = firstRow; row < lastRow; ++row) {
    uint8_t* line = base + static_cast<size_t>(row) * surface->pitch;
    for (size_t x = left; x < right; ++x) {
      if (f->BytesPerPixel == 4) {
        reinterpret_cast<uint32_t*>(line)[x] ^= colourBits;
      } else if (f->BytesPerPixel == 2) {
        reinterpret_cast<uint16_t*>(line)[x] ^= static_cast<uint16_t>(colourBits);
      } else {
        for (int b = 0; b < f->BytesPerPixel; ++b) line[x * f->BytesPerPixel + b] ^= 0xFF;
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
