/*
 * Sounds tones through DosBeep and checks the two places where they show up, the log read with
 * dosBeepLog and the handler set with dosSetBeepHandler. The log, the handler and the played list
 * outlive a single test, so the fixture empties both records before each test and takes the
 * handler out afterwards.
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

// A session that beeps for hours keeps only the last tones: the log stops growing at its limit
// and drops the oldest first.
TEST_F(Beeps, TheLogKeepsTheLastTonesUpToItsLimit) {
  // With <= the loop sounds beepLogLimit + 1 tones, one more than fits: tone 100 drops out and 101
  // becomes the front.
  for (ULONG i = 0; i <= beepLogLimit; ++i) ASSERT_EQ(DosBeep(100 + i, 0), NO_ERROR);
  std::vector<std::pair<ULONG, ULONG>> log = dosBeepLog();
  ASSERT_EQ(log.size(), beepLogLimit);
  EXPECT_EQ(log.front(), (std::pair<ULONG, ULONG>{101, 0}));
  EXPECT_EQ(log.back(), (std::pair<ULONG, ULONG>{100 + beepLogLimit, 0}));
}

TEST_F(Beeps, AnInaudibleFrequencyIsRefusedAndNotLogged) {
  dosSetBeepHandler(recordTone);
  // A refused tone must reach neither record.
  EXPECT_NE(DosBeep(0, 50), NO_ERROR);
  EXPECT_NE(DosBeep(40000, 50), NO_ERROR);
  EXPECT_TRUE(dosBeepLog().empty());
  EXPECT_TRUE(played.empty());
}

}  // namespace
