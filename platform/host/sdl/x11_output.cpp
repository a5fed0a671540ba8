#include "platform/host/sdl/x11_output.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <cstdlib>

namespace sdl {

namespace {

// An X error while shared memory is attached means the server cannot reach ours (a display
// on another machine). Xlib reports errors to one handler per process, so ours stands in only
// for the attach and its round trip, and hands the errors of other connections (the
// clipboard's, on its own thread) to the handler it stood in for.
std::atomic<Display*> attaching{nullptr};
std::atomic<bool> attachFailed{false};
std::atomic<XErrorHandler> standingInFor{nullptr};
int noteAttachError(Display* display, XErrorEvent* error) {
  if (display == attaching.load()) {
    attachFailed = true;
    return 0;
  }
  const XErrorHandler others = standingInFor.load();
  return others ? others(display, error) : 0;
}

}  // namespace

struct X11Output::State {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  bool tryShared = false;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};  // shmaddr set while a shared image is attached

  ~State() {
    dropImage();
    if (gc) XFreeGC(display, gc);
  }

  void dropImage() {
    if (!image) return;
    if (segment.shmaddr) {
      XShmDetach(display, &segment);
      XSync(display, False);
      shmdt(segment.shmaddr);
      segment = XShmSegmentInfo{};
      image->data = nullptr;  // not XDestroyImage's to free
    }
    XDestroyImage(image);
    image = nullptr;
  }

  XImage* sharedImage(int cx, int cy) {
    XImage* made = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                   static_cast<unsigned>(cx), static_cast<unsigned>(cy));
    if (!made) return nullptr;
    const size_t bytes = static_cast<size_t>(made->bytes_per_line) * static_cast<size_t>(made->height);
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
      XDestroyImage(made);
      return nullptr;
    }
    void* at = shmat(segment.shmid, nullptr, 0);
    // Marked for removal now: it goes when both sides have let go, also if we crash.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) {
      XDestroyImage(made);
      segment = XShmSegmentInfo{};
      return nullptr;
    }
    segment.shmaddr = static_cast<char*>(at);
    segment.readOnly = False;
    made->data = segment.shmaddr;
    XSync(display, False);
    attaching = display;
    attachFailed = false;
    standingInFor = XSetErrorHandler(noteAttachError);
    const Status attached = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(standingInFor.load());
    attaching = nullptr;
    if (!attached || attachFailed) {
      shmdt(segment.shmaddr);
      segment = XShmSegmentInfo{};
      made->data = nullptr;
      XDestroyImage(made);
      return nullptr;
    }
    return made;
  }

  XImage* plainImage(int cx, int cy) {
    const size_t pitch = static_cast<size_t>(cx) * 4;
    char* data = static_cast<char*>(std::calloc(pitch, static_cast<size_t>(cy)));
    if (!data) return nullptr;
    XImage* made = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                static_cast<unsigned>(cx), static_cast<unsigned>(cy), 32, static_cast<int>(pitch));
    if (!made) {
      std::free(data);
      return nullptr;
    }
    made->byte_order = LSBFirst;  // our pixels as they lie in memory; Xlib turns them for the server
    return made;
  }
};

std::unique_ptr<X11Output> X11Output::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto state = std::make_unique<State>();
  state->display = info.info.x11.display;
  state->window = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(state->display, state->window, &attributes) || !attributes.visual) return nullptr;
  const Visual* v = attributes.visual;
  // Only pixels laid out as ours are sent as they are; any other visual keeps SDL's surface,
  // which converts. SDL may have picked a DirectColor visual, whose pixels it sends as they
  // are too.
  if ((v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 || v->blue_mask != 0xFF ||
      (attributes.depth != 24 && attributes.depth != 32))
    return nullptr;
  state->visual = attributes.visual;
  state->depth = attributes.depth;
  // GraphicsExpose events tell which part of a move had no source on the screen.
  XGCValues values{};
  values.graphics_exposures = True;
  state->gc = XCreateGC(state->display, state->window, GCGraphicsExposures, &values);
  if (!state->gc) return nullptr;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  // The server takes shared pictures only with our byte order, as it reads them unconverted.
  state->tryShared = XShmQueryVersion(state->display, &major, &minor, &pixmaps) &&
                     ImageByteOrder(state->display) == LSBFirst;
  return std::unique_ptr<X11Output>(new X11Output(std::move(state)));
}

X11Output::X11Output(std::unique_ptr<State> opened) : state(std::move(opened)) {}

X11Output::~X11Output() = default;

uint32_t* X11Output::picture(int cx, int cy) {
  State& s = *state;
  if (s.image && s.image->width == cx && s.image->height == cy) return reinterpret_cast<uint32_t*>(s.image->data);
  s.dropImage();
  shared = false;
  if (cx <= 0 || cy <= 0) return nullptr;
  if (s.tryShared) {
    s.image = s.sharedImage(cx, cy);
    shared = s.image != nullptr;
    s.tryShared = shared;  // refused once, refused for good: the server is elsewhere
  }
  if (!s.image) s.image = s.plainImage(cx, cy);
  if (s.image && s.image->bits_per_pixel != 32) s.dropImage();
  return s.image ? reinterpret_cast<uint32_t*>(s.image->data) : nullptr;
}

int X11Output::pitch() const { return state->image ? state->image->bytes_per_line : 0; }

bool X11Output::send(const std::vector<OutputCopy>& copies, const std::vector<OutputRect>& rects) {
  State& s = *state;
  for (const OutputCopy& c : copies)
    XCopyArea(s.display, s.window, s.window, s.gc, c.to.x - c.dx, c.to.y - c.dy, static_cast<unsigned>(c.to.cx),
              static_cast<unsigned>(c.to.cy), c.to.x, c.to.y);
  if (s.image) {
    for (const OutputRect& r : rects) {
      if (shared)
        XShmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.cx),
                     static_cast<unsigned>(r.cy), False);
      else
        XPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.cx),
                  static_cast<unsigned>(r.cy));
    }
  }
  if (copies.empty() && (rects.empty() || !shared)) {
    // Plain data went out with the requests: nothing to wait for.
    XFlush(s.display);
    return true;
  }
  // The shared picture is read by the server while it works through the puts, and the moves'
  // missing sources come back as events: one round trip answers both.
  XSync(s.display, False);
  bool whole = true;
  XEvent event;
  while (XCheckTypedWindowEvent(s.display, s.window, GraphicsExpose, &event)) whole = false;
  while (XCheckTypedWindowEvent(s.display, s.window, NoExpose, &event)) {
  }
  return whole;
}

}  // namespace sdl
