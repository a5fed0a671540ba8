// Driving the search as a user does, for the whole-program tests: the search dialog, the
// message boxes, the found-address list. For the drive function of harness::runProgram.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "search/search_state.h"
#include "tests/support/program_harness.h"

namespace searchdrive {

// Waits (bounded) until condition holds on a settled program.
inline bool waitUntil(const std::function<bool()>& condition, int tenths = 300) {
  for (int i = 0; i < tenths * 10; ++i) {
    harness::settle();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

inline HWND active() { return WinQueryActiveWindow(HWND_DESKTOP); }

inline HWND list() { return foundListWindow.load(); }

inline std::vector<std::string> listLines() {
  std::vector<std::string> lines;
  HWND window = list();
  if (window == NULLHANDLE) return lines;
  const LONG count = LONGFROMMR(WinSendDlgItemMsg(window, ctlFoundList, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  for (LONG i = 0; i < count; ++i) {
    char text[128] = {};
    WinSendDlgItemMsg(window, ctlFoundList, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
    lines.push_back(text);
  }
  return lines;
}

// Until the list shows count lines (and is open).
inline bool waitForLines(size_t count) {
  return waitUntil([count] { return foundListOpen && listLines().size() == count; });
}

// The active window when it shows the text, else the topmost visible top-level window that
// does (a box under another box is not active once the one above it has gone).
inline HWND windowShowing(const std::string& text) {
  if (HWND window = active(); window != NULLHANDLE && harness::showsText(window, text)) return window;
  for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w != NULLHANDLE; w = WinQueryWindow(w, QW_NEXT)) {
    if (WinIsWindowVisible(w) && harness::showsText(w, text)) return w;
  }
  return NULLHANDLE;
}

inline HWND waitForWindowShowing(const std::string& text) {
  HWND found = NULLHANDLE;
  waitUntil([&] { return (found = windowShowing(text)) != NULLHANDLE; });
  return found;
}

// A message box with this text and title is the active window; the user presses one of its
// buttons.
inline void answerBox(const std::string& text, const std::string& title, const std::string& button = "OK") {
  HWND box = waitForWindowShowing(text);
  ASSERT_NE(box, NULLHANDLE) << "no box saying: " << text;
  EXPECT_TRUE(harness::showsText(box, title)) << "the box for \"" << text << "\" is not titled " << title;
  HWND pressed = harness::findText(box, button);
  ASSERT_NE(pressed, NULLHANDLE) << "no button " << button;
  harness::clickWindow(pressed);
}

// Opens the search dialog through the menu command; the dialog is then active.
inline HWND openSearchDialog() {
  harness::command(cmdSearch);
  return waitForWindowShowing("Suchen nach Hexfolge oder Charakterfolge.");
}

inline std::string fieldText(HWND dialog, USHORT id) { return harness::windowText(WinWindowFromID(dialog, id)); }

// Clicks into the field, empties it with Backspace and types the text.
inline void typeIntoField(HWND dialog, USHORT id, const std::string& text) {
  HWND field = WinWindowFromID(dialog, id);
  harness::clickWindow(field);
  headless::press(VK_END);
  for (size_t i = harness::windowText(field).size(); i > 0; --i) headless::press(VK_BACKSPACE);
  headless::typeText(text);
  harness::settle();
}

inline void clickButton(HWND dialog, const std::string& text) {
  HWND button = harness::findText(dialog, text);
  ASSERT_NE(button, NULLHANDLE) << "no button " << text;
  harness::clickWindow(button);
}

// The search dialog with these texts in its two fields, left with "Ok".
inline void search(const std::string& hex, const std::string& characters) {
  HWND dialog = openSearchDialog();
  ASSERT_NE(dialog, NULLHANDLE) << "no search dialog";
  typeIntoField(dialog, ctlSearchHexText, hex);
  typeIntoField(dialog, ctlSearchCharText, characters);
  clickButton(dialog, "Ok");
}

inline HWND menu() { return WinWindowFromID(harness::frame(), FID_MENU); }

inline bool menuItemEnabled(USHORT id) {
  return (SHORT1FROMMR(WinSendMsg(menu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) &
          MIA_DISABLED) == 0;
}

inline SWP positionOf(HWND window) {
  SWP position{};
  WinQueryWindowPos(window, &position);
  return position;
}

}  // namespace searchdrive
