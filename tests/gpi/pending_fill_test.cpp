// A fill held back must never show: whatever sequence of fills, overpainting, mixing, moves
// and reads the framebuffer sees, its pixels read the same as when every fill is written at
// once. Random sequences, each checked against a plain picture that writes everything
// straight away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/gpi/surface.h"

namespace {

constexpr LONG pictureCx = 150, pictureCy = 100;

struct Plain {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(pictureCx) * pictureCy, 0);
  uint32_t& at(LONG x, LONG y) { return pixels[static_cast<size_t>(y) * pictureCx + x]; }
  template <typename Fn>
  void each(const RECTL& r, Fn&& fn) {
    for (LONG y = r.yBottom; y < r.yTop; ++y)
      for (LONG x = r.xLeft; x < r.xRight; ++x) fn(at(x, y));
  }
};

template <typename Fn>
void eachPixel(gpi::Framebuffer& fb, const RECTL& r, Fn&& fn) {
  for (LONG y = r.yBottom; y < r.yTop; ++y)
    for (LONG x = r.xLeft; x < r.xRight; ++x) fn(fb.row(y)[x]);
}

// Mostly large rectangles, as a paint's erase, and mostly short ones along a row, as its text.
RECTL randomRect(std::mt19937& random) {
  auto pick = [&](LONG below) { return static_cast<LONG>(random() % static_cast<unsigned>(below)); };
  if (random() % 3 == 0) {
    const LONG x = pick(pictureCx - 70), y = pick(pictureCy - 70);
    return RECTL{x, y, x + 64 + pick(pictureCx - x - 63), y + 64 + pick(pictureCy - y - 63)};
  }
  const LONG x = pick(pictureCx - 1), y = pick(pictureCy - 1);
  return RECTL{x, y, x + 1 + pick(std::min<LONG>(24, pictureCx - x)), y + 1 + pick(std::min<LONG>(16, pictureCy - y))};
}

TEST(PendingFillTest, ReadsAsIfEveryFillWereWrittenAtOnce) {
  std::mt19937 random(23);
  for (int sequence = 0; sequence < 400; ++sequence) {
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    gpi::Framebuffer fb;
    fb.resize(pictureCx, pictureCy);
    Plain plain;
    for (int step = 0; step < 60; ++step) {
      const RECTL r = randomRect(random);
      const uint32_t rgb = random() % 2 ? 0xFFFFFF : random() & 0xFFFFFF;
      switch (random() % 6) {
        case 0:
        case 1:  // a fill, as GpiErase or GpiBox
          plain.each(r, [&](uint32_t& p) { p = rgb; });
          if (!fb.deferFill(r, rgb)) eachPixel(fb, r, [&](uint32_t& p) { p = rgb; });
          break;
        case 2:
        case 3:  // overpainted cells, every pixel replaced
          plain.each(r, [&](uint32_t& p) { p = rgb; });
          fb.replacing(r);
          eachPixel(fb, r, [&](uint32_t& p) { p = rgb; });
          break;
        case 4:  // a mix, which keeps what lies below
          plain.each(r, [&](uint32_t& p) { p ^= rgb; });
          fb.settle(r);
          eachPixel(fb, r, [&](uint32_t& p) { p ^= rgb; });
          break;
        case 5: {  // a window scroll by a few rows, or a read
          const LONG dy = static_cast<LONG>(random() % 9) - 4;
          if (dy == 0) {
            const LONG x = r.xLeft, y = r.yBottom;
            fb.settle(RECTL{x, y, x + 1, y + 1});
            ASSERT_EQ(fb.row(y)[x], plain.at(x, y)) << "read at " << x << "," << y << ", step " << step;
            break;
          }
          const Plain before = plain;
          for (LONG y = std::max<LONG>(r.yBottom + dy, 0); y < std::min(r.yTop + dy, pictureCy); ++y)
            for (LONG x = r.xLeft; x < r.xRight; ++x) plain.at(x, y) = before.pixels[static_cast<size_t>(y - dy) * pictureCx + x];
          fb.moveArea(r, 0, dy, Region(RECTL{0, 0, pictureCx, pictureCy}));
          break;
        }
      }
    }
    fb.settle();
    for (LONG y = 0; y < pictureCy; ++y)
      ASSERT_TRUE(std::equal(fb.row(y), fb.row(y) + pictureCx, &plain.at(0, y))) << "row " << y;
  }
}

// A paint's erase and box over the same window fill it once: the second finds it held.
TEST(PendingFillTest, AFillOverTheHeldFillOfItsColourChangesNothing) {
  gpi::Framebuffer fb;
  fb.resize(pictureCx, pictureCy);
  const RECTL window{10, 10, 140, 90};
  ASSERT_TRUE(fb.deferFill(window, 0xFFFFFF));
  EXPECT_TRUE(fb.deferFill(RECTL{10, 10, 140, 90}, 0xFFFFFF));
  EXPECT_TRUE(fb.deferFill(RECTL{20, 20, 30, 30}, 0xFFFFFF)) << "a small fill inside is held as well";
  fb.replacing(RECTL{10, 70, 50, 86});  // a text row
  EXPECT_FALSE(fb.deferFill(RECTL{10, 70, 50, 86}, 0x000000)) << "small: written at once";
  fb.settle();
  EXPECT_EQ(fb.row(10)[10], 0xFFFFFFu);
  EXPECT_EQ(fb.row(89)[139], 0xFFFFFFu);
  EXPECT_EQ(fb.row(9)[10], 0u) << "outside the fill";
}

}  // namespace
