/*
 * Turns text settings into one whole drawing factor and can lower it to fit a screen. x11Scale
 * gathers the environment and, when that does not decide, the display's resource text;
 * scaleFromSettings then makes the choice. scaleThatFits is a separate limit on plain numbers. No
 * state is kept between calls.
 */
#include "platform/host/sdl/scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sdl {

namespace {

// A whole number and nothing else; false for anything else, also for one out of long's range.
bool readWhole(const char* text, long& value) {
  if (!text || !*text) return false;
  // strtol reports overflow through errno but never clears it, so an old ERANGE would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0';
}

bool readDpi(const char* text, double& dpi) {
  if (!text || !*text) return false;
  char* end = nullptr;
  dpi = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  return end != text && *end == '\0' && std::isfinite(dpi);
}

// Clamped while still a double, so a huge factor cannot overflow the cast.
int bounded(double factor) { return static_cast<int>(std::clamp(std::floor(factor), 1.0, double(largestScale))); }

// Xft.dpi as the desktop's settings daemon or the user's ~/.Xresources put it on the display.
std::string xftDpiResource(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return "";
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return "";
  char* type = nullptr;
  XrmValue value{};
  std::string dpi;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    // The value points into the database, so it is copied before that is destroyed.
    dpi.assign(value.addr, strnlen(value.addr, value.size));
  }
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace

int scaleFromSettings(const char* veloxScale, const char* gdkScale, const char* xftDpi) {
  long whole = 0;
  if (readWhole(veloxScale, whole) || readWhole(gdkScale, whole)) {
    // Out of range still decides: VELOX_SCALE=0 gives 1 without trying GDK_SCALE.
    return static_cast<int>(std::clamp(whole, 1L, long(largestScale)));
  }
  double dpi = 0;
  // 144 gives 1.5, so 1; 192 gives 2.
  if (readDpi(xftDpi, dpi)) return bounded(dpi / 96.0);
  return 1;
}

int x11Scale() {
  const char* veloxScale = std::getenv("VELOX_SCALE");
  const char* gdkScale = std::getenv("GDK_SCALE");
  long whole = 0;
  std::string dpi;
  // The display is asked only when neither variable decides.
  if (!readWhole(veloxScale, whole) && !readWhole(gdkScale, whole)) {
    if (Display* display = XOpenDisplay(nullptr)) {
      dpi = xftDpiResource(display);
      XCloseDisplay(display);
    }
  }
  return scaleFromSettings(veloxScale, gdkScale, dpi.c_str());
}

int scaleThatFits(int scale, int usableCx, int usableCy) {
  if (usableCx <= 0 || usableCy <= 0) return scale;
  // 1366x768 has room for min(4, 3) = 3; at least 1 keeps clamp's bounds in order.
  const int room = std::max(1, std::min(usableCx / 320, usableCy / 240));
  return std::clamp(scale, 1, room);
}

}  // namespace sdl
