// The headless host on its own, without the window system: what the driver injects comes
// out of pump() in order, as the real keyboard and mouse would give it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <variant>
#include <vector>

#include "platform/host/headless/driver.h"
#include "platform/host/host.h"
#include "platform/pm.h"
#include "tests/host/recording_sink.h"

namespace {

class HeadlessQueue : public testing::Test {
 protected:
  void SetUp() override {
    host = createHost();
    RecordingSink drain;
    host->pump(drain, 0);  // nothing left over from another test
  }
  std::vector<Got> take() {
    sink.got.clear();
    host->pump(sink, 0);
    return sink.got;
  }
  std::vector<HostKeyEvent> keys() {
    std::vector<HostKeyEvent> out;
    for (const Got& g : take()) out.push_back(std::get<HostKeyEvent>(g));
    return out;
  }
  std::unique_ptr<Host> host;
  RecordingSink sink;
};

void expectKey(const HostKeyEvent& e, USHORT vk, USHORT ch, USHORT flags) {
  EXPECT_EQ(e.virtualKey, vk);
  EXPECT_EQ(e.character, ch);
  EXPECT_EQ(e.flags, flags);
}

TEST_F(HeadlessQueue, OpensAtTheDesktopSizeSetBeforehand) {
  LONG cx = 0, cy = 0;
  ASSERT_TRUE(host->open(HostSystemCalls{}, cx, cy));
  EXPECT_EQ(cx, 1024);
  EXPECT_EQ(cy, 768);
  headless::setDesktopSize(640, 480);
  ASSERT_TRUE(host->open(HostSystemCalls{}, cx, cy));
  EXPECT_EQ(cx, 640);
  EXPECT_EQ(cy, 480);
  headless::setDesktopSize(1024, 768);
}

TEST_F(HeadlessQueue, TypedTextArrivesInTheCodePageDownAndUp) {
  EXPECT_EQ(headless::typeText("aä€ß"), 3);  // the euro sign has no place and is dropped
  std::vector<HostKeyEvent> got = keys();
  ASSERT_EQ(got.size(), 6u);
  expectKey(got[0], 0, 0x61, 0);
  expectKey(got[1], 0, 0x61, KC_KEYUP);
  expectKey(got[2], 0, 0x84, 0);
  expectKey(got[3], 0, 0x84, KC_KEYUP);
  expectKey(got[4], 0, 0xE1, 0);
  expectKey(got[5], 0, 0xE1, KC_KEYUP);
}

TEST_F(HeadlessQueue, TypedControlCharactersBecomeTheirKeys) {
  EXPECT_EQ(headless::typeText(" \r\n\t"), 3);  // a line end is one key, however written
  std::vector<HostKeyEvent> got = keys();
  ASSERT_EQ(got.size(), 6u);
  expectKey(got[0], VK_SPACE, 0x20, 0);
  expectKey(got[2], VK_NEWLINE, 0x0D, 0);
  expectKey(got[4], VK_TAB, 0x09, 0);
  expectKey(got[5], VK_TAB, 0x09, KC_KEYUP);
}

TEST_F(HeadlessQueue, PressAndChords) {
  headless::press(VK_F4);
  headless::pressChar('s', KC_CTRL);
  headless::key(VK_LEFT, 0, KC_SHIFT | KC_KEYUP);  // a key going down is never marked up
  headless::press(VK_TAB, KC_SHIFT);               // Shift+Tab, as the keyboard gives it
  std::vector<HostKeyEvent> got = keys();
  ASSERT_EQ(got.size(), 7u);
  expectKey(got[0], VK_F4, 0, 0);
  expectKey(got[1], VK_F4, 0, KC_KEYUP);
  expectKey(got[2], 0, 's', KC_CTRL);
  expectKey(got[3], 0, 's', KC_CTRL | KC_KEYUP);
  expectKey(got[4], VK_LEFT, 0, KC_SHIFT);
  expectKey(got[5], VK_BACKTAB, 0, KC_SHIFT);
  expectKey(got[6], VK_BACKTAB, 0, KC_SHIFT | KC_KEYUP);
}

TEST_F(HeadlessQueue, ClickIsMoveDownUpAtThePoint) {
  headless::click(100, 200, 2, KC_SHIFT);
  std::vector<Got> got = take();
  ASSERT_EQ(got.size(), 3u);
  const HostMouseAction actions[] = {HostMouseAction::move, HostMouseAction::down, HostMouseAction::up};
  for (int i = 0; i < 3; ++i) {
    const HostMouseEvent& m = std::get<HostMouseEvent>(got[i]);
    EXPECT_EQ(m.action, actions[i]);
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 200);
    EXPECT_EQ(m.flags, KC_SHIFT);
    EXPECT_EQ(m.button, i == 0 ? 0 : 2);
  }
}

TEST_F(HeadlessQueue, DragMovesInSmallStepsAndEndsExactlyOnTheTarget) {
  headless::drag(10, 10, 50, -7, 1);
  std::vector<Got> got = take();
  ASSERT_GE(got.size(), 4u);
  const auto& first = std::get<HostMouseEvent>(got[0]);
  const auto& press = std::get<HostMouseEvent>(got[1]);
  const auto& release = std::get<HostMouseEvent>(got.back());
  EXPECT_EQ(first.action, HostMouseAction::move);
  EXPECT_EQ(press.action, HostMouseAction::down);
  EXPECT_EQ(press.x, 10);
  EXPECT_EQ(press.y, 10);
  EXPECT_EQ(release.action, HostMouseAction::up);
  EXPECT_EQ(release.x, 50);
  EXPECT_EQ(release.y, -7);
  LONG x = press.x, y = press.y;
  for (size_t i = 2; i + 1 < got.size(); ++i) {
    const auto& m = std::get<HostMouseEvent>(got[i]);
    EXPECT_EQ(m.action, HostMouseAction::move);
    EXPECT_LE(std::abs(m.x - x), 8);
    EXPECT_LE(std::abs(m.y - y), 8);
    x = m.x;
    y = m.y;
  }
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, -7);
}

TEST_F(HeadlessQueue, ResizeAndCloseKeepTheirPlaceInTheQueue) {
  headless::pressChar('x');
  headless::resizeDesktop(800, 600);
  headless::requestClose();
  std::vector<Got> got = take();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<HostKeyEvent>(got[0]));
  EXPECT_TRUE(std::holds_alternative<HostKeyEvent>(got[1]));
  ASSERT_TRUE(std::holds_alternative<Resized>(got[2]));
  EXPECT_EQ(std::get<Resized>(got[2]).cx, 800);
  EXPECT_EQ(std::get<Resized>(got[2]).cy, 600);
  EXPECT_TRUE(std::holds_alternative<Closed>(got[3]));
}

TEST_F(HeadlessQueue, InputPendingUntilTaken) {
  EXPECT_FALSE(headless::inputPending());
  headless::pressChar('q');
  EXPECT_TRUE(headless::inputPending());
  take();
  EXPECT_FALSE(headless::inputPending());
}

// Input injected while the sink is busy waits for the next pump only if it came later:
// what the sink itself injects is still handed over by the same pump, in order.
class ReinjectingSink final : public HostSink {
 public:
  void key(const HostKeyEvent& e) override {
    seen.push_back(e.character);
    if (e.character == 'a' && !(e.flags & KC_KEYUP)) headless::pressChar('b');
  }
  void mouse(const HostMouseEvent&) override {}
  void desktopResized(LONG, LONG) override {}
  void closeRequested() override {}
  std::vector<USHORT> seen;
};

TEST_F(HeadlessQueue, InputAddedDuringAPumpIsHandedOverInOrder) {
  headless::pressChar('a');
  ReinjectingSink reinjecting;
  host->pump(reinjecting, 0);
  EXPECT_EQ(reinjecting.seen, (std::vector<USHORT>{'a', 'a', 'b', 'b'}));
}

TEST_F(HeadlessQueue, BeepsAreLoggedWithoutWaiting) {
  headless::clearBeeps();
  host->beep(2000, 50);
  host->beep(4000, 60000);  // a minute: the test would time out if it waited
  EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}, {4000, 60000}}));
  headless::clearBeeps();
  EXPECT_TRUE(headless::beeps().empty());
}

TEST_F(HeadlessQueue, ClipboardIsSharedBetweenHostAndDriver) {
  headless::setClipboard("Grüße");
  EXPECT_EQ(host->clipboardText(), "Grüße");
  host->setClipboardText("0000: 41 42");
  EXPECT_EQ(headless::clipboard(), "0000: 41 42");
}

TEST_F(HeadlessQueue, PresentKeepsACopyOfTheOverlays) {
  unsigned before = headless::presentCount();
  std::vector<uint32_t> pixels(4 * 2, 0x00FF0000);
  std::vector<uint32_t> arrow = {0xFF000000, 0x00000000, 0xFFFFFFFF, 0xFF000000};
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorFlash = true;
  o.cursorX = 3;
  o.cursorY = 1;
  o.cursorCx = 2;
  o.cursorCy = 16;
  o.pointerImage = arrow.data();
  o.pointerCx = 2;
  o.pointerCy = 2;
  o.pointerHotX = 1;
  host->takeFrame(HostFrame{pixels.data(), 4, 2}, o);
  host->present();
  arrow.assign(arrow.size(), 0);  // the window system may reuse its image afterwards
  headless::Overlays shown = headless::overlays();
  EXPECT_EQ(headless::presentCount(), before + 1);
  EXPECT_TRUE(shown.cursorVisible);
  EXPECT_TRUE(shown.cursorFlash);
  EXPECT_EQ(shown.cursorX, 3);
  EXPECT_EQ(shown.cursorCy, 16);
  EXPECT_EQ(shown.pointerImage, (std::vector<uint32_t>{0xFF000000, 0x00000000, 0xFFFFFFFF, 0xFF000000}));
  EXPECT_EQ(shown.pointerHotX, 1);
  host->takeFrame(HostFrame{pixels.data(), 4, 2}, HostOverlays{});
  host->present();
  EXPECT_TRUE(headless::overlays().pointerImage.empty());
  EXPECT_FALSE(headless::overlays().cursorVisible);
}

// pump() on one thread, the driver on another: the pump wakes for the input, and wake()
// ends a pump that has nothing to hand over.
TEST_F(HeadlessQueue, APumpWaitingForInputWakesWhenItArrives) {
  std::atomic<bool> started{false};
  std::thread driver([&] {
    while (!started) std::this_thread::yield();
    headless::pressChar('z');
  });
  started = true;
  for (int i = 0; i < 100 && sink.got.empty(); ++i) host->pump(sink, 10000);
  driver.join();
  ASSERT_FALSE(sink.got.empty());
  expectKey(std::get<HostKeyEvent>(sink.got[0]), 0, 'z', 0);
}

TEST_F(HeadlessQueue, WakeEndsAWaitWithNothingToHandOver) {
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host->wake();
  });
  // Without the wake this pump would wait a minute and the test would time out.
  host->pump(sink, 60000);
  waker.join();
  EXPECT_TRUE(sink.got.empty());
}

}  // namespace
