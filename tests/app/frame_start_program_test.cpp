// The main frame between runs: a minimised or maximised frame is stored as it will be restored,
// a maximised frame follows the desktop, a stored placement is brought into the desktop, and a
// relative start-up name enters the recent-file list as a full path.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/recent_files.h"
#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "tests/base/temp_dir.h"
#include "tests/support/frame_placement.h"
#include "tests/support/program_harness.h"

namespace {

using harness::Placement;
using harness::framePlacement;

Placement storedPlacement(const std::string& profilePath) {
  Placement p;
  HINI ini = PrfOpenProfile(0, profilePath.c_str());
  LONG* const values[] = {&p.x, &p.y, &p.cx, &p.cy};
  const char* const keys[] = {"WINDOWX", "WINDOWY", "WINDOWCX", "WINDOWCY"};
  for (int i = 0; i < 4; ++i) {
    ULONG size = sizeof(LONG);
    if (!PrfQueryProfileData(ini, "VELOX", keys[i], values[i], &size)) *values[i] = -999;
  }
  PrfCloseProfile(ini);
  return p;
}

std::string storedEntry(const std::string& profilePath, const char* key) {
  char entry[256] = {};
  ULONG size = sizeof entry;
  HINI ini = PrfOpenProfile(0, profilePath.c_str());
  PrfQueryProfileData(ini, "VELOX", key, entry, &size);
  PrfCloseProfile(ini);
  entry[255] = '\0';
  return entry;
}

// Clicks the frame's minimise (0) or maximise (1) button.
class FrameStart : public ::testing::Test {
protected:
  void run(const std::function<void()>& drive) { harness::runProgram(dir.dir(), options, drive); }
  std::string profilePath() const { return dir.path("VELOX.INI"); }
  TempDir dir;
  harness::Options options = [] {
    harness::Options o;
    o.writeProfile = true;
    o.frameX = 60;
    o.frameY = 70;
    o.frameCx = 640;
    o.frameCy = 300;
    return o;
  }();
};

TEST_F(FrameStart, AMinimisedOrMaximisedFrameIsStoredAsItWillBeRestored) {
  const Placement normal{60, 70, 640, 300};
  dir.write("data.bin", std::string(100, 'x'));
  for (int button : {0, 1}) {
    options.writeProfile = true;
    options.arguments = {};
    run([button, normal] {
      harness::clickMinMaxButton(button);
      ASSERT_NE(framePlacement(), normal) << "the button did not act";
    });
    EXPECT_EQ(storedPlacement(profilePath()), normal) << "button " << button;
    // The next start shows the client at its normal size and loads the start-up file.
    options.writeProfile = false;
    options.arguments = {dir.path("data.bin")};
    run([normal] {
      EXPECT_EQ(framePlacement(), normal);
      EXPECT_NE(document.data, nullptr);
    });
  }
}

TEST_F(FrameStart, AMaximisedFrameFollowsTheDesktop) {
  run([] {
    harness::clickMinMaxButton(1);
    EXPECT_EQ(framePlacement(), (Placement{0, 0, 1024, 768}));
    headless::resizeDesktop(900, 600);
    harness::settle();
    EXPECT_EQ(framePlacement(), (Placement{0, 0, 900, 600}));
    headless::resizeDesktop(1200, 800);
    harness::settle();
    EXPECT_EQ(framePlacement(), (Placement{0, 0, 1200, 800}));
  });
}

// The real window shrinks from its top and its right: a frame there comes down and in, so that
// its title bar and menus stay within reach.
TEST_F(FrameStart, ASmallerDesktopKeepsTheFramesTitleBarOnIt) {
  run([] {
    ASSERT_EQ(framePlacement(), (Placement{60, 70, 640, 300}));
    headless::resizeDesktop(900, 300);
    harness::settle();
    EXPECT_EQ(framePlacement(), (Placement{60, 0, 640, 300}));
    headless::resizeDesktop(50, 200);  // lower than the frame, and left of it
    harness::settle();
    EXPECT_EQ(framePlacement(), (Placement{0, -100, 640, 300}));
    // A larger desktop leaves the frame where it now is.
    headless::resizeDesktop(1024, 768);
    harness::settle();
    EXPECT_EQ(framePlacement(), (Placement{0, -100, 640, 300}));
  });
  EXPECT_EQ(storedPlacement(profilePath()), (Placement{0, -100, 640, 300}));
}

TEST_F(FrameStart, AStoredPlacementIsBroughtIntoTheDesktop) {
  struct Case {
    Placement stored, shown;
  };
  const Case cases[] = {
      {{-500, 2000, 3000, 2000}, {0, 0, 1024, 768}},                        // larger, far off
      {{900, 700, 600, 200}, {424, 568, 600, 200}},                         // title bar above the top
      {{-300, -150, 600, 200}, {0, 0, 600, 200}},                           // off the bottom left
      {{100, 100, 600, 200}, {100, 100, 600, 200}},                         // inside: as stored
      {{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN}, {0, 568, 600, 200}},  // damaged: first-run size
  };
  for (const Case& c : cases) {
    options.frameX = c.stored.x;
    options.frameY = c.stored.y;
    options.frameCx = c.stored.cx;
    options.frameCy = c.stored.cy;
    run([c] {
      EXPECT_EQ(framePlacement(), c.shown) << c.stored;
      // The title bar lies wholly on the desktop.
      HWND title = WinWindowFromID(harness::frame(), FID_TITLEBAR);
      RECTL r{};
      WinQueryWindowRect(title, &r);
      POINTL corners[2] = {{0, 0}, {r.xRight, r.yTop}};
      WinMapWindowPoints(title, HWND_DESKTOP, corners, 2);
      EXPECT_GE(corners[0].x, 0);
      EXPECT_GE(corners[0].y, 0);
      EXPECT_LE(corners[1].x, 1024);
      EXPECT_LE(corners[1].y, 768);
    });
    // What is written back is where the frame stood, not the position far off the desktop.
    EXPECT_EQ(storedPlacement(profilePath()), c.shown) << c.stored;
  }
}

// A frame that small grows only to its minimum, where the action bar leaves the client no room:
// the client would never be painted and the start-up file never loaded.
TEST_F(FrameStart, AStoredSizeTooSmallForTheClientStartsAtTheFirstRunSize) {
  dir.write("data.bin", std::string(100, 'x'));
  options.arguments = {dir.path("data.bin")};
  const Placement tooSmall[] = {{60, 70, 1, 1}, {60, 70, 50, 20}, {900, 700, 150, 40}};
  for (const Placement& stored : tooSmall) {
    options.frameX = stored.x;
    options.frameY = stored.y;
    options.frameCx = stored.cx;
    options.frameCy = stored.cy;
    run([stored] {
      const Placement shown = framePlacement();
      EXPECT_EQ(shown.cx, 600) << stored;
      EXPECT_EQ(shown.cy, 200) << stored;
      EXPECT_LE(shown.x + shown.cx, 1024) << stored;
      EXPECT_LE(shown.y + shown.cy, 768) << stored;
      RECTL client{};
      WinQueryWindowRect(harness::client(), &client);
      EXPECT_GT(client.yTop, 0) << stored;
      EXPECT_NE(document.data, nullptr) << stored;
    });
  }
}

TEST_F(FrameStart, ARelativeStartupNameEntersTheRecentListAsAFullPath) {
  dir.write("data.bin", "abc");
  options.arguments = {"data.bin"};  // the program runs in dir
  run([this] {
    ASSERT_NE(document.data, nullptr);
    EXPECT_STREQ(recentFiles.recentFile1, dir.path("data.bin").c_str());
  });
  EXPECT_EQ(storedEntry(profilePath(), "DATEI1"), dir.path("data.bin"));
}

}  // namespace
