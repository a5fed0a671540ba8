// The text display as a user reaches it: Optionen, Anzeigen Text, through the whole program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/text_dialog.h"
#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::press;
using harness::type;

ULONG fieldQuery(HWND field, ULONG msg) { return LONGFROMMR(WinSendMsg(field, msg, MPVOID, MPVOID)); }

// The field counts characters while the text comes back as UTF-8, so three bytes are allowed for
// each, and one for the terminator: 10 characters get 31 bytes. The resize then cuts the string to
// what was really returned.
std::string fieldText(HWND field) {
  std::string text(fieldQuery(field, MLM_QUERYTEXTLENGTH) * 3 + 1, '\0');
  LONG n = WinQueryWindowText(field, static_cast<LONG>(text.size()), text.data());
  text.resize(static_cast<size_t>(n));
  return text;
}

// Optionen, Anzeigen Text: the dialog and its text field.
struct TextWindow {
  HWND dialog = NULLHANDLE;
  HWND field = NULLHANDLE;
  void click(USHORT button) const { harness::clickWindow(WinWindowFromID(dialog, button)); }
};

// The expectations do not end the function, which has to return a value, so after a failure the
// handles may be NULLHANDLE.
TextWindow openTextWindow() {
  headless::pressChar('o', KC_ALT);
  headless::pressChar('a');
  TextWindow w;
  w.dialog = harness::waitForDialog();
  EXPECT_NE(w.dialog, NULLHANDLE) << "no text window";
  EXPECT_EQ(harness::windowText(w.dialog), "Rozidir Charanzeige");
  w.field = WinWindowFromID(w.dialog, ctlTextField);
  return w;
}

void closeTextWindow(const TextWindow& w) {
  w.click(DID_OK);
  EXPECT_EQ(harness::activeDialog(), NULLHANDLE) << "the close button did not end the text window";
}

// The address goes to whatever has the keyboard focus in the dialog. A failed assertion leaves
// only this function, not the case, so callers check topOffset themselves.
void jumpTo(const std::string& address) {
  headless::press(VK_F10);
  ASSERT_NE(harness::waitForDialog(), NULLHANDLE);
  type(address);
  press(VK_NEWLINE);
}

// The pattern repeats every 26 bytes: byte 8191 is 'b' and byte 0x2000 is 'c', so a text starting
// there differs from one starting at byte 0.
std::string letters(size_t count) {
  std::string data(count, '\0');
  for (size_t i = 0; i < count; ++i) data[i] = static_cast<char>('a' + i % 26);
  return data;
}

class TextProgram : public ::testing::Test {
protected:
  // drive runs in the forked child, so what it changes in this object is not seen by the parent.
  void run(const std::string& contents, const std::function<void()>& drive) {
    dir.write("data.bin", contents);
    options.arguments = {dir.path("data.bin")};
    harness::runProgram(dir.dir(), options, drive);
  }
  TempDir dir;
  harness::Options options;
};

TEST_F(TextProgram, WithoutDataTheFieldIsEmpty) {
  dir.write("data.bin", letters(64));
  // Started without arguments, so no file is loaded; data.bin is there only for the section load
  // below.
  harness::runProgram(dir.dir(), options, [this] {
    TextWindow w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), "");
    closeTextWindow(w);

    // A section load that is given up after the old data was let go: nothing is loaded.
    harness::command(cmdOpenSection);
    ASSERT_TRUE(harness::chooseFile(dir.path("data.bin"), "Öffnen"));
    ASSERT_NE(harness::waitForDialog(), NULLHANDLE) << "no section dialog";
    press(VK_ESC);
    // Makes sure that the old data is really gone, as otherwise the empty field below would prove
    // nothing.
    ASSERT_EQ(document.data, nullptr);
    w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), "");
    closeTextWindow(w);
  });
}

TEST_F(TextProgram, ShowsAtMost8191BytesFromTheFirstShownOne) {
  const std::string data = letters(10000);
  run(data, [data] {
    TextWindow w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), data.substr(0, 8191));
    closeTextWindow(w);

    // From 8192 on, 10000 - 8192 = 1808 bytes are left, fewer than the limit, so now the text ends
    // with the data.
    jumpTo("0x2000");
    ASSERT_EQ(document.topOffset, 0x2000);
    w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), data.substr(0x2000));
    EXPECT_EQ(fieldQuery(w.field, MLM_QUERYTEXTLENGTH), 1808u);
    closeTextWindow(w);
  });
}

TEST_F(TextProgram, BytesShowAsTheirCodePageCharactersOrDotsAndCopyAsUtf8) {
  // The length is given because the data holds a zero byte, at which a plain C string would end
  // after the first letter. Byte 0x00 becomes a dot, 0x0D 0x0A stay as a line break and 0x81
  // becomes the umlaut, while 0xE1 and 0xFF become dots: two lines in all.
  run(std::string("\x41\x00\x0D\x0A\x81\xE1\xFF", 7), [] {
    TextWindow w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), "A.\r\n\xC3\xBC..");  // u-umlaut
    EXPECT_EQ(fieldQuery(w.field, MLM_QUERYLINECOUNT), 2u);

    // Selects from the cursor to the end, which is everything only because the cursor stands at
    // the start in a newly opened window.
    press(VK_END, KC_CTRL | KC_SHIFT);  // everything selected
    w.click(ctlTextCopy);
    EXPECT_EQ(headless::clipboard(), "A.\r\n\xC3\xBC..");
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{1000, 50}, {2000, 50}, {3000, 50}, {4000, 50}}));
    closeTextWindow(w);
  });
}

TEST_F(TextProgram, CopyWithNothingSelectedStillSoundsTheFourTones) {
  run(letters(100), [] {
    // A known text beforehand tells a clipboard left alone from one that was overwritten with
    // nothing.
    headless::setClipboard("vorher");
    TextWindow w = openTextWindow();
    w.click(ctlTextCopy);
    EXPECT_EQ(headless::clipboard(), "vorher");
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{1000, 50}, {2000, 50}, {3000, 50}, {4000, 50}}));
    closeTextWindow(w);
  });
}

TEST_F(TextProgram, TheWrapButtonSwitchesWrapOffAndOnAgain) {
  std::string line;
  while (line.size() < 2000) line += "Wort ";
  // 2000 characters without a line break: every line beyond the first comes from wrapping, so
  // without it the count must be exactly 1.
  run(line, [] {
    TextWindow w = openTextWindow();
    EXPECT_TRUE(WinSendMsg(w.field, MLM_QUERYWRAP, MPVOID, MPVOID));
    const ULONG wrapped = fieldQuery(w.field, MLM_QUERYLINECOUNT);
    EXPECT_GT(wrapped, 1u);
    w.click(ctlTextWrap);
    EXPECT_FALSE(WinSendMsg(w.field, MLM_QUERYWRAP, MPVOID, MPVOID));
    EXPECT_EQ(fieldQuery(w.field, MLM_QUERYLINECOUNT), 1u);
    w.click(ctlTextWrap);
    EXPECT_TRUE(WinSendMsg(w.field, MLM_QUERYWRAP, MPVOID, MPVOID));
    EXPECT_EQ(fieldQuery(w.field, MLM_QUERYLINECOUNT), wrapped);
    w.click(ctlTextWrap);  // left with wrap off: the next opening starts wrapped all the same
    closeTextWindow(w);

    w = openTextWindow();
    EXPECT_TRUE(WinSendMsg(w.field, MLM_QUERYWRAP, MPVOID, MPVOID));
    EXPECT_EQ(wrapOff, 0);
    closeTextWindow(w);
  });
}

// Unwrapped, 8191 wide letters make a line far wider than 32767 pixels: the slider still reaches
// its end, where a click lands on the last characters.
TEST_F(TextProgram, UnwrappedTheSliderReachesTheEndOfTheLongestLine) {
  run(std::string(8191, 'W'), [] {
    TextWindow w = openTextWindow();
    w.click(ctlTextWrap);
    ASSERT_FALSE(WinSendMsg(w.field, MLM_QUERYWRAP, MPVOID, MPVOID));
    // The horizontal bar is found by the missing SBS_VERT, since SBS_HORZ is zero and cannot be
    // tested for.
    HWND across = NULLHANDLE;
    for (HWND child = WinQueryWindow(w.field, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT))
      if (!(WinQueryWindowULong(child, QWL_STYLE) & SBS_VERT)) across = child;
    ASSERT_NE(across, NULLHANDLE);
    SWP bar{};
    WinQueryWindowPos(across, &bar);
    // The arrow button is taken to be as wide as the bar is high, so bar.cy + 3 lies just inside
    // the slider at its leftmost place. For a bar of 500 by 16 the drag goes from 19,8 to 540,8,
    // past the right end, so that the slider is pushed as far as it goes.
    POINTL grab{bar.cy + 3, bar.cy / 2}, beyond{bar.cx + 40, bar.cy / 2};
    WinMapWindowPoints(across, HWND_DESKTOP, &grab, 1);
    WinMapWindowPoints(across, HWND_DESKTOP, &beyond, 1);
    headless::drag(grab.x, grab.y, beyond.x, beyond.y);
    harness::settle();

    SWP field{};
    WinQueryWindowPos(w.field, &field);
    // Window coordinates count up from the bottom, so cy - 8 is on the topmost line. Taking off
    // bar.cy keeps the click to the left of the vertical bar.
    POINTL lastLetters{field.cx - bar.cy - 8, field.cy - 8};
    WinMapWindowPoints(w.field, HWND_DESKTOP, &lastLetters, 1);
    headless::click(lastLetters.x, lastLetters.y);
    harness::settle();
    // The click need not hit the very last letter, so a cursor up to three characters before the
    // end is accepted.
    EXPECT_GE(LONGFROMMR(WinSendMsg(w.field, MLM_QUERYSEL, MPFROMLONG(MLFQS_CURSORSEL), MPVOID)), 8191u - 3);
    closeTextWindow(w);
  });
}

TEST_F(TextProgram, NothingTypedOrPastedReachesTheData) {
  const std::string data = letters(9000);
  run(data, [data] {
    TextWindow w = openTextWindow();
    type("xyz");
    press(VK_DELETE);
    // The letters went in before "abc" and Delete then took the 'a', so 'b' follows.
    EXPECT_EQ(fieldText(w.field).substr(0, 4), "xyzb");
    // A clipboard far larger than the field: Ctrl+V and Shift+Insert fill it up to its limit.
    headless::setClipboard(std::string(200000, 'Q'));
    press(VK_END, KC_CTRL);
    headless::pressChar('v', KC_CTRL);
    press(VK_INSERT, KC_SHIFT);
    // The limit is asked of the field rather than written here; the length must meet it exactly,
    // so a paste that does not fit is cut, not refused.
    const ULONG limit = fieldQuery(w.field, MLM_QUERYTEXTLIMIT);
    EXPECT_EQ(fieldQuery(w.field, MLM_QUERYTEXTLENGTH), limit);
    // The program's own buffer still holds the 8191 bytes, although the field made from it has
    // changed.
    EXPECT_EQ(std::strlen(displayText), 8191u);
    EXPECT_EQ(std::string(displayText), data.substr(0, 8191));
    closeTextWindow(w);

    // Checked after the window was closed, so that anything written back on closing would show as
    // well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data), 9000), data);
    EXPECT_EQ(unsavedChanges, 0);
    w = openTextWindow();
    EXPECT_EQ(fieldText(w.field), data.substr(0, 8191));
    closeTextWindow(w);
  });
}

}  // namespace
