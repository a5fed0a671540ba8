#include "platform/host/sdl/screen.h"

#include <algorithm>

namespace sdl {

namespace {

bool flashPhaseOn(Uint32 ticks) { return (ticks / kCursorFlashMs) % 2 == 0; }

}  // namespace

Screen::Screen(SDL_Renderer* renderer) : renderer(renderer) {
  // destination = (1 - destination): white drawn in this mode turns every pixel over.
  invertMode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ZERO,
                                       SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                       SDL_BLENDOPERATION_ADD);
}

Screen::~Screen() {
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  for (auto& [image, cursor] : pointers) SDL_FreeCursor(cursor);
  if (texture) SDL_DestroyTexture(texture);
}

void Screen::uploadFrame(const HostFrame& frame) {
  if (!frame.pixels || frame.cx <= 0 || frame.cy <= 0) return;
  if (!texture || frame.cx != frameCx || frame.cy != frameCy) {
    if (texture) SDL_DestroyTexture(texture);
    // RGB888 ignores the top byte, which the framebuffer leaves 0.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.cx,
                                 frame.cy);
    frameCx = frame.cx;
    frameCy = frame.cy;
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  // The frame's row 0 is the bottom; it goes up as it is and is turned over when drawn.
  SDL_UpdateTexture(texture, nullptr, frame.pixels, static_cast<int>(frame.cx * sizeof(uint32_t)));
}

void Screen::show(const HostFrame& frame, const HostOverlays& overlays, const Geometry& geometry) {
  uploadFrame(frame);
  shownOverlays = overlays;
  shownOverlays.pointerImage = nullptr;
  showPointer(overlays, geometry.factor);
  redraw(geometry);
}

void Screen::redraw(const Geometry& geometry) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (texture) {
    SDL_Rect target{0, 0, frameCx * geometry.factor, frameCy * geometry.factor};
    SDL_RenderCopyEx(renderer, texture, nullptr, &target, 0.0, nullptr, SDL_FLIP_VERTICAL);
  }
  cursorPhaseOn = flashPhaseOn(SDL_GetTicks());
  drawCursor(geometry);
  SDL_RenderPresent(renderer);
}

void Screen::drawCursor(const Geometry& geometry) {
  const HostOverlays& o = shownOverlays;
  if (!o.cursorVisible || o.cursorCx <= 0 || o.cursorCy <= 0) return;
  if (o.cursorFlash && !cursorPhaseOn) return;
  OutputRect r = outputRect(geometry, frameCy, o.cursorX, o.cursorY, o.cursorCx, o.cursorCy);
  SDL_Rect block{r.x, r.y, r.cx, r.cy};
  // Renderers without custom blending get a solid block instead of an inverted one.
  if (canInvert && SDL_SetRenderDrawBlendMode(renderer, invertMode) == 0) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  } else {
    canInvert = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  }
  SDL_RenderFillRect(renderer, &block);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

int Screen::msUntilFlash() const {
  if (!shownOverlays.cursorVisible || !shownOverlays.cursorFlash) return -1;
  return static_cast<int>(kCursorFlashMs - SDL_GetTicks() % kCursorFlashMs);
}

bool Screen::flashChanged() const {
  return msUntilFlash() >= 0 && flashPhaseOn(SDL_GetTicks()) != cursorPhaseOn;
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
