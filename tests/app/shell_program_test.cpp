// The shell as a user drives it: start-up, loading, the size question and the section dialog,
// the exit confirmation, the information dialog and the settings profile, through the whole
// program on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/recent_files.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "platform/host/headless/driver.h"
#include "resources/ids.h"
#include "tests/base/temp_dir.h"
#include "tests/support/program_harness.h"
#include "view/editor_view.h"

namespace {

using harness::view;

// Looked up on each call instead of being kept, because a case can run the program several times
// and a handle from one run means nothing in the next.
HWND menu() { return WinWindowFromID(harness::frame(), FID_MENU); }

// An ordinary item counts as present when its text has a length other than zero, so an item whose
// text is empty would be reported as missing. That is why the separator needs a probe of its own.
bool menuHasItem(USHORT id) {
  if (id == itemRecentFilesSeparator) {
    // A separator has no text of its own; setting its empty text tells whether it is there.
    return LONGFROMMR(WinSendMsg(menu(), MM_SETITEMTEXT, MPFROMSHORT(id), MPFROMP(""))) != 0;
  }
  return SHORT1FROMMR(WinSendMsg(menu(), MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(id), MPVOID)) != 0;
}

// The TRUE beside the id makes the menu search its submenus too. The reply is masked again with
// MIA_CHECKED, so the result depends on that one attribute bit.
bool menuChecked(USHORT id) {
  return (SHORT1FROMMR(WinSendMsg(menu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) &
          MIA_CHECKED) != 0;
}

using harness::press;

std::string itemText(HWND dialog, USHORT id) { return harness::windowText(WinWindowFromID(dialog, id)); }

// Clicks the middle of a control of a dialog, as a user would; settle = false when the click
// ends the program, so there is nothing left to wait for.
void clickControl(HWND dialog, USHORT id, bool settle = true) {
  HWND control = WinWindowFromID(dialog, id);
  // A failed ASSERT leaves this helper, not the test that called it: the caller goes on without
  // the click. The helpers that use ASSERT return void because the macro requires it.
  ASSERT_NE(control, NULLHANDLE) << "no control " << id;
  SWP position{};
  WinQueryWindowPos(control, &position);
  // Half the size is a point in the control's own coordinates; the x and y in position are
  // relative to the parent and are not used. The mapping below turns the point into desktop
  // coordinates, which the click needs.
  POINTL middle{position.cx / 2, position.cy / 2};
  WinMapWindowPoints(control, HWND_DESKTOP, &middle, 1);
  headless::click(middle.x, middle.y);
  if (settle) harness::settle();
}

// The first entry field of a window tree.
HWND findEntryField(HWND window) {
  // Searches depth first, starting with the topmost child. A child is tested before its own
  // children, and an inner search that finds nothing returns NULLHANDLE, so the loop goes on to
  // the next sibling.
  for (HWND child = WinQueryWindow(window, QW_TOP); child != NULLHANDLE; child = WinQueryWindow(child, QW_NEXT)) {
    char name[32] = {};
    WinQueryClassName(child, sizeof name, name);
    if (std::strcmp(name, WC_ENTRYFIELD) == 0) return child;
    if (HWND inner = findEntryField(child)) return inner;
  }
  return NULLHANDLE;
}

// The file dialog is up: the user types the full path and presses Enter.
void chooseInFileDialog(const std::string& path) {
  // The caller must already have started the command that opens the dialog, and must have answered
  // a question about unsaved changes if one comes first. The dialog's entry field is found by
  // window class, so no control id is needed.
  HWND dialog = harness::waitForDialog();
  ASSERT_NE(dialog, NULLHANDLE) << "no file dialog";
  HWND entry = findEntryField(dialog);
  ASSERT_NE(entry, NULLHANDLE);
  ASSERT_TRUE(harness::typeInto(entry, path));
  press(VK_NEWLINE);
}

// A message box is up showing text (line by line): the user answers with the key.
void answerMessage(const std::string& text, USHORT vk = VK_NEWLINE) {
  // The text is compared before the key is sent, since the key closes the box. The default key,
  // Enter, takes the default button; the cases that refuse pass VK_ESC.
  HWND box = harness::waitForDialog();
  ASSERT_NE(box, NULLHANDLE) << "no message box for: " << text;
  harness::expectLinesShown(box, text);
  press(vk);
}

// Drags the main frame by its title bar, step by step as a hand would.
void dragFrameBy(LONG dx, LONG dy) {
  HWND title = WinWindowFromID(harness::frame(), FID_TITLEBAR);
  RECTL r{};
  WinQueryWindowRect(title, &r);
  POINTL from{r.xRight / 2, r.yTop / 2};
  // The starting point is mapped to the desktop once, before anything moves. Mapping it again
  // during the drag would add the frame's own movement to the distance.
  WinMapWindowPoints(title, HWND_DESKTOP, &from, 1);
  headless::mouseMove(from.x, from.y);
  headless::mouseDown(from.x, from.y);
  harness::settle();
  // The offset is multiplied before it is divided, so the last step lands exactly on the target
  // whatever the rounding before it. With dy = -30 the steps are -7, -15, -22 and -30. The button
  // is released at that same last point.
  for (int step = 1; step <= 4; ++step) {
    headless::mouseMove(from.x + dx * step / 4, from.y + dy * step / 4);
    harness::settle();
  }
  headless::mouseUp(from.x + dx, from.y + dy);
  harness::settle();
}

// An EXPECT, not an ASSERT: a dialog left open is recorded as a failure and the case carries on.
void expectNoDialog() { EXPECT_EQ(harness::activeDialog(), NULLHANDLE); }

// A mark, not a colour to look for: its top byte is set, while the colours below use the lower 24
// bits alone.
const uint32_t anyInk = 0xFFFFFFFF;
const uint32_t red = 0xFF0000, darkGreen = 0x008000, darkRed = 0x800000, darkBlue = 0x000080, black = 0x000000;

// Whether the cells of a row (rows counted below the separator; -1 the header) show the colour,
// or with anyInk anything but the background.
bool rowShowsInk(LONG row, LONG firstColumn, LONG columns, uint32_t colour = anyInk) {
  // Window coordinates grow upwards, so lower rows have smaller y values: row 0 lies one rowHeight
  // below the separator line and row 2 lies three below it.
  LONG baseline = view().headerLineY - (row + 1) * view().rowHeight;
  // For row -1 the formula above would give the separator line itself. Starting 4 pixels higher
  // keeps the line out of the scan, whose lowest pixel row is then 2 above it; otherwise the line
  // would count as ink.
  if (row < 0) baseline = view().headerLineY + 4;
  // The background is sampled near the lower right corner of the client window, so the anyInk test
  // relies on nothing being drawn at that spot.
  uint32_t background = harness::clientPixel(view().clientRect.xRight - 2, 2);
  // Only what lies inside the client window counts.
  LONG width = std::min(columns * view().charWidth, view().clientRect.xRight - firstColumn * view().charWidth - 1);
  // Scans 16 pixel rows, from 2 below the baseline, for descenders, to 13 above it. If rowHeight
  // were smaller than this, ink of a neighbouring row would count as well.
  for (LONG dy = -2; dy < 14; ++dy)
    for (LONG dx = 0; dx < width; ++dx) {
      uint32_t pixel = harness::clientPixel(firstColumn * view().charWidth + dx, baseline + dy);
      // With anyInk a single pixel that differs from the background is enough; with a colour, a
      // single pixel of exactly that value. A false result therefore means that the whole strip
      // was searched.
      if (colour == anyInk ? pixel != background : pixel == colour) return true;
    }
  return false;
}

// Takes the same 16 pixel rows as rowShowsInk for a single column, from the bottom up and left to
// right, so two cells compare equal only if they match pixel for pixel. Nothing is clipped here
// and row -1 gets no special treatment: the cell must lie inside the client window and below the
// separator.
std::vector<uint32_t> cellPixels(LONG row, LONG column) {
  LONG baseline = view().headerLineY - (row + 1) * view().rowHeight;
  std::vector<uint32_t> pixels;
  for (LONG dy = -2; dy < 14; ++dy)
    for (LONG dx = 0; dx < view().charWidth; ++dx)
      pixels.push_back(harness::clientPixel(column * view().charWidth + dx, baseline + dy));
  return pixels;
}

// The settings profile as a test sees it from outside the program.
struct Profile {
  // The raw bytes of each key found, including the zeros that fill up a file name entry. A key the
  // profile lacks has no element here, which is what has() reports.
  std::map<std::string, std::string> keys;

  static Profile read(const std::string& path) {
    Profile profile;
    HINI ini = PrfOpenProfile(0, path.c_str());
    // Only these eight keys are looked up, so keys.size() can be 8 at most, and has() is false for
    // a name outside this list even if the profile holds it.
    for (const char* key : {"ENDESAVE", "WINDOWX", "WINDOWY", "WINDOWCX", "WINDOWCY", "DATEI1", "DATEI2", "DATEI3"}) {
      char value[512];
      // Goes in as the room in the buffer and comes back as the number of bytes read, so it must
      // be set afresh for each key. The 512 bytes leave room for a file name entry of 256.
      ULONG size = sizeof value;
      if (PrfQueryProfileData(ini, "VELOX", key, value, &size)) profile.keys[key] = std::string(value, size);
    }
    PrfCloseProfile(ini);
    return profile;
  }
  bool has(const std::string& key) const { return keys.count(key) != 0; }
  LONG number(const std::string& key) const {
    // Stays -999 when the key is missing or its value is not exactly four bytes long. No case
    // stores or expects that number, so either condition makes the comparison fail.
    LONG value = -999;
    auto found = keys.find(key);
    if (found != keys.end() && found->second.size() == 4) std::memcpy(&value, found->second.data(), 4);
    return value;
  }
  std::string entry(const std::string& key) const {
    auto found = keys.find(key);
    // Going through c_str() cuts the value at its first zero byte, so 256 zero bytes read as "".
    // The text "<missing>" keeps an absent key apart from an entry that is there but empty.
    return found == keys.end() ? std::string("<missing>") : std::string(found->second.c_str());
  }
};

// Writes just the keys it is given, and before the run, so a case can start the program with an
// incomplete profile. Keys already in the file that are not named here keep their values.
void writeProfile(const std::string& path, const std::map<std::string, LONG>& numbers,
                  const std::map<std::string, std::string>& entries) {
  HINI ini = PrfOpenProfile(0, path.c_str());
  for (const auto& [key, value] : numbers) PrfWriteProfileData(ini, "VELOX", key.c_str(), &value, sizeof value);
  for (const auto& [key, value] : entries) {
    char entry[256] = {};
    // The array starts out zeroed and at most 255 characters are copied, so byte 255 stays zero
    // and the entry is terminated. A longer value is cut. All 256 bytes are then written, whatever
    // the length of the name.
    std::strncpy(entry, value.c_str(), 255);
    PrfWriteProfileData(ini, "VELOX", key.c_str(), entry, sizeof entry);
  }
  PrfCloseProfile(ini);
}

// Each case gets its own fixture and so its own directory, but the runs within a case share it. A
// profile left by one run is what the next run starts with, and several cases rely on that.
class ShellProgram : public ::testing::Test {
protected:
  void run(const std::vector<std::string>& arguments, const std::function<void()>& drive) {
    // Replaces the arguments of an earlier run in the same case; the rest of options is kept from
    // run to run.
    options.arguments = arguments;
    harness::runProgram(dir.dir(), options, drive);
  }
  std::string profilePath() const { return dir.path("VELOX.INI"); }
  TempDir dir;
  harness::Options options;
};

TEST_F(ShellProgram, WithoutAnArgumentNothingIsLoaded) {
  run({}, [] {
    // The checks inside the lambda look at the program's global state while it is running. What it
    // writes as it ends has to be checked after run returns.
    EXPECT_EQ(document.data, nullptr);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: ?");
    expectNoDialog();
    // The header and its separator are drawn, and one line of text below them.
    EXPECT_TRUE(rowShowsInk(-1, 0, 8, darkBlue));
    // The text shown in place of a dump stands in row 0 and is red, which tells it from the dark
    // green, black and dark red of loaded rows.
    EXPECT_TRUE(rowShowsInk(0, 0, 40, red));
    EXPECT_FALSE(rowShowsInk(2, 0, 70));
    headless::savePng(::testing::TempDir() + "velox-empty.png");
  });
}

TEST_F(ShellProgram, TheFileLengthItemShowsTheLoadedLength) {
  struct Case {
    size_t size;
    const char* text;
  };
  for (Case c : {Case{1, "Dateilänge: 1 - 00000001h"}, Case{4096, "Dateilänge: 4096 - 00001000h"}}) {
    // The file has to be written before run, as the program loads its argument at start-up. Both
    // passes use the same name, so the second one replaces the first file.
    dir.write("data.bin", harness::counting(c.size));
    // The second argument names no existing file. Had the program tried to load it, a message box
    // would be up and expectNoDialog would fail.
    run({dir.path("data.bin"), "ignored-second-argument"}, [c] {
      EXPECT_EQ(harness::menuText(itemFileLength), c.text);
      EXPECT_EQ(document.length, static_cast<LONG>(c.size));
      expectNoDialog();
    });
  }
}

// The row count is the size divided by 16 and rounded up: 17 bytes need 2 rows, while 32 bytes
// fill 2 rows exactly and must not start a third.
TEST_F(ShellProgram, TheDumpHasOneRowForEverySixteenBytesOrPart) {
  struct Case {
    size_t size;
    LONG rows;
  };
  for (Case c : {Case{1, 1}, Case{17, 2}, Case{32, 2}}) {
    dir.write("data.bin", std::string(c.size, 'A'));
    run({dir.path("data.bin")}, [c] {
      for (LONG row = 0; row < c.rows; ++row) {
        // The three parts of a row are told apart by place and colour: the address in columns 0 to
        // 7, the hex bytes from column 10 and the characters from column 62.
        EXPECT_TRUE(rowShowsInk(row, 0, 8, darkGreen)) << c.size << " bytes, address of row " << row;
        EXPECT_TRUE(rowShowsInk(row, 10, 2, black)) << c.size << " bytes, first byte of row " << row;
        EXPECT_TRUE(rowShowsInk(row, 62, 1, darkRed)) << c.size << " bytes, character of row " << row;
      }
      EXPECT_FALSE(rowShowsInk(c.rows, 0, 80)) << c.size << " bytes, row " << c.rows;
      // Byte 16 is the first one of row 1, so it stands in columns 10 and 11. A byte 17 would
      // begin at column 13 and have its character in column 63, one after byte 16's.
      if (c.size == 17) {
        EXPECT_TRUE(rowShowsInk(1, 10, 2));    // byte 16 in hex ...
        EXPECT_FALSE(rowShowsInk(1, 13, 2));   // ... and no byte 17
        EXPECT_FALSE(rowShowsInk(1, 63, 1));
      }
    });
  }
}

TEST_F(ShellProgram, ControlBytesShowAsTheirGlyphs) {
  // The length is given explicitly because the literal begins with a zero byte; without it the
  // string would be empty.
  dir.write("data.bin", std::string("\x00\x0A\x1B\xFF", 4));
  run({dir.path("data.bin")}, [] {
    // The four bytes take character columns 62 to 65, so column 70 of the same row holds nothing
    // and serves as the blank to compare with.
    std::vector<uint32_t> blank = cellPixels(0, 70);
    std::vector<uint32_t> nul = cellPixels(0, 62), newline = cellPixels(0, 63), escape = cellPixels(0, 64),
                          last = cellPixels(0, 65);
    EXPECT_EQ(nul, blank);   // 0x00 has an empty glyph
    EXPECT_EQ(last, blank);  // and so has 0xFF
    EXPECT_NE(newline, blank);
    EXPECT_NE(escape, blank);
    // Rules out a common placeholder: the two control bytes must look different from each other,
    // not just different from a blank.
    EXPECT_NE(newline, escape);
    headless::savePng(::testing::TempDir() + "velox-glyphs.png");
  });
}

TEST_F(ShellProgram, AMissingStartupFileIsReportedOnceThenTheViewIsEmpty) {
  run({dir.path("missing.bin")}, [] {
    // 2 is the OS/2 error code for a file that was not found. Once the box is answered,
    // expectNoDialog makes sure that the message does not come a second time.
    answerMessage("DosOpen - ERROR ! Code=2");
    expectNoDialog();
    EXPECT_EQ(document.data, nullptr);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: ?");
    // The name is cleared after the failure, so nothing remains that could be loaded again.
    EXPECT_STREQ(startupFileName, "");
  });
}

TEST_F(ShellProgram, AStartupNameTooLongIsRefused) {
  // The name has 301 characters, more than the 260 of CCHMAXPATH. 206 is the OS/2 error code for a
  // file name that is too long.
  run({"/" + std::string(300, 'n')}, [] {
    answerMessage("DosOpen - ERROR ! Code=206");
    expectNoDialog();
    EXPECT_EQ(document.data, nullptr);
    EXPECT_EQ(startupFileNameTooLong, 0);
  });
}

TEST_F(ShellProgram, TheSizeQuestionComesOnlyAboveTheLimit) {
  // 1048576 bytes are 1 MB, so this file is one byte over and still loads without a question. The
  // file of 1048578 bytes below is the smallest that brings it up.
  dir.write("limit.bin", std::string(1048577, 'x'));
  run({dir.path("limit.bin")}, [] {
    expectNoDialog();
    EXPECT_EQ(document.length, 1048577);
  });
  dir.write("large.bin", std::string(1048578, 'x'));
  run({dir.path("large.bin")}, [] {
    // The size is shown rounded to one decimal place, so the two bytes over 1 MB do not appear:
    // 1048578 / 1048576 gives 1,0. Enter accepts, and the whole file is loaded.
    answerMessage("Zu ladene länge größer 1MB.\nLänge: 1,0MB");
    EXPECT_EQ(document.length, 1048578);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 1048578 - 00100002h");
  });
}

TEST_F(ShellProgram, CancellingTheSizeQuestionLeavesNoDocument) {
  dir.write("small.bin", "abc");
  dir.write("large.bin", std::string(1048578, 'x'));
  // A small file is loaded first so that there is a document to lose. By the time the size
  // question is refused the file dialog has been confirmed, and the old document is gone;
  // cancelling the file dialog itself, in the next case, keeps it.
  run({dir.path("small.bin")}, [this] {
    press(VK_F3);
    chooseInFileDialog(dir.path("large.bin"));
    answerMessage("Zu ladene länge größer 1MB.\nLänge: 1,0MB", VK_ESC);
    expectNoDialog();
    EXPECT_EQ(document.data, nullptr);
    EXPECT_EQ(document.fileLoaded, 0u);
    EXPECT_TRUE(rowShowsInk(0, 0, 40));  // "Keine Datei geladen."
    EXPECT_FALSE(rowShowsInk(1, 0, 70));
  });
}

TEST_F(ShellProgram, CancellingTheFileDialogKeepsTheDocumentAndItsChanges) {
  dir.write("data.bin", harness::counting(32));
  run({dir.path("data.bin")}, [] {
    // The two hex digits make up one byte, 0x41, written at the cursor on offset 0, where the test
    // data holds 0.
    harness::type("41");
    ASSERT_EQ(document.data[0], 0x41);
    ASSERT_EQ(unsavedChanges, 1);
    press(VK_F3);
    // This question comes before the file dialog, because unsavedChanges is set. Enter agrees to
    // go on, and still neither the document nor the flag may change until a file has been chosen.
    answerMessage("Aktuelle Datei wurde nach einer Änderung, nicht gesichert !\nNeue Datei laden ?");
    HWND fileDialog = harness::waitForDialog();
    ASSERT_NE(fileDialog, NULLHANDLE);
    press(VK_ESC);
    expectNoDialog();
    ASSERT_NE(document.data, nullptr);
    EXPECT_EQ(document.data[0], 0x41);
    EXPECT_EQ(unsavedChanges, 1);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 32 - 00000020h");
  });
}

// Typed into the file dialog: the name field takes the keys, umlauts and all, and the file of
// that name is loaded.
TEST_F(ShellProgram, AFileNameTypedIntoTheFileDialogIsLoaded) {
  dir.write("Grüße aus Köln.bin", harness::counting(20));
  run({}, [this] {
    press(VK_F3);
    ASSERT_TRUE(harness::chooseFile(dir.path("Grüße aus Köln.bin"), "Öffnen"));
    expectNoDialog();
    ASSERT_NE(document.data, nullptr);
    EXPECT_EQ(document.length, 20);
    EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 20 - 00000014h");
  });
}

TEST_F(ShellProgram, ASectionLoadsTheChosenRangeAsItsOwnAddresses) {
  dir.write("data.bin", harness::counting(64));
  struct Case {
    const char* start;
    const char* end;
  };
  // The same range in two notations: hexadecimal with 0x, and octal with a leading zero. Octal 020
  // is 16 and 037 is 31, and as both ends belong to the range, 31 - 16 + 1 gives 16 bytes.
  for (Case c : {Case{"0x10", "0x1F"}, Case{"020", "037"}}) {
    run({}, [this, c] {
      harness::command(cmdOpenSection);
      chooseInFileDialog(dir.path("data.bin"));
      HWND section = harness::waitForDialog();
      ASSERT_NE(section, NULLHANDLE);
      EXPECT_EQ(itemText(section, ctlSectionFileName), dir.path("data.bin"));
      // The dialog opens with the whole file as its range: 64 bytes run from 0 to 3Fh, and the
      // length is 40h. The entry fields show the same addresses with 0x in front and h behind.
      EXPECT_EQ(itemText(section, ctlSectionStart), "00000000h");
      EXPECT_EQ(itemText(section, ctlSectionStartEntry), "0x00000000h");
      EXPECT_EQ(itemText(section, ctlSectionEnd), "0000003Fh");
      EXPECT_EQ(itemText(section, ctlSectionEndEntry), "0x0000003Fh");
      EXPECT_EQ(itemText(section, ctlSectionLength), "00000040h");
      ASSERT_TRUE(harness::typeSection(c.start, c.end));
      clickControl(section, DID_OK);
      expectNoDialog();
      ASSERT_EQ(document.length, 16);
      // In the test data the byte at offset n has the value n, so a first byte of 16 proves that
      // loading began at file offset 0x10, although the document's own offsets start at 0.
      EXPECT_EQ(document.data[0], 16);
      EXPECT_EQ(document.topOffset, 0);
      EXPECT_EQ(view().cursorOffset, 0u);
      EXPECT_EQ(harness::menuText(itemFileLength), "Dateilänge: 16 - 00000010h");
      EXPECT_STREQ(loadScopeLabel, "Abschnitt");
      EXPECT_FALSE(rowShowsInk(1, 0, 80));  // one row only, addressed from 0
      headless::pressChar('i', KC_CTRL);
      HWND info = harness::waitForDialog();
      ASSERT_NE(info, NULLHANDLE);
      EXPECT_EQ(itemText(info, ctlInfoLoadScope), "Abschnitt");
      EXPECT_EQ(itemText(info, ctlInfoFileLength), "00000010h");
      // This is the value of the byte under the cursor, 16 or 10h, and not an address; the cursor
      // is on offset 0 of the section.
      EXPECT_EQ(itemText(info, ctlInfoByte), "10h");
      press(VK_ESC);
    });
  }
}

TEST_F(ShellProgram, AWrongSectionOrACancelledOneLeavesNoDocument) {
  dir.write("data.bin", harness::counting(64));
  for (bool cancel : {false, true}) {
    // A file is loaded at the start, so the checks at the end show that both a cancelled and a
    // wrong section drop the earlier document.
    run({dir.path("data.bin")}, [this, cancel] {
      harness::command(cmdOpenSection);
      chooseInFileDialog(dir.path("data.bin"));
      HWND section = harness::waitForDialog();
      ASSERT_NE(section, NULLHANDLE);
      if (cancel) {
        clickControl(section, DID_CANCEL);
      } else {
        // 64 is read as decimal and is one past the last offset of a 64-byte file, 63, so it is
        // the smallest end that must be refused.
        ASSERT_TRUE(harness::typeInto(WinWindowFromID(section, ctlSectionEndEntry), "64"));
        clickControl(section, DID_OK);
        answerMessage("Falsche Angaben -> Datei wird nicht geöffnet !");
      }
      expectNoDialog();
      EXPECT_EQ(document.data, nullptr);
      EXPECT_FALSE(rowShowsInk(1, 0, 70));
    });
  }
}

// Enter in either field opens the range as "Öffnen" does, a wrong range included; Enter on the
// focused "Anzeige" shows the range and keeps the dialog; Esc cancels.
TEST_F(ShellProgram, EnterInTheSectionDialogOpensAndEscCancels) {
  dir.write("data.bin", harness::counting(64));
  enum class Way { enterInStart, enterInEnd, enterOnAWrongEnd, escape };
  for (Way way : {Way::enterInStart, Way::enterInEnd, Way::enterOnAWrongEnd, Way::escape}) {
    run({}, [this, way] {
      harness::command(cmdOpenSection);
      chooseInFileDialog(dir.path("data.bin"));
      HWND section = harness::waitForDialog();
      ASSERT_NE(section, NULLHANDLE);
      // The wrong end, 0x40 or 64, is again the first address behind the file.
      ASSERT_TRUE(harness::typeSection("0x10", way == Way::enterOnAWrongEnd ? "0x40" : "0x1F"));
      if (way == Way::enterInStart) {
        // Typing into the start field again puts the focus there before Enter. 16 in decimal
        // equals the 0x10 it replaces, so the expected section stays the same.
        ASSERT_TRUE(harness::typeInto(WinWindowFromID(section, ctlSectionStartEntry), "16"));
      }
      if (way == Way::escape) {
        press(VK_ESC);
        expectNoDialog();
        EXPECT_EQ(document.data, nullptr);
        // Leaves only this lambda and so ends this run; the loop goes on with the next way.
        return;
      }
      press(VK_NEWLINE);
      if (way == Way::enterOnAWrongEnd) {
        answerMessage("Falsche Angaben -> Datei wird nicht geöffnet !");
        expectNoDialog();
        EXPECT_EQ(document.data, nullptr);
        return;
      }
      expectNoDialog();
      ASSERT_EQ(document.length, 16);
      EXPECT_EQ(document.data[0], 16);
      EXPECT_STREQ(loadScopeLabel, "Abschnitt");
    });
  }
  run({}, [this] {
    harness::command(cmdOpenSection);
    chooseInFileDialog(dir.path("data.bin"));
    HWND section = harness::waitForDialog();
    ASSERT_NE(section, NULLHANDLE);
    ASSERT_TRUE(harness::typeSection("0x10", "0x1F"));
    press(VK_TAB);  // from the end field to "Öffnen", then to "Anzeige"
    press(VK_TAB);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(section, ctlSectionShow));
    press(VK_NEWLINE);
    // The same window handle must still be active: it shows that the dialog stayed open instead of
    // being closed and opened anew.
    EXPECT_EQ(harness::activeDialog(), section);
    EXPECT_EQ(itemText(section, ctlSectionLength), "00000010h");
    EXPECT_EQ(headless::beeps().size(), 4u);
    press(VK_ESC);
    expectNoDialog();
  });
}

TEST_F(ShellProgram, TheExitConfirmationNamesTheReasonAndOnlyItsFirstButtonEnds) {
  dir.write("data.bin", harness::counting(32));
  run({dir.path("data.bin")}, [this] {
    harness::type("41");
    ASSERT_EQ(unsavedChanges, 1);
    // Three ways back to the editor: the button, Esc, the system menu's Close.
    for (int way = 0; way < 3; ++way) {
      // Posted rather than sent: WinSendMsg would return only once the message had been handled,
      // and this code must be free to answer the dialog that the message opens.
      WinPostMsg(harness::client(), WM_CLOSE, MPVOID, MPVOID);
      HWND exitDialog = harness::waitForDialog();
      ASSERT_NE(exitDialog, NULLHANDLE) << way;
      EXPECT_EQ(harness::windowText(exitDialog), "Dev Ezeroz beenden");
      EXPECT_EQ(itemText(exitDialog, ctlExitUnsaved), "Es wurde nach Edit nicht gespeichert !");
      // With no search running the field holds two blanks, not an empty text.
      EXPECT_EQ(itemText(exitDialog, ctlExitSearchRunning), "  ");
      if (way == 0) clickControl(exitDialog, DID_CANCEL);
      if (way == 1) press(VK_ESC);
      if (way == 2) {
        WinPostMsg(exitDialog, WM_CLOSE, MPVOID, MPVOID);
        harness::settle();
      }
      expectNoDialog();
      EXPECT_EQ(unsavedChanges, 1) << way;
      EXPECT_TRUE(WinIsWindowVisible(harness::frame())) << way;
      // The profile is written when the program ends, so a file here would mean that one of the
      // three ways back had ended it.
      EXPECT_FALSE(std::filesystem::exists(dir.path("VELOX.INI"))) << way;
    }
    WinPostMsg(harness::client(), WM_CLOSE, MPVOID, MPVOID);
    HWND exitDialog = harness::waitForDialog();
    ASSERT_NE(exitDialog, NULLHANDLE);
    clickControl(exitDialog, 1, false);
    // The loop ended: the profile is written after it.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir.path("VELOX.INI")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after 200 steps of 10 ms, about two seconds, so if no profile is
    // written the case fails here instead of hanging.
    EXPECT_TRUE(std::filesystem::exists(dir.path("VELOX.INI")));
  });
}

TEST_F(ShellProgram, TheInformationDialogWithNothingLoaded) {
  run({}, [] {
    press(VK_F1 + 0, 0);  // the help box, then back
    HWND help = harness::waitForDialog();
    ASSERT_NE(help, NULLHANDLE);
    EXPECT_EQ(harness::windowText(help), "Die Hilfe");
    clickControl(help, DID_OK);
    expectNoDialog();

    headless::pressChar('i', KC_CTRL);
    HWND info = harness::waitForDialog();
    ASSERT_NE(info, NULLHANDLE);
    EXPECT_EQ(harness::windowText(info), "Programm und Datei-Info");
    // With no document the numbers read as zeros and the names stay empty. The map is walked in
    // order of the control ids, and the id printed with a failure tells which field was wrong.
    const std::map<USHORT, std::string> expected = {
        {ctlInfoFileName, ""},          {ctlInfoDirectory, ""},          {ctlInfoFileType, ""},
        {ctlInfoLoadScope, ""},         {ctlInfoFileLength, "00000000h"}, {ctlInfoAddress, "00000000h"},
        {ctlInfoByte, "00h"},           {ctlInfoEditState, "gesichert"}, {ctlInfoSearchState, "keine"},
        {ctlInfoSearchText, ""},
    };
    for (const auto& [id, text] : expected) EXPECT_EQ(itemText(info, id), text) << id;
    clickControl(info, DID_OK);
    expectNoDialog();
  });
}

TEST_F(ShellProgram, TheInformationDialogAfterALoad) {
  std::string data = harness::counting(4096);
  data[0] = 'M';
  data[1] = 'Z';
  // The test data would hold 10h at offset 10h. The different value 41h makes sure that the byte
  // field shows the content and not the address.
  data[0x10] = 0x41;
  dir.write("PROG.EXE", data);
  run({dir.path("PROG.EXE")}, [this] {
    press(VK_DOWN);  // the cursor to offset 0x10
    ASSERT_EQ(view().cursorOffset, 0x10u);
    headless::pressChar('i', KC_CTRL);
    HWND info = harness::waitForDialog();
    ASSERT_NE(info, NULLHANDLE);
    const std::map<USHORT, std::string> expected = {
        {ctlInfoFileName, "PROG.EXE"},    {ctlInfoDirectory, dir.dir() + "/"}, {ctlInfoFileType, "Programmdatei"},
        {ctlInfoLoadScope, "alles"},      {ctlInfoFileLength, "00001000h"},    {ctlInfoAddress, "00000010h"},
        {ctlInfoByte, "41h"},             {ctlInfoEditState, "gesichert"},     {ctlInfoSearchState, "keine"},
    };
    for (const auto& [id, text] : expected) EXPECT_EQ(itemText(info, id), text) << id;
    press(VK_NEWLINE);
    expectNoDialog();
  });
}

// In an empty document no key finds a byte to move to: the cursor stays on address 0, so the
// mark stored there and the information dialog name 00000000h, and nothing is written or undone.
TEST_F(ShellProgram, InAnEmptyFileEveryKeyLeavesTheCursorOnAddressZero) {
  dir.write("empty.bin", "");
  run({dir.path("empty.bin")}, [] {
    ASSERT_EQ(harness::activeDialog(), NULLHANDLE);
    // An empty file is a loaded document with a length of 0, which is different from having no
    // document, where data is null.
    ASSERT_NE(document.data, nullptr);
    ASSERT_EQ(document.length, 0);
    for (USHORT key : {VK_RIGHT, VK_DOWN, VK_END, VK_PAGEDOWN, VK_LEFT, VK_UP, VK_HOME, VK_PAGEUP, VK_TAB, VK_F4}) {
      press(key);
      EXPECT_EQ(view().cursorOffset, 0u) << key;
    }
    // Two hex digits and a letter that is not one, so typing is tried both with keys that could
    // form a byte and with one that could not.
    harness::type("41Z");
    EXPECT_EQ(view().cursorOffset, 0u);
    EXPECT_EQ(unsavedChanges, 0);
    press(VK_F4, KC_CTRL);
    // The mark's menu item carries the stored address between asterisks, followed by a tab and the
    // shortcut, so the menu text shows what was stored.
    EXPECT_EQ(harness::menuText(cmdStoreMark1), "Adr.*00000000h*\tCTRL-F4");
    // Beeps from the keys above would otherwise be counted with the one that undo gives when it
    // has nothing to take back.
    headless::clearBeeps();
    harness::command(cmdUndo);
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{{2000, 50}})) << "something was left to undo";
    headless::pressChar('i', KC_CTRL);
    HWND info = harness::waitForDialog();
    ASSERT_NE(info, NULLHANDLE);
    EXPECT_EQ(itemText(info, ctlInfoAddress), "00000000h");
    EXPECT_EQ(itemText(info, ctlInfoFileLength), "00000000h");
    press(VK_NEWLINE);
    expectNoDialog();
  });
}

// Pictures of the shell's dialogs for a look by eye, in the test's temporary directory.
TEST_F(ShellProgram, TheDialogsAsTheyLook) {
  dir.write("data.bin", harness::counting(100));
  run({dir.path("data.bin")}, [this] {
    struct Shot {
      // A function for each dialog, because it must be opened within the loop, after the one
      // before has been closed.
      std::function<void()> open;
      const char* title;
      const char* file;
    };
    const Shot shots[] = {
        {[] { headless::pressChar('a', KC_CTRL); }, "", "velox-about.png"},
        {[] { headless::press(VK_F1); }, "Die Hilfe", "velox-help.png"},
        {[] { headless::pressChar('i', KC_CTRL); }, "Programm und Datei-Info", "velox-info.png"},
    };
    for (const Shot& shot : shots) {
      shot.open();
      HWND dialog = harness::waitForDialog();
      ASSERT_NE(dialog, NULLHANDLE) << shot.file;
      EXPECT_EQ(harness::windowText(dialog), shot.title);
      headless::savePng(::testing::TempDir() + shot.file);
      clickControl(dialog, DID_OK);
      expectNoDialog();
    }
    // The changed byte gives the exit dialog a reason to show. Cancelling that dialog keeps the
    // change, which is why the section command then asks about it first.
    harness::type("41");
    WinPostMsg(harness::client(), WM_CLOSE, MPVOID, MPVOID);
    HWND exitDialog = harness::waitForDialog();
    ASSERT_NE(exitDialog, NULLHANDLE);
    headless::savePng(::testing::TempDir() + "velox-exit.png");
    clickControl(exitDialog, DID_CANCEL);
    harness::command(cmdOpenSection);
    answerMessage("Aktuelle Datei wurde nach einer Änderung, nicht gesichert !\nNeue Datei laden ?");
    chooseInFileDialog(dir.path("data.bin"));
    HWND section = harness::waitForDialog();
    ASSERT_NE(section, NULLHANDLE);
    EXPECT_EQ(harness::windowText(section), "Datei Teilbereich auswählen");
    headless::savePng(::testing::TempDir() + "velox-section.png");
    press(VK_ESC);
  });
}

TEST_F(ShellProgram, CommandsThatNeedDataBeepWithoutIt) {
  run({}, [] {
    headless::clearBeeps();
    headless::pressChar('s', KC_CTRL);
    harness::settle();
    headless::pressChar('n', KC_CTRL);
    harness::settle();
    headless::pressChar('v', KC_CTRL);
    harness::settle();
    harness::command(cmdCombine);
    expectNoDialog();
    const headless::Beep beep{2000, 50};
    // The lists must match exactly, so each of the four commands gives one beep of the same kind
    // and no other sound comes between them.
    EXPECT_EQ(headless::beeps(), (std::vector<headless::Beep>{beep, beep, beep, beep}));
  });
}

TEST_F(ShellProgram, PrintingAnswersThatItIsNotThereYet) {
  run({}, [] {
    harness::command(cmdPrint);
    HWND box = harness::waitForDialog();
    ASSERT_NE(box, NULLHANDLE);
    // The title is read first because answerMessage closes the box.
    EXPECT_EQ(harness::windowText(box), "Drucken Info");
    answerMessage("Drucken noch nicht fertig.\nEventuell in der nächsten Version !", VK_ESC);
    expectNoDialog();
  });
}

TEST_F(ShellProgram, ACommandEndsAHalfTypedByteFirst) {
  dir.write("data.bin", harness::counting(32));
  run({dir.path("data.bin")}, [] {
    harness::type("4");
    ASSERT_TRUE(view().entryPending());
    harness::command(cmdCopy);  // Ctrl+c's id: nothing else happens
    EXPECT_FALSE(view().entryPending());
    // The single digit is dropped and not written: the byte keeps its 0 and nothing counts as
    // changed.
    EXPECT_EQ(document.data[0], 0);
    EXPECT_EQ(unsavedChanges, 0);
    // Alt combinations that are no accelerators reach nothing in the client.
    headless::pressChar('x', KC_ALT);
    harness::settle();
    EXPECT_EQ(document.data[0], 0);
    EXPECT_EQ(view().cursorOffset, 0u);
    expectNoDialog();
  });
}

TEST_F(ShellProgram, OverTheViewThePointerComesFromItsFile) {
  // The pointer file must be in place before the program starts, in the directory that run hands
  // to the harness.
  std::filesystem::copy_file(POINTER_FILE, dir.path("mpoint.ico"));
  run({}, [] {
    POINTL origin = harness::clientOrigin();
    headless::mouseMove(origin.x + 100, origin.y + 30);
    harness::settle();
    headless::Overlays overlays = headless::overlays();
    EXPECT_FALSE(overlays.pointerHidden);
    ASSERT_EQ(overlays.pointerCx, 32);
    ASSERT_EQ(overlays.pointerCy, 32);
    // Checked with ASSERT because the lines below index the image, which holds 32 rows of 32
    // pixels.
    ASSERT_EQ(overlays.pointerImage.size(), 32u * 32u);
    // Rows from the top: the red dot in the middle, the black cross hair, a clear corner.
    EXPECT_EQ(overlays.pointerImage[15 * 32 + 16], 0xFFFF0000u);
    // The index is row * 32 + column, so this is row 15, column 5. The top byte of a pixel is its
    // opacity: FF is solid, and the 0 in the corner is fully clear.
    EXPECT_EQ(overlays.pointerImage[15 * 32 + 5], 0xFF000000u);
    EXPECT_EQ(overlays.pointerImage[0] >> 24, 0u);
  });
}

TEST_F(ShellProgram, WithoutThePointerFileNoPointerShowsOverTheView) {
  // Neither in the current directory nor beside this test program.
  run({}, [] {
    POINTL origin = harness::clientOrigin();
    // The title bar's arrow first.
    HWND title = WinWindowFromID(harness::frame(), FID_TITLEBAR);
    POINTL onTitle{30, 5};
    WinMapWindowPoints(title, HWND_DESKTOP, &onTitle, 1);
    headless::mouseMove(onTitle.x, onTitle.y);
    harness::settle();
    // Shows that the pointer is visible elsewhere, so that the hidden one further down is the
    // view's doing.
    EXPECT_FALSE(headless::overlays().pointerHidden);
    headless::mouseMove(origin.x + 100, origin.y + 30);
    harness::settle();
    EXPECT_TRUE(headless::overlays().pointerHidden);
  });
}

TEST_F(ShellProgram, TheTypeOfTheFileComesFromItsFirstTwoBytes) {
  struct Case {
    std::string bytes;
    const char* type;
  };
  // Two bytes are enough, as "BM" shows; capitals matter, since "mz" is unknown; and a file of one
  // byte is too short to have a type.
  for (const Case& c : {Case{"MZ..", "Programmdatei"}, Case{"BM", "Bitmap-Datei"}, Case{"CI", "Icon für OS/2"},
                        Case{"mz", "unbekannt"}, Case{"M", "unbekannt"}}) {
    dir.write("typed.bin", c.bytes);
    run({dir.path("typed.bin")}, [c] { EXPECT_STREQ(fileTypeText, c.type) << c.bytes; });
  }
}

TEST_F(ShellProgram, AFirstStartWritesEveryKeyWithTheFirstPlacement) {
  run({}, [] {
    SWP position{};
    WinQueryWindowPos(harness::frame(), &position);
    EXPECT_EQ(position.x, 100);
    EXPECT_EQ(position.y, 100);
    EXPECT_EQ(position.cx, 600);
    EXPECT_EQ(position.cy, 200);
    EXPECT_TRUE(menuChecked(cmdSaveSettingsOnExit));
    for (USHORT id : {cmdRecentFile1, cmdRecentFile2, cmdRecentFile3, itemRecentFilesSeparator})
      EXPECT_FALSE(menuHasItem(id)) << id;
    // The counterpart to the loop above: it shows that menuHasItem does find an item that exists.
    EXPECT_TRUE(menuHasItem(cmdPrint));
  });
  Profile profile = Profile::read(profilePath());
  // That is the full list Profile::read looks for, so a first start leaves none of the keys out.
  EXPECT_EQ(profile.keys.size(), 8u);
  EXPECT_EQ(profile.number("ENDESAVE"), 1);
  EXPECT_EQ(profile.number("WINDOWX"), 100);
  EXPECT_EQ(profile.number("WINDOWY"), 100);
  EXPECT_EQ(profile.number("WINDOWCX"), 600);
  EXPECT_EQ(profile.number("WINDOWCY"), 200);
  for (const char* key : {"DATEI1", "DATEI2", "DATEI3"}) {
    // An unused entry is still written at its full 256 bytes, all read back as an empty name.
    EXPECT_EQ(profile.keys[key].size(), 256u) << key;
    EXPECT_EQ(profile.entry(key), "") << key;
  }
}

TEST_F(ShellProgram, WithoutWindowKeysTheFirstPlacementAndAnEmptyListStay) {
  // The profile names a recent file but has no window keys. The entry is then not taken over, so
  // neither its menu item nor the separator appears.
  writeProfile(profilePath(), {{"ENDESAVE", 0}}, {{"DATEI1", "/x/a.bin"}, {"DATEI2", ""}, {"DATEI3", ""}});
  run({}, [] {
    SWP position{};
    WinQueryWindowPos(harness::frame(), &position);
    EXPECT_EQ(position.x, 100);
    EXPECT_EQ(position.cy, 200);
    EXPECT_FALSE(menuChecked(cmdSaveSettingsOnExit));
    for (USHORT id : {cmdRecentFile1, cmdRecentFile2, cmdRecentFile3, itemRecentFilesSeparator})
      EXPECT_FALSE(menuHasItem(id)) << id;
  });
  Profile profile = Profile::read(profilePath());
  EXPECT_EQ(profile.number("ENDESAVE"), 0);
  EXPECT_FALSE(profile.has("WINDOWX"));
  // The entry given above has been overwritten with an empty one. So the recent files are written
  // at the end even with the switch off, while the window keys are not.
  EXPECT_EQ(profile.entry("DATEI1"), "");
}

TEST_F(ShellProgram, AStoredPlacementIsUsedAndSavingOnDemandIgnoresTheSwitch) {
  writeProfile(profilePath(), {{"ENDESAVE", 0}, {"WINDOWX", 50}, {"WINDOWY", 60}, {"WINDOWCX", 500}, {"WINDOWCY", 300}},
               {{"DATEI1", ""}, {"DATEI2", ""}, {"DATEI3", ""}});
  run({}, [this] {
    SWP position{};
    WinQueryWindowPos(harness::frame(), &position);
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(position.y, 60);
    EXPECT_EQ(position.cx, 500);
    EXPECT_EQ(position.cy, 300);
    EXPECT_FALSE(menuChecked(cmdSaveSettingsOnExit));
    // Moved by its title bar, saved on demand, moved again.
    dragFrameBy(40, -30);
    WinQueryWindowPos(harness::frame(), &position);
    // From the stored place 50, 60 the drag by 40, -30 leads to 90, 30; a negative dy moves the
    // frame down.
    ASSERT_EQ(position.x, 90);
    ASSERT_EQ(position.y, 30);
    harness::command(cmdSaveSettings);
    EXPECT_FALSE(menuChecked(cmdSaveSettingsOnExit));
    Profile saved = Profile::read(profilePath());
    // Saving on demand writes 1 for the switch although the menu item stays unchecked. The
    // program's own setting is still off, and the end of the run puts the 0 back.
    EXPECT_EQ(saved.number("ENDESAVE"), 1);
    EXPECT_EQ(saved.number("WINDOWX"), 90);
    EXPECT_EQ(saved.number("WINDOWY"), 30);
    dragFrameBy(20, 10);
  });
  Profile profile = Profile::read(profilePath());
  EXPECT_EQ(profile.number("ENDESAVE"), 0);
  // The second drag took the frame to 110, 40. With the switch off that place is not saved, so the
  // one saved on demand remains.
  EXPECT_EQ(profile.number("WINDOWX"), 90);
  EXPECT_EQ(profile.number("WINDOWY"), 30);
  // And the next start stands where the profile says.
  run({}, [] {
    SWP position{};
    WinQueryWindowPos(harness::frame(), &position);
    EXPECT_EQ(position.x, 90);
    EXPECT_EQ(position.y, 30);
  });
}

TEST_F(ShellProgram, TheSwitchFollowsItsMenuItem) {
  run({}, [] {
    EXPECT_TRUE(menuChecked(cmdSaveSettingsOnExit));
    harness::command(cmdSaveSettingsOnExit);
    EXPECT_FALSE(menuChecked(cmdSaveSettingsOnExit));
    EXPECT_EQ(saveSettingsOnExit, 0);
    harness::command(cmdSaveSettingsOnExit);
    EXPECT_TRUE(menuChecked(cmdSaveSettingsOnExit));
    // The third change leaves the switch off when the program ends, which is why the profile
    // afterwards has no window keys.
    harness::command(cmdSaveSettingsOnExit);
  });
  Profile profile = Profile::read(profilePath());
  EXPECT_EQ(profile.number("ENDESAVE"), 0);
  EXPECT_FALSE(profile.has("WINDOWX"));
}

TEST_F(ShellProgram, AnEntryWithoutItsEndIsReadAsAName) {
  writeProfile(profilePath(), {{"ENDESAVE", 1}, {"WINDOWX", 100}, {"WINDOWY", 100}, {"WINDOWCX", 600}, {"WINDOWCY", 200}},
               {{"DATEI2", ""}, {"DATEI3", ""}});
  // Written directly because writeProfile ends each entry with a zero. The window keys above are
  // needed too, as without them the stored list is not taken over.
  HINI ini = PrfOpenProfile(0, profilePath().c_str());
  const std::string unterminated(256, 'A');
  PrfWriteProfileData(ini, "VELOX", "DATEI1", unterminated.data(), 256);
  PrfCloseProfile(ini);
  run({}, [] {
    // Of the 256 characters 255 remain: the last byte has to give way to the terminating zero.
    EXPECT_EQ(harness::menuText(cmdRecentFile1), std::string(255, 'A'));
    EXPECT_EQ(std::strlen(recentFiles.recentFile1), 255u);
  });
}

TEST_F(ShellProgram, RecentFilesKeepTheNewestFirst) {
  for (const char* name : {"K", "L", "M", "N"}) dir.write(name, name);
  struct Case {
    USHORT item;           // the recent-file item chosen, or 0 ...
    const char* argument;  // ... for a file named on the command line
    const char* after[3];
  };
  // Each case starts from the list K, L, M. A chosen file moves to the front and those before it
  // move down one place: choosing L gives L, K, M. A new file N pushes out the last, M, and
  // choosing K changes nothing.
  const Case cases[] = {
      {cmdRecentFile2, nullptr, {"L", "K", "M"}},
      {cmdRecentFile3, nullptr, {"M", "K", "L"}},
      {0, "N", {"N", "K", "L"}},
      {cmdRecentFile1, nullptr, {"K", "L", "M"}},
  };
  for (const Case& c : cases) {
    // The run before has saved its own order in the same directory, so the profile is set up again
    // for each case.
    writeProfile(profilePath(), {{"ENDESAVE", 1}, {"WINDOWX", 100}, {"WINDOWY", 100}, {"WINDOWCX", 600}, {"WINDOWCY", 200}},
                 {{"DATEI1", dir.path("K")}, {"DATEI2", dir.path("L")}, {"DATEI3", dir.path("M")}});
    std::vector<std::string> arguments;
    if (c.argument) arguments.push_back(dir.path(c.argument));
    run(arguments, [this, c] {
      // A file named on the command line is already at the head of the list once the program is
      // up, while the recent items are yet to be chosen.
      EXPECT_EQ(harness::menuText(cmdRecentFile1), dir.path(c.argument ? c.argument : "K"));
      if (c.item != 0) {
        harness::command(c.item);
        expectNoDialog();
        ASSERT_NE(document.data, nullptr);
      }
    });
    Profile profile = Profile::read(profilePath());
    EXPECT_EQ(profile.entry("DATEI1"), dir.path(c.after[0])) << c.item;
    EXPECT_EQ(profile.entry("DATEI2"), dir.path(c.after[1])) << c.item;
    EXPECT_EQ(profile.entry("DATEI3"), dir.path(c.after[2])) << c.item;
  }
}

TEST_F(ShellProgram, OnlyTheRecentItemsAtTheFirstPaintExistForTheRun) {
  dir.write("a.bin", "a");
  dir.write("b.bin", "b");
  writeProfile(profilePath(), {{"ENDESAVE", 1}, {"WINDOWX", 100}, {"WINDOWY", 100}, {"WINDOWCX", 600}, {"WINDOWCY", 200}},
               {{"DATEI1", dir.path("a.bin")}, {"DATEI2", ""}, {"DATEI3", ""}});
  run({}, [this] {
    EXPECT_EQ(harness::menuText(cmdRecentFile1), dir.path("a.bin"));
    EXPECT_FALSE(menuHasItem(cmdRecentFile2));
    EXPECT_FALSE(menuHasItem(cmdRecentFile3));
    EXPECT_TRUE(menuHasItem(itemRecentFilesSeparator));
    press(VK_F3);
    chooseInFileDialog(dir.path("b.bin"));
    expectNoDialog();
    // The first item exists, so it takes the new name. The older file moves to second place in the
    // list, as recentFile2 shows, but gets no menu item during this run.
    EXPECT_EQ(harness::menuText(cmdRecentFile1), dir.path("b.bin"));
    EXPECT_FALSE(menuHasItem(cmdRecentFile2));
    EXPECT_STREQ(recentFiles.recentFile2, dir.path("a.bin").c_str());
  });
}

}  // namespace
