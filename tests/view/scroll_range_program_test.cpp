// The frame's scroll bar over every scroll range a file can give, 0 to 0xFFFF units: the slider
// stands where the view is, a drag of it moves the view there and to the very end, a click in
// the trough pages, the arrows move one row. The sizes lie on both sides of 32767/32768 slider
// units and at 65535 units, for every unit size; the files are sparse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

constexpr uint32_t trackGrey = 0xE4E4E4;

struct RangeCase {
  ULONG shift;  // bytes per slider unit, as a power of two
  LONG last;    // the end of the slider's range; 0 = the largest the shift allows; negative:
                // minus the scroll range in units
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << "shift " << c.shift;
  if (c.last > 0) *os << ", range end " << c.last;
  if (c.last == 0) *os << ", largest range";
  if (c.last < 0) *os << ", range " << -c.last << " units";
}

HWND bar() { return WinWindowFromID(harness::frame(), FID_VERTSCROLL); }

RECTL barOnDesktop() {
  RECTL r{};
  WinQueryWindowRect(bar(), &r);
  WinMapWindowPoints(bar(), HWND_DESKTOP, reinterpret_cast<POINTL*>(&r), 2);
  return r;
}

LONG arrowLength() { return barOnDesktop().xRight - barOnDesktop().xLeft; }

USHORT sliderPosition() { return SHORT1FROMMR(WinSendMsg(bar(), SBM_QUERYPOS, MPVOID, MPVOID)); }
USHORT rangeEnd() { return SHORT2FROMMR(WinSendMsg(bar(), SBM_QUERYRANGE, MPVOID, MPVOID)); }

// The slider as drawn: the rows of the bar's middle column between the arrows that are not the
// trough's grey, as distances from the top of the track.
struct Drawn {
  LONG top = -1, bottom = -1;
};
Drawn drawnSlider() {
  const RECTL r = barOnDesktop();
  const LONG x = (r.xLeft + r.xRight) / 2, arrow = arrowLength();
  Drawn d;
  for (LONG y = r.yTop - arrow - 1; y >= r.yBottom + arrow; --y) {
    if (headless::pixel(x, y) == trackGrey) continue;
    const LONG along = r.yTop - arrow - 1 - y;
    if (d.top < 0) d.top = along;
    d.bottom = along;
  }
  return d;
}
LONG trackLength() { return barOnDesktop().yTop - barOnDesktop().yBottom - 2 * arrowLength(); }

void clickDesktop(LONG x, LONG y) {
  headless::click(x, y);
  harness::settle();
}

// Grabs the slider by its middle and drags it by dy pixels (down is negative).
void dragSliderBy(LONG dy) {
  const RECTL r = barOnDesktop();
  const Drawn d = drawnSlider();
  ASSERT_GE(d.top, 0) << "no slider drawn";
  const LONG x = (r.xLeft + r.xRight) / 2;
  const LONG y = r.yTop - arrowLength() - 1 - (d.top + d.bottom) / 2;
  headless::drag(x, y, x, y + dy);
  harness::settle();
}

// The slider is drawn at the share of the track that its position has of the range.
void expectSliderDrawnAt(USHORT position, LONG last) {
  const Drawn d = drawnSlider();
  ASSERT_GE(d.top, 0) << "no slider drawn";
  const LONG movable = trackLength() - (d.bottom - d.top + 1);
  const LONG expected = static_cast<LONG>(int64_t(movable) * position / last);
  EXPECT_NEAR(d.top, expected, 1) << "slider at position " << position << " of " << last;
}

// Slider, view and position agree.
void expectViewAtSlider() {
  EXPECT_EQ(static_cast<ULONG>(document.topOffset) >> view().scrollShift, sliderPosition());
  EXPECT_EQ(document.topOffset % 16, 0);
}

class ScrollRangeProgram : public harness::FileProgramTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollRangeProgram, SliderTroughAndArrowsWorkOverTheWholeRange) {
  const RangeCase c = GetParam();
#if defined(__SANITIZE_THREAD__)
  // The thread checker shadows every byte of the document several times over: 2 GiB of data
  // would take many more of memory.
  if (c.shift == 16 && c.last == 0) GTEST_SKIP() << "a 2 GiB document under the thread checker";
#endif
  run("", [this, c] {
    // The visible part in units follows from the rows this frame shows; the range's end is the
    // scroll range less that.
    RECTL client{};
    WinQueryWindowRect(harness::client(), &client);
    const LONG rows = (client.yTop - client.yBottom) / view().rowHeight;
    const LONG visibleUnits = std::max<LONG>(1, static_cast<LONG>((ULONG(rows) * 16) >> c.shift) - 2);
    const ULONG units = c.last == 0    ? (c.shift == 16 ? 0x7FFFu : 0xFFFFu)
                        : c.last < 0   ? ULONG(-c.last)
                                       : ULONG(c.last + visibleUnits);
    const LONG last = static_cast<LONG>(units) - visibleUnits;
    const uint64_t size = uint64_t(units) << c.shift;
    {
      const std::string path = dir.path("big.bin");
      dir.write("big.bin", "");
      ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0);
    }
    headless::press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("big.bin"), "Öffnen"));
    if (size > 1048577) {
      ASSERT_NE(harness::waitForDialog(), NULLHANDLE);  // the size question
      headless::press(VK_NEWLINE);
      // Reading a gigabyte or two takes a while under the sanitizers: a longer bounded wait.
      for (int i = 0; i < 5 && !headless::waitIdle(10000); ++i) {
      }
      harness::settle();
    }
    ASSERT_EQ(static_cast<uint64_t>(document.length), size);
    ASSERT_EQ(view().scrollShift, c.shift);
    ASSERT_EQ(view().scrollVisibleUnits, visibleUnits);
    ASSERT_EQ(rangeEnd(), last);
    expectSliderDrawnAt(0, last);

    // A drag to the middle of the track moves the view to the middle of the data.
    dragSliderBy(-(trackLength() / 2));
    EXPECT_NEAR(sliderPosition(), last / 2, last / 20 + 2);
    expectViewAtSlider();
    expectSliderDrawnAt(sliderPosition(), last);

    // The arrows move one row, the slider following.
    const LONG middle = document.topOffset;
    const RECTL r = barOnDesktop();
    const LONG x = (r.xLeft + r.xRight) / 2;
    clickDesktop(x, r.yBottom + arrowLength() / 2);
    EXPECT_EQ(document.topOffset, middle + 16);
    expectViewAtSlider();
    clickDesktop(x, r.yTop - arrowLength() / 2);
    EXPECT_EQ(document.topOffset, middle);
    expectViewAtSlider();

    // A click in the trough above the slider pages up.
    clickDesktop(x, r.yTop - arrowLength() - 2);
    EXPECT_LT(document.topOffset, middle);
    EXPECT_GE(document.topOffset, middle - rows * 16);
    expectViewAtSlider();

    // A drag beyond the bottom of the track reaches the end of the range.
    dragSliderBy(-trackLength());
    EXPECT_EQ(sliderPosition(), last);
    EXPECT_EQ(document.topOffset, last << c.shift);
    expectSliderDrawnAt(static_cast<USHORT>(last), last);
  });
}

INSTANTIATE_TEST_SUITE_P(EveryUnitSize, ScrollRangeProgram,
                         ::testing::Values(RangeCase{4, 32767}, RangeCase{4, 32768}, RangeCase{4, 0},
                                           RangeCase{8, 32767}, RangeCase{8, 32768}, RangeCase{8, 0},
                                           RangeCase{12, 32767}, RangeCase{12, 32768}, RangeCase{12, 0},
                                           // The smallest document that needs a 16-bit shift,
                                           // and the largest one (2 GiB less one unit), whose
                                           // range is the largest that shift reaches.
                                           RangeCase{16, -4096}, RangeCase{16, 0}));

}  // namespace
