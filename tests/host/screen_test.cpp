// What the real window shows, drawn into memory through SDL's software renderer, which
// needs no display: the frame turned over, the whole-number factor, the cursor block.
#include "platform/host/sdl/screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF, kRed = 0x00FF0000, kBlue = 0x000000FF, kGreen = 0x0000FF00;

class ScreenInMemory : public testing::Test {
 protected:
  void open(int cx, int cy, int factor) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, cx * factor, cy * factor, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    screen = std::make_unique<sdl::Screen>(renderer);
    geometry = sdl::geometryFor(cx, cy, cx * factor, cy * factor);
  }
  void TearDown() override {
    screen.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The output pixel at (x, y) from the top left, as 0x00RRGGBB.
  uint32_t shown(int x, int y) const {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    return row[x] & 0x00FFFFFF;
  }
  void show(const std::vector<uint32_t>& pixels, LONG cx, LONG cy, const HostOverlays& overlays = {}) {
    screen->show(HostFrame{pixels.data(), cx, cy}, overlays, geometry);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::Screen> screen;
  sdl::Geometry geometry;
};

TEST_F(ScreenInMemory, TheFramesFirstRowIsTheWindowsBottomRow) {
  open(3, 2, 1);
  show({kRed, kRed, kGreen, kBlue, kBlue, kBlue}, 3, 2);
  EXPECT_EQ(shown(0, 1), kRed);  // frame row 0, the desktop's bottom
  EXPECT_EQ(shown(2, 1), kGreen);
  EXPECT_EQ(shown(0, 0), kBlue);
  EXPECT_EQ(shown(2, 0), kBlue);
}

TEST_F(ScreenInMemory, OnADenseScreenEachDesktopPixelIsASquare) {
  open(2, 2, 2);
  show({kRed, kGreen, kBlue, kWhite}, 2, 2);
  // The desktop's top left pixel (frame row 1, column 0) covers the output's 2x2 top left.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(shown(x, y), kBlue) << x << "," << y;
  EXPECT_EQ(shown(3, 3), kGreen);
  EXPECT_EQ(shown(2, 0), kWhite);
}

TEST_F(ScreenInMemory, TheCursorIsADarkBlockOverItsCellsOnly) {
  open(4, 4, 1);
  std::vector<uint32_t> white(16, kWhite);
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
  EXPECT_EQ(shown(0, 2), kWhite);
  EXPECT_EQ(shown(3, 2), kWhite);
  EXPECT_EQ(shown(1, 1), kWhite);
  EXPECT_EQ(shown(1, 3), kWhite);
  EXPECT_EQ(screen->msUntilFlash(), -1);  // a steady cursor needs no redraws
}

TEST_F(ScreenInMemory, AHiddenCursorLeavesThePixelsAlone) {
  open(2, 2, 1);
  HostOverlays o;
  o.cursorVisible = false;
  o.cursorCx = 2;
  o.cursorCy = 2;
  show(std::vector<uint32_t>(4, kWhite), 2, 2, o);
  EXPECT_EQ(shown(0, 0), kWhite);
  EXPECT_EQ(shown(1, 1), kWhite);
}

TEST_F(ScreenInMemory, AFlashingCursorAsksForARedrawWithinHalfASecond) {
  open(2, 2, 1);
  HostOverlays o;
  o.cursorVisible = true;
  o.cursorFlash = true;
  o.cursorCx = 1;
  o.cursorCy = 1;
  show(std::vector<uint32_t>(4, kWhite), 2, 2, o);
  int wait = screen->msUntilFlash();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, static_cast<int>(sdl::kCursorFlashMs));
}

TEST_F(ScreenInMemory, AFrameOfAnotherSizeReplacesTheOldOne) {
  open(4, 2, 1);
  show(std::vector<uint32_t>(8, kRed), 4, 2);
  show(std::vector<uint32_t>(2, kBlue), 2, 1);  // the desktop shrank: the rest is black
  EXPECT_EQ(shown(0, 0), kBlue);
  EXPECT_EQ(shown(1, 0), kBlue);
  EXPECT_EQ(shown(2, 0), 0u);
  EXPECT_EQ(shown(0, 1), 0u);
}

}  // namespace
