// Message boxes: their answers to the keys and to Close, their look and where they stand.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/dialog/dialog_fixture.h"

namespace {

using namespace dlgtest;

// One row of the table below: a box style, what is done to the box, and the answer WinMessageBox
// must return. The name becomes part of the test's name, so it has to be unique and free of
// spaces.
struct BoxCase {
  const char* name;
  ULONG style;
  USHORT vk;        // the key pressed, or 0 for the system menu's Close
  ULONG expected;
};

class MessageBoxAnswers : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAnswers, AnswerTheKey) {
  const BoxCase& c = GetParam();
  ULONG answer = 0;
  runDriven([&] { answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Frage?", "Titel", 0, c.style); },
            [&] {
              HWND box = WinQueryActiveWindow(HWND_DESKTOP);
              // Leaves only the lambda; the answer then stays whatever the box returns once
              // runDriven has ended it.
              ASSERT_NE(box, NULLHANDLE);
              if (c.vk) {
                headless::press(c.vk);
              } else {
                // Posted and not sent, so that the thread running the box takes it from its own
                // queue.
                WinPostMsg(box, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
              }
            });
  EXPECT_EQ(answer, c.expected);
}

// A box with only an OK button has no Cancel to give, so Esc and Close answer MBID_OK there.
// MB_DEFBUTTON2 moves the default to the second button, which turns Enter into No.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxAnswers,
    testing::Values(BoxCase{"OkCancelEsc", MB_OKCANCEL | MB_QUERY, VK_ESC, MBID_CANCEL},
                    BoxCase{"OkCancelEnter", MB_OKCANCEL | MB_QUERY, VK_NEWLINE, MBID_OK},
                    BoxCase{"OkCancelClose", MB_OKCANCEL, 0, MBID_CANCEL},
                    BoxCase{"OkEsc", MB_OK | MB_ERROR, VK_ESC, MBID_OK},
                    BoxCase{"OkEnter", MB_OK | MB_ERROR, VK_NEWLINE, MBID_OK},
                    BoxCase{"OkClose", MB_OK | MB_MOVEABLE, 0, MBID_OK},
                    BoxCase{"SecondDefault", MB_YESNO | MB_DEFBUTTON2, VK_NEWLINE, MBID_NO}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(MessageBox, IsCentredSizedToItsLinesAndModalToItsOwner) {
  // A plain static window near a corner serves as owner: enough to show that it is disabled, and
  // far enough off to show that the box is not centred on it.
  HWND owner = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 10, 10, 100, 100, NULLHANDLE,
                               HWND_TOP, 7, nullptr, nullptr);
  bool ownerDisabled = false;
  std::string shortLine = "Kurz";
  std::string longLine = "Eine sehr viel längere Zeile, die den Kasten breit macht";
  SWP one{}, two{};
  runDriven([&] { WinMessageBox(HWND_DESKTOP, owner, shortLine.c_str(), "Fehler", 0, MB_OK | MB_MOVEABLE); },
            [&] {
              HWND box = WinQueryActiveWindow(HWND_DESKTOP);
              one = positionOf(box);
              // Has to be read while the box is up; once it has been answered the owner is enabled
              // again.
              ownerDisabled = !WinIsWindowEnabled(owner);
              EXPECT_EQ(textOf(box), "Fehler");
              headless::press(VK_NEWLINE);
            });
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(WinIsWindowEnabled(owner));
  // Keeps the short line and adds a longer one, so the second box must grow in both width and
  // height.
  std::string twoLines = shortLine + "\n" + longLine;
  runDriven([&] { WinMessageBox(HWND_DESKTOP, owner, twoLines.c_str(), "Fehler", 0, MB_OK); },
            [&] {
              HWND box = WinQueryActiveWindow(HWND_DESKTOP);
              two = positionOf(box);
              headless::press(VK_NEWLINE);
            });
  EXPECT_GT(two.cx, one.cx);
  EXPECT_GT(two.cy, one.cy);
  for (const SWP& s : {one, two}) {
    // Compares the middle of the box with a fixed desktop point: x = 362 and cx = 301 give 362 +
    // 150 = 512. The tolerance of 2 allows for halves lost in integer division.
    EXPECT_NEAR(s.x + s.cx / 2, 512, 2);
    EXPECT_NEAR(s.y + s.cy / 2, 384, 2);
  }
  WinDestroyWindow(owner);
}

// The texts of the box's static texts, top to bottom, each line ended by a "\n".
std::string shownLines(HWND box) {
  std::vector<std::pair<LONG, std::string>> lines;
  for (HWND child = WinQueryWindow(box, QW_TOP); child; child = WinQueryWindow(child, QW_NEXT)) {
    char className[32] = "";
    WinQueryClassName(child, sizeof className, className);
    SWP s = positionOf(child);
    bool text = (WinQueryWindowULong(child, QWL_STYLE) & 0x0F) == SS_TEXT;
    if (std::string(className) == "#5" && text) lines.emplace_back(-s.y, textOf(child));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const auto& line : lines) text += line.second + "\n";
  return text;
}

// A file's full path in a message (a start's recovery names the file it put back) can be far
// wider than the desktop: it is broken into lines, between its folders where it has any; the box
// stands wholly on the desktop, and read together its lines give the whole text.
TEST(MessageBox, BreaksALineTheDesktopCannotHold) {
  std::string path;
  while (path.size() < 240) path += "/Unterverzeichnis-" + std::to_string(path.size());
  path += "/Datei.bin";
  const std::string heading = "Datei wurde nach einem Abbruch wiederhergestellt:";
  struct Case {
    std::string text;
    std::string shownStart;  // how the lines begin
  } cases[] = {{heading + "\n" + path, heading + "\n/Unterverzeichnis-0/"},
               {std::string(300, 'W'), "WWW"}};
  for (const Case& c : cases) {
    SWP box{};
    std::string shown;
    runDriven([&] { WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, c.text.c_str(), "Information", 0, MB_OK | MB_INFORMATION); },
              [&] {
                HWND hwnd = WinQueryActiveWindow(HWND_DESKTOP);
                box = positionOf(hwnd);
                shown = shownLines(hwnd);
                headless::press(VK_NEWLINE);
              });
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.cx, 1024);
    EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 3) << shown;
    EXPECT_EQ(shown.compare(0, c.shownStart.size(), c.shownStart), 0) << shown;
    std::string joined = shown, whole = c.text;
    std::erase(joined, '\n');
    std::erase(whole, '\n');
    EXPECT_EQ(joined, whole);
  }
}

}  // namespace
