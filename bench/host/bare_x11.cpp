/*
 * Opens a borderless X window with a client-side picture of the same size and copies rectangles of
 * that picture to it. open picks one of two transports, a System V segment mapped by both sides or
 * pixels sent over the connection, and putOnly follows that choice on each put. Callers write
 * through pixels, then call put or scrollUp, which return once the server has handled the
 * requests.
 */
#include "bench/host/bare_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace bench {

struct BareWindow::State {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool shared = false;
  int width = 0, height = 0;

  // Source and destination coordinates are the same, so a picture pixel lands at its own place in
  // the window. This only issues the request; the caller's XSync marks its end, which is why no
  // completion event is asked for (the last False).
  void putOnly(int x, int y, int cx, int cy) {
    if (shared)
      XShmPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(cx), static_cast<unsigned>(cy), False);
    else
      XPutImage(display, window, gc, image, x, y, x, y, static_cast<unsigned>(cx), static_cast<unsigned>(cy));
  }
};

BareWindow::BareWindow() : state(std::make_unique<State>()) {}
BareWindow::~BareWindow() = default;

bool BareWindow::open(int x, int y, int cx, int cy) {
  State& s = *state;
  s.display = XOpenDisplay(nullptr);
  if (!s.display) return false;
  const int screen = DefaultScreen(s.display);
  if (DisplayWidth(s.display, screen) < x + cx || DisplayHeight(s.display, screen) < y + cy) return false;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // where asked, whatever manages windows
  attributes.background_pixel = BlackPixel(s.display, screen);
  Visual* visual = DefaultVisual(s.display, screen);
  const int depth = DefaultDepth(s.display, screen);
  s.window = XCreateWindow(s.display, RootWindow(s.display, screen), x, y, static_cast<unsigned>(cx),
                           static_cast<unsigned>(cy), 0, depth, InputOutput, visual, CWOverrideRedirect | CWBackPixel,
                           &attributes);
  XMapRaised(s.display, s.window);
  s.gc = XCreateGC(s.display, s.window, 0, nullptr);
  s.width = cx;
  s.height = cy;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  // Once the extension answers, a failure further down makes open return false; it does not fall
  // back to the plain put.
  s.shared = XShmQueryVersion(s.display, &major, &minor, &pixmaps);
  if (s.shared) {
    // Created without data first, because the segment's size depends on the bytes_per_line Xlib
    // works out.
    s.image = XShmCreateImage(s.display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &s.segment,
                              static_cast<unsigned>(cx), static_cast<unsigned>(cy));
    if (!s.image) return false;
    s.segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(s.image->bytes_per_line) * cy, IPC_CREAT | 0600);
    if (s.segment.shmid < 0) return false;
    void* at = shmat(s.segment.shmid, nullptr, 0);
    // Marked for removal before the mapping is checked, so a failed shmat leaves no segment
    // behind; a mapped one lasts until its last detach.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) return false;
    s.segment.shmaddr = s.image->data = static_cast<char*>(at);
    s.segment.readOnly = False;
    if (!XShmAttach(s.display, &s.segment)) return false;
  } else {
    char* data = static_cast<char*>(std::calloc(static_cast<size_t>(cx) * 4, static_cast<size_t>(cy)));
    if (!data) return false;
    s.image = XCreateImage(s.display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data, static_cast<unsigned>(cx),
                           static_cast<unsigned>(cy), 32, cx * 4);
    if (!s.image) return false;
  }
  XSync(s.display, False);
  return true;
}

bool BareWindow::sharesMemory() const { return state->shared; }

// Valid only after open has returned true, as image is null before that.
char* BareWindow::pixels() const { return state->image->data; }

void BareWindow::put(int x, int y, int cx, int cy) {
  state->putOnly(x, y, cx, cy);
  XSync(state->display, False);
}

void BareWindow::scrollUp(int by) {
  State& s = *state;
  // The copy must precede the put, or the new strip would be moved up too. With height 1080 and by
  // 20, rows 20 to 1079 go to 0 to 1059, then picture rows 1060 to 1079 are put.
  XCopyArea(s.display, s.window, s.window, s.gc, 0, by, static_cast<unsigned>(s.width),
            static_cast<unsigned>(s.height - by), 0, 0);
  s.putOnly(0, s.height - by, s.width, by);
  XSync(s.display, False);
}

}  // namespace bench
