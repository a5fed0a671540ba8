// The threads of the search meeting each other, for the thread checker above all: byte writes
// and undo while the worker reads, stops at random moments, and the list taking lines while
// hits are reported and the user picks lines.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/search/slow_data.h"
#include "tests/search/slow_search_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using namespace searchdrive;

class SearchThreads : public SlowSearchTest {};

// Waits until the search has ended by itself: its "Nichs mehr zu finden." is answered.
void awaitNothingMore() { answerBox("Nichs mehr zu finden.", "Information"); }

TEST_F(SearchThreads, BytesAreWrittenAndUndoneWhileTheWorkerReads) {
  runOnSlowData([] {
    search("", slowData().pattern);
    // End: the last page, bytes the worker reads only later.
    headless::press(VK_END);
    for (int round = 0; round < 3; ++round) {
      headless::typeText("ff0102");
      for (int i = 0; i < 3; ++i) headless::pressChar('u', KC_CTRL);
    }
    awaitNothingMore();
    const ULONG cursor = harness::view().cursorOffset;
    EXPECT_GT(cursor, 250u << 20);
    // Undone: the bytes are the file's again.
    std::ifstream file(slowData().path, std::ios::binary);
    file.seekg(cursor);
    char original[3] = {};
    file.read(original, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data) + cursor, 3), std::string(original, 3));
  });
}

TEST_F(SearchThreads, StopsAtRandomMoments) {
  runOnSlowData([] {
    std::mt19937 random(7);
    search("", slowData().pattern);
    for (int round = 0; round < 8; ++round) {
      if (round > 0) headless::pressChar('n', KC_CTRL);
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
      WinPostMsg(harness::client(), WM_COMMAND, MPFROMSHORT(cmdStopSearch), MPFROM2SHORT(CMDSRC_MENU, FALSE));
      // The search may end before the stop or while its question stands: then its result
      // comes too, and the stop finds nothing, or nothing more, to stop.
      const char* const boxes[] = {"Laufende Suche Abrechen ?", "Nichs mehr zu finden.",
                                   "Keine Suche vorhanden zum Abrechen."};
      auto anyBox = [&boxes] {
        for (const char* text : boxes)
          if (windowShowing(text)) return text;
        return static_cast<const char*>(nullptr);
      };
      ASSERT_TRUE(waitUntil([&] { return anyBox() != nullptr; }));
      // A worker that ends as the stop comes posts its result after the stop has been asked:
      // its box comes later, and only then is no search running.
      auto answerEveryBox = [&] {
        while (const char* text = anyBox()) answerBox(text, text == boxes[1] ? "Information" : "Suchen Info");
      };
      EXPECT_TRUE(waitUntil([&] {
        answerEveryBox();
        return active() == harness::frame() && searchRunning == 0;
      })) << "round " << round;
    }
  });
}

// A Q every 16 bytes: each search again adds a line, while the user walks the lines with the
// arrow keys and so keeps changing where the next search starts.
TEST_F(SearchThreads, TheListTakesLinesWhileTheUserPicksThem) {
  std::string data(4096, '.');
  for (size_t at = 5; at < data.size(); at += 16) data[at] = 'Q';
  dir.write("qs.bin", data);
  options.arguments = {dir.path("qs.bin")};
  harness::runProgram(dir.dir(), options, [] {
    search("", "Q");
    ASSERT_TRUE(waitForLines(1));
    harness::clickWindow(WinWindowFromID(list(), ctlFoundList));
    for (size_t lines = 2; lines <= 40; ++lines) {
      WinPostMsg(harness::client(), WM_COMMAND, MPFROMSHORT(cmdSearchNext), MPFROM2SHORT(CMDSRC_MENU, FALSE));
      headless::press(lines % 3 == 0 ? VK_UP : VK_DOWN);
      ASSERT_TRUE(waitForLines(lines)) << "line " << lines;
    }
    const std::vector<std::string> lines = listLines();
    for (const std::string& line : lines) {
      const unsigned long offset = std::stoul(line.substr(0, 8), nullptr, 16);
      EXPECT_EQ(offset % 16, 5u) << line;
      EXPECT_EQ(line.substr(8), "h->51 ");
    }
  });
}

}  // namespace
