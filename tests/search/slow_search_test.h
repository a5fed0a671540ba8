// A case that runs the whole program on the slow data, so that a search lasts while the case
// acts; the size question of the load is answered with OK before the drive function starts.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "document/document.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/search/slow_data.h"
#include "tests/support/program_harness.h"

namespace searchdrive {

class SlowSearchTest : public ::testing::Test {
protected:
  void runOnSlowData(const std::function<void()>& drive) {
    options.arguments = {slowData().path};
    harness::runProgram(dir.dir(), options, [&drive] {
      answerBox("Zu ladene länge größer 1MB.", "Datei laden ?");
      ASSERT_TRUE(waitUntil([] { return document.data != nullptr; }));
      drive();
    });
  }
  TempDir dir;
  harness::Options options;
};

}  // namespace searchdrive
