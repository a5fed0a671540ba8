// The common frame of the window tests: the system on the fake host, the recording classes,
// and every top-level window of a test destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include "tests/window/fake_host.h"
#include "tests/window/recorder.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hab = firstThread().hab;
    registerRecorded(hab);
    Recorder::get().clear();
  }
  void TearDown() override {
    for (HWND w : made) WinDestroyWindow(w);
    drainMessages();
    Recorder::get().clear();
    Recorder::get().forgetHandlers();
  }
  HWND topLevel(LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE, PCSZ cls = recorded) {
    HWND w = makeWindow(HWND_DESKTOP, x, y, cx, cy, 0, NULLHANDLE, style, cls);
    made.push_back(w);
    return w;
  }
  HAB hab = NULLHANDLE;
  std::vector<HWND> made;
};
