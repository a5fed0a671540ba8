// A search that runs for a while, as a user meets it: the busy message, stopping it, the
// information dialog, a load and the end of the program while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "search/search_state.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/search/slow_data.h"
#include "tests/search/slow_search_test.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using namespace searchdrive;

class LongSearch : public SlowSearchTest {};

// Starts the slow search and, before anything can settle, asks for the commands as the menu
// would: they reach the program while the worker runs.
void startSlowSearchThen(std::initializer_list<USHORT> ids) {
  HWND dialog = openSearchDialog();
  ASSERT_NE(dialog, NULLHANDLE);
  typeIntoField(dialog, ctlSearchHexText, "");
  typeIntoField(dialog, ctlSearchCharText, slowData().pattern);
  HWND ok = harness::findText(dialog, "Ok");
  SWP position = positionOf(ok);
  POINTL middle{position.cx / 2, position.cy / 2};
  WinMapWindowPoints(ok, HWND_DESKTOP, &middle, 1);
  headless::click(middle.x, middle.y);
  // Once the dialog has gone the worker starts before the first thread takes another message.
  for (int i = 0; i < 5000 && WinIsWindowVisible(dialog); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (USHORT id : ids) WinPostMsg(harness::client(), WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

TEST_F(LongSearch, WhileItRunsNoOtherSearchStarts) {
  runOnSlowData([] {
    // The second box stands over the first.
    startSlowSearchThen({cmdSearch, cmdSearchNext});
    answerBox("Es wird noch gerade gesucht. Bitte warten!", "Suchen Info");
    answerBox("Es wird noch gerade gesucht. Bitte warten!", "Suchen Info");
    // The running search is untouched and ends as usual.
    answerBox("Nichs mehr zu finden.", "Information");
    EXPECT_EQ(searchRunning, 0);
  });
}

TEST_F(LongSearch, StoppingAsksFirstAndThenEndsTheSearchWithoutAWord) {
  runOnSlowData([] {
    // Cancel on the second question leaves the search running; OK on the first stops it.
    startSlowSearchThen({cmdStopSearch, cmdStopSearch});
    answerBox("Laufende Suche Abrechen ?", "Suchen Info", "Abbrechen");
    answerBox("Laufende Suche Abrechen ?", "Suchen Info", "OK");
    EXPECT_EQ(searchRunning, 0);
    // No "Nichs mehr zu finden." follows, and a new search may start at once.
    EXPECT_FALSE(waitUntil([] { return active() != harness::frame(); }, 5));
    harness::command(cmdStopSearch);
    answerBox("Keine Suche vorhanden zum Abrechen.", "Suchen Info");
    startSlowSearchThen({cmdStopSearch});
    answerBox("Laufende Suche Abrechen ?", "Suchen Info", "OK");
    EXPECT_EQ(searchRunning, 0);
  });
}

TEST_F(LongSearch, TheInformationDialogShowsTheRunningSearch) {
  runOnSlowData([] {
    startSlowSearchThen({cmdInformation});
    HWND info = waitForWindowShowing("Suche aktiv");
    ASSERT_NE(info, NULLHANDLE);
    // The hex text of the pattern's 40 letters, without blanks: with them it would not fit.
    std::string hex;
    for (char letter : slowData().pattern) hex += letter == 'a' ? "61" : "62";
    EXPECT_EQ(harness::windowText(WinWindowFromID(info, ctlInfoSearchText)), hex);
    harness::clickWindow(harness::findText(info, "Das reicht Ok."));
    harness::command(cmdStopSearch);
    answerBox("Laufende Suche Abrechen ?", "Suchen Info", "OK");
  });
}

// The data may not go while the worker reads them: the load stops it first, silently.
TEST_F(LongSearch, ALoadStopsTheSearchFirst) {
  dir.write("small.bin", "small");
  const std::string small = dir.path("small.bin");
  runOnSlowData([small] {
    startSlowSearchThen({cmdOpenFile});
    ASSERT_TRUE(harness::chooseFile(small, "Öffnen"));
    ASSERT_TRUE(waitUntil([] { return document.length == 5; }));
    EXPECT_EQ(searchRunning, 0);
    EXPECT_FALSE(waitUntil([] { return active() != harness::frame(); }, 5));
  });
}

// The section dialog and a recent file replace the data too: each stops the search first.
TEST_F(LongSearch, ASectionOrARecentFileLoadStopsTheSearchFirst) {
  dir.write("small.bin", "small");
  const std::string small = dir.path("small.bin");
  runOnSlowData([small] {
    startSlowSearchThen({cmdOpenSection});
    ASSERT_TRUE(harness::chooseFile(small, "Öffnen"));
    HWND section = waitForWindowShowing("Datei Teilbereich auswählen");
    ASSERT_NE(section, NULLHANDLE);
    clickButton(section, "Öffnen");
    ASSERT_TRUE(waitUntil([] { return document.length == 5; }));
    EXPECT_EQ(searchRunning, 0);
    EXPECT_FALSE(waitUntil([] { return active() != harness::frame(); }, 5));
    // The slow data again, the newer of the two recent files after the small one.
    harness::command(cmdRecentFile2);
    answerBox("Zu ladene länge größer 1MB.", "Datei laden ?");
    ASSERT_TRUE(waitUntil([] { return document.length > 5; }));
    startSlowSearchThen({cmdRecentFile2});
    ASSERT_TRUE(waitUntil([] { return document.length == 5; }));
    EXPECT_EQ(searchRunning, 0);
    EXPECT_FALSE(waitUntil([] { return active() != harness::frame(); }, 5));
  });
}

TEST_F(LongSearch, EndingTheProgramAsksAndStopsTheSearch) {
  runOnSlowData([] {
    startSlowSearchThen({cmdExit});
    HWND question = waitForWindowShowing("Es läuft noch ein Suchvorgang !");
    ASSERT_NE(question, NULLHANDLE);
    EXPECT_FALSE(harness::showsText(question, "Es wurde nach Edit nicht gespeichert !"));
    harness::clickWindow(harness::findText(question, "Programm schließen !"));
  });
}

}  // namespace
