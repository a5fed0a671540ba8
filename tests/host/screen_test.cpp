// What the real window shows, in a window of SDL's dummy driver, whose surface lives in
// memory: the frame turned over, the whole-number factor, the cursor block, and only the
// rectangles that changed copied.
#include "platform/host/sdl/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t whiteRgb = 0x00FFFFFF, redRgb = 0x00FF0000, blueRgb = 0x000000FF, green = 0x0000FF00;

class ScreenInMemory : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void open(int cx, int cy, int factor) {
    window = SDL_CreateWindow("screen", 0, 0, cx * factor, cy * factor, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_NE(SDL_GetWindowSurface(window), nullptr) << SDL_GetError();
    screen = std::make_unique<sdl::Screen>(window);
    geometry = sdl::geometryFor(cx, cy, cx * factor, cy * factor);
    ASSERT_EQ(geometry.factor, factor);
  }
  void TearDown() override {
    screen.reset();
    if (window) SDL_DestroyWindow(window);
  }
  // The output pixel at (x, y) from the top left, as 0x00RRGGBB.
  uint32_t shown(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x] & 0x00FFFFFF;
  }
  void show(const std::vector<uint32_t>& pixels, LONG cx, LONG cy, const HostOverlays& overlays = {},
            std::vector<RECTL> damage = {}, std::vector<HostCopy> copies = {}) {
    screen->take(HostFrame{pixels.data(), cx, cy, damage.data(), damage.size(), copies.data(), copies.size()},
                 overlays, geometry);
    screen->present();
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<sdl::Screen> screen;
  sdl::Geometry geometry;
};

bool sameRects(const std::vector<RECTL>& a, const std::vector<RECTL>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].xLeft != b[i].xLeft || a[i].yBottom != b[i].yBottom || a[i].xRight != b[i].xRight ||
        a[i].yTop != b[i].yTop)
      return false;
  return true;
}

TEST_F(ScreenInMemory, TheFramesFirstRowIsTheWindowsBottomRow) {
  open(3, 2, 1);
  show({redRgb, redRgb, green, blueRgb, blueRgb, blueRgb}, 3, 2);
  EXPECT_EQ(shown(0, 1), redRgb);  // frame row 0, the desktop's bottom
  EXPECT_EQ(shown(2, 1), green);
  EXPECT_EQ(shown(0, 0), blueRgb);
  EXPECT_EQ(shown(2, 0), blueRgb);
}

TEST_F(ScreenInMemory, OnADenseScreenEachDesktopPixelIsASquare) {
  open(2, 2, 2);
  show({redRgb, green, blueRgb, whiteRgb}, 2, 2);
  // The desktop's top left pixel (frame row 1, column 0) covers the output's 2x2 top left.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(shown(x, y), blueRgb) << x << "," << y;
  EXPECT_EQ(shown(3, 3), green);
  EXPECT_EQ(shown(2, 0), whiteRgb);
}

TEST_F(ScreenInMemory, TheCursorIsADarkBlockOverItsCellsOnly) {
  open(4, 4, 1);
  std::vector<uint32_t> white(16, whiteRgb);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorX = 1;
  o.cursorY = 1;
  o.cursorCx = 2;
  o.cursorCy = 1;
  show(white, 4, 4, o);
  // Desktop row 1 is the output's row 2 from the top. White turned over or a solid block:
  // black either way.
  EXPECT_EQ(shown(1, 2), 0u);
  EXPECT_EQ(shown(2, 2), 0u);
  EXPECT_EQ(shown(0, 2), whiteRgb);
  EXPECT_EQ(shown(3, 2), whiteRgb);
  EXPECT_EQ(shown(1, 1), whiteRgb);
  EXPECT_EQ(shown(1, 3), whiteRgb);
  EXPECT_EQ(screen->msUntilFlash(), -1);  // a steady cursor needs no redraws
}

TEST_F(ScreenInMemory, AHiddenCursorLeavesThePixelsAlone) {
  open(2, 2, 1);
  HostOverlays o;
  o.cursorVisible = false;
  o.cursorCx = 2;
  o.cursorCy = 2;
  show(std::vector<uint32_t>(4, whiteRgb), 2, 2, o);
  EXPECT_EQ(shown(0, 0), whiteRgb);
  EXPECT_EQ(shown(1, 1), whiteRgb);
}

TEST_F(ScreenInMemory, AFlashingCursorAsksForARedrawWithinHalfASecond) {
  open(2, 2, 1);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorFlash = true;
  o.cursorCx = 1;
  o.cursorCy = 1;
  show(std::vector<uint32_t>(4, whiteRgb), 2, 2, o);
  int wait = screen->msUntilFlash();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, static_cast<int>(sdl::cursorFlashMs));
}

TEST_F(ScreenInMemory, AFrameOfAnotherSizeReplacesTheOldOne) {
  open(4, 2, 1);
  show(std::vector<uint32_t>(8, redRgb), 4, 2);
  show(std::vector<uint32_t>(2, blueRgb), 2, 1);  // the desktop shrank: the rest is black
  EXPECT_EQ(shown(0, 0), blueRgb);
  EXPECT_EQ(shown(1, 0), blueRgb);
  EXPECT_EQ(shown(2, 0), 0u);
  EXPECT_EQ(shown(0, 1), 0u);
}

// Only the damage reaches the window: pixels changed elsewhere without being reported stay
// as they were shown, at either factor.
TEST_F(ScreenInMemory, OnlyTheDamagedRectanglesAreCopiedAtEitherFactor) {
  for (int factor : {1, 2}) {
    SCOPED_TRACE(factor);
    open(4, 3, factor);
    std::vector<uint32_t> frame(12, whiteRgb);
    show(frame, 4, 3);
    frame[0] = redRgb;                 // desktop (0, 0), reported
    frame[1 * 4 + 2] = blueRgb;        // desktop (2, 1), reported
    frame[2 * 4 + 3] = green;       // desktop (3, 2), not reported
    show(frame, 4, 3, {}, {RECTL{0, 0, 1, 1}, RECTL{2, 1, 3, 2}});
    EXPECT_TRUE(sameRects(screen->lastUpdate(), {RECTL{0, 0, 1, 1}, RECTL{2, 1, 3, 2}}));
    for (int k = 0; k < factor * factor; ++k) {
      const int dx = k % factor, dy = k / factor;
      EXPECT_EQ(shown(0 * factor + dx, 2 * factor + dy), redRgb);  // output row 2 is desktop row 0
      EXPECT_EQ(shown(2 * factor + dx, 1 * factor + dy), blueRgb);
      EXPECT_EQ(shown(3 * factor + dx, 0 * factor + dy), whiteRgb);
    }
    EXPECT_EQ(shown(1 * factor, 2 * factor), whiteRgb);
    TearDown();
    window = nullptr;
  }
}

// The window surface cannot move pixels on the screen: a frame's move is copied where it
// landed, from the frame, like damage.
TEST_F(ScreenInMemory, OnTheWindowSurfaceAMoveIsCopiedWhereItLanded) {
  open(4, 3, 1);
  ASSERT_FALSE(screen->movesOnTheServer());
  std::vector<uint32_t> frame(12, whiteRgb);
  show(frame, 4, 3);
  // Rows 0 and 1 moved up by one: row 2 now holds what row 1 held, row 1 what row 0 held.
  frame = {redRgb, redRgb, redRgb, redRgb, blueRgb, blueRgb, blueRgb, blueRgb, blueRgb, blueRgb, blueRgb, blueRgb};
  show(frame, 4, 3, {}, {RECTL{0, 0, 4, 1}}, {HostCopy{RECTL{0, 1, 4, 3}, 0, 1}});
  long updated = 0;
  for (const RECTL& r : screen->lastUpdate()) updated += long(r.xRight - r.xLeft) * (r.yTop - r.yBottom);
  EXPECT_EQ(updated, 12) << "the strip and where the move landed";
  EXPECT_EQ(shown(0, 0), blueRgb);  // output row 0 is desktop row 2
  EXPECT_EQ(shown(3, 1), blueRgb);
  EXPECT_EQ(shown(2, 2), redRgb);
}

// A cursor that moves updates its old and its new cells and nothing else; the old cells get
// their pixels back.
TEST_F(ScreenInMemory, AMovedCursorUpdatesItsOldAndNewCellsOnly) {
  open(6, 2, 1);
  std::vector<uint32_t> frame(12, whiteRgb);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorX = 0;
  o.cursorY = 0;
  o.cursorCx = 2;
  o.cursorCy = 1;
  show(frame, 6, 2, o);
  EXPECT_EQ(shown(0, 1), 0u);
  o.cursorX = 4;
  show(frame, 6, 2, o);
  EXPECT_TRUE(sameRects(screen->lastUpdate(), {RECTL{0, 0, 2, 1}, RECTL{4, 0, 6, 1}}));
  EXPECT_EQ(shown(0, 1), whiteRgb);
  EXPECT_EQ(shown(4, 1), 0u);
  show(frame, 6, 2, o);  // nothing changed
  EXPECT_TRUE(screen->lastUpdate().empty());
}

// A flash turns the cursor's cells over and copies those cells only.
TEST_F(ScreenInMemory, AFlashUpdatesTheCursorCellsOnly) {
  open(8, 4, 2);
  std::vector<uint32_t> frame(32, whiteRgb);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorFlash = true;
  o.cursorX = 3;
  o.cursorY = 2;
  o.cursorCx = 2;
  o.cursorCy = 1;
  show(frame, 8, 4, o);
  const uint32_t before = shown(6, 2);  // output (6, 2) is desktop (3, 2)
  // Within the next phase change (half a second at most, bounded here at two).
  const Uint32 start = SDL_GetTicks();
  bool flashed = false;
  while (!flashed && SDL_GetTicks() - start < 2000) {
    SDL_Delay(5);
    flashed = screen->flashIfDue(geometry);
  }
  ASSERT_TRUE(flashed);
  EXPECT_TRUE(sameRects(screen->lastUpdate(), {RECTL{3, 2, 5, 3}}));
  EXPECT_NE(shown(6, 2), before);
  EXPECT_EQ(shown(9, 3), shown(6, 2));
  EXPECT_EQ(shown(10, 2), whiteRgb);
}

// The window's pixels renewed (a resize) lose the picture: the host asks for the whole frame,
// and the next take copies all of it, changed or not. Uncovering the window sends the picture
// as it stands.
TEST_F(ScreenInMemory, ARenewedWindowTakesTheWholeFrameAgain) {
  open(4, 2, 1);
  std::vector<uint32_t> frame(8, redRgb);
  show(frame, 4, 2);
  EXPECT_FALSE(screen->lostPicture());
  screen->redraw();
  EXPECT_TRUE(sameRects(screen->lastUpdate(), {RECTL{0, 0, 4, 2}}));
  screen->renewed();
  EXPECT_TRUE(screen->lostPicture());
  SDL_FillRect(SDL_GetWindowSurface(window), nullptr, 0);  // what a new surface may hold
  show(frame, 4, 2);  // no damage reported
  EXPECT_FALSE(screen->lostPicture());
  EXPECT_TRUE(sameRects(screen->lastUpdate(), {RECTL{0, 0, 4, 2}}));
  EXPECT_EQ(shown(0, 0), redRgb);
  EXPECT_EQ(shown(3, 1), redRgb);
}

}  // namespace
