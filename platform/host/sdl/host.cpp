// The SDL host: one real, resizable window whose inside is the desktop.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/host/host.h"
#include "platform/host/sdl/desktop_window.h"
#include "platform/host/sdl/geometry.h"
#include "platform/host/sdl/keyboard.h"
#include "platform/gpi/surface.h"
#include "platform/host/sdl/screen.h"
#include "platform/host/sdl/thread_calls.h"
#include "platform/host/sdl/tone.h"
#include "platform/host/sdl/x_selection.h"
#include "platform/pm.h"

namespace sdl {

namespace {

// How long a key that types text waits for that text to follow it.
constexpr Uint32 textWaitMs = 30;

void pushEvent(Uint32 type) {
  if (type == 0 || type == Uint32(-1)) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

// Video and clipboard calls run on the thread that opened the host, which pumps; the
// clipboard calls from other threads are carried there (ThreadCalls). wake() and beep() may
// be called from any thread; open, close, pump, takeFrame and present only on the host's thread.
class SdlHost final : public Host {
 public:
  ~SdlHost() override { close(); }

  bool open(const HostSystemCalls& system, LONG& desktopCx, LONG& desktopCy) override;
  void close() override;
  void pump(HostSink& sink, int timeoutMs) override;
  void wake() override;
  void takeFrame(const HostFrame& frame, const HostOverlays& overlays) override;
  void present() override;
  bool wantsWholeFrame() override { return screen && screen->lostPicture(); }
  void beep(ULONG frequency, ULONG durationMs) override { tone.play(frequency, durationMs); }
  void setClipboardText(const std::string& utf8) override;
  std::string clipboardText() override;

 private:
  void handle(const SDL_Event& event, HostSink& sink);
  void handleWindowEvent(const SDL_WindowEvent& event, HostSink& sink);
  void deliverKeys(HostSink& sink);
  void mouse(HostSink& sink, HostMouseAction action, int sdlButton, int x, int y);
  void wheel(HostSink& sink, const SDL_MouseWheelEvent& event);
  void measure();
  XSelection* selection();

  SDL_Window* window = nullptr;
  int scale = 1;  // the desktop's own scale where the window system leaves it to us
  std::unique_ptr<Screen> screen;
  Geometry geometry;
  KeyAssembler keys;
  KeyAssembler::Events keyEvents;
  Tone tone;
  std::atomic<Uint32> wakeEvent{0};
  std::atomic<Uint32> callEvent{0};  // a call waits for the host's thread
  ThreadCalls calls{[this] { pushEvent(callEvent); }};
  // Under X11 the clipboard is served by an owner of our own, opened at the first copy.
  std::mutex selectionLock;
  bool onX11 = false;
  bool selectionTried = false;
  std::unique_ptr<XSelection> xSelection;
  bool delivered = false;  // this pump handed something to the sink
  float wheelTurned = 0;   // a smooth wheel's turn not yet a whole notch
  bool woken = false;
};

bool displayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool showsNothing(const char* driver) {
  return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

bool SdlHost::open(const HostSystemCalls&, LONG& desktopCx, LONG& desktopCy) {
  if (!displayNamed()) {
    std::fprintf(stderr, "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                 program_invocation_short_name);
    return false;
  }
  // Signals end the process as usual; only the close button asks the program to close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that activates the window also reaches the desktop.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window surface is the display's own pixels (shared memory under X11); otherwise SDL
  // backs it with a GL texture, and GL with its drivers is most of the program's memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: cannot open the display: %s\n", program_invocation_short_name, SDL_GetError());
    return false;
  }
  // When the named display cannot be reached SDL falls back on drivers that show nothing;
  // the program would then run unseen for ever. Only a test asks for those by name.
  if (showsNothing(SDL_GetCurrentVideoDriver()) && !std::getenv("SDL_VIDEODRIVER")) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display %s\n", program_invocation_short_name,
                 display && *display ? display : std::getenv("WAYLAND_DISPLAY"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  DesktopWindow opened = openDesktopWindow(program_invocation_short_name);
  window = opened.window;
  scale = opened.scale;
  // The window's own pixels, written directly: no renderer, so no GL.
  if (window) screen = std::make_unique<Screen>(window);
  if (!window || !screen->ready()) {
    std::fprintf(stderr, "%s: cannot open a window on the display: %s\n", program_invocation_short_name,
                 SDL_GetError());
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  Uint32 first = SDL_RegisterEvents(2);
  wakeEvent = first;
  callEvent = first == Uint32(-1) ? first : first + 1;
  calls.bind();
  {
    std::lock_guard<std::mutex> guard(selectionLock);
    const char* driver = SDL_GetCurrentVideoDriver();
    onX11 = driver && std::strcmp(driver, "x11") == 0;
    selectionTried = false;
  }
  SDL_StartTextInput();
  measure();
  if (geometry.factor == 1) screen->lendTo(gpi::desktop());
  desktopCx = geometry.desktopCx;
  desktopCy = geometry.desktopCy;
  return true;
}

// The window goes; SDL itself stays up until the process ends. Shutting its video down here
// unloads the display libraries while their allocations still live, and the leak checker
// then reports those as leaks from unknown modules that no suppression can name.
void SdlHost::close() {
  {
    std::lock_guard<std::mutex> guard(selectionLock);
    xSelection.reset();
    onX11 = false;
  }
  calls.unbind();
  wakeEvent = 0;
  callEvent = 0;
  if (!window) return;
  screen.reset();
  SDL_DestroyWindow(window);
  window = nullptr;
}

void SdlHost::measure() {
  int windowCx = 0, windowCy = 0, outputCx = 0, outputCy = 0;
  SDL_GetWindowSize(window, &windowCx, &windowCy);
  SDL_GetWindowSizeInPixels(window, &outputCx, &outputCy);
  if (outputCx <= 0 || outputCy <= 0) {
    outputCx = windowCx;
    outputCy = windowCy;
  }
  geometry = geometryFor(windowCx, windowCy, outputCx, outputCy, scale);
}

void SdlHost::wake() { pushEvent(wakeEvent); }

void SdlHost::takeFrame(const HostFrame& frame, const HostOverlays& overlays) {
  if (screen) screen->take(frame, overlays, geometry);
}

void SdlHost::present() {
  if (screen) screen->present();
}

XSelection* SdlHost::selection() {
  std::lock_guard<std::mutex> guard(selectionLock);
  if (onX11 && !selectionTried) {
    selectionTried = true;
    xSelection = XSelection::open();
  }
  return xSelection.get();
}

// SDL's own clipboard where there is no owner of ours, or it could not take the clipboard.
void SdlHost::setClipboardText(const std::string& utf8) {
  if (XSelection* owner = selection(); owner && owner->own(utf8)) return;
  calls.run([&] { SDL_SetClipboardText(utf8.c_str()); });
}

std::string SdlHost::clipboardText() {
  std::string copy;
  if (XSelection* owner = selection(); owner && owner->ownedText(copy)) return copy;
  calls.run([&] {
    char* text = SDL_GetClipboardText();
    copy = text ? text : "";
    SDL_free(text);
  });
  return copy;
}

void SdlHost::pump(HostSink& sink, int timeoutMs) {
  if (!window) return;
  const Uint32 start = SDL_GetTicks();
  delivered = false;
  woken = false;
  calls.runWaiting();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, sink);
    if (keys.waiting()) {
      // The text of the key just pressed may be on its way.
      if (SDL_WaitEventTimeout(&event, textWaitMs)) {
        handle(event, sink);
        continue;
      }
      keys.flush(keyEvents);
      deliverKeys(sink);
    }
    if (screen) screen->flashIfDue(geometry);
    if (delivered || woken || (screen && screen->wantsFrameNow())) return;
    int left = -1;  // wait without end
    if (timeoutMs >= 0) {
      Uint32 spent = SDL_GetTicks() - start;
      if (spent >= Uint32(timeoutMs)) return;
      left = timeoutMs - static_cast<int>(spent);
    }
    int flash = screen ? screen->msUntilFlash() : -1;
    int wait = left < 0 ? flash : (flash < 0 ? left : std::min(left, flash));
    bool got = wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, std::max(wait, 1));
    if (got) handle(event, sink);
  }
}

void SdlHost::deliverKeys(HostSink& sink) {
  for (const HostKeyEvent& event : keyEvents) sink.key(event);
  if (!keyEvents.empty()) delivered = true;
  keyEvents.clear();
}

void SdlHost::mouse(HostSink& sink, HostMouseAction action, int sdlButton, int x, int y) {
  HostMouseEvent event;
  event.action = action;
  // Ours: 1 left, 2 right, 3 middle.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: event.button = 1; break;
    case SDL_BUTTON_RIGHT: event.button = 2; break;
    case SDL_BUTTON_MIDDLE: event.button = 3; break;
    default:
      if (action != HostMouseAction::move) return;  // the side buttons mean nothing here
  }
  POINTL p = desktopPoint(geometry, x, y);
  event.x = p.x;
  event.y = p.y;
  event.flags = modifierFlags(static_cast<Uint16>(SDL_GetModState()));
  sink.mouse(event);
  delivered = true;
}

// A notch is a whole step of the wheel; a smooth wheel or a touchpad turns in fractions, which
// add up until they make one.
void SdlHost::wheel(HostSink& sink, const SDL_MouseWheelEvent& event) {
  const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  wheelTurned += sign * event.preciseY;
  const LONG notches = static_cast<LONG>(wheelTurned);
  if (notches == 0) return;
  wheelTurned -= static_cast<float>(notches);
  HostMouseEvent out;
  out.action = HostMouseAction::wheel;
  POINTL p = desktopPoint(geometry, event.mouseX, event.mouseY);
  out.x = p.x;
  out.y = p.y;
  out.flags = modifierFlags(static_cast<Uint16>(SDL_GetModState()));
  out.notches = notches;
  sink.mouse(out);
  delivered = true;
}

void SdlHost::handle(const SDL_Event& event, HostSink& sink) {
  const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
                        event.type == SDL_TEXTEDITING;
  // Whatever is not keyboard input ends the wait for a key's text, keeping the order.
  if (!keyboard && keys.waiting()) {
    keys.flush(keyEvents);
    deliverKeys(sink);
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      keys.keyDown(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod, event.key.repeat != 0,
                    keyEvents);
      deliverKeys(sink);
      break;
    case SDL_KEYUP:
      keys.keyUp(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod, keyEvents);
      deliverKeys(sink);
      break;
    case SDL_TEXTINPUT:
      keys.text(event.text.text, static_cast<Uint16>(SDL_GetModState()), keyEvents);
      deliverKeys(sink);
      break;
    case SDL_MOUSEMOTION:
      mouse(sink, HostMouseAction::move, 0, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouse(sink, HostMouseAction::down, event.button.button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      mouse(sink, HostMouseAction::up, event.button.button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEWHEEL:
      wheel(sink, event.wheel);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window, sink);
      break;
    default:
      if (event.type == wakeEvent) woken = true;
      if (event.type == callEvent) calls.runWaiting();
      break;  // SDL_QUIT follows the close button, which has been handled already
  }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event, HostSink& sink) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      Geometry before = geometry;
      measure();
      if (geometry.desktopCx != before.desktopCx || geometry.desktopCy != before.desktopCy) {
        sink.desktopResized(geometry.desktopCx, geometry.desktopCy);
      }
      // The window's pixels are new: the next present brings the whole desktop.
      if (screen) screen->renewed();
      delivered = true;
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      if (screen) screen->redraw();
      if (screen && screen->wantsFrameNow()) delivered = true;  // the window system sends it
      break;
    case SDL_WINDOWEVENT_CLOSE:
      sink.closeRequested();
      delivered = true;
      break;
    default:
      break;
  }
}

}  // namespace

}  // namespace sdl

std::unique_ptr<Host> createHost() { return std::make_unique<sdl::SdlHost>(); }

// Under the leak checker: the session bus library SDL loads keeps a buffer the checker cannot
// see referenced at exit. It is not ours to free; every program on this host inherits this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
