// The search worker and the found-address list as a user meets them: hits and "Nichs mehr zu
// finden.", searching again, choosing lines, closing the list, its place beside the main
// window, loads while a list is open, and a worker that cannot start.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "search/search_request.h"
#include "search/search_state.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using namespace searchdrive;
using harness::view;

// Dots with a Q at each of the offsets.
std::string withQs(size_t length, const std::vector<size_t>& offsets) {
  std::string data(length, '.');
  for (size_t at : offsets) data[at] = 'Q';
  return data;
}

class SearchProgram : public ::testing::Test {
protected:
  void run(const std::string& data, const std::function<void()>& drive) {
    dir.write("data.bin", data);
    options.arguments = {dir.path("data.bin")};
    harness::runProgram(dir.dir(), options, drive);
  }
  // The main frame at (x, y), cx x cy, through the profile.
  void placeFrame(LONG x, LONG y, LONG cx, LONG cy) {
    options.writeProfile = true;
    options.frameX = x;
    options.frameY = y;
    options.frameCx = cx;
    options.frameCy = cy;
  }
  TempDir dir;
  harness::Options options;
};

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The process's address space in use now, in bytes.
rlim_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}
#endif

void pressKey(USHORT vk) {
  headless::press(vk);
  harness::settle();
}

// Clicks the list's first line, near its top edge.
void clickFirstLine() {
  SWP box = positionOf(WinWindowFromID(list(), ctlFoundList));
  POINTL point{box.cx / 2, box.cy - 8};
  WinMapWindowPoints(WinWindowFromID(list(), ctlFoundList), HWND_DESKTOP, &point, 1);
  headless::click(point.x, point.y);
  harness::settle();
}

TEST_F(SearchProgram, EachHitAddsALineAndAfterTheLastNothingMoreIsFound) {
  run(withQs(256, {0x20, 0x30}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines(), (std::vector<std::string>{"00000020h->51 "}));
    EXPECT_TRUE(harness::showsText(list(), "Gefundene Adr."));
    EXPECT_TRUE(menuItemEnabled(cmdShowFoundList));
    // The cursor does not move to a hit by itself.
    EXPECT_EQ(view().cursorOffset, 0u);
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(listLines().back(), "00000030h->51 ");
    harness::command(cmdSearchNext);
    answerBox("Nichs mehr zu finden.", "Information");
    // Nothing to continue from: the same answer without a search.
    harness::command(cmdSearchNext);
    answerBox("Nichs mehr zu finden.", "Information");
    EXPECT_EQ(listLines().size(), 2u);
  });
}

TEST_F(SearchProgram, AHitAtZeroAndOneOnTheLastByte) {
  std::string data = withQs(64, {0x3F});
  data[0] = 'A';
  run(data, [] {
    search("41", "");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines().back(), "00000000h->41");
    search("", "Q");
    ASSERT_TRUE(waitForLines(2));
    EXPECT_EQ(listLines().back(), "0000003Fh->51 ");
    harness::command(cmdSearchNext);
    answerBox("Nichs mehr zu finden.", "Information");
  });
}

TEST_F(SearchProgram, BeforeAnyPatternSearchingAgainFindsNothing) {
  run(withQs(64, {1}), [] {
    harness::command(cmdSearchNext);
    answerBox("Nichs mehr zu finden.", "Information");
    EXPECT_FALSE(foundListOpen);
  });
}

// Esc closes the list as its close button does; the item goes grey, and the next search,
// from the cursor again, opens a new list with one line.
TEST_F(SearchProgram, AClosedListIsGoneForGoodAndTheNextHitOpensANewOne) {
  run(withQs(256, {0x20, 0x30}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(2));
    HWND first = list();
    ASSERT_EQ(active(), first);
    pressKey(VK_ESC);
    EXPECT_TRUE(waitUntil([] { return !foundListOpen && list() == NULLHANDLE; }));
    EXPECT_FALSE(WinIsWindowVisible(first));
    EXPECT_FALSE(menuItemEnabled(cmdShowFoundList));
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines(), (std::vector<std::string>{"00000020h->51 "}));
    // The close button's way.
    WinPostMsg(list(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_TRUE(waitUntil([] { return !foundListOpen && list() == NULLHANDLE; }));
    EXPECT_FALSE(menuItemEnabled(cmdShowFoundList));
  });
}

// A chosen line far away puts its row on top; a visible one only moves the cursor; searching
// again goes on right after the chosen line.
TEST_F(SearchProgram, ChoosingALineMovesTheCursorAndTheViewOnlyWhenNeeded) {
  run(withQs(0x4000, {0x30, 0x1805, 0x1812}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(2));
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(3));
    clickFirstLine();
    EXPECT_EQ(view().cursorOffset, 0x30u);
    EXPECT_EQ(document.topOffset, 0);
    pressKey(VK_DOWN);
    EXPECT_EQ(view().cursorOffset, 0x1805u);
    EXPECT_EQ(document.topOffset, 0x1800);
    pressKey(VK_DOWN);
    EXPECT_EQ(view().cursorOffset, 0x1812u);
    EXPECT_EQ(document.topOffset, 0x1800);
    pressKey(VK_UP);
    EXPECT_EQ(view().cursorOffset, 0x1805u);
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(4));
    EXPECT_EQ(listLines().back(), "00001812h->51 ");
  });
}

// With the list closed, searching again starts at the cursor's byte: on a hit, that hit.
TEST_F(SearchProgram, WithTheListClosedSearchingAgainStartsAtTheCursor) {
  run(withQs(256, {0x21}), [] {
    pressKey(VK_RIGHT);
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    clickFirstLine();
    ASSERT_EQ(view().cursorOffset, 0x21u);
    pressKey(VK_ESC);
    ASSERT_TRUE(waitUntil([] { return !foundListOpen; }));
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines().back(), "00000021h->51 ");
  });
}

TEST_F(SearchProgram, TheListStandsRightOfTheFrameAndFollowsIt) {
  placeFrame(20, 300, 500, 300);
  run(withQs(256, {0x20}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    SWP frame = positionOf(harness::frame());
    SWP own = positionOf(list());
    EXPECT_EQ(own.x, frame.x + frame.cx);
    EXPECT_EQ(own.y + own.cy, frame.y + frame.cy);
    EXPECT_TRUE(WinIsWindowVisible(list()));
    // A move of the frame by its title bar.
    HWND title = WinWindowFromID(harness::frame(), FID_TITLEBAR);
    SWP bar = positionOf(title);
    POINTL from{bar.cx / 2, bar.cy / 2};
    WinMapWindowPoints(title, HWND_DESKTOP, &from, 1);
    headless::drag(from.x, from.y, from.x + 40, from.y - 60);
    harness::settle();
    frame = positionOf(harness::frame());
    ASSERT_EQ(frame.x, 60);
    own = positionOf(list());
    EXPECT_EQ(own.x, frame.x + frame.cx);
    EXPECT_EQ(own.y + own.cy, frame.y + frame.cy);
    // A change of size by the frame's right border.
    headless::drag(frame.x + frame.cx - 2, frame.y + frame.cy / 2, frame.x + frame.cx - 102, frame.y + frame.cy / 2);
    harness::settle();
    frame = positionOf(harness::frame());
    ASSERT_EQ(frame.cx, 400);
    own = positionOf(list());
    EXPECT_EQ(own.x, frame.x + frame.cx);
  });
}

// A window's rectangle on the desktop.
RECTL onDesktop(HWND window) {
  RECTL r{};
  WinQueryWindowRect(window, &r);
  WinMapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINTL*>(&r), 2);
  return r;
}

bool overlap(const RECTL& a, const RECTL& b) {
  return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

// The list stands wholly on the desktop and hides none of the main frame's controls; its line
// of the hit is there whole.
void expectListInSightBesideTheControls() {
  const RECTL own = onDesktop(list());
  EXPECT_GE(own.xLeft, 0);
  EXPECT_GE(own.yBottom, 0);
  EXPECT_LE(own.xRight, 1024);
  EXPECT_LE(own.yTop, 768);
  for (USHORT id : {FID_TITLEBAR, FID_MINMAX, FID_SYSMENU, FID_MENU, FID_VERTSCROLL}) {
    HWND control = WinWindowFromID(harness::frame(), id);
    ASSERT_NE(control, NULLHANDLE) << "the frame has no control " << id;
    EXPECT_FALSE(overlap(own, onDesktop(control))) << "the list hides the frame's control " << id;
  }
}

// The list's top right corner is the client window's.
void expectListInTheClientsCorner() {
  const RECTL own = onDesktop(list());
  const RECTL client = onDesktop(harness::client());
  EXPECT_EQ(own.xRight, client.xRight);
  EXPECT_EQ(own.yTop, client.yTop);
}

// Whether the list stands above the main frame among the desktop's windows.
bool listAboveFrame() {
  for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w != NULLHANDLE; w = WinQueryWindow(w, QW_NEXT)) {
    if (w == list()) return true;
    if (w == harness::frame()) return false;
  }
  return false;
}

// Beside a frame as wide as the desktop the list would stand on the frame's title bar and scroll
// bar: it moves into the client window's top right corner.
TEST_F(SearchProgram, BesideAFrameAsWideAsTheDesktopTheListStandsInTheClientsCorner) {
  placeFrame(0, 200, 1024, 500);
  run(withQs(256, {0x20}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    expectListInSightBesideTheControls();
    expectListInTheClientsCorner();
  });
}

// Frames against the right edge of the desktop: the list beside them would hang off it. Left of
// the frame where the placement puts it there, else in the client window's corner; in sight and
// off the frame's controls either way.
TEST_F(SearchProgram, BesideAFrameNearTheRightEdgeTheListStaysOnTheDesktop) {
  struct Case {
    LONG x, y, cx, cy;
    bool inTheClient;
  };
  for (Case c : {Case{100, 300, 800, 400, true}, Case{300, 300, 700, 400, false}, Case{500, 100, 520, 600, false},
                 Case{900, 400, 300, 300, false}}) {
    placeFrame(c.x, c.y, c.cx, c.cy);
    run(withQs(256, {0x20}), [c] {
      search("", "Q");
      ASSERT_TRUE(waitForLines(1));
      expectListInSightBesideTheControls();
      const SWP frame = positionOf(harness::frame());
      const SWP own = positionOf(list());
      if (c.inTheClient) {
        expectListInTheClientsCorner();
      } else {
        EXPECT_LE(own.x + own.cx, frame.x) << "not left of the frame at " << c.x;
      }
      // The line of the hit is there to be read and picked.
      EXPECT_EQ(listLines(), (std::vector<std::string>{"00000020h->51 "}));
      const RECTL box = onDesktop(WinWindowFromID(list(), ctlFoundList));
      EXPECT_GE(box.xLeft, 0);
      EXPECT_LE(box.xRight, 1024);
    });
  }
}

// A click into the main frame activates it and gives the dump the focus; the list, owned by the
// frame, stays above it, where the frame overlaps it as much as where it does not.
TEST_F(SearchProgram, AClickIntoTheMainFrameKeepsTheListAboveIt) {
  for (LONG frameCx : {500, 1024}) {
    placeFrame(0, 200, frameCx, 500);
    run(withQs(256, {0x20, 0x40}), [] {
      search("", "Q");
      ASSERT_TRUE(waitForLines(1));
      harness::clickWindow(harness::client());
      EXPECT_EQ(active(), harness::frame());
      EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
      EXPECT_TRUE(listAboveFrame());
      // The next hit, found from the dump's keyboard, shows in the list in front.
      headless::pressChar('n', KC_CTRL);
      ASSERT_TRUE(waitForLines(2));
      EXPECT_TRUE(listAboveFrame());
      const RECTL own = onDesktop(list());
      POINTL middle{(own.xLeft + own.xRight) / 2, (own.yBottom + own.yTop) / 2};
      const HWND under = WinWindowFromPoint(HWND_DESKTOP, &middle, TRUE);
      EXPECT_TRUE(under == list() || WinIsChild(under, list())) << "the list is hidden at its middle";
      EXPECT_EQ(active(), harness::frame());
      EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), harness::client());
    });
  }
}

// Clicks the frame's minimise (0) or maximise (1) button, which stands where the restore button
// of a maximised frame stands.
// The list stands beside the frame as it is shown, not where a maximised frame will be
// restored to: maximised, in the client window's top right corner, off the frame's buttons and
// scroll bar, and above the frame after a click into it.
TEST_F(SearchProgram, TheListStandsBesideTheFrameAsItIsShownMaximisedRestoredOrMinimised) {
  placeFrame(20, 300, 500, 300);
  run(withQs(256, {0x20}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    harness::clickMinMaxButton(1);
    SWP frame = positionOf(harness::frame());
    ASSERT_EQ(frame.cx, 1024) << "the frame was not maximised";
    expectListInSightBesideTheControls();
    expectListInTheClientsCorner();
    harness::clickWindow(harness::client());
    EXPECT_TRUE(listAboveFrame());
    harness::clickMinMaxButton(1);
    frame = positionOf(harness::frame());
    ASSERT_EQ(frame.cx, 500) << "the frame was not restored";
    SWP own = positionOf(list());
    EXPECT_EQ(own.x, frame.x + frame.cx);
    EXPECT_EQ(own.y + own.cy, frame.y + frame.cy);
    // Minimised, the frame is a title row in the desktop's corner; the list stays where the
    // frame comes back, on the screen.
    const SWP before = own;
    harness::clickMinMaxButton(0);
    ASSERT_LT(positionOf(harness::frame()).cx, 500) << "the frame was not minimised";
    own = positionOf(list());
    EXPECT_EQ(own.x, before.x);
    EXPECT_EQ(own.y, before.y);
  });
}

// A load through the file dialog closes the list; the item stays enabled but does nothing
// until a new list opens. Loading a recent file keeps the list and its lines.
TEST_F(SearchProgram, AFileDialogLoadClosesTheListARecentFileKeepsIt) {
  dir.write("other.bin", withQs(128, {0x10}));
  const std::string other = dir.path("other.bin");
  run(withQs(256, {0x20}), [other] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    HWND first = list();
    harness::command(cmdOpenFile);
    ASSERT_TRUE(harness::chooseFile(other, "Öffnen"));
    ASSERT_TRUE(waitUntil([first] { return !foundListOpen && !WinIsWindow(NULLHANDLE, first); }));
    EXPECT_EQ(document.length, 128);
    EXPECT_TRUE(menuItemEnabled(cmdShowFoundList));
    harness::command(cmdShowFoundList);
    EXPECT_EQ(active(), harness::frame());
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines(), (std::vector<std::string>{"00000010h->51 "}));
    harness::command(cmdRecentFile2);  // the first file again
    harness::settle();
    EXPECT_EQ(document.length, 256);
    EXPECT_TRUE(foundListOpen);
    EXPECT_EQ(listLines(), (std::vector<std::string>{"00000010h->51 "}));
    // The menu item brings the open list to the front.
    harness::clickWindow(harness::client());
    ASSERT_EQ(active(), harness::frame());
    harness::command(cmdShowFoundList);
    EXPECT_EQ(active(), list());
  });
}

// A recent file keeps the list of the file before; a line beyond the new data's end only
// beeps, and searching on after it finds nothing more.
TEST_F(SearchProgram, ALineBeyondTheEndOfANewerShorterFileOnlyBeeps) {
  dir.write("short.bin", withQs(64, {0x10}));
  const std::string shorter = dir.path("short.bin");
  run(withQs(0x4000, {0x3FF0}), [shorter] {
    harness::command(cmdOpenFile);
    ASSERT_TRUE(harness::chooseFile(shorter, "Öffnen"));
    harness::command(cmdRecentFile2);  // the long file again
    ASSERT_TRUE(waitUntil([] { return document.length == 0x4000; }));
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    harness::command(cmdRecentFile2);  // the short one
    ASSERT_TRUE(waitUntil([] { return document.length == 64; }));
    clickFirstLine();
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
    EXPECT_EQ(view().cursorOffset, 0u);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_TRUE(foundListOpen);
    harness::command(cmdSearchNext);
    answerBox("Nichs mehr zu finden.", "Information");
  });
}

// Clicking the main window while the list is open brings both to the front, the main window
// active.
TEST_F(SearchProgram, ClickingTheMainWindowBringsTheListAlong) {
  placeFrame(20, 300, 500, 300);
  run(withQs(256, {0x20}), [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    ASSERT_EQ(active(), list());
    harness::clickWindow(harness::client());
    EXPECT_EQ(active(), harness::frame());
    EXPECT_TRUE(WinIsWindowVisible(list()));
  });
}

// A worker that cannot be started: the user is told so, and searching stays possible.
TEST_F(SearchProgram, AWorkerThatCannotStartLeavesSearchingPossible) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#else
  run(withQs(256, {0x20}), [] {
    HWND dialog = openSearchDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    typeIntoField(dialog, ctlSearchCharText, "Q");
    // Too little address space left for a thread's stack.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = addressSpaceInUse() + (2u << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    clickButton(dialog, "Ok");
    HWND box = waitForWindowShowing("DosCreateThread - ERROR ! Code=8");
    setrlimit(RLIMIT_AS, &before);
    ASSERT_NE(box, NULLHANDLE);
    answerBox("DosCreateThread - ERROR ! Code=8", "Suchen Info");
    EXPECT_EQ(searchRunning, 0);
    harness::command(cmdSearchNext);
    ASSERT_TRUE(waitForLines(1));
    EXPECT_EQ(listLines().back(), "00000020h->51 ");
  });
#endif
}

}  // namespace
