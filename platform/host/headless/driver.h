// Driving the headless desktop from a test.
//
// A test links platform_pm with platform_host_headless. It either runs the program (or its own
// message loop) on the first thread and drives it from a second thread with the calls below,
// or runs everything on one thread: inject, then let the loop take the input
// (window::deliverHostEventsNow() when there is no loop).
//
// Every coordinate is a desktop coordinate in pixels, origin bottom left, y up, as everywhere
// in the window system. Characters are code page 437 bytes (a typed ä is 0x84); typeText()
// converts from UTF-8. Every function may be called from any thread, also before
// WinInitialize (the input then waits in the queue until the window system takes it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"
#include "platform/pmtypes.h"

namespace headless {

// The desktop size the host reports when it opens; 1024x768 unless set before WinInitialize.
void setDesktopSize(LONG cx, LONG cy);

// Keyboard. flags are KC_SHIFT, KC_CTRL, KC_ALT (the window system adds KC_CHAR,
// KC_VIRTUALKEY and the rest). vk is a VK_* or 0, ch a code page 437 character or 0.
void key(USHORT vk, USHORT ch, USHORT flags = 0);    // one key going down
void keyUp(USHORT vk, USHORT ch, USHORT flags = 0);  // and coming up (KC_KEYUP is added)
// A virtual key down and up. Keys that also give a character on a keyboard give it here too:
// VK_SPACE ' ', VK_NEWLINE and VK_ENTER 0x0d, VK_TAB 0x09, VK_BACKSPACE 0x08, VK_ESC 0x1b.
// As on the real keyboard, VK_TAB with KC_SHIFT arrives as VK_BACKTAB.
void press(USHORT vk, USHORT flags = 0);
// A character key down and up, e.g. pressChar('s', KC_CTRL) for Ctrl+S.
void pressChar(USHORT ch, USHORT flags = 0);
// Each character of the UTF-8 text, down and up, as a keyboard would give it: ' ' comes with
// VK_SPACE, '\n' (or "\r\n") as VK_NEWLINE, '\t' as VK_TAB; characters code page 437 has no place for
// (€) are dropped. Returns the number of characters sent.
int typeText(std::string_view utf8);

// Mouse. button: 1 left, 2 right, 3 middle.
void mouseMove(LONG x, LONG y, USHORT flags = 0);
void mouseDown(LONG x, LONG y, int button = 1, USHORT flags = 0);
void mouseUp(LONG x, LONG y, int button = 1, USHORT flags = 0);
void click(LONG x, LONG y, int button = 1, USHORT flags = 0);  // move, down, up
// Move to (x0, y0), press, move in steps of at most 8 pixels to (x1, y1), release.
void drag(LONG x0, LONG y0, LONG x1, LONG y1, int button = 1, USHORT flags = 0);
// Turns the wheel with the pointer at (x, y): notches away from the user (scrolling up) are
// positive, towards the user negative.
void wheel(LONG x, LONG y, LONG notches, USHORT flags = 0);

// The desktop as a whole.
void resizeDesktop(LONG cx, LONG cy);  // as if the real window had been resized
void requestClose();                   // as if the real window's close button had been pressed

// Waits until every queue is idle, the injected input has been taken and the first thread,
// having presented what was drawn, waits for input (so overlays() and presentCount() are
// those of the settled desktop). Bounded: false after timeoutMs. Call it from a thread other
// than the first one while the first one runs a message loop (its own, a dialog's, a wait).
bool waitIdle(int timeoutMs = 5000);
bool inputPending();  // injected input the window system has not taken yet

// Every DosBeep since the start (or the last clearBeeps), oldest first. Headless beeps do not
// wait for their duration.
struct Beep {
  ULONG frequency = 0;
  ULONG durationMs = 0;
  bool operator==(const Beep&) const = default;
};
std::vector<Beep> beeps();
void clearBeeps();

// The clipboard the window system sees.
std::string clipboard();
void setClipboard(const std::string& utf8);

// The desktop's pixels as drawn now: 0x00RRGGBB; 0 outside the desktop.
uint32_t pixel(LONG x, LONG y);
// The whole desktop, or a part of it, as a PNG file; false when it could not be written.
bool savePng(const std::string& path);
bool savePng(const std::string& path, const RECTL& area);

// What the window system last presented on top of the pixels.
struct Overlays {
  bool cursorVisible = false;
  bool cursorFlash = false;
  LONG cursorX = 0, cursorY = 0, cursorCx = 0, cursorCy = 0;
  bool pointerHidden = false;
  std::vector<uint32_t> pointerImage;  // 0xAARRGGBB, rows from the top; empty: the system arrow
  // The hot spot from the image's bottom left corner, y up.
  LONG pointerCx = 0, pointerCy = 0, pointerHotX = 0, pointerHotY = 0;
};
Overlays overlays();
unsigned presentCount();  // how many frames have been presented
// The rectangles the presents since the last clearPresented() copied (desktop coordinates,
// right and top exclusive), oldest first: what the real window would have been sent.
std::vector<RECTL> presented();
// The moves of pixels the presents since then repeated on the screen, oldest first.
std::vector<HostCopy> presentedCopies();
void clearPresented();

}  // namespace headless
