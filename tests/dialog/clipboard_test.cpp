// The clipboard functions: text goes to the host's clipboard as UTF-8, only while open.
#include <atomic>
#include <thread>

#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

// The text set before the open is refused and leaves "alt" in place. The host sees the new text
// once the clipboard is closed, and a second close fails because nothing is open any more.
TEST(Clipboard, TextGoesThroughOnlyWhileOpen) {
  headless::setClipboard("alt");
  EXPECT_FALSE(WinSetClipbrdText(hab, "zu früh"));
  EXPECT_EQ(headless::clipboard(), "alt");
  ASSERT_TRUE(WinOpenClipbrd(hab));
  EXPECT_TRUE(WinEmptyClipbrd(hab));
  EXPECT_EQ(headless::clipboard(), "");
  EXPECT_TRUE(WinSetClipbrdText(hab, "Grüße"));
  EXPECT_TRUE(WinCloseClipbrd(hab));
  EXPECT_EQ(headless::clipboard(), "Grüße");
  EXPECT_FALSE(WinCloseClipbrd(hab));
  // Six bytes leave room for five and the terminating zero. "Grü" takes four, and ß would need two
  // more.
  char buffer[6];
  EXPECT_EQ(WinQueryClipbrdText(hab, sizeof buffer, buffer), 4);  // "Grü": the ß would be cut in half
  EXPECT_STREQ(buffer, "Gr\xC3\xBC");
}

TEST(Clipboard, ASecondThreadWaitsUntilTheFirstClosesIt) {
  ASSERT_TRUE(WinOpenClipbrd(hab));
  std::atomic<bool> opened{false};
  std::thread other([&] {
    HAB otherHab = WinInitialize(0);
    EXPECT_TRUE(WinOpenClipbrd(otherHab));
    opened = true;
    WinSetClipbrdText(otherHab, "zweiter");
    WinCloseClipbrd(otherHab);
    WinTerminate(otherHab);
  });
  WinSetClipbrdText(hab, "erster");
  // This holds whether or not the other thread has started yet, since its open cannot return
  // before the close below.
  EXPECT_FALSE(opened);
  WinCloseClipbrd(hab);
  other.join();
  EXPECT_TRUE(opened);
  EXPECT_EQ(headless::clipboard(), "zweiter");
}

}  // namespace
