// A main window like the program's on the headless desktop: frame flags 0xCC7F, resources
// resMainWindow, and a client that records what reaches it. Input is injected with the headless
// driver and taken by pumping this thread's queue until nothing is left.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/pm.h"

struct ClientEvent {
  ULONG msg = 0;
  USHORT a = 0, b = 0;  // WM_COMMAND: id, source; WM_CHAR: flags, -; WM_VSCROLL: pos, command
  USHORT ch = 0, vk = 0;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Hands injected input to the window system and dispatches until the queue is empty.
  void settle();
  std::vector<ClientEvent> take(ULONG msg);  // the recorded events of one kind, cleared
  POINTL desktopPoint(HWND window, LONG x, LONG y);
  RECTL menuItemRect(USHORT id, bool includeSubmenus);  // desktop coordinates
  POINTL centre(const RECTL& r) { return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2}; }
  void clickAt(POINTL p);
  SWP framePos();

  static HAB hab;
  HWND frame = NULLHANDLE;
  HWND client = NULLHANDLE;
  HWND menu = NULLHANDLE;
};
