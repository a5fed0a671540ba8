// What the dialog manager keeps about each dialog, and the steps its files share.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/pm.h"

namespace dialog {

struct DialogState {
  HWND window = NULLHANDLE;         // the dialog frame
  HWND owner = NULLHANDLE;
  PFNWP proc = nullptr;             // the program's dialog procedure, or null
  PFNWP frameProc = nullptr;        // the frame's own procedure, under the dialog's
  std::vector<HWND> controls;       // template order: the tab order
  HWND initialFocus = NULLHANDLE;
  bool focusChosen = false;         // WM_INITDLG's procedure set the focus itself
  RECTL clientArea{0, 0, 0, 0};     // the frame's inside, frame coordinates
  std::thread::id thread;           // the thread that built the dialog and runs it
  std::atomic<bool> claimed{false};    // WinDismissDlg was called
  std::atomic<bool> dismissed{false};  // ... and its result stored
  std::atomic<bool> inLoop{false};     // WinProcessDlg runs it
  std::atomic<ULONG> result{0};
};

// The registry of live dialogs. A state lives until its window is destroyed.
std::shared_ptr<DialogState> findDialog(HWND hwnd);
std::shared_ptr<DialogState> addDialog(HWND hwnd);
void removeDialog(HWND hwnd);

// Builds the frame and the controls of a template (hidden), sends WM_INITDLG. NULLHANDLE
// when the frame could not be made.
HWND buildDialog(HWND parent, HWND owner, PFNWP proc, const DialogTemplate& tmpl, void* createParams);

// Gives a control the focus as the dialog manager does: an entry field comes with its whole
// text selected, so that typing replaces it.
void focusControl(HWND control);

// The procedure every dialog frame runs: the program's procedure, or WinDefDlgProc without one.
MRESULT dialogWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Keyboard rules of a dialog (Tab, arrows, Enter, Esc, mnemonics). TRUE when the key was used.
bool handleDialogKey(DialogState& state, MPARAM mp1, MPARAM mp2);

// The top-level window (child of the desktop) that contains hwnd; NULLHANDLE for the desktop.
HWND topLevelOf(HWND hwnd);

// Sets x and y of a FS_SCREENALIGN template so that its frame stands in the desktop's middle.
void centreOnDesktop(DialogTemplate& t);

// Dialog units to pixels: one unit is two pixels each way.
constexpr LONG pixelsPerUnit = 2;

}  // namespace dialog
