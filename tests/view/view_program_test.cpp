// The hex view as a user drives it: the whole program through the headless host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell_state.h"
#include "document/document.h"
#include "document/undo_log.h"
#include "platform/gpi/fonts.h"
#include "platform/gpi/region.h"
#include "platform/host/headless/driver.h"
#include "tests/base/temp_dir.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

// Colours as clientPixel returns them. Red marks digits and characters just typed; digits at rest
// are black and the character column at rest is dark red.
const uint32_t black = 0x000000;
const uint32_t red = 0xFF0000;
const uint32_t darkRed = 0x800000;

std::string bytes(size_t count, char fill = '\0') { return std::string(count, fill); }

// A further font record listed under the fixed face's name, with its own registry id and cell.
FONTMETRICS systemVioRecord(USHORT idRegistry, LONG width, LONG height) {
  // Zeroed first, so a field that is not set below, the type flags among them, reads as 0.
  FONTMETRICS m{};
  std::strcpy(m.szFacename, "System VIO");
  std::strcpy(m.szFamilyname, "System VIO");
  m.idRegistry = idRegistry;
  m.lAveCharWidth = width;
  m.lMaxBaselineExt = height;
  return m;
}

// Cell geometry of the dump, in client coordinates.
LONG rowBaseline(LONG row) { return view().headerLineY - (row + 1) * view().rowHeight; }
// Ten cells come before the first byte, each byte takes three, and one more blank follows every
// fourth byte. Column 5 starts at cell 10 + 15 + 1 = 26, or pixel 208 at a width of 8.
LONG hexCellX(LONG column) { return (10 + 3 * column + column / 4) * view().charWidth; }
// The last hex digit is in cell 59, so cells 60 and 61 are blank. Column 16 gives cell 78, the
// first one right of the characters.
LONG charCellX(LONG column) { return (62 + column) * view().charWidth; }

// Whether any pixel of the cells (width characters from x, the row of baseline) has rgb.
bool cellsShow(LONG x, LONG baseline, LONG width, uint32_t rgb) {
  // Covers 16 pixel rows, two of them below the baseline, as y grows upwards. With rows 18 pixels
  // apart, the neighbouring rows' cells stay out of the search.
  for (LONG dy = -2; dy < 14; ++dy)
    for (LONG dx = 0; dx < width * view().charWidth; ++dx)
      if (harness::clientPixel(x + dx, baseline + dy) == rgb) return true;
  // Only an exact colour match counts, so dark red is not taken for red.
  return false;
}

// Pixels come row by row from the bottom edge, so the one at (x, y) has index y * width + x, with
// clientRect.xRight as the width. The scroll test below computes its indices that way.
std::vector<uint32_t> clientPixels() {
  const RECTL& rect = view().clientRect;
  std::vector<uint32_t> pixels;
  for (LONG y = 0; y < rect.yTop; ++y)
    for (LONG x = 0; x < rect.xRight; ++x) pixels.push_back(harness::clientPixel(x, y));
  return pixels;
}

// headless::click takes desktop coordinates, hence the added origin. The wait at the end lets the
// caller check the result directly.
void clickClient(LONG x, LONG y, int button = 1) {
  POINTL origin = harness::clientOrigin();
  headless::click(origin.x + x, origin.y + y, button);
  harness::settle();
}

using harness::press;
using harness::type;

// Adds only the suite's name; the tests work through the base's run, options and dir.
class ViewProgram : public harness::FileProgramTest {};

TEST_F(ViewProgram, CursorIsTwoCellsWideInHexAndOneInTheCharacterColumn) {
  run(harness::counting(64), [] {
    POINTL origin = harness::clientOrigin();
    headless::Overlays hex = headless::overlays();
    EXPECT_TRUE(hex.cursorVisible);
    EXPECT_EQ(hex.cursorCx, 16);
    // With the usual row height of 18 this is 11 pixels, a little more than half a row.
    EXPECT_EQ(hex.cursorCy, (view().rowHeight + 4) / 2);
    EXPECT_EQ(hex.cursorX, origin.x + hexCellX(0));
    EXPECT_EQ(hex.cursorY, origin.y + rowBaseline(0));

    // Tab changes the column but not the byte: the cursor jumps to the same byte's character and
    // shrinks to one cell.
    press(VK_TAB);
    headless::Overlays character = headless::overlays();
    EXPECT_EQ(character.cursorCx, 8);
    EXPECT_EQ(character.cursorX, origin.x + charCellX(0));
    EXPECT_EQ(view().charColumnActive, 1u);

    clickClient(300, 5, 2);  // button 2 switches back, on the same byte
    headless::Overlays back = headless::overlays();
    EXPECT_EQ(back.cursorCx, 16);
    EXPECT_EQ(back.cursorX, origin.x + hexCellX(0));
    EXPECT_EQ(view().cursorOffset, 0u);
  });
}

TEST_F(ViewProgram, ClicksSelectBytesOrAreIgnored) {
  run(harness::counting(200), [] {
    const LONG cw = view().charWidth;
    struct Click {
      const char* where;
      LONG x, y;
      ULONG offset;
      ULONG charColumn;
    };
    // Four pixels above the baseline is well inside row 1, whose bytes are 0x10 to 0x1F.
    const LONG row1 = rowBaseline(1) + 4;
    // Each click starts from byte 0x21 in the hex column.
    const Click clicks[] = {
        {"header", hexCellX(3), view().headerLineY + 8, 0x21, 0},
        {"separator line", hexCellX(3), view().headerLineY, 0x21, 0},
        {"address column", 3 * cw, row1, 0x21, 0},
        {"right of the character column", charCellX(16) + 20, row1, 0x1F, 1},
        {"blanks before the character column", 60 * cw + 2, row1, 0x1F, 0},
        {"just below the separator", hexCellX(2) + 1, view().headerLineY - 1, 0x02, 0},
        {"second digit of byte 5", hexCellX(5) + cw + 2, row1, 0x15, 0},
        {"blank after byte 3", hexCellX(3) + 2 * cw + 3, row1, 0x13, 0},
        {"character of byte 9", charCellX(9) + 3, row1, 0x19, 1},
    };
    // Returning to 0x21 each time tells an ignored click from one that selects, and puts the hex
    // column back after a click among the characters. Clicks right of a column's last byte are not
    // ignored: they select 0x1F, the row's last byte, in the column they follow.
    for (const Click& click : clicks) {
      harness::clickByte(0x21);
      clickClient(click.x, click.y);
      EXPECT_EQ(view().cursorOffset, click.offset) << click.where;
      EXPECT_EQ(view().charColumnActive, click.charColumn) << click.where;
    }
  });
}

// Row 5, column 7 would be byte 87. With 20 bytes loaded, the click ends on byte 19 rather than
// being ignored.
TEST_F(ViewProgram, AClickBelowTheLastByteSelectsTheLastByte) {
  run(harness::counting(20), [] {
    clickClient(hexCellX(7), rowBaseline(5));
    EXPECT_EQ(view().cursorOffset, 19u);
  });
}

TEST_F(ViewProgram, ArrowKeysStopAtTheEdgesOfTheData) {
  run(harness::counting(40), [] {  // rows of 16, 16 and 8 bytes
    struct Move {
      ULONG from;
      USHORT key;
      ULONG to;
    };
    // Down clamps only if there is a row below: from 30 the target 46 becomes 39, the last byte,
    // but from 35, already in the last row, the cursor stays put instead of sliding to 39. Left
    // from 16 crosses into the row above.
    const Move moves[] = {
        {0, VK_LEFT, 0},    {5, VK_UP, 5},      {39, VK_RIGHT, 39}, {20, VK_DOWN, 36},
        {30, VK_DOWN, 39},  {35, VK_DOWN, 35},  {16, VK_LEFT, 15},  {17, VK_UP, 1},
    };
    for (const Move& move : moves) {
      harness::clickByte(move.from);
      press(move.key);
      EXPECT_EQ(view().cursorOffset, move.to) << "from " << move.from << " key " << move.key;
      // All three rows fit in the window, so none of these moves may scroll.
      EXPECT_EQ(document.topOffset, 0);
    }
  });
}

TEST_F(ViewProgram, RightAtTheEndOfTheLastVisibleRowScrollsOneRowAndRepaintsOnlyTheStrip) {
  run(harness::counting(4096), [] {
    const LONG height = view().clientRect.yTop;
    // For a client 302 pixels high with rows of 18, 302 - 36 - 1 = 265 leaves room for 15 such
    // rows; the sixteenth baseline would lie 5 pixels below the edge.
    LONG rows = 0;  // rows whose baseline lies above the bottom edge
    while (height - 2 * view().rowHeight - 1 - rows * view().rowHeight > 0) ++rows;
    ASSERT_GE(rows, 4);
    // A red echo in row 1 shows whether the rows were moved rather than painted again.
    harness::clickByte(16);
    type("7");
    type("7");
    ASSERT_TRUE(cellsShow(hexCellX(0), rowBaseline(1), 2, red));
    // The last byte of the lowest counted row, so the next Right has to bring in a row. With 15
    // rows it is byte 239, and the cursor goes on to 240.
    harness::clickByte(static_cast<ULONG>(rows * 16 - 1));
    const std::vector<uint32_t> before = clientPixels();
    press(VK_RIGHT);
    EXPECT_EQ(view().cursorOffset, static_cast<ULONG>(rows * 16));
    EXPECT_EQ(document.topOffset, 16);
    // The echo moved up into row 0 and is still red: nothing painted over it.
    EXPECT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 2, red));
    const std::vector<uint32_t> after = clientPixels();
    const LONG width = view().clientRect.xRight;
    const LONG rowPitch = view().rowHeight;
    LONG moved = 0;
    for (LONG y = rowPitch; y < view().headerLineY - 3; ++y)
      for (LONG x = 0; x < width; ++x) {
        // The dump moved up by one row, so a pixel now at y is compared with the one that stood
        // rowPitch lower. Starting y at rowPitch keeps the index from going negative and leaves
        // out the newly uncovered strip.
        const uint32_t old = before[static_cast<size_t>((y - rowPitch) * width + x)];
        if (after[static_cast<size_t>(y * width + x)] == old) ++moved;
      }
    // Every compared pixel has to match, so the count must equal the whole area between the strip
    // and the separator line.
    EXPECT_EQ(moved, (view().headerLineY - 3 - rowPitch) * width) << "pixels above the new strip changed";
    // The header and the separator line did not change.
    for (LONG y = view().headerLineY; y < height; ++y)
      for (LONG x = 0; x < width; ++x)
        ASSERT_EQ(after[static_cast<size_t>(y * width + x)], before[static_cast<size_t>(y * width + x)]);
    // The new bottom row came in through the strip's repaint.
    EXPECT_TRUE(cellsShow(0, rowBaseline(rows - 1), 8, 0x008000)) << "address of the new row";
    EXPECT_TRUE(headless::overlays().cursorVisible);
    // After the scroll the cursor's row is again the lowest counted one, though its offset grew.
    EXPECT_EQ(headless::overlays().cursorY, harness::clientOrigin().y + rowBaseline(rows - 1));
  });
}

// The strip's repaint formats only the rows that reach the strip: what it leaves on the screen
// is exactly what a repaint of the whole client draws.
TEST_F(ViewProgram, TheStripOfAOneRowScrollMatchesAWholeRepaint) {
  run(harness::counting(4096), [] {
    const LONG height = view().clientRect.yTop;
    LONG rows = 0;
    while (height - 2 * view().rowHeight - 1 - rows * view().rowHeight > 0) ++rows;
    // The cursor starts in row 0, so rows - 1 steps reach the lowest row and the last step scrolls
    // once.
    for (LONG step = 0; step < rows; ++step) press(VK_DOWN);
    ASSERT_EQ(document.topOffset, 16);
    const std::vector<uint32_t> scrolled = clientPixels();
    // Forces the full drawing to compare with. Rows formatted wrongly or left out by the strip's
    // repaint would show up as differing pixels.
    WinInvalidateRect(harness::client(), nullptr, FALSE);  // as when the window is uncovered
    harness::settle();
    EXPECT_EQ(clientPixels(), scrolled);
  });
}

// What the presents since the mark copied: the bounds and the pixels covered.
struct PresentedArea {
  RECTL bounds{0, 0, 0, 0};
  long pixels = 0;
};

// The rectangles are joined in one region before counting, so a pixel sent twice counts once. The
// bounds alone would mislead: two small cells far apart give a wide box.
PresentedArea presentedArea() {
  PresentedArea area;
  Region all;
  for (const RECTL& r : headless::presented()) all.unite(r);
  area.bounds = all.bounds();
  for (const RECTL& r : all.rectangles()) area.pixels += long(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
  return area;
}

// A byte typed in hex reaches the screen as its cells: the red echo in both columns and the
// cursor's old and new cells, all on the byte's row; nothing else of the desktop is sent.
TEST_F(ViewProgram, AOneByteEchoPresentsOnlyTheChangedCells) {
  run(harness::counting(4096), [] {
    press(VK_DOWN);  // the cursor onto byte 16
    ASSERT_EQ(view().cursorOffset, 16u);
    // Sets the mark after the cursor's own move, so that only what the typed byte sends is
    // measured.
    headless::clearPresented();
    type("41");
    ASSERT_EQ(document.data[16], 0x41);
    const PresentedArea area = presentedArea();
    const POINTL origin = harness::clientOrigin();
    const LONG baseline = origin.y + rowBaseline(1);
    const LONG cell = view().charWidth * view().rowHeight;
    EXPECT_GT(area.pixels, 0);
    // Two hex cells and one character for the echo plus two cells for the cursor's new place make
    // five; the old cursor cells are the echo's own. The limit of six leaves one cell to spare.
    EXPECT_LE(area.pixels, 6 * cell) << "more than the echo and the cursor's cells";
    EXPECT_GE(area.bounds.yBottom, baseline - view().rowHeight);
    EXPECT_LE(area.bounds.yTop, baseline + view().rowHeight);
    EXPECT_GE(area.bounds.xLeft, origin.x + hexCellX(0));
    // The left edge of character cell 1 is the right edge of cell 0. The box spans the untouched
    // cells between the two columns, which is why the pixel count is limited separately.
    EXPECT_LE(area.bounds.xRight, origin.x + charCellX(1));
  });
}

// A one-row scroll moves the dump's rows on the screen and sends only the strip it uncovers
// (with the cursor's cells and the scroll bar), never the moved rows, the header above them
// or the rest of the desktop.
TEST_F(ViewProgram, AOneRowScrollPresentsTheDataAreaOnly) {
  run(harness::counting(4096), [] {
    const LONG height = view().clientRect.yTop;
    LONG rows = 0;
    while (height - 2 * view().rowHeight - 1 - rows * view().rowHeight > 0) ++rows;
    // One step fewer than there are rows: the cursor stops in the lowest row with the view still
    // at the top, so the next Down is the one that scrolls.
    for (LONG step = 1; step < rows; ++step) press(VK_DOWN);
    ASSERT_EQ(document.topOffset, 0);
    headless::clearPresented();
    press(VK_DOWN);
    ASSERT_EQ(document.topOffset, 16);
    const POINTL origin = harness::clientOrigin();
    HWND scrollBar = WinWindowFromID(harness::frame(), FID_VERTSCROLL);
    RECTL bar{};
    WinQueryWindowRect(scrollBar, &bar);
    WinMapWindowPoints(scrollBar, HWND_DESKTOP, reinterpret_cast<POINTL*>(&bar), 2);
    // The allowed area ends at the header line; the scroll bar lies outside the client and is
    // added because its slider may move.
    Region allowed(RECTL{origin.x, origin.y, origin.x + view().clientRect.xRight, origin.y + view().headerLineY});
    allowed.unite(bar);
    Region outside;
    for (const RECTL& r : headless::presented()) outside.unite(r);
    // Whatever remains after the subtraction was sent without need, so the region must end up
    // empty.
    outside.subtract(allowed);
    EXPECT_TRUE(outside.isEmpty()) << "presented beyond the data area and the scroll bar";
    const LONG width = view().clientRect.xRight, rowHeight = view().rowHeight;
    long moved = 0;
    // Moves on the screen are recorded apart from the sent pixels. Each must go straight up by one
    // row, a positive dy, as y grows upwards.
    for (const HostCopy& c : headless::presentedCopies()) {
      EXPECT_EQ(c.dx, 0);
      EXPECT_EQ(c.dy, rowHeight);
      moved += long(c.to.xRight - c.to.xLeft) * (c.to.yTop - c.to.yBottom);
    }
    EXPECT_GE(moved, long(width) * (view().headerLineY - 3 * rowHeight)) << "the rows are moved on the screen";
    Region sentOfClient;
    for (const RECTL& r : headless::presented()) sentOfClient.unite(r);
    // Cuts away the scroll bar, so that only pixels of the client count against the limit below.
    sentOfClient.intersect(RECTL{origin.x, origin.y, origin.x + width, origin.y + view().clientRect.yTop});
    long sent = 0;
    for (const RECTL& r : sentOfClient.rectangles()) sent += long(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
    EXPECT_GT(sent, 0);
    // Two full rows, 36 pixel lines at a row height of 18: sending the moved rows again would go
    // far beyond that.
    EXPECT_LE(sent, long(width) * 2 * rowHeight) << "more than the uncovered strip and the cursor's cells";
  });
}

TEST_F(ViewProgram, PageUpNearTheStartKeepsTheColumn) {
  run(harness::counting(4096), [] {
    const LONG page = view().pageBytes();
    ASSERT_GT(page, 32);
    harness::clickByte(0x25);
    press(VK_PAGEDOWN);
    // View and cursor move by the same amount, so the cursor keeps its place on the screen.
    EXPECT_EQ(document.topOffset, page);
    EXPECT_EQ(view().cursorOffset, static_cast<ULONG>(0x25 + page));
    // One line up makes the top page - 16, less than a full page from the start, so the next Page
    // Up cannot go its whole way.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEUP));
    harness::settle();
    EXPECT_EQ(document.topOffset, page - 16);
    harness::clickByte(static_cast<ULONG>(page - 16 + 0x07));
    // The view stops at 0 instead of -16. The cursor's target is -9, and clamping that to 0 would
    // lose column 7.
    press(VK_PAGEUP);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 0x07u);  // page - 16 + 7 - page is negative: its column
  });
}

TEST_F(ViewProgram, HomeAndEndDoNothingWhenAlreadyThere) {
  run(harness::counting(4096), [] {
    harness::clickByte(0x35);
    // Home looks at the view, not at the cursor: with the top already at 0, the cursor stays on
    // 0x35.
    press(VK_HOME);
    EXPECT_EQ(view().cursorOffset, 0x35u);
    EXPECT_EQ(document.topOffset, 0);

    press(VK_END);
    // The last full page starts here, and End puts both the top and the cursor on it, not on the
    // last byte.
    const LONG target = 4096 - view().pageBytes();
    EXPECT_EQ(document.topOffset, target);
    EXPECT_EQ(view().cursorOffset, static_cast<ULONG>(target));
    harness::clickByte(static_cast<ULONG>(target + 0x21));
    // The view already stands at its target, so a second End leaves the cursor where the click put
    // it.
    press(VK_END);
    EXPECT_EQ(view().cursorOffset, static_cast<ULONG>(target + 0x21));

    press(VK_HOME);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 0u);
  });
}

TEST_F(ViewProgram, EndInDataShorterThanAPageGoesToTheStartAndTheLastByte) {
  run(harness::counting(100), [] {
    // Moves the view off 0 first; otherwise End would have nothing to do and the test would prove
    // nothing.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    harness::settle();
    ASSERT_EQ(document.topOffset, 16);
    // 100 less a page is negative, so the top becomes 0. The cursor goes to the last byte here,
    // unlike in longer data.
    press(VK_END);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 99u);
  });
}

TEST_F(ViewProgram, TwoMebibytesScrollInUnitsOf256Bytes) {
  run(bytes(2 * 1024 * 1024, 'x'), [] {
    // More than a megabyte: the load asks first.
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE);
    // Enter accepts the question. The data is there only after that, so the checks below have to
    // wait for it.
    press(VK_NEWLINE);
    ASSERT_NE(document.data, nullptr);
    // In units of 16 bytes the file would have 0x20000 of them, more than a 16-bit slider position
    // can hold. Units of 256 bytes give 0x2000.
    EXPECT_EQ(view().scrollShift, 8u);
    EXPECT_GE(view().scrollVisibleUnits, 1);
    HWND scrollBar = WinWindowFromID(harness::frame(), FID_VERTSCROLL);
    MRESULT range = WinSendMsg(scrollBar, SBM_QUERYRANGE, MPVOID, MPVOID);
    // The range ends short of the 0x2000 units by the part that is visible, so the slider's end
    // shows the last of the data.
    EXPECT_EQ(SHORT2FROMMR(range), 0x2000 - view().scrollVisibleUnits);
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(1, SB_SLIDERTRACK));
    harness::settle();
    EXPECT_EQ(document.topOffset, 256);
    // The final position repeats the last tracked one: the view must not move again, but the
    // slider has to be set to 1.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(1, SB_SLIDERPOSITION));
    harness::settle();
    EXPECT_EQ(document.topOffset, 256);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(scrollBar, SBM_QUERYPOS, MPVOID, MPVOID)), 1);
  });
}

// A file this small has units of 16 bytes, one row, so position 1 means offset 16 and position 0
// the start.
TEST_F(ViewProgram, DraggingTheSliderByOneRowScrollsOneRow) {
  run(harness::counting(4096), [] {
    EXPECT_EQ(view().scrollShift, 4u);
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(1, SB_SLIDERTRACK));
    harness::settle();
    EXPECT_EQ(document.topOffset, 16);
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_SLIDERTRACK));
    harness::settle();
    EXPECT_EQ(document.topOffset, 0);
  });
}

TEST_F(ViewProgram, TwoHexDigitsOverwriteAByteWithARedEcho) {
  run(bytes(64), [] {
    type("4");
    EXPECT_EQ(document.data[0], 0x00);  // the first digit writes nothing
    // The digit 4 sits in the high half and the 1 in the low half marks it as pending.
    EXPECT_EQ(view().nibbleState, 0x41u);
    // Only the first digit's cell is checked: the second has not been typed yet.
    EXPECT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 1, red));
    type("1");
    EXPECT_EQ(document.data[0], 0x41);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(view().cursorOffset, 1u);
    EXPECT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 2, red));
    // No black may be left under the red, or the old digits would shine through the new ones.
    EXPECT_FALSE(cellsShow(hexCellX(0), rowBaseline(0), 2, black));
    EXPECT_TRUE(cellsShow(charCellX(0), rowBaseline(0), 1, red));
    // Two digits make a single entry, so one undo takes back the whole byte.
    EXPECT_EQ(undoLog.count, 1);
    EXPECT_EQ(undoLog.lastAddress(), 0u);
    EXPECT_TRUE(headless::beeps().empty());
  });
}

TEST_F(ViewProgram, HexDigitsInEitherCase) {
  run(bytes(64), [] {
    type("af");
    type("AF");
    EXPECT_EQ(document.data[0], 0xAF);
    EXPECT_EQ(document.data[1], 0xAF);
    // A digit typed with Shift held: the bare Shift key does not end the entry.
    type("4");
    // The Shift key arrives as a key event of its own between the two digits. If it ended the
    // entry as an arrow does, the E would start a new byte and 0x4E would never be written.
    headless::key(VK_SHIFT, 0, KC_SHIFT);
    headless::pressChar('E', KC_SHIFT);
    headless::keyUp(VK_SHIFT, 0);
    harness::settle();
    EXPECT_EQ(document.data[2], 0x4E);
  });
}

TEST_F(ViewProgram, ANonHexCharacterBeepsAndWritesNothing) {
  run(bytes(64), [] {
    // The g is refused without dropping the 4, so the 1 typed next completes 0x41. Its beep of
    // 4000 also differs from the 2000 of an undo with an empty log.
    type("4g");
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{4000, 50}}));
    EXPECT_EQ(view().nibbleState, 0x41u);  // the 4 is still pending
    EXPECT_EQ(document.data[0], 0x00);
    type("1");
    EXPECT_EQ(document.data[0], 0x41);

    headless::clearBeeps();
    type("g");
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{4000, 50}}));
    EXPECT_EQ(document.data[1], 0x00);
    EXPECT_EQ(view().cursorOffset, 1u);
    // The low half must not be 1, the mark of a pending digit: a refused first character starts no
    // entry.
    EXPECT_NE(view().nibbleState % 16, 1u);
    EXPECT_EQ(unsavedChanges, 1);  // from the first byte only
    EXPECT_EQ(undoLog.count, 1);
  });
}

TEST_F(ViewProgram, AnArrowEndsAPendingDigitAndRestoresTheOldDigits) {
  // Byte 0 is not zero, so the digits that come back can be told from blank data. The three bytes
  // and 61 zeros make 64.
  run(std::string("\x12\x34\x56", 3) + bytes(61), [] {
    type("9");
    ASSERT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 1, red));
    press(VK_RIGHT);
    EXPECT_EQ(document.data[0], 0x12);
    EXPECT_EQ(view().nibbleState, 0u);
    // The arrow does both things with one key: it drops the digit and still moves the cursor.
    EXPECT_EQ(view().cursorOffset, 1u);
    EXPECT_FALSE(cellsShow(hexCellX(0), rowBaseline(0), 2, red));
    EXPECT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 2, black));
    // The character is back in its colour at rest, so the echo left no trace in either column.
    EXPECT_TRUE(cellsShow(charCellX(0), rowBaseline(0), 1, darkRed));
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_EQ(undoLog.count, 0);
  });
}

TEST_F(ViewProgram, ACharacterInTheCharacterColumnOverwritesTheByte) {
  run(bytes(64), [] {
    press(VK_TAB);
    type("Z");
    EXPECT_EQ(document.data[0], 0x5A);
    EXPECT_EQ(view().cursorOffset, 1u);
    // One key writes the byte, and the echo appears in both columns, not just in the one typed in.
    EXPECT_TRUE(cellsShow(hexCellX(0), rowBaseline(0), 2, red));
    EXPECT_TRUE(cellsShow(charCellX(0), rowBaseline(0), 1, red));
    // Control characters are not entered.
    press(VK_ESC);
    press(VK_NEWLINE);
    EXPECT_EQ(document.data[1], 0x00);
    EXPECT_EQ(view().cursorOffset, 1u);
  });
}

TEST_F(ViewProgram, OverwritingTheLastByteKeepsTheCursorThere) {
  run(bytes(20), [] {
    // Byte 20 does not exist, so the usual step forward after a write is left out at byte 19.
    harness::clickByte(19);
    type("7e");
    EXPECT_EQ(document.data[19], 0x7E);
    EXPECT_EQ(view().cursorOffset, 19u);
  });
}

TEST_F(ViewProgram, WithoutDataEveryKeyIsIgnoredSilently) {
  // Without arguments no file is loaded. The program is started directly, as run takes the
  // contents of a file to open.
  options.arguments.clear();
  harness::runProgram(dir.dir(), options, [] {
    ASSERT_EQ(document.data, nullptr);
    // Hex digits and other characters together: with data loaded, the Z and the g would beep in
    // the hex column.
    type("41Zg");
    press(VK_RIGHT);
    press(VK_DOWN);
    press(VK_END);
    press(VK_TAB);
    press(VK_PAGEDOWN);
    EXPECT_TRUE(headless::beeps().empty());
    EXPECT_EQ(view().cursorOffset, 0u);
    EXPECT_EQ(view().nibbleState, 0u);
    EXPECT_EQ(unsavedChanges, 0);
    EXPECT_FALSE(headless::overlays().cursorVisible);
  });
}

TEST_F(ViewProgram, ADroppedFontKeepsFontMetricsAndCursor) {
  run(harness::counting(300), [] {
    harness::clickByte(0x13);
    press(VK_RIGHT);
    const LONG width = view().charWidth;
    const LONG height = view().rowHeight;
    const headless::Overlays cursor = headless::overlays();
    const std::vector<uint32_t> before = clientPixels();
    const char font[] = "24.System Proportional";
    // The name and size arrive as a presentation parameter, as when a font is dropped on the
    // window. The array's size includes the closing zero.
    WinSetPresParam(harness::client(), PP_FONTNAMESIZE, sizeof font, font);
    harness::settle();
    const ULONG color = 0x00FF00;
    // A dropped colour has to be ignored like the font; the pixel comparison at the end covers
    // both.
    WinSetPresParam(harness::client(), PP_BACKGROUNDCOLOR, sizeof color, &color);
    harness::settle();
    EXPECT_EQ(view().charWidth, width);
    EXPECT_EQ(view().rowHeight, height);
    EXPECT_EQ(view().cursorCharWidth, width);
    EXPECT_EQ(headless::overlays().cursorX, cursor.cursorX);
    EXPECT_EQ(headless::overlays().cursorY, cursor.cursorY);
    EXPECT_EQ(headless::overlays().cursorCx, cursor.cursorCx);
    EXPECT_TRUE(clientPixels() == before) << "the view looks different after the drop";
  });
}

TEST_F(ViewProgram, AProportionalRecordListedFirstIsSkipped) {
  // The record has to be in place before the program starts and chooses its font. It carries the
  // right face name but is added as not fixed, which alone must rule it out.
  options.beforeStart = [] { gpi::addPublicFontForTests(systemVioRecord(77, 6, 12), false); };
  run(harness::counting(64), [] {
    EXPECT_NE(view().fontSet->fontAttrs.idRegistry, 77);
    EXPECT_STREQ(view().fontSet->fontAttrs.szFacename, "System VIO");
    EXPECT_EQ(view().fontSet->fontAttrs.usRecordLength, 56);
    EXPECT_EQ(view().fontSet->fontAttrs.lAveCharWidth, 8);
    EXPECT_EQ(view().fontSet->fontAttrs.lMaxBaselineExt, 16);
    EXPECT_EQ(view().fontSet->fontAttrs.fsType, FATTR_TYPE_MBCS);
    EXPECT_EQ(view().charWidth, 8);
    // Two pixels more than the font's 16, the distance between rows that the geometry above relies
    // on.
    EXPECT_EQ(view().rowHeight, 18);
  });
}

TEST_F(ViewProgram, FocusLossAndReturnBringTheCursorBackOnTheSameByte) {
  run(harness::counting(64), [] {
    harness::clickByte(5);
    press(VK_RIGHT);
    const headless::Overlays before = headless::overlays();
    ASSERT_TRUE(before.cursorVisible);
    headless::pressChar('i', KC_CTRL);  // the information dialog takes the focus
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE);
    // While the dialog has the focus, the editor's cursor must be gone and not just covered.
    EXPECT_FALSE(headless::overlays().cursorVisible);
    press(VK_ESC);
    ASSERT_EQ(harness::activeDialog(), NULLHANDLE);
    EXPECT_TRUE(headless::overlays().cursorVisible);
    // The cursor stood on byte 6 after the click and the Right key, and has to return to exactly
    // that cell.
    EXPECT_EQ(headless::overlays().cursorX, before.cursorX);
    EXPECT_EQ(headless::overlays().cursorY, before.cursorY);
  });
}

TEST_F(ViewProgram, LineScrollsAtEitherEndChangeNothing) {
  run(harness::counting(4096), [] {
    HWND scrollBar = WinWindowFromID(harness::frame(), FID_VERTSCROLL);
    auto sliderPosition = [scrollBar] { return SHORT1FROMMR(WinSendMsg(scrollBar, SBM_QUERYPOS, MPVOID, MPVOID)); };
    // At the top, one line up would give offset -16; both the view and the slider must stay at 0.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEUP));
    harness::settle();
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(sliderPosition(), 0);
    // The last row of the data at the top of the view.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(255, SB_SLIDERPOSITION));
    harness::settle();
    ASSERT_EQ(document.topOffset, 4080);
    // Read back instead of assumed to be 255: the range ends below the file's 256 units by the
    // visible part, so the slider can stand lower than the position asked for.
    const USHORT slider = sliderPosition();
    // Unit 255 is offset 4080, the last row. One more line would put 4096, past the data, at the
    // top.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    harness::settle();
    EXPECT_EQ(document.topOffset, 4080);
    EXPECT_EQ(sliderPosition(), slider);
  });
}

// The echo would land on the cell of the last visible placement, over another byte: it is left
// out while the cursor's row is off screen, and the byte is written all the same.
TEST_F(ViewProgram, TypingWithTheCursorOffScreenBringsItsRowBackFirst) {
  run(bytes(4096), [] {
    harness::clickByte(0x21);
    press(VK_RIGHT);  // placed on 0x22
    // Position 0x40 in units of 16 bytes is offset 0x400, which leaves the cursor's row 0x20 far
    // above the view.
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0x40, SB_SLIDERPOSITION));
    harness::settle();
    ASSERT_EQ(document.topOffset, 0x400);
    type("4");
    type("1");
    EXPECT_EQ(document.data[0x22], 0x41);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(view().cursorOffset, 0x23u);
    // The view came back to the cursor's row before the digit was taken, and echoed it.
    EXPECT_EQ(document.topOffset, 0x20);
    EXPECT_TRUE(cellsShow(hexCellX(2), rowBaseline(0), 2, red));
    EXPECT_TRUE(headless::overlays().cursorVisible);
  });
}

TEST_F(ViewProgram, PageKeysDoNothingInAWindowLowerThanThreeRows) {
  options.frameCy = 110;
  run(harness::counting(4096), [] {
    // The case the test needs: with a page of zero or fewer bytes, paging by that amount would
    // stand still or go backwards.
    ASSERT_LE(view().pageBytes(), 0) << "the window is too high for this case";
    harness::clickByte(0x03);  // in the first row: the only one that surely fits
    press(VK_PAGEDOWN);
    EXPECT_EQ(document.topOffset, 0);
    EXPECT_EQ(view().cursorOffset, 0x03u);
    // The size less a page that is not positive gives 4096 or more, so End has no valid row to go
    // to.
    press(VK_END);  // its target lies at or beyond the end of the data
    EXPECT_EQ(document.topOffset, 0);
    WinPostMsg(harness::client(), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0x10, SB_SLIDERPOSITION));
    harness::settle();
    ASSERT_EQ(document.topOffset, 0x100);
    press(VK_PAGEUP);
    EXPECT_EQ(document.topOffset, 0x100);
    // Home does not depend on the page size, so it has to work where the page keys do nothing.
    press(VK_HOME);
    EXPECT_EQ(document.topOffset, 0);
    // Home repainted the data area: a full repaint now changes nothing.
    const std::vector<uint32_t> afterHome = clientPixels();
    WinInvalidateRect(harness::client(), nullptr, FALSE);
    harness::settle();
    EXPECT_TRUE(clientPixels() == afterHome) << "Home left rows of the old view on the screen";
  });
}

TEST_F(ViewProgram, OfTwoFixedRecordsTheFirstListedIsTakenAtTheUsualCellSize) {
  // The added fixed record is larger, 10 by 20, so the test can tell which record was chosen from
  // which cell size was asked for.
  options.beforeStart = [] { gpi::addPublicFontForTests(systemVioRecord(55, 10, 20), true); };
  run(harness::counting(64), [] {
    EXPECT_EQ(view().fontSet->fontAttrs.idRegistry, 55);
    // The registry id comes from the added record, but the size stays 8 by 16 and does not follow
    // its metrics.
    EXPECT_EQ(view().fontSet->fontAttrs.lAveCharWidth, 8);
    EXPECT_EQ(view().fontSet->fontAttrs.lMaxBaselineExt, 16);
  });
}

TEST_F(ViewProgram, AMovePastTheEndPlacesTheCursorOnTheLastByte) {
  run(harness::counting(40), [] {
    harness::clickByte(20);
    press(VK_DOWN);  // to 36, then onto the last byte
    EXPECT_EQ(view().cursorOffset, 36u);
    // 36 is already in the last row, so Down does nothing and does not slide on to 39.
    press(VK_DOWN);
    EXPECT_EQ(view().cursorOffset, 36u);
    harness::clickByte(30);
    press(VK_DOWN);  // 46 lies beyond the end: the cursor ends on 39
    EXPECT_EQ(view().cursorOffset, 39u);
    // The placed offset has to be clamped along with the cursor's. Left at 46, it would put the
    // cursor in column 14, where there is no byte.
    EXPECT_EQ(view().placedOffset, 39u);
    press(VK_TAB);  // the switch uses the placed offset
    const POINTL origin = harness::clientOrigin();
    // Byte 39 is row 2, column 7: character cell 69, or 552 pixels from the client's left edge at
    // a width of 8.
    EXPECT_EQ(headless::overlays().cursorX, origin.x + charCellX(7));
    EXPECT_EQ(headless::overlays().cursorY, origin.y + rowBaseline(2));
    EXPECT_EQ(headless::overlays().cursorCx, 8);
  });
}

}  // namespace
