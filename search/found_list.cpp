// The found-address list's thread and dialog, and how the first thread feeds it.
//
// Each hit hands the list its line, formed on the first thread when the hit is reported: the
// list never reads the hex text (which the search dialog may be changing meanwhile) nor a
// current hit that a newer search may already have replaced. The lines wait in FoundLines
// until the list's thread takes them, at its start and on each msgFoundAddressAdded.
#include "search/found_list.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/dos.h"
#include "resources/ids.h"
#include "search/search_pattern.h"
#include "search/search_request.h"
#include "search/search_state.h"
#include "view/main_window.h"
#include "view/editor_view.h"
#include "view/hex_converter.h"

namespace {

// A line holds 99 characters; a longer hex text is cut at the line's end.
constexpr size_t lineSize = 100;

class FoundLines {
public:
  void clear() {
    std::lock_guard<std::mutex> guard(lock);
    count = 0;
  }
  // A hit beyond what the list has not yet taken gets no line.
  void add(const char* line) {
    std::lock_guard<std::mutex> guard(lock);
    if (count == capacity) return;
    std::snprintf(lines[(first + count) % capacity], lineSize, "%s", line);
    ++count;
  }
  bool take(char* line) {
    std::lock_guard<std::mutex> guard(lock);
    if (count == 0) return false;
    std::memcpy(line, lines[first], lineSize);
    first = (first + 1) % capacity;
    --count;
    return true;
  }

private:
  static constexpr size_t capacity = 64;
  std::mutex lock;
  char lines[capacity][lineSize] = {};
  size_t first = 0;
  size_t count = 0;
};

FoundLines foundLines;

// How long reportHit waits for a list that is still starting: 5000 polls of a millisecond.
constexpr int windowWaitPolls = 5000;

void enableShowItem(bool enabled) {
  WinSendMsg(WinWindowFromID(frameWindow, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(cmdShowFoundList, TRUE),
             MPFROM2SHORT(MIA_DISABLED, enabled ? 0 : MIA_DISABLED));
}

void addWaitingLines(HWND dialog) {
  HWND list = WinWindowFromID(dialog, ctlFoundList);
  char line[lineSize];
  while (foundLines.take(line)) {
    WinEnableWindowUpdate(list, FALSE);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line));
    WinEnableWindowUpdate(list, TRUE);
  }
}

// The chosen line's offset (its first eight characters) becomes the current hit.
void pickLine(HWND dialog) {
  HWND list = WinWindowFromID(dialog, ctlFoundList);
  const auto index = static_cast<SHORT>(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
  if (index < 0) return;
  char line[lineSize] = {};
  const LONG length = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, lineSize), MPFROMP(line)));
  if (length < 8) return;
  ULONG value = 0;
  for (int i = 0; i < 8; ++i) value = value * 16 + hexConverter.digitValue(line[i]);
  searchRequest.foundOffset = static_cast<LONG>(value);
  WinPostMsg(searchRequest.notifyWindow, WM_COMMAND, MPFROMSHORT(cmdFoundAddressPicked),
             MPFROMSHORT(cmdFoundAddressPicked));
}

// The close button, Esc and Alt+F4 all end the list this way, so the state never says open
// for a window that is gone.
void closeList(HWND dialog) {
  foundListOpen = 0;
  foundListWindow = NULLHANDLE;
  enableShowItem(false);
  WinDismissDlg(dialog, 1);
}

MRESULT foundListDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      // Published before the menu is told: reportHit may be waiting for it on the first thread,
      // which handles the menu message only once that wait is over.
      foundListWindow = hwnd;
      enableShowItem(true);
      // Dismissed by a load while it was starting, before the handle was there to dismiss.
      if (!foundListOpen) {
        WinDismissDlg(hwnd, 1);
        break;
      }
      addWaitingLines(hwnd);
      break;
    case msgFoundAddressAdded:
      addWaitingLines(hwnd);
      return MRFROMLONG(0);
    case WM_CONTROL:
      if (SHORT1FROMMP(mp1) == ctlFoundList && (SHORT2FROMMP(mp1) == LN_SELECT || SHORT2FROMMP(mp1) == LN_ENTER))
        pickLine(hwnd);
      break;
    case WM_CLOSE:
      closeList(hwnd);
      break;
    case WM_COMMAND:
      // Esc (DID_CANCEL) and Enter outside the list (DID_OK) would end the dialog.
      closeList(hwnd);
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The list's own message loop, until it is dismissed: WinProcessDlg would make it modal to its
// owner and so disable the main frame.
void runList(HAB anchorBlock, HWND dialog) {
  QMSG message{};
  while (!(WinQueryWindowUShort(dialog, QWS_FLAGS) & FF_DLGDISMISSED) && WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0))
    WinDispatchMsg(anchorBlock, &message);
  // Ended without a dismissal (a WM_QUIT): the list is closed all the same.
  if (!(WinQueryWindowUShort(dialog, QWS_FLAGS) & FF_DLGDISMISSED)) closeList(dialog);
  WinShowWindow(dialog, FALSE);
}

// The parameter is not used. The dialog window goes with the thread's queue. The list is owned
// by the main frame, so the desktop keeps it above the frame whenever the frame comes to the
// front, and the list stays in sight while the user works in the dump.
void foundListThread(ULONG) {
  HAB anchorBlock = WinInitialize(0);
  HMQ queue = WinCreateMsgQueue(anchorBlock, 0);
  HWND dialog = queue ? WinLoadDlg(HWND_DESKTOP, frameWindow, foundListDialogProc, NULLHANDLE, dlgFoundList, nullptr)
                      : NULLHANDLE;
  if (dialog == NULLHANDLE) {
    // No list came: the next hit tries again.
    foundListOpen = 0;
  } else {
    // Dismissed by a load while it was starting: it is never shown.
    if (!(WinQueryWindowUShort(dialog, QWS_FLAGS) & FF_DLGDISMISSED)) {
      placeFoundList(dialog);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, ctlFoundList));
    }
    runList(anchorBlock, dialog);
  }
  if (queue) WinDestroyMsgQueue(queue);
  WinTerminate(anchorBlock);
}

// "%08Xh->%s" with the current hit and hex text, the text cut at the line's end.
void formLine(char* line) {
  const int prefix = std::snprintf(line, lineSize, "%08Xh->", static_cast<unsigned>(searchRequest.foundOffset.load()));
  const size_t room = lineSize - 1 - static_cast<size_t>(prefix);
  const size_t n = strnlen(searchHexText, room);
  std::memcpy(line + prefix, searchHexText, n);
  line[static_cast<size_t>(prefix) + n] = '\0';
}

}  // namespace

LONG reportHit(EditorView& view) {
  char line[lineSize];
  formLine(line);
  if (!foundListOpen) {
    foundLines.clear();
    foundLines.add(line);
    foundListWindow = NULLHANDLE;
    foundListOpen = 1;
    const APIRET rc = DosCreateThread(&listThread, foundListThread, 0, CREATE_READY | STACK_SPARSE, 8192);
    if (rc != NO_ERROR) {
      foundListOpen = 0;
      std::snprintf(view.textBuffer, sizeof view.textBuffer, "DosCreateThread - ERROR ! Code=%d", static_cast<int>(rc));
      WinMessageBox(HWND_DESKTOP, view.clientWindow, view.textBuffer, "Suchen Info", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    }
    return 0;
  }
  foundLines.add(line);
  // A list still starting takes the line itself once it is there.
  for (int i = 0; i < windowWaitPolls && foundListOpen && foundListWindow == NULLHANDLE; ++i) DosSleep(1);
  const HWND list = foundListWindow;
  if (foundListOpen && list != NULLHANDLE) WinPostMsg(list, msgFoundAddressAdded, MPVOID, MPVOID);
  return 0;
}

void dismissFoundList() {
  // Cleared before the handle is read: a list that is only now starting finds it cleared
  // and ends itself.
  if (!foundListOpen.exchange(0)) return;
  const HWND list = foundListWindow;
  if (list != NULLHANDLE) WinDismissDlg(list, 1);
}
