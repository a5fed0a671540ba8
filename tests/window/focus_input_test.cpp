// Activation, focus, keyboard and mouse input, the text cursor, timers.
#include "tests/window/fixture.h"

namespace {

using Input = WindowTest;

struct FocusNote {
  HWND window;
  HWND other;
  bool gained;
};

std::vector<FocusNote> focusNotes() {
  std::vector<FocusNote> out;
  for (const Logged& l : Recorder::get().log())
    if (l.msg == WM_SETFOCUS) out.push_back(FocusNote{l.hwnd, static_cast<HWND>(l.mp1), (l.mp2 & 0xFFFF) != 0});
  return out;
}

TEST_F(Input, FocusChangeTellsTheLoserFirstThenTheWinner) {
  HWND top = topLevel(0, 0, 200, 200);
  HWND a = makeWindow(top, 0, 0, 50, 50, 1);
  HWND b = makeWindow(top, 60, 0, 50, 50, 2);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), top);  // focusing into a window activates it
  Recorder::get().clear();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
  auto notes = focusNotes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].window, a);
  EXPECT_FALSE(notes[0].gained);
  EXPECT_EQ(notes[0].other, b);
  EXPECT_EQ(notes[1].window, b);
  EXPECT_TRUE(notes[1].gained);
  EXPECT_EQ(notes[1].other, a);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b);
  WinDestroyWindow(b);  // the focus does not stay on a window that is gone
  EXPECT_NE(WinQueryFocus(HWND_DESKTOP), b);
}

TEST_F(Input, ActivationRaisesAndFocusesTheClient) {
  HWND first = topLevel(0, 0, 200, 200);
  HWND client = makeWindow(first, 10, 10, 100, 100, FID_CLIENT, first);
  HWND second = topLevel(50, 50, 200, 200);
  WinSetActiveWindow(HWND_DESKTOP, second);
  Recorder::get().clear();
  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, first));
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), first);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  auto deactivated = Recorder::get().entriesOf(second, WM_ACTIVATE);
  auto activated = Recorder::get().entriesOf(first, WM_ACTIVATE);
  ASSERT_EQ(deactivated.size(), 1u);
  ASSERT_EQ(activated.size(), 1u);
  EXPECT_EQ(deactivated[0].mp1, 0u);
  EXPECT_EQ(activated[0].mp1, 1u);
  // Activated again, it comes back to the window that had the focus in it.
  HWND other = makeWindow(first, 120, 10, 50, 50, 5);
  WinSetFocus(HWND_DESKTOP, other);
  WinSetActiveWindow(HWND_DESKTOP, second);
  WinSetActiveWindow(HWND_DESKTOP, first);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), other);
}

// The main window brings a second top-level window up beside itself whenever it gains the
// focus, by activating that one and then itself again, from inside WM_SETFOCUS.
TEST_F(Input, ActivatingFromInsideFocusChangeSettles) {
  HWND companion = topLevel(300, 0, 100, 100);
  HWND main = topLevel(0, 0, 200, 200);
  HWND client = makeWindow(main, 0, 0, 200, 200, FID_CLIENT, main);
  HWND other = topLevel(100, 100, 100, 100);
  int gains = 0;
  Recorder::get().on(client, [&](HWND hwnd, ULONG msg, MPARAM, MPARAM mp2, bool& handled) -> MRESULT {
    handled = msg == WM_SETFOCUS;
    if (handled && SHORT1FROMMP(mp2)) {
      ++gains;
      WinSetActiveWindow(HWND_DESKTOP, companion);
      WinSetActiveWindow(HWND_DESKTOP, hwnd);
    }
    return nullptr;
  });
  WinSetActiveWindow(HWND_DESKTOP, other);
  Recorder::get().clear();
  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, main));
  EXPECT_EQ(gains, 1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), main);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), main);
  EXPECT_EQ(WinQueryWindow(main, QW_NEXT), companion);
  auto notes = focusNotes();
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back().window, client);
  EXPECT_TRUE(notes.back().gained);
}

TEST_F(Input, AClosingDialogHandsTheActivationBackToItsOwner) {
  HWND frame = topLevel(0, 0, 300, 200);
  HWND client = makeWindow(frame, 0, 0, 300, 200, FID_CLIENT, frame);
  HWND bystander = topLevel(350, 0, 100, 100);
  HWND dialog = topLevel(50, 50, 100, 100);
  WinSetOwner(dialog, client);
  WinSetActiveWindow(HWND_DESKTOP, bystander);
  WinSetActiveWindow(HWND_DESKTOP, frame);
  // Activating the owner brings what it owns up with it.
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), dialog);
  EXPECT_EQ(WinQueryWindow(dialog, QW_NEXT), frame);
  WinSetActiveWindow(HWND_DESKTOP, dialog);
  WinEnableWindow(frame, FALSE);  // modal
  WinShowWindow(dialog, FALSE);   // the dialog ends before its owner is enabled again
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
  WinEnableWindow(frame, TRUE);
}

TEST_F(Input, KeysReachTheFocusWindowWithTheirFlags) {
  HWND top = topLevel(0, 0, 100, 100);
  HWND field = makeWindow(top, 0, 0, 50, 50, 1);
  WinSetFocus(HWND_DESKTOP, field);
  Recorder::get().clear();
  FakeHost& host = fakeHost();
  host.key(0, 'a', 0, 30);
  host.key(0, 'a', 0, 30);  // held: a repeat
  host.key(0, 'a', KC_KEYUP, 30);
  host.key(VK_F4, 0, KC_ALT);
  host.key(0, 0x84, KC_SHIFT);  // ä in code page 437
  drainMessages();
  auto chars = Recorder::get().entriesOf(field, WM_CHAR);
  ASSERT_EQ(chars.size(), 5u);
  auto flags = [&](size_t i) { return static_cast<USHORT>(chars[i].mp1 & 0xFFFF); };
  EXPECT_EQ(flags(0), KC_CHAR | KC_SCANCODE);
  EXPECT_EQ((chars[0].mp1 >> 16) & 0xFF, 1u);   // repeat count
  EXPECT_EQ((chars[0].mp1 >> 24) & 0xFF, 30u);  // scan code
  EXPECT_EQ(chars[0].mp2, reinterpret_cast<uintptr_t>(MPFROM2SHORT('a', 0)));
  EXPECT_EQ(flags(1), KC_CHAR | KC_SCANCODE | KC_PREVDOWN);
  EXPECT_EQ(flags(2), KC_CHAR | KC_SCANCODE | KC_KEYUP);
  EXPECT_EQ(flags(3), KC_VIRTUALKEY | KC_ALT);
  EXPECT_EQ(chars[3].mp2, reinterpret_cast<uintptr_t>(MPFROM2SHORT(0, VK_F4)));
  EXPECT_EQ(flags(4), KC_CHAR | KC_SHIFT);
  EXPECT_EQ(chars[4].mp2 & 0xFFFF, 0x84u);
  // Unused, the keys went on to the owner chain: the field's parent has no owner.
  EXPECT_TRUE(Recorder::get().entriesOf(top, WM_CHAR).size() == 5u);
}

TEST_F(Input, AClickActivatesThenDeliversDownUpAndClick) {
  HWND back = topLevel(0, 0, 300, 300);
  HWND child = makeWindow(back, 100, 100, 50, 50, 7);
  HWND front = topLevel(400, 0, 100, 100);
  WinSetActiveWindow(HWND_DESKTOP, front);
  Recorder::get().clear();
  FakeHost& host = fakeHost();
  host.mouse(HostMouseAction::down, 1, 110, 120, KC_SHIFT);
  host.mouse(HostMouseAction::up, 1, 111, 121);
  drainMessages();
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), back);
  auto order = Recorder::get().messagesOf(child, {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK});
  EXPECT_EQ(order, (std::vector<ULONG>{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK}));
  auto down = Recorder::get().entriesOf(child, WM_BUTTON1DOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].mp1, reinterpret_cast<uintptr_t>(MPFROM2SHORT(10, 20)));  // window coordinates
  EXPECT_EQ(down[0].mp2 >> 16, static_cast<uintptr_t>(KC_SHIFT));
  // The activation came first.
  auto log = Recorder::get().log();
  auto at = [&](HWND h, ULONG m) {
    return std::find_if(log.begin(), log.end(), [&](const Logged& l) { return l.hwnd == h && l.msg == m; });
  };
  EXPECT_LT(at(back, WM_ACTIVATE), at(child, WM_BUTTON1DOWN));

  // Moved too far between down and up: no click.
  Recorder::get().clear();
  host.mouse(HostMouseAction::down, 2, 110, 110);
  host.mouse(HostMouseAction::up, 2, 140, 140);
  drainMessages();
  EXPECT_EQ(Recorder::get().messagesOf(child, {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2CLICK}),
            (std::vector<ULONG>{WM_BUTTON2DOWN, WM_BUTTON2UP}));

  // Two quick clicks on one spot: the second press is a double click, and no click follows it.
  Recorder::get().clear();
  for (int i = 0; i < 2; ++i) {
    host.mouse(HostMouseAction::down, 1, 120, 120);
    host.mouse(HostMouseAction::up, 1, 120, 120);
  }
  drainMessages();
  EXPECT_EQ(Recorder::get().messagesOf(child, {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK}),
            (std::vector<ULONG>{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_BUTTON1DBLCLK, WM_BUTTON1UP}));
}

// A press that moves the focus and takes the capture must have done so before the events
// after it pick their window: the key typed next goes to the new focus, and the moves and
// release of the drag go to the capture even over another window.
TEST_F(Input, EventsAfterAPressFindTheFocusAndCaptureItLeft) {
  HWND top = topLevel(0, 0, 300, 200);
  HWND a = makeWindow(top, 0, 0, 100, 100, 1);
  HWND b = makeWindow(top, 150, 0, 100, 100, 2);
  WinSetFocus(HWND_DESKTOP, a);
  Recorder::get().on(b, [](HWND hwnd, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP;
    if (msg == WM_BUTTON1DOWN) {
      WinSetFocus(HWND_DESKTOP, hwnd);
      WinSetCapture(HWND_DESKTOP, hwnd);
    }
    if (msg == WM_BUTTON1UP) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    return nullptr;
  });
  drainMessages();
  Recorder::get().clear();
  FakeHost& host = fakeHost();
  host.mouse(HostMouseAction::down, 1, 200, 50);
  host.key(0, 'x');
  host.mouse(HostMouseAction::move, 0, 50, 50);  // over a
  host.mouse(HostMouseAction::up, 1, 50, 50);
  host.key(0, 'y');
  drainMessages();
  const std::vector<ULONG> kinds{WM_BUTTON1DOWN, WM_CHAR, WM_MOUSEMOVE, WM_BUTTON1UP};
  EXPECT_EQ(Recorder::get().messagesOf(b, kinds),
            (std::vector<ULONG>{WM_BUTTON1DOWN, WM_CHAR, WM_MOUSEMOVE, WM_BUTTON1UP, WM_CHAR}));
  EXPECT_TRUE(Recorder::get().messagesOf(a, kinds).empty());
  auto moves = Recorder::get().entriesOf(b, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].mp1, reinterpret_cast<uintptr_t>(MPFROM2SHORT(-100, 50)));  // b's coordinates
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

// A window that tracks a drag inside its button-down handler, by taking the queued mouse
// messages itself, gets them addressed to it and with their desktop positions.
TEST_F(Input, APressHandlerTakesTheDragFromTheQueue) {
  HWND top = topLevel(0, 0, 300, 200);
  HWND other = topLevel(0, 250, 100, 100);
  std::vector<std::pair<ULONG, POINTL>> taken;
  Recorder::get().on(top, [&](HWND hwnd, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_BUTTON1DOWN;
    if (!handled) return nullptr;
    WinSetCapture(HWND_DESKTOP, hwnd);
    HAB own = WinQueryAnchorBlock(hwnd);
    QMSG q;
    while (WinPeekMsg(own, &q, NULLHANDLE, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      EXPECT_EQ(q.hwnd, hwnd);
      taken.emplace_back(q.msg, q.ptl);
      if (q.msg == WM_BUTTON1UP) break;
    }
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    return nullptr;
  });
  drainMessages();
  Recorder::get().clear();
  FakeHost& host = fakeHost();
  host.mouse(HostMouseAction::down, 1, 20, 20);
  host.mouse(HostMouseAction::move, 0, 40, 260);  // over the other window
  host.mouse(HostMouseAction::move, 0, 60, 280);
  host.mouse(HostMouseAction::up, 1, 60, 280);
  drainMessages();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].first, static_cast<ULONG>(WM_MOUSEMOVE));
  EXPECT_EQ(taken[0].second.x, 40);
  EXPECT_EQ(taken[0].second.y, 260);
  EXPECT_EQ(taken[2].first, static_cast<ULONG>(WM_BUTTON1UP));
  EXPECT_EQ(taken[2].second.x, 60);
  EXPECT_EQ(taken[2].second.y, 280);
  EXPECT_TRUE(Recorder::get().messagesOf(other, {WM_MOUSEMOVE, WM_BUTTON1UP}).empty());
}

TEST_F(Input, DisabledWindowsAndTheirChildrenGetNoInput) {
  HWND owner = topLevel(0, 0, 200, 200);
  HWND client = makeWindow(owner, 0, 0, 200, 200, FID_CLIENT, owner);
  WinSetFocus(HWND_DESKTOP, client);
  WinEnableWindow(owner, FALSE);  // as a modal dialog's owner is
  Recorder::get().clear();
  FakeHost& host = fakeHost();
  host.mouse(HostMouseAction::down, 1, 50, 50);
  host.mouse(HostMouseAction::up, 1, 50, 50);
  host.key(0, 'x');
  drainMessages();
  EXPECT_TRUE(Recorder::get().messagesOf(client, {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_CHAR}).empty());
  WinEnableWindow(owner, TRUE);
  host.key(0, 'x');
  drainMessages();
  EXPECT_EQ(Recorder::get().entriesOf(client, WM_CHAR).size(), 1u);
}

TEST_F(Input, CaptureTakesTheMouseEverywhere) {
  HWND a = topLevel(0, 0, 100, 100);
  HWND b = topLevel(200, 0, 100, 100);
  ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
  EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), a);
  Recorder::get().clear();
  fakeHost().mouse(HostMouseAction::move, 0, 250, 50);
  drainMessages();
  auto moves = Recorder::get().entriesOf(a, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].mp1, reinterpret_cast<uintptr_t>(MPFROM2SHORT(250, 50)));
  EXPECT_TRUE(Recorder::get().entriesOf(b, WM_MOUSEMOVE).empty());
  WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  fakeHost().mouse(HostMouseAction::move, 0, 250, 50);
  drainMessages();
  EXPECT_EQ(Recorder::get().entriesOf(b, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(Input, CloseRequestGoesToTheActiveWindowsClient) {
  HWND frame = topLevel(0, 0, 100, 100);
  HWND client = makeWindow(frame, 0, 0, 100, 100, FID_CLIENT, frame);
  Recorder::get().on(client, [](HWND, ULONG msg, MPARAM, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_CLOSE;  // no WM_QUIT for this test's queue
    return nullptr;
  });
  WinSetActiveWindow(HWND_DESKTOP, frame);
  fakeHost().inject([](HostSink& s) { s.closeRequested(); });
  drainMessages();
  EXPECT_EQ(Recorder::get().entriesOf(client, WM_CLOSE).size(), 1u);
  EXPECT_TRUE(Recorder::get().entriesOf(frame, WM_CLOSE).empty());
}

TEST_F(Input, CursorIsAnOverlayOfTheFocusWindow) {
  HWND frame = topLevel(100, 50, 200, 100);
  HWND client = makeWindow(frame, 10, 10, 150, 80, FID_CLIENT, frame);
  HWND other = makeWindow(frame, 160, 10, 30, 80, 7, frame);
  EXPECT_FALSE(WinCreateCursor(client, 16, 32, 16, 8, CURSOR_FLASH, nullptr));  // no focus, no cursor
  WinSetFocus(HWND_DESKTOP, client);
  ASSERT_TRUE(WinCreateCursor(client, 16, 32, 16, 8, CURSOR_FLASH, nullptr));
  EXPECT_FALSE(window::queryCursor().shown);  // made hidden
  ASSERT_TRUE(WinShowCursor(client, TRUE));
  drainMessages();
  window::deliverHostEventsNow();
  HostOverlays o = fakeHost().lastOverlays();
  (void)o;
  window::CursorState c = window::queryCursor();
  EXPECT_EQ(c.window, client);
  EXPECT_TRUE(c.shown);
  EXPECT_EQ(c.x, 16);
  EXPECT_EQ(c.cx, 16);
  ASSERT_TRUE(WinCreateCursor(client, 40, 8, 0, 0, CURSOR_SETPOS, nullptr));
  c = window::queryCursor();
  EXPECT_EQ(c.x, 40);
  EXPECT_EQ(c.cx, 16);  // moving keeps the shape
  EXPECT_FALSE(WinDestroyCursor(frame));  // not its cursor
  WinSetFocus(HWND_DESKTOP, other);  // a cursor left behind shows only with the focus
  EXPECT_FALSE(window::queryCursor().shown);
  WinSetFocus(HWND_DESKTOP, client);
  EXPECT_TRUE(window::queryCursor().shown);
  WinShowWindow(frame, FALSE);
  EXPECT_FALSE(window::queryCursor().shown);
  WinShowWindow(frame, TRUE);
  ASSERT_TRUE(WinDestroyCursor(client));
  EXPECT_EQ(window::queryCursor().window, NULLHANDLE);
}

// The cursor is drawn over everything, so a window lying over its cell hides it.
TEST_F(Input, AWindowOverTheCursorHidesIt) {
  HWND frame = topLevel(100, 50, 200, 100);
  HWND client = makeWindow(frame, 10, 10, 150, 80, FID_CLIENT, frame);
  WinSetFocus(HWND_DESKTOP, client);
  ASSERT_TRUE(WinCreateCursor(client, 16, 32, 8, 16, 0, nullptr));
  ASSERT_TRUE(WinShowCursor(client, TRUE));
  drainMessages();
  ASSERT_TRUE(window::queryCursor().shown);
  ASSERT_TRUE(fakeHost().lastOverlays().cursorVisible);
  // The cursor's cell on the desktop: x 126..134, y 92..108.
  struct Case {
    LONG x, y, cx, cy;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, 120, 400, true},     // beside it
      {120, 100, 60, 60, false},  // over its top part only
      {110, 60, 80, 80, false},   // over all of it
      {134, 92, 40, 40, true},    // touching its right edge
  };
  HWND above = topLevel(0, 0, 10, 10, 0);
  for (const Case& c : cases) {
    WinSetWindowPos(above, HWND_TOP, c.x, c.y, c.cx, c.cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    drainMessages();
    EXPECT_EQ(window::queryCursor().shown, c.shown) << c.x << "," << c.y;
    EXPECT_EQ(fakeHost().lastOverlays().cursorVisible, c.shown) << c.x << "," << c.y;
  }
  WinShowWindow(above, FALSE);
  drainMessages();
  EXPECT_TRUE(fakeHost().lastOverlays().cursorVisible);
  WinDestroyCursor(client);
}

TEST_F(Input, ResizingTheDesktopResizesTheRootAndRepaints) {
  HWND w = topLevel(0, 0, 50, 50);
  drainMessages();
  fakeHost().inject([](HostSink& s) { s.desktopResized(800, 600); });
  window::deliverHostEventsNow();
  SWP swp;
  WinQueryWindowPos(HWND_DESKTOP, &swp);
  EXPECT_EQ(swp.cx, 800);
  EXPECT_EQ(swp.cy, 600);
  RECTL update;
  EXPECT_TRUE(WinQueryUpdateRect(w, &update));
  drainMessages();
  EXPECT_EQ(pixelAt(799, 599), pixelAt(700, 500));  // the new part is the desktop's colour
  fakeHost().inject([](HostSink& s) { s.desktopResized(FakeHost::desktopCx, FakeHost::desktopCy); });
  drainMessages();
}

}  // namespace
