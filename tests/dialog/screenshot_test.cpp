// Pictures of a message box, the file dialog and dialog 5057, written beside the test binary
// for a person to look at; the checks here are only that they show what they should.
#include <string>

#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

std::string outputPath(const char* name) { return std::string(DIALOG_TEST_OUTPUT_DIR) + "/" + name; }

RECTL areaOf(HWND hwnd) {
  SWP s = positionOf(hwnd);
  return RECTL{s.x, s.y, s.x + s.cx, s.y + s.cy};
}

TEST(Screenshot, ErrorMessageBox) {
  runDriven([] {
              WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "DosOpen - ERROR ! Code=2\nDie Datei ist nicht da.", "Fehler", 0,
                            MB_OK | MB_ERROR | MB_MOVEABLE);
            },
            [] {
              HWND box = WinQueryActiveWindow(HWND_DESKTOP);
              EXPECT_TRUE(headless::savePng(outputPath("messagebox_error.png"), areaOf(box)));
              // The icon's red disc is there.
              HWND icon = NULLHANDLE;
              for (HWND w = WinQueryWindow(box, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT))
                if ((WinQueryWindowULong(w, QWL_STYLE) & 0x0F) == SS_ICON) icon = w;
              ASSERT_NE(icon, NULLHANDLE);
              POINTL red = onDesktop(icon, 6, 16);
              EXPECT_EQ(headless::pixel(red.x, red.y), 0xFF0000u);
              headless::press(VK_NEWLINE);
            });
}

TEST(Screenshot, EveryControlKind) {
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND dlg = lastDialog;
              WinSendDlgItemMsg(dlg, kRadio2, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, kCheck, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              for (const char* line : {"erste", "zweite", "dritte", "vierte", "fünfte"})
                WinSendDlgItemMsg(dlg, kList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line));
              WinSendDlgItemMsg(dlg, kList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
              WinSetDlgItemText(dlg, kMle, "Mehrzeiliger Text, der umbrochen wird.");
              headless::typeText("Eingabe");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("controls.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
}

TEST(Screenshot, FileDialog) {
  FILEDLG record{};
  record.cbSize = sizeof record;
  record.fl = FDS_OPEN_DIALOG | FDS_CENTER;
  record.pszTitle = const_cast<PSZ>("Datei öffnen");
  std::string start = std::string(DIALOG_TEST_OUTPUT_DIR) + "/*.*";
  start.copy(record.szFullFile, sizeof record.szFullFile - 1);
  runDriven([&] { WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &record); },
            [] {
              HWND dlg = WinQueryActiveWindow(HWND_DESKTOP);
              EXPECT_TRUE(headless::savePng(outputPath("filedialog.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
  EXPECT_EQ(record.lReturn, DID_CANCEL);
}

TEST(Screenshot, CombineDialog5057) {
  ASSERT_NE(PmFindDialog(5057), nullptr);
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, 5057, nullptr); },
            [] {
              HWND dlg = lastDialog;
              WinSendDlgItemMsg(dlg, 5077, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, 5062, BM_SETCHECK, MPFROMSHORT(1), nullptr);
              WinSendDlgItemMsg(dlg, 5073, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("0"));
              WinSetDlgItemText(dlg, 5058, "41 42 43");
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("dialog5057.png"), areaOf(dlg)));
              EXPECT_EQ(textOf(dlg), "Roz-Idir Verknüpfung");
              headless::press(VK_ESC);
            });
}

TEST(Screenshot, TextDialog5093) {
  ASSERT_NE(PmFindDialog(5093), nullptr);
  runDriven([] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, recordingProc, NULLHANDLE, 5093, nullptr); },
            [] {
              HWND dlg = lastDialog;
              std::string text;
              for (int i = 0; i < 120; ++i) text += "Zeile " + std::to_string(i) + " mit etwas Text darin, ";
              WinSetDlgItemText(dlg, 5094, text.c_str());
              WinSendDlgItemMsg(dlg, 5094, MLM_SETSEL, MPFROMLONG(7), MPFROMLONG(40));
              EXPECT_TRUE(headless::waitIdle());
              EXPECT_TRUE(headless::savePng(outputPath("dialog5093.png"), areaOf(dlg)));
              headless::press(VK_ESC);
            });
}

}  // namespace

namespace {

class ProgramDialogPicture : public testing::TestWithParam<ULONG> {};

TEST_P(ProgramDialogPicture, IsWritten) {
  ULONG id = GetParam();
  runDriven([id] { WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, dlgtest::recordingProc, NULLHANDLE, id, nullptr); },
            [id] {
              HWND dlg = dlgtest::lastDialog;
              std::string name = "dialog" + std::to_string(id) + ".png";
              EXPECT_TRUE(headless::savePng(outputPath(name.c_str()), areaOf(dlg)));
              headless::press(VK_ESC);
            });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ProgramDialogPicture, testing::Values(5031u, 5054u, 5091u));

}  // namespace
