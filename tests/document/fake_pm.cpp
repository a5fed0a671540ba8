/*
 * Replaces the window system's calls with fakes that need no desktop. Tests queue answers, file
 * choices and dialog scripts beforehand; the calls take them first in, first out and record what
 * was shown or sent. A dialog is run synchronously inside WinDlgBox: its procedure gets
 * WM_INITDLG, then a script acts as the user through a DialogSession. All state is global, so
 * reset() has to separate one test from the next.
 */
#include "tests/document/fake_pm.h"

#include <algorithm>
#include <cstring>

namespace fakepm {

std::vector<MessageBox> messageBoxes;
std::deque<ULONG> messageBoxAnswers;
int fileDialogsShown = 0;
std::deque<std::string> fileDialogChoices;
std::deque<std::function<void(DialogSession&)>> dialogScripts;
std::vector<ULONG> dialogsShown;
std::vector<MenuMessage> menuMessages;

namespace {

constexpr HWND dialogWindow = 900;
constexpr HWND menuWindow = 901;
// A control's handle is this base plus its id, so id 5 becomes 100005, well apart from the dialog
// and menu handles.
constexpr HWND firstItemWindow = 100000;
std::map<HWND, std::string> windowTexts;
// Points to a local of the running WinDlgBox and is null when none runs.
DialogSession* currentSession = nullptr;

}  // namespace

void DialogSession::setText(ULONG id, const std::string& value) { windowTexts[firstItemWindow + id] = value; }
std::string DialogSession::text(ULONG id) const {
  // A lookup with find leaves the map unchanged; an item never written reads as empty.
  auto found = windowTexts.find(firstItemWindow + id);
  return found == windowTexts.end() ? std::string() : found->second;
}

// Queued answers a test did not use would otherwise be given to the next one.
void reset() {
  messageBoxes.clear();
  messageBoxAnswers.clear();
  fileDialogsShown = 0;
  fileDialogChoices.clear();
  dialogScripts.clear();
  dialogsShown.clear();
  menuMessages.clear();
  windowTexts.clear();
}

}  // namespace fakepm

using namespace fakepm;

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG, ULONG flStyle) {
  messageBoxes.push_back({pszText, pszCaption, flStyle, hwndOwner});
  // With no answer queued, every box is confirmed with OK.
  if (messageBoxAnswers.empty()) return MBID_OK;
  ULONG answer = messageBoxAnswers.front();
  messageBoxAnswers.pop_front();
  return answer;
}

HWND WinFileDlg(HWND, HWND, FILEDLG* pfild) {
  ++fileDialogsShown;
  std::string choice;
  if (!fileDialogChoices.empty()) {
    choice = fileDialogChoices.front();
    fileDialogChoices.pop_front();
  }
  // Both an empty queue and a queued empty string mean that the user cancels.
  if (choice.empty()) {
    pfild->lReturn = DID_CANCEL;
  } else {
    pfild->lReturn = DID_OK;
    std::strncpy(pfild->szFullFile, choice.c_str(), sizeof pfild->szFullFile - 1);
  }
  return 1;
}

ULONG WinDlgBox(HWND, HWND, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, void* pCreateParams) {
  dialogsShown.push_back(idDlg);
  // Texts are cleared when a dialog opens, not when it closes, so they can be read until the next
  // one.
  windowTexts.clear();
  DialogSession session{dialogWindow, pfnDlgProc};
  // Set before WM_INITDLG, so that a dismissal during initialisation is recorded too.
  currentSession = &session;
  pfnDlgProc(dialogWindow, WM_INITDLG, MPVOID, MPFROMP(pCreateParams));
  std::function<void(DialogSession&)> script;
  if (!dialogScripts.empty()) {
    script = dialogScripts.front();
    // Taken off the queue before it runs, so a dialog opened from within the script gets the next
    // one.
    dialogScripts.pop_front();
  }
  if (script) {
    script(session);
  } else {
    // Without a script the dialog is cancelled.
    session.press(DID_CANCEL);
  }
  currentSession = nullptr;
  return 1;
}

BOOL WinDismissDlg(HWND, ULONG) {
  if (currentSession != nullptr) currentSession->dismissed = true;
  return TRUE;
}

MRESULT WinDefDlgProc(HWND, ULONG, MPARAM, MPARAM) { return MRFROMLONG(0); }

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  if (id == FID_MENU) return menuWindow;
  return hwndParent == dialogWindow ? firstItemWindow + id : NULLHANDLE;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  windowTexts[hwnd] = pszText;
  return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer) {
  std::string value = windowTexts[hwnd];
  if (cchBufferMax <= 0) return 0;
  // One byte is kept for the terminator: a buffer of 5 receives "abcd" from "abcdefg" and the call
  // returns 4.
  size_t n = std::min(value.size(), static_cast<size_t>(cchBufferMax - 1));
  std::memcpy(pchBuffer, value.data(), n);
  pchBuffer[n] = '\0';
  return static_cast<LONG>(n);
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (hwnd == menuWindow) {
    MenuMessage message{msg, SHORT1FROMMP(mp1), {}};
    // Only for this message is mp2 a text pointer, so it is not read as one otherwise.
    if (msg == MM_SETITEMTEXT) message.text = static_cast<const char*>(PVOIDFROMMP(mp2));
    menuMessages.push_back(message);
  }
  return MRFROMLONG(0);
}

// Nothing is painted here; the load's invalidation of its owner has nobody to reach.
BOOL WinInvalidateRect(HWND, const RECTL*, BOOL) { return TRUE; }
