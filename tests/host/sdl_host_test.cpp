// The SDL host's event handling, on SDL's dummy video driver (no display needed): SDL events
// pushed into its queue must come out of pump() as the window system's input.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/host/host.h"
#include "platform/pm.h"
#include "tests/host/recording_sink.h"

namespace {

// Each test gets its own host and sink. The push helpers fill SDL's event queue, which belongs to
// the whole process, and pump() lets the host turn what is queued into messages recorded in the
// sink.
class SdlHostOnDummyVideo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before any host opens, because SDL chooses its video driver when the video subsystem
    // starts. The 1 replaces a value already in the environment, so a real display is not used.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("DISPLAY", ":dummy", 1);  // the host wants a display named before it tries
  }
  void SetUp() override {
    host = createHost();
    ASSERT_TRUE(host->open(HostSystemCalls{}, cx, cy)) << "SDL's dummy video driver is missing";
    // A timeout of 0 takes what is already queued. Clearing the sink afterwards lets the tests
    // count messages from nothing.
    host->pump(sink, 0);  // whatever SDL says on opening
    sink.got.clear();
  }
  void TearDown() override { host->close(); }

  // SDL copies the event into its queue, so a local one will do. A result of 1 means queued; 0
  // means filtered out and a negative value an error. A failed ASSERT leaves only this helper, not
  // the test that called it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void pushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scan, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    push(e);
  }
  static void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated;
    // anything longer is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
  }
  static void pushMouse(Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events lay out their fields differently: the
    // position must go into the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
    }
    push(e);
  }
  std::vector<Got> pump() {
    // Cleared first, so the result holds only what this one call delivered.
    sink.got.clear();
    host->pump(sink, 0);
    return sink.got;
  }

  std::unique_ptr<Host> host;
  RecordingSink sink;
  // Filled in by open() with the desktop's size. The mouse tests need cy to turn window rows into
  // desktop rows.
  LONG cx = 0, cy = 0;
};

TEST_F(SdlHostOnDummyVideo, OpensWithADesktopThatFitsTheScreen) {
  EXPECT_GT(cx, 0);
  EXPECT_GT(cy, 0);
  EXPECT_LE(cx, 1024);
  EXPECT_LE(cy, 768);
}

TEST_F(SdlHostOnDummyVideo, AKeyAndItsTextArriveAsOneKeyMessage) {
  // SDL names a printable key by its Unicode value, here 0xE4 for ä. The expected 0x84 is the same
  // letter in code page 437.
  pushKey(SDL_KEYDOWN, 0xE4, SDL_SCANCODE_APOSTROPHE);
  pushText("ä");
  pushKey(SDL_KEYUP, 0xE4, SDL_SCANCODE_APOSTROPHE);
  std::vector<Got> got = pump();
  ASSERT_EQ(got.size(), 2u);
  const auto& down = std::get<HostKeyEvent>(got[0]);
  const auto& up = std::get<HostKeyEvent>(got[1]);
  EXPECT_EQ(down.character, 0x84);
  EXPECT_EQ(down.virtualKey, 0);
  EXPECT_EQ(down.flags, 0);
  // No text event follows a key's release, yet the release must carry the same character as the
  // press.
  EXPECT_EQ(up.character, 0x84);
  EXPECT_EQ(up.flags, KC_KEYUP);
}

TEST_F(SdlHostOnDummyVideo, AKeyWhoseTextNeverComesIsNotHeldBack) {
  pushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
  std::vector<Got> got = pump();  // waits a moment for the text, then lets the key go
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(std::get<HostKeyEvent>(got[0]).virtualKey, VK_SPACE);
  EXPECT_EQ(std::get<HostKeyEvent>(got[0]).character, ' ');
}

TEST_F(SdlHostOnDummyVideo, AMouseEventEndsTheWaitForTextAndKeepsTheOrder) {
  pushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
  pushMouse(SDL_MOUSEMOTION, 5, 5);
  std::vector<Got> got = pump();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<HostKeyEvent>(got[0]));
  EXPECT_TRUE(std::holds_alternative<HostMouseEvent>(got[1]));
}

TEST_F(SdlHostOnDummyVideo, MousePositionsTurnOverAndButtonsAreRenumbered) {
  pushMouse(SDL_MOUSEMOTION, 10, 0);
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 0, SDL_BUTTON_RIGHT);
  pushMouse(SDL_MOUSEBUTTONUP, 10, 0, SDL_BUTTON_MIDDLE);
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 0, SDL_BUTTON_X1);  // means nothing here
  std::vector<Got> got = pump();
  ASSERT_EQ(got.size(), 3u);
  const auto& move = std::get<HostMouseEvent>(got[0]);
  EXPECT_EQ(move.action, HostMouseAction::move);
  EXPECT_EQ(move.x, 10);
  // Window rows count from the top, desktop rows from the bottom: at a height of 480, window row 0
  // is desktop row 479.
  EXPECT_EQ(move.y, cy - 1);  // the window's top row is the desktop's top row
  // SDL counts left, middle, right as 1, 2, 3; the host's messages have right as 2 and middle as
  // 3.
  EXPECT_EQ(std::get<HostMouseEvent>(got[1]).button, 2);
  EXPECT_EQ(std::get<HostMouseEvent>(got[1]).action, HostMouseAction::down);
  EXPECT_EQ(std::get<HostMouseEvent>(got[2]).button, 3);
}

// Wheel steps come out as notches at the pointer, away from the user positive; a smooth
// wheel's fractions add up to whole notches, and a flipped wheel turns the way the hand does.
TEST_F(SdlHostOnDummyVideo, WheelStepsArriveAsNotchesAtThePointer) {
  auto pushWheel = [](float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field loses fractions: 0.5 becomes 0 here, and only preciseY still carries
    // the half step.
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    e.wheel.mouseX = 12;
    e.wheel.mouseY = 0;
    push(e);
  };
  // Four events give three messages: -2 passes as it is, the first 0.5 yields nothing, the second
  // completes a notch of 1, and the flipped 1 becomes -1.
  pushWheel(-2);
  pushWheel(0.5f);
  pushWheel(0.5f);
  pushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
  std::vector<Got> got = pump();
  ASSERT_EQ(got.size(), 3u);
  const LONG notches[] = {-2, 1, -1};
  for (size_t i = 0; i < got.size(); ++i) {
    const auto& wheel = std::get<HostMouseEvent>(got[i]);
    EXPECT_EQ(wheel.action, HostMouseAction::wheel);
    EXPECT_EQ(wheel.notches, notches[i]) << i;
    EXPECT_EQ(wheel.x, 12);
    EXPECT_EQ(wheel.y, cy - 1);
  }
}

TEST_F(SdlHostOnDummyVideo, TheCloseButtonAsksToClose) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  push(e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // follows the last window's close; must not ask twice
  push(quit);
  std::vector<Got> got = pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<Closed>(got[0]));
}

TEST_F(SdlHostOnDummyVideo, ResizingTheWindowResizesTheDesktop) {
  // The window is found through SDL's own IDs, which start at 1; an ID without a window gives
  // null, so the loop tries on up to 15.
  SDL_Window* window = SDL_GetWindowFromID(1);
  for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 640, 480);
  std::vector<Got> got = pump();
  ASSERT_FALSE(got.empty());
  // Only the last message is checked, since others may come before the final size.
  ASSERT_TRUE(std::holds_alternative<Resized>(got.back()));
  EXPECT_EQ(std::get<Resized>(got.back()).cx, 640);
  EXPECT_EQ(std::get<Resized>(got.back()).cy, 480);
  // Row 0 must now turn over with the new height, 480 - 1 - 0 = 479; a height kept from opening
  // would give another row.
  pushMouse(SDL_MOUSEMOTION, 0, 0);
  got = pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(std::get<HostMouseEvent>(got[0]).y, 479);
}

TEST_F(SdlHostOnDummyVideo, WakeEndsAWaitFromAnotherThread) {
  std::thread waker([this] {
    SDL_Delay(20);
    host->wake();
  });
  host->pump(sink, 60000);  // a minute, were it not woken
  waker.join();
  EXPECT_TRUE(sink.got.empty());
}

TEST_F(SdlHostOnDummyVideo, TheClipboardOfAnotherThreadIsServedByThePump) {
  // Atomic because both threads use it while the loop runs. The string needs no such care: it is
  // looked at only after join().
  std::atomic<bool> done{false};
  std::string read;
  std::thread other([&] {
    host->setClipboardText("von drüben");
    read = host->clipboardText();
    done = true;
    // Without this wake the last pump could sit out its full second before the loop sees done.
    host->wake();
  });
  while (!done) host->pump(sink, 1000);  // each call waits for a pump on this thread
  other.join();
  EXPECT_EQ(read, "von drüben");
  // Nobody else is pumping now, so a call from this thread has to finish by itself.
  EXPECT_EQ(host->clipboardText(), "von drüben");
}

TEST_F(SdlHostOnDummyVideo, PresentAcceptsFramesOfAnySize) {
  std::vector<uint32_t> pixels(static_cast<size_t>(cx) * cy, 0x00336699);
  host->takeFrame(HostFrame{pixels.data(), cx, cy}, HostOverlays{});
  host->present();
  std::vector<uint32_t> small(4, 0);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorCx = 50;  // reaching past the frame's edge
  o.cursorCy = 50;
  host->takeFrame(HostFrame{small.data(), 2, 2}, o);
  host->present();
  // Showing frames must not produce any input messages.
  EXPECT_TRUE(pump().empty());
}

TEST(SdlHostWithoutDisplay, SaysSoAndDoesNotOpen) {
  const char* display = std::getenv("DISPLAY");
  // Copied before the variable is removed, since the pointer from getenv may not survive a change
  // to the environment.
  std::string kept = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::unique_ptr<Host> host = createHost();
  LONG cx = 0, cy = 0;
  testing::internal::CaptureStderr();
  bool opened = host->open(HostSystemCalls{}, cx, cy);
  std::string said = testing::internal::GetCapturedStderr();
  if (display) setenv("DISPLAY", kept.c_str(), 1);
  EXPECT_FALSE(opened);
  EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
  host->close();  // closing what never opened is harmless
}

// Keeps an environment variable as it was, whatever the test does to it.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : name(name) {
    const char* value = std::getenv(name);
    // Tells a variable that was unset from one set to an empty string, so the destructor can
    // restore either state.
    had = value != nullptr;
    if (had) kept = value;
  }
  ~KeptVariable() {
    if (had)
      setenv(name, kept.c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name;
  bool had = false;
  std::string kept;
};

TEST(SdlHostWithoutDisplay, ADisplayNobodyServesIsRefusedAsWell) {
  // Declared before the host, these are destroyed after it, so the old values return only once the
  // host is gone.
  KeptVariable display("DISPLAY"), driver("SDL_VIDEODRIVER"), wayland("WAYLAND_DISPLAY");
  // The fixture's dummy setting may still be in force, and that driver needs no display at all.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  // An X server for display N listens on a socket file XN in this directory. Counting down stops
  // at the first number without one: if X64999 exists, 64998 is tried next.
  int number = 64999;
  while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) --number;
  const std::string name = ":" + std::to_string(number);
  setenv("DISPLAY", name.c_str(), 1);
  // SDL falls back on drivers that show nothing; the host must not take one of those.
  std::unique_ptr<Host> host = createHost();
  LONG cx = 0, cy = 0;
  testing::internal::CaptureStderr();
  bool opened = host->open(HostSystemCalls{}, cx, cy);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_NE(said.find(name), std::string::npos) << said;
  host->close();
}

}  // namespace
