// A case that runs the whole program on the slow data, so that a search lasts while the case
// acts; the size question of the load is answered with OK before the drive function starts.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "document/document.h"
#include "platform/base/stop_check_hook.h"
#include "tests/base/temp_dir.h"
#include "tests/search/search_driver.h"
#include "tests/search/slow_data.h"
#include "tests/support/program_harness.h"

namespace searchdrive {

class SlowSearchTest : public ::testing::Test {
protected:
  // The worker pauses at each look for a stop, one per MiB scanned: a whole search of the
  // slow data lasts half a second or more, however fast the scan.
  static void pauseTheWorker() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

  void runOnSlowData(const std::function<void()>& drive) {
    base::setStopCheckHook(pauseTheWorker);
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
