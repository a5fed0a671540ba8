// Windows, classes, words, texts, presentation parameters and geometry.
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "tests/window/fixture.h"

namespace {

using Windows = WindowTest;

TEST_F(Windows, WordsHoldPointerUserDataAndSystemValues) {
  HWND w = topLevel(10, 10, 50, 40);
  int anchor = 0;
  EXPECT_TRUE(WinSetWindowPtr(w, QWL_USER, &anchor));
  EXPECT_EQ(WinQueryWindowPtr(w, QWL_USER), &anchor);  // a full pointer, not 32 bits of it
  // The class bytes have offsets 0 to 7, so a ULONG at offset 4 fills the last four exactly.
  EXPECT_TRUE(WinSetWindowULong(w, 4, 0xCAFEF00D));
  EXPECT_EQ(WinQueryWindowULong(w, 4), 0xCAFEF00Du);
  EXPECT_EQ(WinQueryWindowPtr(w, QWL_USER), &anchor);  // the user word is its own
  EXPECT_FALSE(WinSetWindowULong(w, 6, 1));  // the class has 8 bytes: 6..9 is outside
  // Offset 8 lies wholly past the class bytes, and a query there answers 0.
  EXPECT_EQ(WinQueryWindowULong(w, 8), 0u);
  EXPECT_TRUE(WinSetWindowUShort(w, QWS_ID, 77));
  EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 77);
  // The lookup goes by the id as it is now, not by the one the window was created with.
  EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 77), w);
  EXPECT_TRUE(WinQueryWindowULong(w, QWL_STYLE) & WS_VISIBLE);
  char name[5];
  // Five bytes hold four characters and the NUL: "Recorded" comes back as "Reco", and the count
  // leaves out the NUL.
  EXPECT_EQ(WinQueryClassName(w, sizeof name, name), 4);
  EXPECT_STREQ(name, "Reco");
}

TEST_F(Windows, CreateAnnouncesItselfAndMayRefuse) {
  HWND refusing = NULLHANDLE;
  int calls = 0;
  // A window whose WM_CREATE answers TRUE does not come into being.
  WinRegisterClass(hab, "Refusing",
                   [](HWND, ULONG msg, MPARAM, MPARAM) -> MRESULT { return MRFROMSHORT(msg == WM_CREATE); }, 0, 0);
  refusing = WinCreateWindow(HWND_DESKTOP, "Refusing", "", 0, 0, 0, 5, 5, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  EXPECT_EQ(refusing, NULLHANDLE);
  (void)calls;

  HWND w = topLevel(20, 30, 60, 70);
  // The refused window has a procedure of its own and never reaches Recorder::proc, so the first
  // entry belongs to w. The indexes below need a log that was empty when the test began.
  auto log = Recorder::get().log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].msg, static_cast<ULONG>(WM_CREATE));
  EXPECT_EQ(log[1].msg, static_cast<ULONG>(WM_SIZE));
  // WM_SIZE carries the new size in mp2, width in the low half and height in the high half.
  EXPECT_EQ(log[1].mp2, reinterpret_cast<uintptr_t>(MPFROM2SHORT(60, 70)));
  EXPECT_TRUE(WinIsWindow(hab, w));
  EXPECT_FALSE(WinIsWindow(hab, refusing));
}

TEST_F(Windows, DestroyGoesChildrenFirstAndHandlesAreNotReused) {
  HWND parent = topLevel(0, 0, 100, 100);
  HWND a = makeWindow(parent, 0, 0, 10, 10, 1);
  HWND b = makeWindow(parent, 20, 0, 10, 10, 2);
  HWND grandchild = makeWindow(a, 0, 0, 5, 5, 3);
  // Drops the messages of creation, so that the log below holds just what the destruction sends.
  Recorder::get().clear();
  EXPECT_TRUE(WinDestroyWindow(parent));
  std::vector<HWND> destroyed;
  for (const Logged& l : Recorder::get().log())
    if (l.msg == WM_DESTROY) destroyed.push_back(l.hwnd);
  ASSERT_EQ(destroyed.size(), 4u);
  EXPECT_EQ(destroyed.back(), parent);
  // The position in the log gives the order of destruction. The checks ask that a window goes
  // after its descendants; which of the siblings a and b goes first is left open.
  auto pos = [&](HWND h) { return std::find(destroyed.begin(), destroyed.end(), h) - destroyed.begin(); };
  EXPECT_LT(pos(grandchild), pos(a));
  EXPECT_LT(pos(b), pos(parent));
  for (HWND h : {parent, a, b, grandchild}) EXPECT_FALSE(WinIsWindow(hab, h));
  // Calls on a handle whose window is gone must fail quietly: the send answers null and the move
  // FALSE.
  EXPECT_EQ(WinSendMsg(a, WM_USER, nullptr, nullptr), nullptr);
  EXPECT_FALSE(WinSetWindowPos(b, HWND_TOP, 0, 0, 1, 1, SWP_SIZE));
  HWND fresh = topLevel(0, 0, 10, 10);
  // If a handle came round again, code still holding the old one would act on a stranger's window.
  for (HWND h : {parent, a, b, grandchild}) EXPECT_NE(fresh, h);
}

// cch is the size of the whole buffer in bytes with the NUL included, so at most cch - 1 bytes of
// text fit.
struct TextCase {
  LONG cch;
  const char* expected;
};

TEST_F(Windows, WindowTextIsBoundedAndAnnounced) {
  HWND w = topLevel(0, 0, 10, 10);
  std::string seen;
  // The handler answers WM_SETWINDOWPARAMS itself, so WinDefWindowProc does not see it for this
  // window; the text must be stored all the same, as the length query below shows. Other messages
  // clear handled and take the default way.
  Recorder::get().on(w, [&](HWND, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_SETWINDOWPARAMS;
    if (handled) seen = static_cast<const char*>(mp1);
    return MRFROMSHORT(TRUE);
  });
  // "Größe" is 7 bytes in UTF-8: ö and ß take two each.
  ASSERT_TRUE(WinSetWindowText(w, "Größe"));
  EXPECT_EQ(seen, "Größe");
  EXPECT_EQ(WinQueryWindowTextLength(w), 7);
  const TextCase cases[] = {
      {1, ""},          // room for the NUL only
      {3, "Gr"},        // "Grö" would need 4 bytes: a character is never cut in half
      {4, "Gr"},
      {5, "Grö"},
      {7, "Größ"},
      {8, "Größe"},
      {100, "Größe"},
  };
  for (const TextCase& c : cases) {
    char buffer[100];
    // With an x in every byte, a NUL that was not written shows up as a text that is too long.
    std::memset(buffer, 'x', sizeof buffer);
    LONG n = WinQueryWindowText(w, c.cch, buffer);
    EXPECT_STREQ(buffer, c.expected) << "cch " << c.cch;
    EXPECT_EQ(n, static_cast<LONG>(std::strlen(c.expected))) << "cch " << c.cch;
  }
  char untouched = 'x';
  // A buffer of 0 bytes has no room even for the NUL, so nothing may be written.
  EXPECT_EQ(WinQueryWindowText(w, 0, &untouched), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST_F(Windows, AWindowTextOfDataBytesIsCutAtAnyByte) {
  HWND w = topLevel(0, 0, 10, 10, 0);
  // No UTF-8: code page 437, one character per byte (u-umlaut three times).
  ASSERT_TRUE(WinSetWindowText(w, "\x81\x81\x81"));
  // 0x81 is a UTF-8 continuation byte without a lead byte, so there is no character to keep whole:
  // two of the three bytes fit before the NUL.
  char buffer[3];
  EXPECT_EQ(WinQueryWindowText(w, sizeof buffer, buffer), 2);
  EXPECT_STREQ(buffer, "\x81\x81");
}

TEST_F(Windows, PresParamsAreInheritedUnlessAskedNotTo) {
  HWND parent = topLevel(0, 0, 50, 50);
  HWND child = makeWindow(parent, 0, 0, 10, 10);
  ULONG red = 0xFF0000;
  ASSERT_TRUE(WinSetPresParam(parent, PP_BACKGROUNDCOLOR, sizeof red, &red));
  auto changed = Recorder::get().entriesOf(parent, WM_PRESPARAMCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].mp1, static_cast<uintptr_t>(PP_BACKGROUNDCOLOR));

  ULONG value = 0, found = 0;
  // Neither window has a foreground colour, so the second id is tried. The child lacks that too
  // and the parent's value is found; found tells which of the two ids matched, and the result is
  // the value's size in bytes.
  EXPECT_EQ(WinQueryPresParam(child, PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR, &found, sizeof value, &value, 0), 4u);
  EXPECT_EQ(found, static_cast<ULONG>(PP_BACKGROUNDCOLOR));
  EXPECT_EQ(value, red);
  // With QPF_NOINHERIT the search ends at the child, which has no value of its own.
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &found, sizeof value, &value, QPF_NOINHERIT), 0u);

  const char font[] = "12.System VIO";
  WinSetPresParam(child, PP_FONTNAMESIZE, sizeof font, font);
  char small[4] = {};
  EXPECT_EQ(WinQueryPresParam(child, PP_FONTNAMESIZE, 0, nullptr, sizeof small, small, 0), 4u);  // bounded
  // The value has 14 bytes with its NUL, of which 4 are copied and no NUL is added; hence the
  // explicit length here.
  EXPECT_EQ(std::string(small, 4), "12.S");

  EXPECT_TRUE(WinRemovePresParam(parent, PP_BACKGROUNDCOLOR));
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, nullptr, sizeof value, &value, 0), 0u);
  // A second removal finds nothing to remove and says so.
  EXPECT_FALSE(WinRemovePresParam(parent, PP_BACKGROUNDCOLOR));
}

TEST_F(Windows, TreeQueriesFollowTheZOrder) {
  HWND parent = topLevel(100, 100, 200, 200);
  // makeWindow puts each new window at HWND_TOP, so the one made last lies in front: top, middle,
  // bottom.
  HWND bottom = makeWindow(parent, 0, 0, 100, 100, 1);
  HWND middle = makeWindow(parent, 50, 50, 100, 100, 2);
  HWND top = makeWindow(parent, 80, 80, 100, 100, 3);
  EXPECT_EQ(WinQueryWindow(parent, QW_TOP), top);
  EXPECT_EQ(WinQueryWindow(parent, QW_BOTTOM), bottom);
  EXPECT_EQ(WinQueryWindow(top, QW_NEXT), middle);
  EXPECT_EQ(WinQueryWindow(bottom, QW_PREV), middle);
  EXPECT_EQ(WinQueryWindow(middle, QW_PARENT), parent);

  // The order from the front is now bottom, top, middle; the next move makes it top, middle,
  // bottom again, which the hit tests below rely on.
  ASSERT_TRUE(WinSetWindowPos(bottom, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
  EXPECT_EQ(WinQueryWindow(parent, QW_TOP), bottom);
  ASSERT_TRUE(WinSetWindowPos(bottom, middle, 0, 0, 0, 0, SWP_ZORDER));  // just below middle
  EXPECT_EQ(WinQueryWindow(middle, QW_NEXT), bottom);
  EXPECT_EQ(WinQueryWindow(parent, QW_TOP), top);

  // The point (90, 90) of the parent lies in all three; the topmost wins.
  POINTL p{90, 90};
  EXPECT_EQ(WinWindowFromPoint(parent, &p, TRUE), top);
  // Points are relative to the window that is asked: 190 on the desktop is 190 - 100 = 90 in the
  // parent. FALSE stops at the desktop's direct children, TRUE goes down to the innermost window.
  POINTL desktopPoint{190, 190};
  EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &desktopPoint, FALSE), parent);
  EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &desktopPoint, TRUE), top);

  POINTL pts[2] = {{0, 0}, {5, 7}};
  // The origin of top lies at 100 + 80 = 180 on the desktop both ways, so (5, 7) maps to (185,
  // 187).
  WinMapWindowPoints(top, HWND_DESKTOP, pts, 2);
  EXPECT_EQ(pts[0].x, 180);
  EXPECT_EQ(pts[0].y, 180);
  EXPECT_EQ(pts[1].x, 185);
  EXPECT_EQ(pts[1].y, 187);

  EXPECT_TRUE(WinIsChild(top, parent));
  EXPECT_FALSE(WinIsChild(parent, top));
  EXPECT_EQ(WinWindowFromID(parent, 2), middle);
  EXPECT_EQ(WinWindowFromID(parent, 9), NULLHANDLE);
}

TEST_F(Windows, SetWindowPosLetsTheWindowAdjustAndReportsTheChange) {
  HWND w = topLevel(10, 10, 100, 50, WS_VISIBLE, recordedMoves);
  HWND child = makeWindow(w, 5, 5, 10, 10, 1, NULLHANDLE, WS_VISIBLE, recordedMoves);
  Recorder::get().on(w, [](HWND, ULONG msg, MPARAM mp1, MPARAM, bool& handled) -> MRESULT {
    handled = msg == WM_ADJUSTWINDOWPOS;
    if (handled) static_cast<SWP*>(mp1)->cx = 120;  // never narrower than 120
    return nullptr;
  });
  Recorder::get().clear();
  ASSERT_TRUE(WinSetWindowPos(w, HWND_TOP, 30, 40, 80, 60, SWP_MOVE | SWP_SIZE));
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(w, &swp));
  EXPECT_EQ(swp.x, 30);
  EXPECT_EQ(swp.y, 40);
  EXPECT_EQ(swp.cx, 120);
  EXPECT_EQ(swp.cy, 60);
  auto sizes = Recorder::get().entriesOf(w, WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].mp1, reinterpret_cast<uintptr_t>(MPFROM2SHORT(100, 50)));
  EXPECT_EQ(sizes[0].mp2, reinterpret_cast<uintptr_t>(MPFROM2SHORT(120, 60)));
  EXPECT_EQ(Recorder::get().entriesOf(w, WM_MOVE).size(), 1u);
  // The child moved on the desktop with its parent, and asked to hear of it.
  EXPECT_EQ(Recorder::get().entriesOf(child, WM_MOVE).size(), 1u);
  EXPECT_EQ(Recorder::get().messagesOf(w, {WM_ADJUSTWINDOWPOS, WM_SIZE, WM_MOVE}),
            (std::vector<ULONG>{WM_ADJUSTWINDOWPOS, WM_SIZE, WM_MOVE}));

  Recorder::get().clear();
  WinSetWindowPos(w, HWND_TOP, 30, 40, 0, 0, SWP_MOVE);  // not moved: nothing to tell
  EXPECT_TRUE(Recorder::get().entriesOf(w, WM_MOVE).empty());

  ASSERT_TRUE(WinShowWindow(w, FALSE));
  EXPECT_FALSE(WinIsWindowVisible(child));
  ASSERT_TRUE(WinQueryWindowPos(HWND_DESKTOP, &swp));
  EXPECT_EQ(swp.cx, FakeHost::desktopCx);
  EXPECT_EQ(swp.cy, FakeHost::desktopCy);
  EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), FakeHost::desktopCy);
}

TEST_F(Windows, EnableAnnouncesOnlyRealChanges) {
  HWND w = topLevel(0, 0, 10, 10);
  Recorder::get().clear();
  // The new window is enabled already, so this changes nothing and must send nothing.
  WinEnableWindow(w, TRUE);
  EXPECT_TRUE(Recorder::get().entriesOf(w, WM_ENABLE).empty());
  WinEnableWindow(w, FALSE);
  EXPECT_FALSE(WinIsWindowEnabled(w));
  auto enables = Recorder::get().entriesOf(w, WM_ENABLE);
  ASSERT_EQ(enables.size(), 1u);
  // mp1 carries the new state, here FALSE.
  EXPECT_EQ(enables[0].mp1, 0u);
}

TEST_F(Windows, UnusedKeysAndCommandsGoToTheOwnerButNoFurtherThanATopLevelWindow) {
  HWND frame = topLevel(0, 0, 200, 200);
  // Parent and owner are separate links. The client is both child and property of the frame; the
  // dialog is a child of the desktop but owned by the client; the button belongs to the dialog in
  // both ways.
  HWND client = makeWindow(frame, 0, 0, 200, 200, FID_CLIENT, frame);
  HWND dialog = topLevel(20, 20, 100, 100);
  WinSetOwner(dialog, client);
  HWND button = makeWindow(dialog, 0, 0, 20, 20, 1, dialog);
  Recorder::get().clear();
  // None of these windows has a handler, so each message falls through to WinDefWindowProc, which
  // passes it from the button to its owner. The dialog is a top-level window, and there the way
  // ends although it has an owner.
  WinSendMsg(button, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('a', 0));
  WinSendMsg(button, WM_COMMAND, MPFROMSHORT(1), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
  EXPECT_EQ(Recorder::get().messagesOf(dialog, {WM_CHAR, WM_COMMAND}), (std::vector<ULONG>{WM_CHAR, WM_COMMAND}));
  EXPECT_TRUE(Recorder::get().messagesOf(client, {WM_CHAR, WM_COMMAND}).empty());  // the dialog's owner
  // A client's keys reach its frame; its commands, which came from the frame, do not go back.
  WinSendMsg(client, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('b', 0));
  WinSendMsg(client, WM_COMMAND, MPFROMSHORT(5000), MPFROM2SHORT(CMDSRC_MENU, 0));
  EXPECT_EQ(Recorder::get().messagesOf(frame, {WM_CHAR, WM_COMMAND}), (std::vector<ULONG>{WM_CHAR}));
}

TEST_F(Windows, BeepsPlayOnTheHost) {
  ASSERT_EQ(DosBeep(2000, 5), 0u);
  auto beeps = fakeHost().beepLog();
  // An ASSERT, since back() on an empty log would be undefined.
  ASSERT_FALSE(beeps.empty());
  EXPECT_EQ(beeps.back(), std::make_pair(ULONG(2000), ULONG(5)));
}

}  // namespace
