// The framebuffer's pixels in memory a host lends: they lie as a display takes a picture
// (top row first), move into new memory at every resize with what still fits, and every
// piece of lent memory goes back exactly once, when nothing points into it any more.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpi/surface.h"

namespace {

// A lender that keeps every block it lent, and notes what came back.
struct Lender {
  std::vector<std::unique_ptr<std::vector<uint32_t>>> blocks;
  std::vector<uint32_t*> takenBack;
  bool refuse = false;

  static uint32_t* lend(void* owner, LONG cx, LONG cy) {
    auto& self = *static_cast<Lender*>(owner);
    if (self.refuse) return nullptr;
    // A pattern in it: the framebuffer must clear what it borrows.
    self.blocks.push_back(std::make_unique<std::vector<uint32_t>>(static_cast<size_t>(cx) * cy, 0xDEADBEEFu));
    return self.blocks.back()->data();
  }
  static void takeBack(void* owner, uint32_t* pixels) { static_cast<Lender*>(owner)->takenBack.push_back(pixels); }
  gpi::PixelLender lender() { return gpi::PixelLender{lend, takeBack, this}; }
  uint32_t* block(size_t i) { return blocks[i]->data(); }
};

TEST(LentPixelsTest, TheTopRowComesFirstInMemory) {
  gpi::Framebuffer fb;
  fb.resize(3, 2);
  fb.row(1)[0] = 0x111111;  // top left
  fb.row(0)[2] = 0x222222;  // bottom right
  EXPECT_EQ(fb.memory()[0], 0x111111u);
  EXPECT_EQ(fb.memory()[5], 0x222222u);
  EXPECT_EQ(fb.row(0) + fb.rowStep(), fb.row(1));
}

TEST(LentPixelsTest, BorrowingKeepsThePixelsAndAResizeMovesThemIntoFreshMemory) {
  Lender lender;
  gpi::Framebuffer fb;
  fb.resize(4, 3);
  fb.row(0)[0] = 0x010101;
  fb.row(2)[3] = 0x020202;
  fb.borrowFrom(lender.lender());
  ASSERT_EQ(lender.blocks.size(), 1u);
  EXPECT_EQ(fb.memory().data(), lender.block(0));
  EXPECT_EQ(fb.row(0)[0], 0x010101u);
  EXPECT_EQ(fb.row(2)[3], 0x020202u);
  EXPECT_EQ(fb.row(1)[1], 0u) << "borrowed memory is cleared";
  EXPECT_TRUE(lender.takenBack.empty()) << "the framebuffer's own memory is not the lender's";

  fb.resize(2, 5);  // narrower and taller: the bottom-left part stays
  ASSERT_EQ(lender.blocks.size(), 2u);
  EXPECT_EQ(fb.memory().data(), lender.block(1));
  EXPECT_EQ(fb.memory().size(), 10u);
  EXPECT_EQ(fb.row(0)[0], 0x010101u);
  EXPECT_EQ(fb.row(4)[1], 0u);
  ASSERT_EQ(lender.takenBack.size(), 1u);
  EXPECT_EQ(lender.takenBack[0], lender.block(0));
}

TEST(LentPixelsTest, NoLenderAnyMoreGivesTheLastBlockBackAndKeepsThePixels) {
  Lender lender;
  gpi::Framebuffer fb;
  fb.borrowFrom(lender.lender());
  fb.resize(3, 3);
  fb.row(1)[1] = 0x333333;
  fb.borrowFrom(gpi::PixelLender{});
  ASSERT_EQ(lender.blocks.size(), 1u);
  ASSERT_EQ(lender.takenBack.size(), 1u);
  EXPECT_EQ(lender.takenBack[0], lender.block(0));
  EXPECT_NE(fb.memory().data(), lender.block(0));
  EXPECT_EQ(fb.row(1)[1], 0x333333u);
  fb.resize(4, 4);
  EXPECT_EQ(lender.takenBack.size(), 1u) << "own memory never goes to the lender";
}

TEST(LentPixelsTest, ALenderThatLendsNothingLeavesThePixelsInOwnMemory) {
  Lender lender;
  lender.refuse = true;
  gpi::Framebuffer fb;
  fb.borrowFrom(lender.lender());
  fb.resize(3, 2);
  fb.row(1)[2] = 0x444444;
  EXPECT_EQ(fb.row(1)[2], 0x444444u);
  lender.refuse = false;
  fb.resize(3, 2);  // lends now
  ASSERT_EQ(lender.blocks.size(), 1u);
  EXPECT_EQ(fb.memory().data(), lender.block(0));
  EXPECT_EQ(fb.row(1)[2], 0x444444u);
  EXPECT_TRUE(lender.takenBack.empty());
}

}  // namespace
