// The one handle table: handles are not handed out twice, a stale one reaches nothing, and an
// object found stays alive for its finder after it is taken out.
#include "platform/base/handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(HandleTable, AHandleTakenOutIsNotHandedOutAgain) {
  base::HandleTable<uint32_t, std::string> table;
  const uint32_t first = table.add(std::make_shared<std::string>("eins"));
  const uint32_t second = table.add(std::make_shared<std::string>("zwei"));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  std::shared_ptr<std::string> held = table.find(first);
  EXPECT_NE(table.remove(first), nullptr);
  EXPECT_EQ(table.remove(first), nullptr);
  EXPECT_EQ(table.find(first), nullptr);  // stale
  EXPECT_EQ(*held, "eins");               // still alive for the one who found it
  EXPECT_EQ(table.add(std::make_shared<std::string>("drei")), 3u);
  EXPECT_FALSE(table.withObject(first, [](std::string&) { ADD_FAILURE(); }));
  EXPECT_TRUE(table.withObject(second, [](std::string& s) { s += "!"; }));
  EXPECT_EQ(*table.find(second), "zwei!");
}

TEST(HandleTable, WhenTheCountGoesRoundHandlesInUseAreSteppedOver) {
  base::HandleTable<uint8_t, int> table(250);
  for (int i = 250; i <= 255; ++i) EXPECT_EQ(table.add(std::make_shared<int>(i)), i);
  EXPECT_EQ(table.add(std::make_shared<int>(0)), 0);  // every handle from 250 up is taken
  table.remove(252);
  EXPECT_EQ(table.add(std::make_shared<int>(252)), 252);
  table.remove(250);
  table.remove(251);
  EXPECT_EQ(table.add(std::make_shared<int>(1)), 250);
  EXPECT_EQ(table.add(std::make_shared<int>(2)), 251);
}

}  // namespace
