#include "platform/host/sdl/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/gpi/region.h"
#include "platform/host/present_rects.h"

namespace sdl {

namespace {

bool flashPhaseOn(Uint32 ticks) { return (ticks / kCursorFlashMs) % 2 == 0; }

// Surfaces whose pixels are ours as they are: 32 bits, red, green, blue from the top byte down.
bool sameLayout(const SDL_PixelFormat* format) {
  return format->BytesPerPixel == 4 && format->Rmask == 0x00FF0000 && format->Gmask == 0x0000FF00 &&
         format->Bmask == 0x000000FF;
}

}  // namespace

Screen::Screen(SDL_Window* shownIn) : window(shownIn) {}

Screen::~Screen() {
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  for (auto& [image, cursor] : pointers) SDL_FreeCursor(cursor);
}

void Screen::show(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry) {
  const bool resized = frame.cx != frameCx || frame.cy != frameCy;
  std::vector<RECTL> rects = host::presentRects(frame, shownOverlays, overlays);
  framePixels = frame.pixels;
  frameCx = frame.cx;
  frameCy = frame.cy;
  shownOverlays = overlays;
  shownOverlays.pointerImage = nullptr;
  showPointer(overlays, geometry.factor);
  if (resized) {
    redraw(geometry);
    return;
  }
  cursorPhaseOn = flashPhaseOn(SDL_GetTicks());
  update(rects, geometry);
}

void Screen::redraw(const Geometry& geometry) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  // What the desktop does not cover (the output is not a whole multiple of the factor) is black.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  cursorPhaseOn = flashPhaseOn(SDL_GetTicks());
  update(std::vector<RECTL>{RECTL{0, 0, frameCx, frameCy}}, geometry);
}

bool Screen::flashIfDue(const Geometry& geometry) {
  if (msUntilFlash() < 0 || flashPhaseOn(SDL_GetTicks()) == cursorPhaseOn) return false;
  cursorPhaseOn = !cursorPhaseOn;
  const RECTL cell = host::cursorRect(shownOverlays, frameCx, frameCy);
  update(rectIsEmpty(cell) ? std::vector<RECTL>{} : std::vector<RECTL>{cell}, geometry);
  return true;
}

void Screen::update(const std::vector<RECTL>& rects, const Geometry& geometry) {
  updated.clear();
  if (!framePixels || frameCx <= 0 || frameCy <= 0 || rects.empty()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) return;
  // The surface may be smaller than the frame for a moment while the window is resized: only
  // the desktop's part that reaches from its top left corner into the surface is copied.
  const RECTL reached{0, frameCy - std::min<LONG>(frameCy, surface->h / geometry.factor),
                      std::min<LONG>(frameCx, surface->w / geometry.factor), frameCy};
  std::vector<SDL_Rect> output;
  for (const RECTL& rect : rects) {
    const RECTL r = rectIntersection(rect, reached);
    if (rectIsEmpty(r)) continue;
    copyRect(surface, r, geometry.factor);
    OutputRect o = outputRect(geometry, frameCy, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom);
    output.push_back(SDL_Rect{o.x, o.y, o.cx, o.cy});
    updated.push_back(r);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!output.empty()) SDL_UpdateWindowSurfaceRects(window, output.data(), static_cast<int>(output.size()));
}

// One desktop rectangle into the surface: each desktop row turned over onto factor output
// rows, each pixel repeated factor times, the cursor's cells inverted while it shows.
void Screen::copyRect(SDL_Surface* surface, const RECTL& r, int factor) {
  RECTL cursor = host::cursorRect(shownOverlays, frameCx, frameCy);
  if (shownOverlays.cursorFlash && !cursorPhaseOn) cursor = RECTL{0, 0, 0, 0};
  const LONG width = r.xRight - r.xLeft;
  const size_t outWidth = static_cast<size_t>(width) * factor;
  const bool direct = sameLayout(surface->format);
  if (!direct) rowBuffer.resize(outWidth);
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (LONG y = r.yBottom; y < r.yTop; ++y) {
    const uint32_t* from = framePixels + static_cast<size_t>(y) * frameCx + r.xLeft;
    const int outY = static_cast<int>(frameCy - 1 - y) * factor;
    uint32_t* out = direct ? reinterpret_cast<uint32_t*>(base + static_cast<size_t>(outY) * surface->pitch) +
                                 static_cast<size_t>(r.xLeft) * factor
                           : rowBuffer.data();
    if (factor == 1) {
      std::memcpy(out, from, static_cast<size_t>(width) * sizeof(uint32_t));
    } else {
      for (LONG x = 0; x < width; ++x) std::fill_n(out + static_cast<size_t>(x) * factor, factor, from[x]);
    }
    if (y >= cursor.yBottom && y < cursor.yTop) {
      const LONG left = std::max(cursor.xLeft, r.xLeft), right = std::min(cursor.xRight, r.xRight);
      for (LONG x = left; x < right; ++x)
        for (int k = 0; k < factor; ++k) out[static_cast<size_t>(x - r.xLeft) * factor + k] ^= 0x00FFFFFF;
    }
    if (!direct) {
      auto* target = base + static_cast<size_t>(outY) * surface->pitch + static_cast<size_t>(r.xLeft) * factor *
                                                                                surface->format->BytesPerPixel;
      SDL_ConvertPixels(static_cast<int>(outWidth), 1, SDL_PIXELFORMAT_RGB888, out, static_cast<int>(outWidth * 4),
                        surface->format->format, target, surface->pitch);
    }
    for (int k = 1; k < factor; ++k) {
      auto* below = base + static_cast<size_t>(outY + k) * surface->pitch;
      auto* top = base + static_cast<size_t>(outY) * surface->pitch;
      const size_t offset = static_cast<size_t>(r.xLeft) * factor * surface->format->BytesPerPixel;
      std::memcpy(below + offset, top + offset, outWidth * surface->format->BytesPerPixel);
    }
  }
}

int Screen::msUntilFlash() const {
  if (!shownOverlays.cursorVisible || !shownOverlays.cursorFlash) return -1;
  return static_cast<int>(kCursorFlashMs - SDL_GetTicks() % kCursorFlashMs);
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
