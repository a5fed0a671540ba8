// The host shows the desktop somewhere and brings input in: the SDL host in a real window,
// the headless host in memory for tests. The window system talks to exactly one host,
// created by createHost() (each host library defines it; the program links the SDL one,
// the tests the headless one). The host knows nothing of windows: it receives pixels and
// overlays, and hands input to a HostSink in desktop coordinates (origin bottom left).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pmtypes.h"

struct HostKeyEvent {
  USHORT virtualKey = 0;  // VK_* or 0
  USHORT character = 0;   // code page 437 character or 0
  USHORT flags = 0;       // KC_SHIFT, KC_CTRL, KC_ALT, KC_KEYUP (the window system adds the rest)
  UCHAR scanCode = 0;
};

enum class HostMouseAction { move, down, up, wheel };

struct HostMouseEvent {
  HostMouseAction action = HostMouseAction::move;
  int button = 0;   // 1 left, 2 right, 3 middle; 0 for moves
  LONG x = 0;       // desktop coordinates, origin bottom left
  LONG y = 0;
  USHORT flags = 0; // KC_SHIFT, KC_CTRL, KC_ALT held
  LONG notches = 0; // wheel: notches turned away from the user (up) positive, towards negative
};

// The largest desktop, across and up, that is ever made: a framebuffer of 16384 x 16384 pixels
// is a gigabyte already. A host shows no more; the window system clamps any larger size to it.
inline constexpr LONG hostDesktopLimit = 16384;

// Where the host delivers what it receives. Called on the thread that runs pump().
class HostSink {
 public:
  virtual void key(const HostKeyEvent& event) = 0;
  virtual void mouse(const HostMouseEvent& event) = 0;
  virtual void desktopResized(LONG cx, LONG cy) = 0;
  virtual void closeRequested() = 0;  // the real window's close button

 protected:
  ~HostSink() = default;
};

// What is shown on top of the framebuffer; never drawn into it.
struct HostOverlays {
  bool cursorVisible = false;  // the text cursor, a block that flashes when cursorFlash is set
  bool cursorFlash = false;
  LONG cursorX = 0, cursorY = 0, cursorCx = 0, cursorCy = 0;  // desktop coordinates
  bool pointerHidden = false;  // no mouse pointer over the window under it
  const uint32_t* pointerImage = nullptr;  // 0xAARRGGBB, rows from the top; null: the system arrow
  // The hot spot counts as the window system does: from the image's bottom left corner, y up.
  LONG pointerCx = 0, pointerCy = 0, pointerHotX = 0, pointerHotY = 0;
};

// Pixels that moved inside the desktop since the last present (a window scroll): those of
// `to` came from `to` moved back by (dx, dy), desktop coordinates.
struct HostCopy {
  RECTL to{0, 0, 0, 0};
  LONG dx = 0;
  LONG dy = 0;
};

// The desktop's pixels: 0x00RRGGBB, `pixels` is row 0, the bottom row, and each row lies
// rowStep pixels from the one below it (0: cx, the rows one after the other); the moves since the last present,
// in the order they happened; and the rectangles that changed besides (desktop coordinates,
// right and top exclusive, disjoint). A host that can move pixels on the screen repeats the
// moves there first and then copies the rectangles, with the cursor's old and new cells when
// it moved; one that cannot copies each move's `to` as well.
struct HostFrame {
  const uint32_t* pixels = nullptr;
  LONG cx = 0;
  LONG cy = 0;
  const RECTL* damage = nullptr;
  size_t damageCount = 0;
  const HostCopy* copies = nullptr;
  size_t copyCount = 0;
  ptrdiff_t rowStep = 0;
  const uint32_t* row(LONG y) const { return pixels + static_cast<ptrdiff_t>(y) * (rowStep ? rowStep : cx); }
};

// What the window system lends its host when it opens it. The host lies below the window
// system and knows it only through these: the headless host's test driver waits through
// waitUntilIdle for the whole desktop to settle (hostQueueEmpty: the host's own input is taken).
struct HostSystemCalls {
  bool (*waitUntilIdle)(int timeoutMs, bool (*hostQueueEmpty)()) = nullptr;
};

class Host {
 public:
  virtual ~Host() = default;
  // Opens the display; sets the desktop size. false: no display (the host has said why on stderr).
  virtual bool open(const HostSystemCalls& system, LONG& desktopCx, LONG& desktopCy) = 0;
  virtual void close() = 0;
  // Waits up to timeoutMs (0 = just look) for input and hands all that is there to the sink.
  // Runs on the first window-system thread only.
  virtual void pump(HostSink& sink, int timeoutMs) = 0;
  // Ends a pump() wait early; any thread.
  virtual void wake() = 0;
  // A present comes in two steps, so that the framebuffer stays locked only while pixels are
  // copied, never while the display is waited on. takeFrame runs with the framebuffer locked:
  // it copies the frame's damage (and the cursor's cells where it was and is) into the host's
  // own picture; the pixels are not to be touched after it returns. present then shows what
  // was taken, with no lock held. First thread only, like pump().
  virtual void takeFrame(const HostFrame& frame, const HostOverlays& overlays) = 0;
  virtual void present() = 0;
  // The host lost its picture (its window's pixels were renewed) and needs the whole frame at
  // the next takeFrame, changed or not.
  virtual bool wantsWholeFrame() = 0;
  // Plays a tone and returns after it; waits silently without an audio device.
  virtual void beep(ULONG frequency, ULONG durationMs) = 0;
  virtual void setClipboardText(const std::string& utf8) = 0;
  virtual std::string clipboardText() = 0;
};

std::unique_ptr<Host> createHost();
