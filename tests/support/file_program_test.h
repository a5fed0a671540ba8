// A case that runs the whole program on a file of its own: the file in a fresh directory, and a
// stored profile that places the frame at 20,20 with 800x420, so that rows and cells stand
// where the case expects them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"

namespace harness {

class FileProgramTest : public ::testing::Test {
protected:
  // Writes contents to data.bin and starts the program with it.
  void run(const std::string& contents, const std::function<void()>& drive) {
    dir.write("data.bin", contents);
    options.arguments = {dir.path("data.bin")};
    runProgram(dir.dir(), options, drive);
  }
  TempDir dir;
  Options options = [] {
    Options o;
    o.writeProfile = true;
    o.frameX = 20;
    o.frameY = 20;
    o.frameCx = 800;
    o.frameCy = 420;
    return o;
  }();
};

}  // namespace harness
