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

// An image whose pixels lie in memory shared with the server. It stays where it is made: the
// image keeps the address of its segment.
struct SharedImage {
  XImage* image = nullptr;
  XShmSegmentInfo segment{};  // shmaddr set while attached
};

struct X11Output::State {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  bool tryShared = false;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};  // shmaddr set while a shared image is attached
  // The desktop's pixels, the last lent at the back; a resize has the next lent before it
  // gives back the last.
  std::vector<std::unique_ptr<SharedImage>> lent;

  ~State() {
    dropImage(image, segment);
    // The lent pixels stay mapped: the desktop took them back before the output closed, or
    // the process is ending and another thread may still draw into them.
    for (const std::unique_ptr<SharedImage>& still : lent) {
      XShmDetach(display, &still->segment);
      XSync(display, False);
      still->image->data = nullptr;
      XDestroyImage(still->image);
    }
    if (gc) XFreeGC(display, gc);
  }

  void dropImage(XImage*& dropped, XShmSegmentInfo& shared) {
    if (!dropped) return;
    if (shared.shmaddr) {
      XShmDetach(display, &shared);
      // The server lets go of the segment before our side does.
      XSync(display, False);
      shmdt(shared.shmaddr);
      shared = XShmSegmentInfo{};
      dropped->data = nullptr;  // not XDestroyImage's to free
    }
    XDestroyImage(dropped);
    dropped = nullptr;
  }

  XImage* sharedImage(int cx, int cy, XShmSegmentInfo& shared) {
    XImage* made = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shared,
                                   static_cast<unsigned>(cx), static_cast<unsigned>(cy));
    if (!made) return nullptr;
    const size_t bytes = static_cast<size_t>(made->bytes_per_line) * static_cast<size_t>(made->height);
    shared.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared.shmid < 0) {
      XDestroyImage(made);
      shared = XShmSegmentInfo{};
      return nullptr;
    }
    void* at = shmat(shared.shmid, nullptr, 0);
    // Marked for removal now: it goes when both sides have let go, also if we crash.
    shmctl(shared.shmid, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) {
      XDestroyImage(made);
      shared = XShmSegmentInfo{};
      return nullptr;
    }
    shared.shmaddr = static_cast<char*>(at);
    shared.readOnly = False;
    made->data = shared.shmaddr;
    XSync(display, False);
    attaching = display;
    attachFailed = false;
    standingInFor = XSetErrorHandler(noteAttachError);
    const Status attached = XShmAttach(display, &shared);
    XSync(display, False);
    XSetErrorHandler(standingInFor.load());
    attaching = nullptr;
    if (!attached || attachFailed) {
      shmdt(shared.shmaddr);
      shared = XShmSegmentInfo{};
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
  s.dropImage(s.image, s.segment);
  shared = false;
  if (cx <= 0 || cy <= 0) return nullptr;
  if (s.tryShared) {
    s.image = s.sharedImage(cx, cy, s.segment);
    shared = s.image != nullptr;
    s.tryShared = shared;  // refused once, refused for good: the server is elsewhere
  }
  if (!s.image) s.image = s.plainImage(cx, cy);
  if (s.image && s.image->bits_per_pixel != 32) s.dropImage(s.image, s.segment);
  return s.image ? reinterpret_cast<uint32_t*>(s.image->data) : nullptr;
}

int X11Output::pitch() const { return state->image ? state->image->bytes_per_line : 0; }

uint32_t* X11Output::lendPixels(int cx, int cy) {
  State& s = *state;
  if (!s.tryShared || cx <= 0 || cy <= 0) return nullptr;
  auto made = std::make_unique<SharedImage>();
  made->image = s.sharedImage(cx, cy, made->segment);
  if (!made->image) {
    s.tryShared = false;  // as for the picture: the server is elsewhere
    return nullptr;
  }
  // The desktop's rows lie one after the other, so the image's must too.
  if (made->image->bits_per_pixel != 32 || made->image->bytes_per_line != cx * 4) {
    s.dropImage(made->image, made->segment);
    return nullptr;
  }
  uint32_t* pixels = reinterpret_cast<uint32_t*>(made->image->data);
  s.lent.push_back(std::move(made));
  return pixels;
}

void X11Output::takeBackPixels(uint32_t* pixels) {
  State& s = *state;
  for (auto it = s.lent.begin(); it != s.lent.end(); ++it)
    if (reinterpret_cast<char*>(pixels) == (*it)->image->data) {
      s.dropImage((*it)->image, (*it)->segment);
      s.lent.erase(it);
      return;
    }
}

bool X11Output::lent(const uint32_t* top, int cx, int cy) const {
  if (state->lent.empty()) return false;
  const XImage* image = state->lent.back()->image;
  return reinterpret_cast<const char*>(top) == image->data && image->width == cx && image->height == cy;
}

namespace {

// Our few pixels as an image of theirs for a plain put; the pixels stay the caller's.
void putPatch(Display* display, Window window, GC gc, Visual* visual, int depth, const OutputPatch& patch) {
  XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(patch.pixels)),
                               static_cast<unsigned>(patch.to.cx), static_cast<unsigned>(patch.to.cy), 32,
                               patch.to.cx * 4);
  if (!image) return;
  image->byte_order = LSBFirst;
  XPutImage(display, window, gc, image, 0, 0, patch.to.x, patch.to.y, static_cast<unsigned>(patch.to.cx),
            static_cast<unsigned>(patch.to.cy));
  image->data = nullptr;
  XDestroyImage(image);
}

}  // namespace

bool X11Output::send(const std::vector<OutputCopy>& copies, const std::vector<OutputRect>& rects, bool fromLent,
                     const OutputPatch* patch) {
  State& s = *state;
  for (const OutputCopy& c : copies)
    XCopyArea(s.display, s.window, s.window, s.gc, c.to.x - c.dx, c.to.y - c.dy, static_cast<unsigned>(c.to.cx),
              static_cast<unsigned>(c.to.cy), c.to.x, c.to.y);
  XImage* from = fromLent ? (s.lent.empty() ? nullptr : s.lent.back()->image) : s.image;
  const bool fromShared = fromLent || shared;
  if (from) {
    for (const OutputRect& r : rects) {
      if (fromShared)
        XShmPutImage(s.display, s.window, s.gc, from, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.cx),
                     static_cast<unsigned>(r.cy), False);
      else
        XPutImage(s.display, s.window, s.gc, from, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.cx),
                  static_cast<unsigned>(r.cy));
    }
  }
  if (patch && patch->pixels && patch->to.cx > 0 && patch->to.cy > 0)
    putPatch(s.display, s.window, s.gc, s.visual, s.depth, *patch);
  if (copies.empty() && (rects.empty() || !from || !fromShared)) {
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
