#include "app/hex_app.h"

#include "app/frame_placement.h"
#include "app/interrupted_writes.h"
#include "app/recent_files.h"
#include "app/shell_state.h"
#include "document/document.h"
#include "resources/ids.h"
#include "search/search.h"
#include "search/search_state.h"
#include "tools/mark_keys.h"
#include "view/main_window.h"
#include "view/editor_view.h"

HexApp::HexApp()
    : frameFlags(0xCC7F),
      anchorBlock(NULLHANDLE),
      messageQueue(NULLHANDLE),
      frame(NULLHANDLE),
      queueMessage{},
      windowDC(NULLHANDLE),
      client(NULLHANDLE),
      profileStatus(FALSE),
      view(new EditorView) {
  foundListOpen = 0;
  foundListWindow = NULLHANDLE;
  // Every successful load enters its file into the recent-file list.
  recordLoadedFile = [](const char* fullPath) { return recentFiles.addRecentFile(fullPath); };
  // F4 ... F9 reach the marks' recall, which sits above the view.
  view->markRecall = recallMark;
  // A load stops the search worker before it frees the data the worker reads.
  stopDataReaders = [](HWND owner) -> LONG {
    HexApp* app = static_cast<HexApp*>(WinQueryWindowPtr(owner, QWL_USER));
    return app != nullptr ? endSearchBeforeDataGoes(*app->view) : 0;
  };
}

HexApp::~HexApp() { delete view; }

LONG HexApp::run() {
  // A write into a file that an earlier run did not finish is taken back before any file is read.
  recoverInterruptedWrites();
  anchorBlock = WinInitialize(0);
  messageQueue = WinCreateMsgQueue(anchorBlock, 0);
  WinRegisterClass(anchorBlock, "Hauptfenster", clientWindowProc, CS_SIZEREDRAW | CS_MOVENOTIFY, 4);
  frame = frameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, "Hauptfenster", "Dev - Ezeroz", 0,
                                           NULLHANDLE, resMainWindow, &client);
  windowDC = WinOpenWindowDC(client);
  // Messages that reach the client before this find no pointer and take the default path.
  WinSetWindowPtr(client, QWL_USER, this);

  const ULONG placement = SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE;
  if (readSettings() == 1) {
    // Stored on a larger desktop, the frame would come back with its title bar out of reach.
    fitPlacementToDesktop();
    WinSetWindowPos(frame, HWND_TOP, windowX, windowY, windowCX, windowCY, placement);
    growFrameToShowClient(frame, client);
  } else {
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 600, 200, placement);
    recentFiles.clearAll();
  }

  // Told over the program's window, once it shows.
  reportInterruptedWrites(client);

  while (WinGetMsg(anchorBlock, &queueMessage, NULLHANDLE, 0, 0)) WinDispatchMsg(anchorBlock, &queueMessage);

  // The frame still exists here, so its position at the end is what the profile keeps.
  writeSettings();
  WinDestroyWindow(frame);
  WinDestroyMsgQueue(messageQueue);
  WinTerminate(anchorBlock);
  return 0;
}
