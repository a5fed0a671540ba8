#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/pm.h"
#include "test_target.h"

namespace {

// Windows of two threads draw at once (the main view and the found-address list), while a
// third keeps changing the layout and making and dropping paint spaces, as the window system
// does. Each window must end up with exactly its own picture.
TEST(GpiThreadsTest, TwoThreadsDrawTheirOwnWindowsWhileTheLayoutChanges) {
  gpitest::resetDesktop(200, 100, gpitest::untouched);
  gpitest::placeWindow(21, 0, 0, Region(RECTL{0, 0, 100, 100}));
  gpitest::placeWindow(22, 100, 0, Region(RECTL{100, 0, 200, 100}));
  std::atomic<bool> stop{false};
  auto painter = [](HWND window, LONG colour, const char* text) {
    HPS hps = gpi::createWindowPS(window);
    FATTRS attrs{};
    attrs.usRecordLength = sizeof attrs;
    std::strcpy(attrs.szFacename, "System VIO");
    GpiCreateLogFont(hps, nullptr, 1, &attrs);
    GpiSetCharSet(hps, 1);
    for (int round = 0; round < 200; ++round) {
      GpiSetColor(hps, colour);
      POINTL origin{0, 0}, corner{99, 99};
      GpiMove(hps, &origin);
      GpiBox(hps, DRO_FILL, &corner, 0, 0);
      GpiSetColor(hps, CLR_BLACK);
      POINTL at{0, 50};
      GpiCharStringAt(hps, &at, static_cast<LONG>(std::strlen(text)), text);
      RECTL box{0, 0, 100, 20};
      WinDrawText(hps, -1, "Text", &box, CLR_BLACK, colour, DT_CENTER | DT_ERASERECT);
    }
    GpiSetColor(hps, colour);
    POINTL origin{0, 0}, corner{99, 99};
    GpiMove(hps, &origin);
    GpiBox(hps, DRO_FILL, &corner, 0, 0);
    gpi::destroyPS(hps);
  };
  std::thread churn([&] {
    while (!stop.load()) {
      gpi::layoutChanged();
      HPS paint = gpi::createPaintPS(21, Region(RECTL{0, 0, 1, 1}));
      gpi::destroyPS(paint);
      std::this_thread::yield();
    }
  });
  std::thread first(painter, 21, CLR_RED, "erster");
  std::thread second(painter, 22, CLR_BLUE, "zweiter");
  first.join();
  second.join();
  stop = true;
  churn.join();
  EXPECT_EQ(gpitest::countIs(RECTL{0, 0, 100, 100}, 0xFF0000), 100 * 100);
  EXPECT_EQ(gpitest::countIs(RECTL{100, 0, 200, 100}, 0x0000FF), 100 * 100);
}

}  // namespace
