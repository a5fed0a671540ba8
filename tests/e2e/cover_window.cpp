// Puts a plain window of another client over part of the screen, as another program's window
// would stand over ours, until it is ended; prints "covering" once the server shows it.
//   cover_window <x> <y> <width> <height>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <x> <y> <width> <height>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed where asked
  attributes.background_pixel = WhitePixel(display, screen) / 3;  // a grey nothing else shows
  Window cover = XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[1]), std::atoi(argv[2]),
                               static_cast<unsigned>(std::atoi(argv[3])), static_cast<unsigned>(std::atoi(argv[4])), 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                               &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  std::printf("covering\n");
  std::fflush(stdout);
  // Until a signal ends it, or its server goes (Xlib then ends the process): the server
  // takes the window away with its client.
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
