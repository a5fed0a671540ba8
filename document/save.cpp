// Saving: the loaded bytes go back to disk in one write. A replace never empties the old file
// first: the bytes go into a new file that takes the old name only once it is complete, so a
// failed save leaves the old file exactly as it was. An append that fails is cut back to the
// old length; a section saved in place gets its old bytes back when the write fails.
#include <cstdio>
#include <cstring>

#include "document/document.h"
#include "document/save_dialog.h"
#include "platform/dos.h"
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

const ULONG createOrOpen = OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;  // 0x0011
const ULONG openExisting = OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;    // 0x0001
const ULONG writeMode = OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE;              // 0x0022

// How the open file of the running save is to be finished or taken back.
enum class WriteKind { newFile, replacement, append, section };

struct PendingWrite {
  WriteKind kind = WriteKind::newFile;
  ULONG oldSize = 0;         // append and section: the file's size before the write
  ULONG sectionStart = 0;    // section: where the bytes go
  void* oldBytes = nullptr;  // section: what stood there before
  ULONG oldCount = 0;
};

PendingWrite pendingWrite;

void showNothingToSave(HWND owner) {
  WinMessageBox(HWND_DESKTOP, owner, "Keine Datei zum Spichern geladen !", "Information", 0,
                MB_OK | MB_ERROR | MB_MOVEABLE);
}

void forgetOldBytes() {
  if (pendingWrite.oldBytes != nullptr) DosFreeMem(pendingWrite.oldBytes);
  pendingWrite.oldBytes = nullptr;
  pendingWrite.oldCount = 0;
}

ULONG fileSize(HFILE file) {
  FILESTATUS3 status{};
  if (DosQueryFileInfo(file, FIL_STANDARD, &status, sizeof status) != 0) return 0;
  return status.cbFile;
}

void report(Document& doc, const char* format, long value) {
  std::snprintf(doc.messageText, sizeof doc.messageText, format, static_cast<int>(value));
  WinMessageBox(HWND_DESKTOP, doc.ownerWindow, doc.messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Takes back what a failed write did and closes the file.
void takeBackWrite(Document& doc) {
  ULONG position = 0;
  ULONG written = 0;
  switch (pendingWrite.kind) {
    case WriteKind::replacement:
      DosAbandonReplacement(doc.fileHandle);
      return;
    case WriteKind::append:
      DosSetFileSize(doc.fileHandle, pendingWrite.oldSize);
      break;
    case WriteKind::section:
      DosSetFilePtr(doc.fileHandle, static_cast<LONG>(pendingWrite.sectionStart), FILE_BEGIN, &position);
      if (pendingWrite.oldCount > 0) DosWrite(doc.fileHandle, pendingWrite.oldBytes, pendingWrite.oldCount, &written);
      DosSetFileSize(doc.fileHandle, pendingWrite.oldSize);
      forgetOldBytes();
      break;
    case WriteKind::newFile:
      break;
  }
  DosClose(doc.fileHandle);
}

// Ends a complete write: the new file takes the old name, or the file is simply closed.
APIRET finishWrite(Document& doc) {
  forgetOldBytes();
  if (pendingWrite.kind == WriteKind::replacement) return DosCommitReplacement(doc.fileHandle);
  return DosClose(doc.fileHandle);
}

// Opens the file again at the section's place and keeps the bytes that stand there now.
APIRET openSectionInPlace(Document& doc) {
  APIRET rc = DosOpen(doc.fileDialog.szFullFile, &doc.fileHandle, &doc.openAction, 0, FILE_NORMAL, openExisting,
                      writeMode, nullptr);
  if (rc != 0) return rc;
  pendingWrite = PendingWrite{};
  pendingWrite.kind = WriteKind::section;
  pendingWrite.sectionStart = doc.loadedSectionStart;
  pendingWrite.oldSize = fileSize(doc.fileHandle);
  ULONG position = 0;
  if (doc.bytesRead > 0) {
    rc = DosAllocMem(&pendingWrite.oldBytes, doc.bytesRead, PAG_COMMIT | PAG_READ | PAG_WRITE);
    if (rc == 0) rc = DosSetFilePtr(doc.fileHandle, static_cast<LONG>(pendingWrite.sectionStart), FILE_BEGIN, &position);
    if (rc == 0) rc = DosRead(doc.fileHandle, pendingWrite.oldBytes, doc.bytesRead, &pendingWrite.oldCount);
  }
  if (rc == 0) rc = DosSetFilePtr(doc.fileHandle, static_cast<LONG>(pendingWrite.sectionStart), FILE_BEGIN, &position);
  if (rc != 0) {
    forgetOldBytes();
    DosClose(doc.fileHandle);
  }
  return rc;
}

}  // namespace

LONG Document::saveAs(HWND owner) {
  ownerWindow = owner;
  if (fileLoaded == 0) {
    showNothingToSave(ownerWindow);
    return 1;
  }
  char previousName[CCHMAXPATH];
  std::memcpy(previousName, fileDialog.szFullFile, sizeof previousName);
  fileDialog.pszTitle = const_cast<PSZ>("Datei speichern");
  fileDialog.pszOKButton = const_cast<PSZ>("Speichern");
  fileDialog.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
  WinFileDlg(HWND_DESKTOP, ownerWindow, &fileDialog);
  if (fileDialog.lReturn != DID_OK) return 0;

  // From here on the document belongs to the chosen name as a whole file.
  loadedSection = 0;
  loadedSectionStart = 0;
  lastResult = DosOpen(fileDialog.szFullFile, &fileHandle, &openAction, 0, FILE_NORMAL, createOrOpen, writeMode,
                       nullptr);
  if (lastResult != 0) {
    report(*this, "DosWriteOpen - ERROR ! Code=%d", lastResult);
    return 1;
  }
  pendingWrite = PendingWrite{};
  if (openAction == FILE_EXISTED) {
    saveChoice = DID_CANCEL;
    WinDlgBox(HWND_DESKTOP, ownerWindow, saveChoiceDialogProc, NULLHANDLE, dlgSaveChoice, nullptr);
    if (saveChoice == ctlSaveOverwrite) {
      DosClose(fileHandle);
      lastResult = DosOpenReplacement(fileDialog.szFullFile, &fileHandle);
      if (lastResult != 0) {
        report(*this, "DosWriteOpen - ERROR ! Code=%d", lastResult);
        return 1;
      }
      pendingWrite.kind = WriteKind::replacement;
    } else if (saveChoice == ctlSaveAppend) {
      ULONG end = 0;
      DosSetFilePtr(fileHandle, 0, FILE_END, &end);
      pendingWrite.kind = WriteKind::append;
      pendingWrite.oldSize = end;
      // The document now stands at the end of that file: a later save-now writes it back
      // there instead of replacing what the file held before.
      loadedSection = 1;
      loadedSectionStart = end;
    } else {
      DosClose(fileHandle);
      // The user refused to touch that file; a later save-now must not replace it either.
      std::memcpy(fileDialog.szFullFile, previousName, sizeof previousName);
      return 1;
    }
  }
  writeData();
  return 0;
}

LONG Document::saveNow(HWND owner) {
  ownerWindow = owner;
  if (fileLoaded == 0) {
    showNothingToSave(ownerWindow);
    return 1;
  }
  if (loadedSection != 0) {
    lastResult = openSectionInPlace(*this);
  } else {
    pendingWrite = PendingWrite{};
    pendingWrite.kind = WriteKind::replacement;
    lastResult = DosOpenReplacement(fileDialog.szFullFile, &fileHandle);
  }
  if (lastResult != 0) {
    report(*this, "DosWriteOpen - ERROR ! Code=%d", lastResult);
    return 1;
  }
  writeData();
  return 0;
}

LONG Document::writeData() {
  ULONG written = 0;
  lastResult = DosWrite(fileHandle, data, bytesRead, &written);
  if (lastResult != 0) {
    takeBackWrite(*this);
    report(*this, "DosWrite - ERROR ! Code=%d", lastResult);
    return 1;
  }
  if (written != bytesRead) {
    // A short write leaves the data unsaved: the file is taken back as for a failed write.
    report(*this, "gelesene != gespeicherte Byte's ! Dif.=%d", static_cast<long>(bytesRead) - static_cast<long>(written));
    takeBackWrite(*this);
    return 1;
  }
  if (APIRET rc = finishWrite(*this)) {
    lastResult = rc;
    report(*this, "DosWrite - ERROR ! Code=%d", lastResult);
    return 1;
  }
  unsavedChanges = 0;
  return 0;
}
