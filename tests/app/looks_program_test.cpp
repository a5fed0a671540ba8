// What the user sees of the controls in the program's own dialogs: the combine dialog's
// one-line rotation list shows its selection in the highlight only while it has the focus, and
// the text window's selection stands out from its grey field, its tabs stopping every eight
// average characters. Each case leaves a picture of the desktop in the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/support/file_program_test.h"
#include "tests/support/program_harness.h"

namespace {

constexpr uint32_t highlightBlue = 0x000080;

// How many pixels of the window have this colour.
int pixelsOf(HWND window, uint32_t rgb) {
  SWP box{};
  WinQueryWindowPos(window, &box);
  POINTL origin{0, 0};
  WinMapWindowPoints(window, HWND_DESKTOP, &origin, 1);
  int count = 0;
  for (LONG y = 0; y < box.cy; ++y)
    for (LONG x = 0; x < box.cx; ++x) count += headless::pixel(origin.x + x, origin.y + y) == rgb;
  return count;
}

LONG luma(uint32_t rgb) { return (299 * LONG(rgb >> 16) + 587 * LONG((rgb >> 8) & 0xFF) + 114 * LONG(rgb & 0xFF)) / 1000; }

class LooksProgram : public harness::FileProgramTest {};

TEST_F(LooksProgram, TheRotationListShowsItsSelectionInTheHighlightOnlyWhileFocused) {
  run(std::string(64, 'a'), [] {
    harness::command(cmdCombine);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    harness::clickWindow(WinWindowFromID(dialog, ctlCombine8Bit));  // fills the list, line 0 selected
    HWND list = WinWindowFromID(dialog, ctlCombineShiftCount);
    ASSERT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID))), 0);
    ASSERT_NE(WinQueryFocus(HWND_DESKTOP), list);
    headless::savePng(::testing::TempDir() + "velox-combine-unfocused-list.png");
    EXPECT_EQ(pixelsOf(list, highlightBlue), 0) << "the list looks focused while the radio button has the focus";

    SWP box{};
    WinQueryWindowPos(list, &box);
    POINTL line{6, box.cy / 2};
    WinMapWindowPoints(list, HWND_DESKTOP, &line, 1);
    headless::click(line.x, line.y);
    harness::settle();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), list);
    EXPECT_GT(pixelsOf(list, highlightBlue), 0) << "the focused list does not show its selection";
    harness::press(VK_ESC);
  });
}

TEST_F(LooksProgram, TheTextWindowsSelectionStandsOutAndItsTabsStopEveryEightCharacters) {
  run("\tX\nabcdef\n", [] {
    harness::command(cmdShowText);
    HWND dialog = harness::waitForDialog();
    ASSERT_NE(dialog, NULLHANDLE);
    HWND field = WinWindowFromID(dialog, ctlTextField);
    SWP box{};
    WinQueryWindowPos(field, &box);
    POINTL origin{0, 0};
    WinMapWindowPoints(field, HWND_DESKTOP, &origin, 1);
    const uint32_t fieldGrey = headless::pixel(origin.x + box.cx / 2, origin.y + box.cy / 2);
    ASSERT_EQ(fieldGrey, 0xC8C8C8u);

    // The rows of the first two lines, from the top: the runs of rows with dark pixels.
    auto dark = [&](LONG x, LONG y) { return luma(headless::pixel(origin.x + x, origin.y + y)) < 80; };
    auto rowIsDark = [&](LONG y) {
      for (LONG x = 2; x < box.cx / 2; ++x)
        if (dark(x, y)) return true;
      return false;
    };
    std::vector<std::pair<LONG, LONG>> lines;  // top and bottom row of each
    for (LONG y = box.cy - 2; y > 0 && lines.size() < 3; --y) {
      if (!rowIsDark(y)) continue;
      LONG bottom = y;
      while (bottom > 0 && rowIsDark(bottom - 1)) --bottom;
      lines.push_back({y, bottom});
      y = bottom;
    }
    ASSERT_GE(lines.size(), 2u) << "two lines of text expected";
    auto columns = [&](std::pair<LONG, LONG> line) {
      std::pair<LONG, LONG> span{box.cx, -1};
      for (LONG y = line.second; y <= line.first; ++y)
        for (LONG x = 2; x < box.cx / 2; ++x)
          if (dark(x, y)) span = {std::min(span.first, x), std::max(span.second, x)};
      return span;
    };
    const auto tabbed = columns(lines[0]), letters = columns(lines[1]);
    EXPECT_GT(tabbed.first, letters.second) << "the tab is narrower than eight characters";

    // Both lines selected: most of the second line's pixels differ plainly from the field.
    headless::click(origin.x + 4, origin.y + lines[0].first);
    headless::press(VK_DOWN, KC_SHIFT);
    harness::press(VK_END, KC_SHIFT);
    headless::savePng(::testing::TempDir() + "velox-text-selection.png");
    int plain = 0, all = 0;
    for (LONG y = lines[1].second; y <= lines[1].first; ++y)
      for (LONG x = letters.first; x <= letters.second; ++x, ++all)
        plain += std::abs(luma(headless::pixel(origin.x + x, origin.y + y)) - luma(fieldGrey)) >= 48;
    EXPECT_GE(plain * 10, all * 6) << plain << " of " << all << " pixels of the selection stand out";
    harness::press(VK_ESC);
  });
}

}  // namespace
