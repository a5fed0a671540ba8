// The dump where the scroll bar, the mouse and a load leave it: keys act where the user sees the
// cursor, a click on the cut-off bottom row brings that row in, a load that lets go of its data
// leaves a clean view, an empty document shows no row and takes no edit, quick right clicks all
// count, and only the focus window shows the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

const uint32_t darkGreen = 0x008000;

LONG rowBaseline(LONG row) { return view().headerLineY - (row + 1) * view().rowHeight; }

using harness::press;
using harness::type;

void clickClient(LONG x, LONG y, int button = 1) {
  POINTL origin = harness::clientOrigin();
  headless::click(origin.x + x, origin.y + y, button);
  harness::settle();
}

// Drags the slider of the frame's scroll bar, standing at the top end of its track (or at the
// bottom end), to the given share of the track (0 top, 1 bottom).
void dragSliderTo(double share, bool fromBottom = false) {
  HWND bar = WinWindowFromID(harness::frame(), FID_VERTSCROLL);
  RECTL r{};
  WinQueryWindowRect(bar, &r);
  const LONG arrow = r.xRight;
  POINTL grab{r.xRight / 2, fromBottom ? arrow + 3 : r.yTop - arrow - 3};
  WinMapWindowPoints(bar, HWND_DESKTOP, &grab, 1);
  POINTL to{r.xRight / 2, r.yTop - arrow - static_cast<LONG>(share * (r.yTop - 2 * arrow))};
  WinMapWindowPoints(bar, HWND_DESKTOP, &to, 1);
  headless::drag(grab.x, grab.y, to.x, to.y);
  harness::settle();
}

// The text cursor stands on the cursor byte's cell in the hex column of a shown row.
void expectCursorShownOnItsByte() {
  const headless::Overlays o = headless::overlays();
  ASSERT_TRUE(o.cursorVisible);
  const ULONG row = (view().cursorOffset - static_cast<ULONG>(document.topOffset)) / 16;
  EXPECT_EQ(o.cursorY, harness::clientOrigin().y + rowBaseline(static_cast<LONG>(row)));
}

class DumpProgram : public harness::FileProgramTest {};

TEST_F(DumpProgram, KeysAfterTheSliderMovedAwayActOnTheCursorWhereTheUserSeesIt) {
  const std::string data = harness::counting(256 * 1024, 7, 1);
  run(data, [&data] {
    press(VK_RIGHT);  // the cursor on byte 1
    dragSliderTo(0.5);
    ASSERT_GT(document.topOffset, 0x10000);

    press(VK_RIGHT);
    EXPECT_EQ(view().cursorOffset, 2u);
    EXPECT_EQ(document.topOffset, 0);
    expectCursorShownOnItsByte();

    dragSliderTo(0.5);
    type("AA");
    EXPECT_EQ(document.data[2], 0xAA);
    EXPECT_EQ(document.data[0x253], static_cast<BYTE>(data[0x253]));
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 3u);
    expectCursorShownOnItsByte();

    // Below the view: the cursor's row comes back as the lowest row shown.
    press(VK_END);
    const ULONG end = view().cursorOffset;
    dragSliderTo(0.0, true);
    ASSERT_EQ(document.topOffset, 0);
    press(VK_LEFT);
    EXPECT_EQ(view().cursorOffset, end - 1);
    EXPECT_GT(document.topOffset, 0);
    expectCursorShownOnItsByte();
  });
}

TEST_F(DumpProgram, AClickOnTheCutOffBottomRowScrollsItIntoView) {
  // A client 302 pixels high leaves the sixteenth row cut by the bottom edge.
  options.frameCy = 376;
  run(harness::counting(4096, 7, 1), [] {
    const LONG cutRow = 15;
    ASSERT_LE(rowBaseline(cutRow), 0);
    ASSERT_GT(rowBaseline(cutRow) + view().rowHeight, 4);
    ASSERT_GT(rowBaseline(cutRow - 1), 0);
    clickClient((10 + 3 * 2) * view().charWidth + 2, 1);  // byte 2 of the cut row
    EXPECT_EQ(view().cursorOffset, static_cast<ULONG>(16 * cutRow + 2));
    EXPECT_EQ(document.topOffset, 16);
    expectCursorShownOnItsByte();
    type("5");
    type("A");
    EXPECT_EQ(document.data[16 * cutRow + 2], 0x5A);
  });
}

TEST_F(DumpProgram, AReleasedDumpIsNotPaintedWhileTheSizeQuestionShowsNorAfterIt) {
  dir.write("large.bin", std::string(1048578, 'x'));
  run(harness::counting(4096, 7, 1), [this] {
    ASSERT_NE(document.data, nullptr);
    press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("large.bin"), "Öffnen"));
    HWND question = harness::waitForDialog();
    ASSERT_TRUE(harness::showsText(question, "Datei laden ?"));
    // Wherever the question leaves the client uncovered, no address of the released rows shows.
    SWP box{};
    WinQueryWindowPos(question, &box);
    const POINTL origin = harness::clientOrigin();
    LONG addressPixels = 0;
    for (LONG row = 0; row < 8; ++row)
      for (LONG y = rowBaseline(row); y < rowBaseline(row) + 12; ++y)
        for (LONG x = 0; x < 8 * view().charWidth; ++x) {
          const LONG dx = origin.x + x, dy = origin.y + y;
          const bool covered = dx >= box.x && dx < box.x + box.cx && dy >= box.y && dy < box.y + box.cy;
          if (!covered && harness::clientPixel(x, y) == darkGreen) ++addressPixels;
        }
    EXPECT_EQ(addressPixels, 0);

    press(VK_ESC);
    EXPECT_EQ(document.data, nullptr);
    char text[100] = {};
    WinSendMsg(WinWindowFromID(harness::frame(), FID_MENU), MM_QUERYITEMTEXT, MPFROM2SHORT(itemFileLength, sizeof text),
               MPFROMP(text));
    EXPECT_STREQ(text, "Dateilänge: ?");
  });
}

TEST_F(DumpProgram, AnEmptyFileAfterAScrolledViewShowsNoRowAndTakesNoEdit) {
  dir.write("empty.bin", "");
  run(harness::counting(4096, 7, 1), [this] {
    dragSliderTo(0.3);
    ASSERT_GE(document.topOffset, 0x400);
    press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("empty.bin"), "Öffnen"));
    ASSERT_EQ(harness::activeDialog(), NULLHANDLE) << "the empty file was not loaded";
    ASSERT_NE(document.data, nullptr);
    EXPECT_EQ(document.length, 0);
    EXPECT_EQ(document.topOffset, 0);
    // No address, no byte: nothing below the separator line but the background.
    for (LONG y = 0; y < view().headerLineY - 1; ++y)
      for (LONG x = 0; x < view().clientRect.xRight; ++x)
        ASSERT_EQ(harness::clientPixel(x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_FALSE(headless::overlays().cursorVisible);
    // Typing writes nothing and leaves nothing to undo: undo answers with its beep.
    type("AA");
    headless::clearBeeps();
    harness::command(cmdUndo);
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}}));
    EXPECT_EQ(unsavedChanges, 0);
  });
}

TEST_F(DumpProgram, TwoQuickRightClicksSwitchTheColumnTwice) {
  run(harness::counting(64, 7, 1), [] {
    const POINTL origin = harness::clientOrigin();
    const LONG x = origin.x + 300, y = origin.y + 20;
    struct Step {
      int clicks;
      ULONG charColumn;
      LONG cursorCx;
    };
    const Step steps[] = {{2, 0, 16}, {1, 1, 8}, {2, 1, 8}};
    for (const Step& step : steps) {
      for (int i = 0; i < step.clicks; ++i) headless::click(x, y, 2);
      harness::settle();
      EXPECT_EQ(view().charColumnActive, step.charColumn) << step.clicks;
      EXPECT_EQ(headless::overlays().cursorCx, step.cursorCx) << step.clicks;
      // Far enough apart that the next step starts afresh.
      headless::mouseMove(x + 40, y);
      headless::click(x + 40, y, 3);
      harness::settle();
    }
  });
}

TEST_F(DumpProgram, TheTextCursorStaysInTheDialogThatHasTheFocus) {
  run(harness::counting(4096, 7, 1), [] {
    press(VK_F3);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    HWND entry = harness::findClass(dialog, WC_ENTRYFIELD);
    ASSERT_NE(entry, NULLHANDLE);
    // Dragging the dialog uncovers part of the dump, which is painted again.
    HWND title = WinWindowFromID(dialog, FID_TITLEBAR);
    RECTL r{};
    WinQueryWindowRect(title, &r);
    POINTL from{r.xRight / 2, r.yTop / 2};
    WinMapWindowPoints(title, HWND_DESKTOP, &from, 1);
    headless::drag(from.x, from.y, from.x + 120, from.y - 40);
    harness::settle();

    const headless::Overlays o = headless::overlays();
    ASSERT_TRUE(o.cursorVisible);
    SWP field{};
    WinQueryWindowPos(entry, &field);
    POINTL corner{0, 0};
    WinMapWindowPoints(entry, HWND_DESKTOP, &corner, 1);
    EXPECT_GE(o.cursorX, corner.x);
    EXPECT_LT(o.cursorX, corner.x + field.cx);
    EXPECT_GE(o.cursorY, corner.y);
    EXPECT_LT(o.cursorY, corner.y + field.cy);
    press(VK_ESC);
    // Back in the editor, the dump's cursor returns.
    EXPECT_EQ(harness::activeDialog(), NULLHANDLE);
    expectCursorShownOnItsByte();
  });
}

}  // namespace
