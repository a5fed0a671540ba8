#include "app/combine_command.h"

#include "document/document.h"
#include "platform/dos.h"
#include "resources/ids.h"
#include "tools/combine_dialog.h"
#include "tools/combine_engine.h"
#include "view/editor_view.h"

LONG combineCommand(EditorView& view, HPS ps, USHORT id) {
  if (document.data == nullptr) {
    DosBeep(2000, 50);
    return 1;
  }
  if (id == cmdCombine) {
    WinDlgBox(HWND_DESKTOP, view.clientWindow, combineDialogProc, NULLHANDLE, dlgCombine, nullptr);
  }
  if (combineEngine.dialogResult == 2) return 1;

  view.commandResult = combineEngine.runCombine(view.cursorOffset, view.clientWindow);
  const ULONG count = static_cast<ULONG>(view.commandResult);
  // A pass over the whole data changes bytes before the cursor too: it always repaints, also
  // when the data is so short that its result is 16 or less.
  const bool wholeData = combineEngine.combineScope == scopeWholeFile || combineEngine.combineScope == scopeWithFile;
  if (count <= 16 && !wholeData) {
    view.redrawCursorBytes(ps, count);
  } else {
    view.paint(ps);
  }
  if (view.commandResult == -1) {
    WinMessageBox(HWND_DESKTOP, view.clientWindow, "Es ist ein Fehler aufgetreten\noder falsche Eingabe.",
                  "Verknüpfung -> ABRUCH !", 0, MB_OK | MB_MOVEABLE);
  }
  return 0;
}
