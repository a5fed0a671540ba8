// The test driver: input into the headless host's queue, and what the host was shown.
#include "platform/host/headless/driver.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gpi/cp437.h"
#include "platform/gpi/png.h"
#include "platform/gpi/surface.h"
#include "platform/host/headless/desk.h"
#include "platform/host/typed_text.h"
#include "platform/pm.h"

namespace headless {

// Changes only the stored size and queues no event, so nothing already waiting for input hears of
// it; resizeDesktop goes through the queue instead.
void setDesktopSize(LONG cx, LONG cy) {
  std::lock_guard<std::mutex> guard(desk().lock);
  desk().desktopCx = cx;
  desk().desktopCy = cy;
}

void key(USHORT vk, USHORT ch, USHORT flags) {
  // The key-up bit is cleared here and set in keyUp, so whatever the caller leaves in flags cannot
  // turn a press into a release or the reverse.
  inject(HostKeyEvent{vk, ch, static_cast<USHORT>(flags & ~KC_KEYUP), 0});
}

void keyUp(USHORT vk, USHORT ch, USHORT flags) {
  inject(HostKeyEvent{vk, ch, static_cast<USHORT>(flags | KC_KEYUP), 0});
}

void press(USHORT vk, USHORT flags) {
  // Done before the character look-up, so ch belongs to the back-tab key; KC_SHIFT stays in the
  // flags.
  if (vk == VK_TAB && (flags & KC_SHIFT)) vk = VK_BACKTAB;
  USHORT ch = host::characterOfVirtualKey(vk);
  key(vk, ch, flags);
  keyUp(vk, ch, flags);
}

void pressChar(USHORT ch, USHORT flags) {
  // Virtual key 0: the event is told apart by its character alone.
  key(0, ch, flags);
  keyUp(0, ch, flags);
}

int typeText(std::string_view utf8) {
  int sent = 0;
  while (!utf8.empty()) {
    // Takes the code point off the front of utf8, which is what ends the loop.
    char32_t c = host::takeCodePoint(utf8);
    // "a\r\nb" sends three keys: the \r is skipped and the \n becomes the newline. A \r on its own
    // still sends one.
    if (c == U'\r' && !utf8.empty() && utf8.front() == '\n') continue;  // one line end, one key
    USHORT vk = 0;
    switch (c) {
      case U' ': vk = VK_SPACE; break;
      case U'\n':
      case U'\r': vk = VK_NEWLINE; break;
      case U'\t': vk = VK_TAB; break;
      case U'\b': vk = VK_BACKSPACE; break;
      case U'\x1b': vk = VK_ESC; break;
      default: break;
    }
    if (vk != 0) {
      press(vk);
    } else {
      int code = gpi::unicodeToCp437(c);
      // A character without a code page 437 code sends nothing and is not counted, so the result
      // can be smaller than the number of characters given.
      if (code < 0) continue;
      pressChar(static_cast<USHORT>(code));
    }
    ++sent;
  }
  return sent;
}

void mouseMove(LONG x, LONG y, USHORT flags) {
  inject(HostMouseEvent{HostMouseAction::move, 0, x, y, flags});
}

void mouseDown(LONG x, LONG y, int button, USHORT flags) {
  inject(HostMouseEvent{HostMouseAction::down, button, x, y, flags});
}

void mouseUp(LONG x, LONG y, int button, USHORT flags) {
  inject(HostMouseEvent{HostMouseAction::up, button, x, y, flags});
}

void click(LONG x, LONG y, int button, USHORT flags) {
  mouseMove(x, y, flags);
  mouseDown(x, y, button, flags);
  mouseUp(x, y, button, flags);
}

void drag(LONG x0, LONG y0, LONG x1, LONG y1, int button, USHORT flags) {
  constexpr LONG step = 8;
  mouseMove(x0, y0, flags);
  mouseDown(x0, y0, button, flags);
  // Steps of at most 8 pixels along the longer axis, rounded up. From (0, 0) to (20, 5) that is
  // (20 + 7) / 8 = 3 moves: (6, 1), (13, 3), (20, 5). Multiplying before dividing makes the last
  // move land exactly on the end point; a drag of no distance still sends one move.
  LONG steps = std::max<LONG>(1, (std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + step - 1) / step);
  for (LONG i = 1; i <= steps; ++i)
    mouseMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, flags);
  mouseUp(x1, y1, button, flags);
}

void wheel(LONG x, LONG y, LONG notches, USHORT flags) {
  inject(HostMouseEvent{HostMouseAction::wheel, 0, x, y, flags, notches});
}

void resizeDesktop(LONG cx, LONG cy) { inject(Resize{cx, cy}); }

void requestClose() { inject(Close{}); }

bool inputPending() {
  std::lock_guard<std::mutex> guard(desk().lock);
  // An empty queue is not enough: the last event may have been taken out while its sink is still
  // working on it.
  return !desk().input.empty() || desk().handingOver;
}

namespace {
// The window system presents before it pumps; asking for the pump as well means that after
// waitIdle() the overlays and the present count are those of the settled desktop.
bool hostQueueEmpty() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().input.empty() && !desk().handingOver && desk().pumping;
}
}  // namespace

bool waitIdle(int timeoutMs) {
  // A driver may ask before the program has started the window system: it waits for that too.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Copied under the desk lock and called after it is released, because hostQueueEmpty takes that
  // same non-recursive lock.
  decltype(HostSystemCalls::waitUntilIdle) waitUntilIdle;
  {
    std::unique_lock<std::mutex> guard(desk().lock);
    if (!desk().systemStarted.wait_until(guard, deadline, [] { return desk().system.waitUntilIdle != nullptr; }))
      return false;
    waitUntilIdle = desk().system.waitUntilIdle;
  }
  // Both waits share one deadline: with 1000 ms given and 300 spent waiting for the start, about
  // 700 remain. A deadline just passed gives a negative rest, which is raised to 0.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return waitUntilIdle(static_cast<int>(std::max<long long>(left.count(), 0)), hostQueueEmpty);
}

std::vector<Beep> beeps() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().beeps;
}

void clearBeeps() {
  std::lock_guard<std::mutex> guard(desk().lock);
  desk().beeps.clear();
}

std::string clipboard() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().clipboard;
}

void setClipboard(const std::string& utf8) {
  std::lock_guard<std::mutex> guard(desk().lock);
  desk().clipboard = utf8;
}

uint32_t pixel(LONG x, LONG y) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  // A point off the desktop reads as 0, the same value as a black pixel.
  if (x < 0 || y < 0 || x >= fb.cx || y >= fb.cy) return 0;
  fb.settle(RECTL{x, y, x + 1, y + 1});
  return fb.row(y)[x];
}

bool savePng(const std::string& path) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  return gpi::writePng(path.c_str(), fb, nullptr);
}

bool savePng(const std::string& path, const RECTL& area) {
  gpi::Framebuffer& fb = gpi::desktop();
  std::lock_guard<std::mutex> guard(fb.lock);
  return gpi::writePng(path.c_str(), fb, &area);
}

Overlays overlays() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().overlays;
}

unsigned presentCount() {
  // clearPresented leaves this count alone, so a test compares two readings.
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().presents;
}

std::vector<RECTL> presented() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().presented;
}

std::vector<HostCopy> presentedCopies() {
  std::lock_guard<std::mutex> guard(desk().lock);
  return desk().presentedCopies;
}

void clearPresented() {
  // Both lists go under one hold of the lock, so a reader never finds one cleared and the other
  // not.
  std::lock_guard<std::mutex> guard(desk().lock);
  desk().presented.clear();
  desk().presentedCopies.clear();
}

}  // namespace headless
