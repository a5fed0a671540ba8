#include "platform/host/sdl/x_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string_view>

#include "platform/gpi/cp437.h"

namespace sdl {

struct XSelection::Connection {
  Display* display = nullptr;
  Window window = 0;
  Atom clipboard = 0, targets = 0, timestamp = 0, utf8 = 0, text = 0, stamp = 0;
  int wakeRead = -1, wakeWrite = -1;
  long maxBytes = 0;  // the most one property change may carry
  bool stopping = false;

  ~Connection() {
    if (display) {
      if (window) XDestroyWindow(display, window);
      XCloseDisplay(display);
    }
    if (wakeRead >= 0) ::close(wakeRead);
    if (wakeWrite >= 0) ::close(wakeWrite);
  }
};

namespace {

constexpr auto kOwnWait = std::chrono::seconds(1);

// Errors on our connection come from requestors that went away before their answer: there is
// nothing to answer then. Errors on SDL's connection go where they went before.
std::atomic<Display*> ourDisplay{nullptr};
std::atomic<XErrorHandler> othersHandler{nullptr};

int onXError(Display* display, XErrorEvent* error) {
  if (display == ourDisplay.load()) return 0;
  const XErrorHandler others = othersHandler.load();
  return others ? others(display, error) : 0;
}

void catchOurErrors(Display* display) {
  static std::once_flag installed;
  std::call_once(installed, [] { othersHandler = XSetErrorHandler(onXError); });
  ourDisplay = display;
}

// ISO Latin-1, as STRING is: a character beyond it becomes "?".
std::string latin1Of(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const char32_t c = gpi::takeCodePoint(utf8);
    out += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return out;
}

struct Served {
  bool owning;
  std::string text;
  unsigned long since;
};

void putText(const XSelection::Connection& x, const XSelectionRequestEvent& request, Atom property, Atom type,
             const std::string& bytes, XSelectionEvent& reply) {
  // Larger than one request may carry: refused (the text window holds a few kilobytes).
  if (static_cast<long>(bytes.size()) > x.maxBytes) return;
  XChangeProperty(x.display, request.requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  reply.property = property;
}

// Answers one request: the property filled and named in the notification, or None (refused).
void answer(const XSelection::Connection& x, const XSelectionRequestEvent& request, const Served& served) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = request.display;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // A requestor of the oldest kind names no property: the target is the property then.
  const Atom property = request.property != None ? request.property : request.target;
  const bool ours = served.owning && request.selection == x.clipboard && request.owner == x.window &&
                    (request.time == CurrentTime || request.time >= served.since);
  if (ours) {
    if (request.target == x.targets) {
      const Atom offered[] = {x.targets, x.timestamp, x.utf8, x.text, XA_STRING};
      XChangeProperty(x.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), sizeof offered / sizeof offered[0]);
      reply.property = property;
    } else if (request.target == x.timestamp) {
      const long since = static_cast<long>(served.since);
      XChangeProperty(x.display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&since), 1);
      reply.property = property;
    } else if (request.target == x.utf8 || request.target == x.text) {
      putText(x, request, property, x.utf8, served.text, reply);
    } else if (request.target == XA_STRING) {
      putText(x, request, property, XA_STRING, latin1Of(served.text), reply);
    }
  }
  XSendEvent(x.display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(x.display);
}

}  // namespace

std::unique_ptr<XSelection> XSelection::open() {
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(nullptr);
  if (!x->display) return nullptr;
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  x->wakeRead = wake[0];
  x->wakeWrite = wake[1];
  Display* d = x->display;
  catchOurErrors(d);
  // An unmapped window of our own: the owner other programs ask, and the source of the server
  // time the ownership needs.
  x->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(d, x->window, PropertyChangeMask);
  x->clipboard = XInternAtom(d, "CLIPBOARD", False);
  x->targets = XInternAtom(d, "TARGETS", False);
  x->timestamp = XInternAtom(d, "TIMESTAMP", False);
  x->utf8 = XInternAtom(d, "UTF8_STRING", False);
  x->text = XInternAtom(d, "TEXT", False);
  x->stamp = XInternAtom(d, "VELOX_OWNER_TIME", False);
  const long maxRequest = XExtendedMaxRequestSize(d) > 0 ? XExtendedMaxRequestSize(d) : XMaxRequestSize(d);
  x->maxBytes = maxRequest * 4 - 1024;  // the request's own fields take a few bytes of it
  XSync(d, False);
  return std::unique_ptr<XSelection>(new XSelection(std::move(x)));
}

XSelection::XSelection(std::unique_ptr<Connection> connection) : x(std::move(connection)) {
  thread = std::thread([this] { run(); });
}

XSelection::~XSelection() {
  {
    std::lock_guard<std::mutex> guard(lock);
    x->stopping = true;
  }
  wake('q');
  thread.join();
  ourDisplay = nullptr;
}

void XSelection::wake(char why) {
  // The pipe holds far more than the thread leaves unread; a full one has woken it already.
  ssize_t written = ::write(x->wakeWrite, &why, 1);
  (void)written;
}

bool XSelection::own(const std::string& utf8) {
  std::unique_lock<std::mutex> guard(lock);
  asked = utf8;
  askPending = true;
  const unsigned long ask = ++asks;
  guard.unlock();
  wake('o');
  guard.lock();
  if (!answered.wait_for(guard, kOwnWait, [&] { return answers >= ask; })) return false;
  return owning;
}

bool XSelection::ownedText(std::string& utf8) {
  std::lock_guard<std::mutex> guard(lock);
  if (owning) utf8 = text;
  return owning;
}

// The ownership needs the server's time: a property change of our window brings it.
void XSelection::takeOwnershipIfAsked() {
  std::string wanted;
  unsigned long ask;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (!askPending) return;
    askPending = false;
    wanted = asked;
    ask = asks;
  }
  Display* d = x->display;
  XChangeProperty(d, x->window, x->stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(d, x->window, PropertyChangeMask, &event);
  const Time time = event.xproperty.time;
  XSetSelectionOwner(d, x->clipboard, x->window, time);
  const bool taken = XGetSelectionOwner(d, x->clipboard) == x->window;
  {
    std::lock_guard<std::mutex> guard(lock);
    owning = taken;
    text = taken ? wanted : std::string();
    ownedSince = time;
    answers = ask;
  }
  answered.notify_all();
}

void XSelection::run() {
  Display* d = x->display;
  pollfd watched[2] = {{ConnectionNumber(d), POLLIN, 0}, {x->wakeRead, POLLIN, 0}};
  for (;;) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (event.type == SelectionRequest) {
        Served served;
        {
          std::lock_guard<std::mutex> guard(lock);
          served = Served{owning, text, ownedSince};
        }
        answer(*x, event.xselectionrequest, served);
      } else if (event.type == SelectionClear && event.xselectionclear.selection == x->clipboard) {
        // Another program holds the clipboard now.
        std::lock_guard<std::mutex> guard(lock);
        if (event.xselectionclear.time >= ownedSince) {
          owning = false;
          text.clear();
        }
      }
    }
    if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
    if (watched[0].revents & (POLLERR | POLLHUP)) return;  // the server has gone
    if (watched[1].revents & POLLIN) {
      char drained[64];
      while (::read(x->wakeRead, drained, sizeof drained) > 0) {
      }
      {
        std::lock_guard<std::mutex> guard(lock);
        if (x->stopping) return;
      }
      takeOwnershipIfAsked();
    }
  }
}

}  // namespace sdl
