#include "app/interrupted_writes.h"

#include <cstdio>

#include "platform/dos.h"

namespace {

// More than a handful at once would be a flood of boxes; the rest are put back all the same.
constexpr ULONG shownAtMost = 8;

RECOVEREDWRITE found[shownAtMost];
ULONG foundCount = 0;

}  // namespace

void recoverInterruptedWrites() {
  foundCount = 0;
  ULONG total = 0;
  if (DosRecoverInterruptedWrites(found, shownAtMost, &total) != NO_ERROR) return;
  foundCount = total < shownAtMost ? total : shownAtMost;
}

void reportInterruptedWrites(HWND owner) {
  char text[sizeof found[0].szFile + sizeof found[0].szKept + 100];
  for (ULONG i = 0; i < foundCount; ++i) {
    const RECOVEREDWRITE& write = found[i];
    if (write.ulResult == RECOVERY_RESTORED) {
      std::snprintf(text, sizeof text, "Datei wurde nach einem Abbruch wiederhergestellt:\n%s", write.szFile);
      WinMessageBox(HWND_DESKTOP, owner, text, "Information", 0, MB_OK | MB_INFORMATION | MB_MOVEABLE);
      continue;
    }
    if (write.szFile[0] != '\0')
      std::snprintf(text, sizeof text,
                    "Datei wurde nach einem Abbruch nicht wiederhergestellt:\n%s\nAlte Daten in:\n%s", write.szFile,
                    write.szKept);
    else
      std::snprintf(text, sizeof text, "Unbrauchbares Abbruch-Journal beiseite gelegt:\n%s", write.szKept);
    WinMessageBox(HWND_DESKTOP, owner, text, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
  }
  foundCount = 0;
}
