// A screen that repeats the frame's moves and then puts the rectangles a present names shows
// the framebuffer, with the text cursor turned over on top of it, after any sequence of
// drawing, window scrolls and cursor moves: damage not yet shown where a move takes its pixels
// from travels with them, and so does the cursor's cell as the screen showed it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gpi/surface.h"
#include "platform/host/present_rects.h"

namespace {

constexpr LONG frameCx = 120, frameCy = 90;

// The screen: its own pixels, changed only by moves and puts.
struct Screen {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(frameCx) * frameCy, 0);
  uint32_t& at(LONG x, LONG y) { return pixels[static_cast<size_t>(y) * frameCx + x]; }

  void move(const HostCopy& c) {
    const std::vector<uint32_t> before = pixels;  // the display copies as if through a buffer
    for (LONG y = c.to.yBottom; y < c.to.yTop; ++y)
      for (LONG x = c.to.xLeft; x < c.to.xRight; ++x)
        at(x, y) = before[static_cast<size_t>(y - c.dy) * frameCx + (x - c.dx)];
  }
};

bool inside(const RECTL& r, LONG x, LONG y) { return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop; }

uint32_t withCursor(gpi::Framebuffer& fb, const RECTL& cursor, LONG x, LONG y) {
  return fb.row(y)[x] ^ (inside(cursor, x, y) ? 0xFFFFFFu : 0u);
}

RECTL randomRect(std::mt19937& random, LONG most) {
  auto pick = [&](LONG below) { return static_cast<LONG>(random() % static_cast<unsigned>(below)); };
  const LONG x = pick(frameCx - 1), y = pick(frameCy - 1);
  return RECTL{x, y, x + 1 + pick(std::min(most, frameCx - x)), y + 1 + pick(std::min(most, frameCy - y))};
}

TEST(CopyReplayTest, TheScreenShowsTheFramebufferAfterEveryPresent) {
  std::mt19937 random(1991);
  for (int sequence = 0; sequence < 300; ++sequence) {
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    gpi::Framebuffer fb;
    fb.resize(frameCx, frameCy);
    Screen screen;
    HostOverlays shown;
    HostOverlays now;
    for (int step = 0; step < 40; ++step) {
      switch (random() % 4) {
        case 0: {  // drawing
          const RECTL r = randomRect(random, 30);
          const uint32_t rgb = random() & 0xFFFFFF;
          fb.replacing(r);
          for (LONG y = r.yBottom; y < r.yTop; ++y)
            for (LONG x = r.xLeft; x < r.xRight; ++x) fb.row(y)[x] = rgb;
          fb.damage(r);
          break;
        }
        case 1: {  // a window scroll, into a clip that may not take all of it
          const RECTL source = randomRect(random, 100);
          const LONG dx = random() % 3 == 0 ? static_cast<LONG>(random() % 11) - 5 : 0;
          const LONG dy = static_cast<LONG>(random() % 41) - 20;
          Region clip(RECTL{0, 0, frameCx, frameCy});
          if (random() % 2) clip.subtract(randomRect(random, 50));
          fb.moveArea(source, dx, dy, clip);
          break;
        }
        case 2: {  // the cursor moves, appears or goes
          const RECTL cell = randomRect(random, 16);
          now.cursorVisible = random() % 4 != 0;
          now.cursorX = cell.xLeft;
          now.cursorY = cell.yBottom;
          now.cursorCx = cell.xRight - cell.xLeft;
          now.cursorCy = cell.yTop - cell.yBottom;
          break;
        }
        case 3: {  // a present
          const std::vector<gpi::PixelCopy> moved = fb.takeCopies();
          std::vector<HostCopy> copies;
          for (const gpi::PixelCopy& c : moved) copies.push_back(HostCopy{c.to, c.dx, c.dy});
          const std::vector<RECTL> damage = fb.takeDamage();
          const HostFrame frame{fb.row(0), frameCx, frameCy, damage.data(), damage.size(), copies.data(), copies.size(),
                                fb.rowStep()};
          const RECTL cursor = host::cursorRect(now, frameCx, frameCy);
          for (const HostCopy& c : copies) screen.move(c);
          for (const RECTL& r : host::rectsAfterCopies(frame, shown, now))
            for (LONG y = r.yBottom; y < r.yTop; ++y)
              for (LONG x = r.xLeft; x < r.xRight; ++x) screen.at(x, y) = withCursor(fb, cursor, x, y);
          shown = now;
          long wrong = 0;
          for (LONG y = 0; y < frameCy; ++y)
            for (LONG x = 0; x < frameCx; ++x) wrong += screen.at(x, y) != withCursor(fb, cursor, x, y);
          ASSERT_EQ(wrong, 0) << "pixels wrong after step " << step;
          break;
        }
      }
    }
  }
}

}  // namespace
