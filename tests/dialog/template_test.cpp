// Building dialogs from templates: frame and controls where the template puts them,
// presentation parameters, WM_INITDLG before the dialog shows, and the initial focus.
#include <cstring>

#include "tests/dialog/dialog_fixture.h"
#include "tests/dialog/probe_template.h"

namespace {

using namespace dlgtest;

constexpr LONG frameBorder = 3, titleHeight = 20;  // the dialog frame's border and title bar

TEST(DialogTemplate, BuildsFrameAndEveryControlAtItsPixelPosition) {
  forget();
  runDriven([] { runProbe(recordingProc); },
            [] {
              HWND dlg = lastDialog;
              SWP frame = positionOf(dlg);
              // The template gives the inside in dialog units (2 pixels each); the frame adds
              // its border and title bar.
              EXPECT_EQ(frame.x, 100);
              EXPECT_EQ(frame.y, 80);
              // 200 units make 400 pixels and the border adds 3 on either side: 406. The height is
              // 300 + 6 + 20 = 326.
              EXPECT_EQ(frame.cx, 400 + 2 * frameBorder);
              EXPECT_EQ(frame.cy, 300 + 2 * frameBorder + titleHeight);
              for (const DialogControlTemplate& c : probeTemplate().controls) {
                // Adds the control's id to any failure in this round of the loop.
                SCOPED_TRACE(c.id);
                HWND w = WinWindowFromID(dlg, c.id);
                ASSERT_NE(w, NULLHANDLE);
                char cls[16] = {};
                WinQueryClassName(w, sizeof(cls), cls);
                EXPECT_STREQ(cls, c.windowClass);
                SWP at = positionOf(w);
                // The margin moves the field out by 3 and widens it by 6: the entry at 55, 130 of
                // 100 x 8 units stands at 110, 260 and measures 206 x 22.
                LONG margin = std::strcmp(c.windowClass, WC_ENTRYFIELD) == 0 ? 3 : 0;  // ES_MARGIN lies outside
                EXPECT_EQ(at.x, frameBorder + 2 * c.x - margin);
                EXPECT_EQ(at.y, frameBorder + 2 * c.y - margin);
                // A bitmap static is as large as its picture (bmpTextClose: 32 x 32), not its template box.
                bool bitmap = c.id == bitmapId;
                EXPECT_EQ(at.cx, bitmap ? 32 : 2 * c.cx + 2 * margin);
                EXPECT_EQ(at.cy, bitmap ? 32 : 2 * c.cy + 2 * margin);
                EXPECT_TRUE(WinIsWindowVisible(w));
                EXPECT_EQ(WinQueryWindow(w, QW_OWNER), dlg);
              }
              EXPECT_EQ(textOf(WinWindowFromID(dlg, labelId)), "~Name:");
              // 65281 is 0xFF01, the resource id in the icon's template entry, in decimal.
              EXPECT_EQ(textOf(WinWindowFromID(dlg, iconId)), "#65281");
              EXPECT_EQ(textOf(dlg), "Probe");
              // The inside shows the template's background colour, inherited by the statics.
              POINTL inside = onDesktop(dlg, frameBorder + 2 * 150, frameBorder + 2 * 20);
              EXPECT_EQ(headless::pixel(inside.x, inside.y), 0xC0C0C0u);
              // A free spot inside the first group box, right of its radio buttons, which end at
              // 70, and left of the second group, which starts at 100.
              POINTL inGroup = onDesktop(dlg, frameBorder + 2 * 80, frameBorder + 2 * 90);
              EXPECT_EQ(headless::pixel(inGroup.x, inGroup.y), 0xC0C0C0u);
              headless::press(VK_ESC);
            });
}

TEST(DialogTemplate, ScreenAlignedFramesStayOnTheDesktop) {
  // At 960, 720 pixels with a size of 206 x 126 the frame would reach 1166 and 846. It has to be
  // moved back to 818, 642, where its right and top edges touch the desktop's.
  DialogTemplate t{101, "Weit", FCF_TITLEBAR, FS_DLGBORDER | FS_SCREENALIGN, 480, 360, 100, 50, {}, 0, {}};
  HWND dlg = WinCreateDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, &t, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  SWP at = positionOf(dlg);
  EXPECT_EQ(at.x + at.cx, 1024);
  EXPECT_EQ(at.y + at.cy, 768);
  WinDestroyWindow(dlg);
}

TEST(DialogTemplate, OwnerRelativeFramesStartAtTheOwner) {
  HWND owner = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 200, 100, 300, 200, NULLHANDLE,
                               HWND_TOP, 7, nullptr, nullptr);
  // Without FS_SCREENALIGN the place counts from the owner's corner: 200 + 2 * 10 = 220 and 100 +
  // 2 * 20 = 140.
  DialogTemplate t{102, "Nah", FCF_TITLEBAR, FS_DLGBORDER, 10, 20, 100, 50, {}, 0, {}};
  HWND dlg = WinCreateDlg(HWND_DESKTOP, owner, nullptr, &t, nullptr);
  ASSERT_NE(dlg, NULLHANDLE);
  SWP at = positionOf(dlg);
  EXPECT_EQ(at.x, 220);
  EXPECT_EQ(at.y, 140);
  EXPECT_EQ(WinQueryWindow(dlg, QW_OWNER), owner);
  // The dialog goes first, since destroying an owner also destroys the windows it owns.
  WinDestroyWindow(dlg);
  WinDestroyWindow(owner);
}

TEST(DialogTemplate, InitDlgComesFirstWithTheCreateParamsBeforeTheDialogShows) {
  forget();
  // Static, because only a lambda without captures converts to the plain function pointer PFNWP,
  // and it can still use static locals.
  static void* params = nullptr;
  static HWND proposed = NULLHANDLE;
  int token = 5;
  PFNWP proc = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
    if (msg == WM_INITDLG) {
      params = PVOIDFROMMP(mp2);
      proposed = HWNDFROMMP(mp1);
    }
    // WM_INITDLG is passed on as well, or it would be absent from the messages that seen()
    // returns.
    return recordingProc(hwnd, msg, mp1, mp2);
  };
  runDriven([&] { runProbe(proc, &token); },
            [] {
              EXPECT_TRUE(WinIsWindowVisible(lastDialog));
              // FALSE from WM_INITDLG: the first control with a tab stop gets the focus.
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(lastDialog, entryId));
              headless::press(VK_ESC);
            });
  std::vector<Seen> all = seen();
  // Must stop the test here when nothing was recorded, as front() of an empty vector is undefined.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().msg, static_cast<ULONG>(WM_INITDLG));
  // Visibility as recorded with the message; the driver above finds the dialog visible, so it was
  // shown in between.
  EXPECT_FALSE(all.front().visible);
  EXPECT_EQ(params, &token);
  EXPECT_NE(proposed, NULLHANDLE);
}

TEST(DialogTemplate, AProcedureThatSetsTheFocusKeepsIt) {
  PFNWP proc = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
    if (msg == WM_INITDLG) {
      // Called for its recording only; its answer is dropped in favour of the TRUE below.
      recordingProc(hwnd, msg, mp1, mp2);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_CANCEL));
      // TRUE says that the focus is already set; after FALSE it would go to the entry field, the
      // first tab stop.
      return MRFROMLONG(TRUE);
    }
    return recordingProc(hwnd, msg, mp1, mp2);
  };
  ULONG result = 0;
  runDriven([&] { result = runProbe(proc); },
            [] {
              EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(lastDialog, DID_CANCEL));
              headless::press(VK_NEWLINE);  // Enter presses the focused push button
            });
  // OK is the default button, so DID_CANCEL shows that Enter went to the focused one.
  EXPECT_EQ(result, static_cast<ULONG>(DID_CANCEL));
}

// No template has the id 4711. The two calls report this differently: WinDlgBox with DID_ERROR,
// WinLoadDlg with a null handle, which leaves nothing to destroy.
TEST(DialogTemplate, WinDlgBoxOfAMissingTemplateFails) {
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 4711, nullptr), static_cast<ULONG>(DID_ERROR));
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 4711, nullptr), NULLHANDLE);
}

}  // namespace
