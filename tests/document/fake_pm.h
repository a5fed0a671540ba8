// A stand-in for the few window-system calls that loading and the recent-file menu make, so
// that the load path runs against real files without a desktop: message boxes and the file
// dialog answer from a script, dialog boxes run a script that plays the user, menu messages
// are recorded.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/pm.h"

namespace fakepm {

struct MessageBox {
  std::string text;
  std::string title;
  ULONG style = 0;
  HWND owner = NULLHANDLE;
};

struct MenuMessage {
  ULONG msg = 0;
  USHORT item = 0;
  std::string text;  // MM_SETITEMTEXT only
};

// What the user does inside a dialog box: set texts, send commands through send().
struct DialogSession {
  HWND dialog;
  PFNWP procedure;
  bool dismissed = false;
  MRESULT send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID) { return procedure(dialog, msg, mp1, mp2); }
  void press(USHORT id) { send(WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE)); }
  void setText(ULONG id, const std::string& text);
  std::string text(ULONG id) const;
};

extern std::vector<MessageBox> messageBoxes;
extern std::deque<ULONG> messageBoxAnswers;  // taken one per box; MBID_OK when empty
extern int fileDialogsShown;
// The next file dialog picks this path (empty: the user cancels).
extern std::deque<std::string> fileDialogChoices;
// One script per dialog box, in order; a dialog without a script is cancelled.
extern std::deque<std::function<void(DialogSession&)>> dialogScripts;
extern std::vector<ULONG> dialogsShown;
extern std::vector<MenuMessage> menuMessages;

void reset();

}  // namespace fakepm
