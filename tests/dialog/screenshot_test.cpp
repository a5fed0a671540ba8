// Pictures of a message box, the file dialog and the combine dialog, written beside the test binary
// for a person to look at; the checks here are only that they show what they should.
#include <algorithm>
#include <string>

#include "resources/ids.h"
#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

std::string outputPath(const char* name) { return std::string(DIALOG_TEST_OUTPUT_DIR) + "/" + name; }

// Turns origin and size into the edges savePng takes: a window at 100, 80 of 406 x 326 gives 100,
// 80, 506, 406.
RECTL areaOf(HWND hwnd) {
  SWP s = positionOf(hwnd);
  return RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
}

TEST(Screenshot, ErrorMessageBox) {
  // The box is modal: this call comes back only once the second function, which acts while the box
  // is open, has pressed a key.
  runDriven([] {
              WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "DosOpen - ERROR ! Code=2\nDie Datei ist nicht da.", "Fehler", 0,
                            MB_OK | MB_ERROR | MB_MOVEABLE);
            },
            [] {
              HWND box = WinQueryActiveWindow(HWND_DESKTOP);
              // The picture has to come before the key, since Enter ends the box and its window.
              EXPECT_TRUE(headless::savePng(outputPath("messagebox_error.png"), areaOf(box)));
              // The icon's red disc is there.
              HWND icon = NULLHANDLE;
              // The low four style bits hold a static's kind. The walk goes on to the last child,
              // so the last match is the one kept.
              for (HWND w = WinQueryWindow(box, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT))
                if ((WinQueryWindowULong(w, QWL_STYLE) & 0x0F) == SS_ICON) icon = w;
              ASSERT_NE(icon, NULLHANDLE);
              // The point counts from the icon's lower left corner; onDesktop turns it into the
              // desktop position that pixel reads.
              POINTL red = onDesktop(icon, 6, 16);
              EXPECT_EQ(headless::pixel(red.x, red.y), 0xFF0000u);
              headless::press(VK_NEWLINE);
            });
}

TEST(Screenshot, EveryControlKind) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND dlg = lastDialog;
              // The states are set by message, not by clicks, which leaves the focus in the entry
              // field, where typeText below puts its characters.
              WinSendDlgItemMsg(dlg, radio2Id, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, checkId, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              for (const char* line : {"erste", "zweite", "dritte", "vierte", "fünfte"})
                WinSendDlgItemMsg(dlg, listId, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line));
              // Items count from 0, and LIT_END appended them in order, so 1 selects "zweite".
              WinSendDlgItemMsg(dlg, listId, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
              WinSetDlgItemText(dlg, mleId, "Mehrzeiliger Text, der umbrochen wird.");
              headless::typeText("Eingabe");
              // Waits until the typed keys and the repainting are done; a picture taken earlier
              // could lack them.
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("controls.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
}

// A file dialog record that lists the folder the pictures go to.
FILEDLG fileRecord(ULONG fl, const char* title) {
  // Zeroed first, so the fields not set below, among them the dialog procedure, stay null or 0.
  FILEDLG record{};
  record.cbSize = sizeof record;
  record.fl = fl;
  // The record holds only the pointer, so the title must live as long as the record; the callers
  // pass literals.
  record.pszTitle = const_cast<PSZ>(title);
  std::string start = std::string(DIALOG_TEST_OUTPUT_DIR) + "/*.*";
  // std::string::copy writes no terminator. Leaving out the last byte keeps a zero from the
  // cleared record at the end, and a path too long for the field is cut.
  start.copy(record.szFullFile, sizeof record.szFullFile - 1);
  return record;
}

TEST(Screenshot, FileDialog) {
  FILEDLG record = fileRecord(FDS_OPEN_DIALOG | FDS_CENTER, "Datei öffnen");
  runDriven([&] { WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &record); },
            [] {
              // The file dialog runs without recordingProc, so its window is found as the active
              // one and not through lastDialog.
              HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
              EXPECT_TRUE(headless::savePng(outputPath("filedialog.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
  // WinFileDlg leaves its outcome in the record, which the first function captured by reference;
  // Esc must give DID_CANCEL.
  EXPECT_EQ(record.lReturn, DID_CANCEL);
}

TEST(Screenshot, CombineDialog5057) {
  // Checked first, because without the template WinDlgBox returns at once with DID_ERROR and there
  // is no dialog to fill.
  ASSERT_NE(PmFindDialog(dlgCombine), nullptr);
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, dlgCombine, nullptr); },
            [] {
              HWND dlg = lastDialog;
              WinSendDlgItemMsg(dlg, ctlCombineNoShift, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, ctlCombineXor, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, ctlCombineShiftCount, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("0"));
              WinSetDlgItemText(dlg, ctlCombineOperand, "41 42 43");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("dialog5057.png"), areaOf(dlg)));
              EXPECT_EQ(textOf(dlg), "Roz-Idir Verknüpfung");
              headless::press(VK_ESC);
            });
}

TEST(Screenshot, TextDialog5093) {
  ASSERT_NE(PmFindDialog(dlgText), nullptr);
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, dlgText, nullptr); },
            [] {
              HWND dlg = lastDialog;
              std::string text;
              // The 120 pieces hold no line break, so the lines in the picture come from the
              // field's own wrapping.
              for (int i = 0; i < 120; ++i) text += "Zeile " + std::to_string(i) + " mit etwas Text darin, ";
              WinSetDlgItemText(dlg, ctlTextField, text.c_str());
              // The first piece is 30 characters long, so offsets 7 to 40 run from just after
              // "Zeile 0" to the "mi" in the second piece.
              WinSendDlgItemMsg(dlg, ctlTextField, MLM_SETSEL, MPFROMLONG(7), MPFROMLONG(40));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("dialog5093.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
}

}  // namespace

namespace {

// The program's main window as a user has it behind every dialog: the standard frame with
// main menu at its first-run place, a white client.
MRESULT whiteClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  RECTL all;
  // WinBeginPaint also marks the update region as painted; without this pair WM_PAINT would keep
  // coming.
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  WinQueryWindowRect(hwnd, &all);
  WinFillRect(hps, &all, CLR_WHITE);
  WinEndPaint(hps);
  return 0;
}

// Each test gets a new frame with its client from SetUp and loses both in TearDown. Tests pass the
// client as owner and use bothAreas to picture the dialog with the frame behind it.
class OverMainWindow : public testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    // The fixture is made anew for each test but the window class stays registered, hence the
    // static flag. A failed registration leaves it false, so the next test tries again.
    if (!registered) registered = WinRegisterClass(hab, "WhiteClient", whiteClientProc, CS_SIZEREDRAW, 4);
    ULONG flags = 0xCC7F;
    // With style 0 the frame starts hidden; it appears only when WinSetWindowPos below has given
    // it its place and size.
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "WhiteClient", "Dev - Ezeroz", 0, NULLHANDLE, resMainWindow,
                               &client);
    ASSERT_NE(frame, NULLHANDLE);
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 600, 200, SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
  }
  // Destroying the frame destroys its child, the client, too.
  void TearDown() override { WinDestroyWindow(frame); }

  // The frame and the window on top of it together, the way they overlap on the desktop.
  RECTL bothAreas(HWND top) const {
    // The smallest rectangle around both: the frame at 100, 100 to 700, 300 and a dialog at 300,
    // 200 to 500, 500 give 100, 100 to 700, 500.
    RECTL a = areaOf(frame), b = areaOf(top);
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom), std::max(a.xRight, b.xRight),
                 std::max(a.yTop, b.yTop)};
  }

  HWND frame = NULLHANDLE;
  HWND client = NULLHANDLE;
};

// Every top-level window of the dialog lies on the desktop, and each control lies inside its
// dialog's client area, below the title bar.
void expectControlsInside(HWND dlg) {
  SWP d = positionOf(dlg);
  EXPECT_GE(d.x, 0);
  EXPECT_GE(d.y, 0);
  HWND title = WinWindowFromID(dlg, FID_TITLEBAR);
  // Heights count upwards, so the title bar's y is its lower edge and the limit for the controls.
  // Without a title bar the limit is the dialog's full height.
  LONG top = title ? positionOf(title).y : d.cy;
  for (HWND w = WinQueryWindow(dlg, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
    USHORT id = WinQueryWindowUShort(w, QWS_ID);
    // The frame's own controls belong in the title bar's row, and hidden ones cannot be seen to
    // overlap.
    if (w == title || id == FID_SYSMENU || id == FID_MINMAX || !WinIsWindowVisible(w)) continue;
    // A child's position counts from the dialog's lower left corner, so it is compared with 0 and
    // d.cx, without adding d.x.
    SWP c = positionOf(w);
    EXPECT_LE(c.y + c.cy, top) << "control " << id << " reaches into the title bar";
    EXPECT_GE(c.x, 0) << "control " << id;
    EXPECT_LE(c.x + c.cx, d.cx) << "control " << id;
    EXPECT_GE(c.y, 0) << "control " << id;
  }
}

// The exit dialog has a system menu and no icon: its button shows the menu's bar, a white bar
// edged in black across the button's middle, not an empty button.
TEST_F(OverMainWindow, SystemMenuWithoutIconShowsItsBar) {
  // A lambda can capture a local by value but not a member, and this copy spares it the this
  // pointer.
  HWND owner = client;
  runDriven([owner] { WinDlgBox(HWND_DESKTOP, owner, dlgtest::recordingProc, NULLHANDLE, dlgExit, nullptr); },
            [] {
              HWND button = WinWindowFromID(dlgtest::lastDialog, FID_SYSMENU);
              ASSERT_NE(button, NULLHANDLE);
              SWP at = positionOf(button);
              LONG black = 0, whiteInMiddle = 0;
              for (LONG y = 0; y < at.cy; ++y)
                for (LONG x = 0; x < at.cx; ++x) {
                  POINTL p = onDesktop(button, x, y);
                  uint32_t rgb = headless::pixel(p.x, p.y);
                  // The middle third of one row: in a button of 20 x 20, x from 7 to 12 at y 10.
                  bool middle = x > at.cx / 3 && x < at.cx * 2 / 3 && y == at.cy / 2;
                  if (rgb == 0x000000u) ++black;
                  if (middle && rgb == 0xFFFFFFu) ++whiteInMiddle;
                }
              // The division comes first, so this is the width rounded down to an even number, 20
              // for 21: two edges, each at least half the button wide.
              EXPECT_GE(black, at.cx / 2 * 2) << "the bar's black edge";
              EXPECT_GT(whiteInMiddle, 0) << "the bar's white inside";
              headless::press(VK_ESC);
            });
}

// WithParamInterface adds only GetParam; TestWithParam would bring in a second testing::Test
// beside the fixture's.
class ProgramDialogPicture : public OverMainWindow, public testing::WithParamInterface<ULONG> {};

TEST_P(ProgramDialogPicture, IsWritten) {
  ULONG id = GetParam();
  HWND owner = client;
  runDriven([id, owner] { WinDlgBox(HWND_DESKTOP, owner, dlgtest::recordingProc, NULLHANDLE, id, nullptr); },
            [this, id] {
              HWND dlg = dlgtest::lastDialog;
              // The id is part of the name, so the instances do not overwrite each other: 5079
              // writes dialog5079.png.
              std::string name = "dialog" + std::to_string(id) + ".png";
              EXPECT_TRUE(headless::savePng(outputPath(name.c_str()), bothAreas(dlg)));
              expectControlsInside(dlg);
              headless::press(VK_ESC);
            });
}

// An id added here gets both a picture and the layout check; it needs a template that WinDlgBox
// can find.
INSTANTIATE_TEST_SUITE_P(Dialogs, ProgramDialogPicture,
                         testing::Values(5079u, 5087u, 5001u, 5038u, 5039u, 5040u, 5057u, 5031u, 5054u, 5091u,
                                         5093u));

struct BoxPicture {
  ULONG style;
  const char* file;
};

class MessageBoxPicture : public OverMainWindow, public testing::WithParamInterface<BoxPicture> {};

TEST_P(MessageBoxPicture, IsWritten) {
  BoxPicture box = GetParam();
  HWND owner = client;
  runDriven([box, owner] {
              // MB_MOVEABLE is added for every case, so the list below names only buttons and
              // icon.
              WinMessageBox(HWND_DESKTOP, owner, "Die Datei ist schreibgeschützt.\nTrotzdem weiter?", "Dev - Ezeroz",
                            0, box.style | MB_MOVEABLE);
            },
            [this, box] {
              HWND shown = WinQueryActiveWindow(HWND_DESKTOP);
              EXPECT_TRUE(headless::savePng(outputPath(box.file), bothAreas(shown)));
              // Esc ends both kinds of box: one with only OK answers MBID_OK, one with Cancel
              // answers MBID_CANCEL.
              headless::press(VK_ESC);
            });
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxPicture,
                         testing::Values(BoxPicture{MB_OK | MB_ERROR, "over_main_error.png"},
                                         BoxPicture{MB_OKCANCEL | MB_WARNING, "over_main_warning.png"}));

TEST_F(OverMainWindow, FileDialogPicture) {
  FILEDLG record = fileRecord(FDS_SAVEAS_DIALOG | FDS_CENTER, "Datei sichern");
  HWND owner = client;
  runDriven([&record, owner] { WinFileDlg(HWND_DESKTOP, owner, &record); },
            [this] {
              HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
              EXPECT_TRUE(headless::savePng(outputPath("over_main_filedialog.png"), bothAreas(dlg)));
              // Holds the file dialog to the same layout rules as the program's own dialogs.
              expectControlsInside(dlg);
              headless::press(VK_ESC);
            });
  EXPECT_EQ(record.lReturn, DID_CANCEL);
}

}  // namespace
