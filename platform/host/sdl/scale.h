// The whole factor the desktop is drawn at where the window system gives a window no scale of
// its own (X11): the user's setting for this program, else the one the desktop gives every
// program. Wayland scales the window itself, which the geometry takes from the window.
#pragma once

namespace sdl {

// The largest factor: a 1024x768 desktop at 8 is larger than any screen made.
inline constexpr int largestScale = 8;

// From the settings as text, each null when not set: VELOX_SCALE, else GDK_SCALE (whole
// numbers), else the X resource Xft.dpi divided by 96 and rounded down. A setting that is not
// a number counts as not set; the result lies between 1 and largestScale.
int scaleFromSettings(const char* veloxScale, const char* gdkScale, const char* xftDpi);

// The same from this process's environment and the X display's resource database.
int x11Scale();

// The factor lowered, where needed, until the smallest desktop (320x240) fits the screen's
// usable area; unchanged when the area is not known.
int scaleThatFits(int scale, int usableCx, int usableCy);

}  // namespace sdl
