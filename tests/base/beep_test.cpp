/*
 * Checks that an accepted tone lands in the log, and also in a handler if one is set, while a
 * refused tone reaches neither. The fixture empties both records before each test, and recordTone
 * collects what the handler receives so it can be compared with the log.
 */
#include <gtest/gtest.h>

#include "platform/base/beep.h"
#include "platform/dos.h"

namespace {

std::vector<std::pair<ULONG, ULONG>> played;
void recordTone(ULONG frequency, ULONG duration) { played.emplace_back(frequency, duration); }

class Beeps : public testing::Test {
protected:
  void SetUp() override {
    dosClearBeepLog();
    played.clear();
  }
  // The handler outlives a test, so the case that runs without one depends on this reset.
  void TearDown() override { dosSetBeepHandler(nullptr); }
};

TEST_F(Beeps, EveryToneIsLoggedAndReachesTheHandler) {
  dosSetBeepHandler(recordTone);
  EXPECT_EQ(DosBeep(2000, 50), NO_ERROR);
  EXPECT_EQ(DosBeep(4000, 50), NO_ERROR);
  std::vector<std::pair<ULONG, ULONG>> expected = {{2000, 50}, {4000, 50}};
  EXPECT_EQ(dosBeepLog(), expected);
  EXPECT_EQ(played, expected);
}

TEST_F(Beeps, WithoutAHandlerTheToneIsStillLogged) {
  EXPECT_EQ(DosBeep(1000, 1), NO_ERROR);
  EXPECT_EQ(dosBeepLog(), (std::vector<std::pair<ULONG, ULONG>>{{1000, 1}}));
}

TEST_F(Beeps, AnInaudibleFrequencyIsRefusedAndNotLogged) {
  dosSetBeepHandler(recordTone);
  // One frequency below the accepted range and one above it.
  EXPECT_NE(DosBeep(0, 50), NO_ERROR);
  EXPECT_NE(DosBeep(40000, 50), NO_ERROR);
  EXPECT_TRUE(dosBeepLog().empty());
  EXPECT_TRUE(played.empty());
}

}  // namespace
