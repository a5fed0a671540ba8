// Saving: the loaded bytes go back to disk in one write. A replace or a new file never empties
// the old file first: the bytes go into a new file that takes the name only once it is complete, so a
// failed save leaves the old file exactly as it was. An append and a section saved in place write
// into the file itself, after the base services have kept what they overwrite (and the old length)
// in a rollback journal on disk: a failed write is taken back from it, one cut off by a crash at
// the next start.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "document/document.h"
#include "document/save_dialog.h"
#include "platform/dos.h"
#include "platform/pm.h"
#include "resources/ids.h"

namespace {

const ULONG openExisting = OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;    // 0x0001
const ULONG writeMode = OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE;              // 0x0022

// How the running save writes; each is finished or taken back by the same two base calls.
enum class WriteKind { replacement, append, section };

struct PendingWrite {
  WriteKind kind = WriteKind::replacement;
  ULONG oldSize = 0;  // append: the file's size before the write
};

PendingWrite pendingWrite;

// Moves the file position to the end and tells where that is; a file of 4 GiB or more is refused,
// as no place in it beyond 4 GiB - 1 could be written back later.
APIRET seekToEnd(HFILE file, ULONG& end) {
  LONGLONG position = 0;
  APIRET rc = DosSetFilePtrL(file, 0, FILE_END, &position);
  if (rc == NO_ERROR && position > static_cast<LONGLONG>(UINT32_MAX)) rc = ERROR_FILE_TOO_LARGE;
  end = rc == NO_ERROR ? static_cast<ULONG>(position) : 0;
  return rc;
}

void showNothingToSave(HWND owner) {
  WinMessageBox(HWND_DESKTOP, owner, "Keine Datei zum Spichern geladen !", "Information", 0,
                MB_OK | MB_ERROR | MB_MOVEABLE);
}

void report(Document& doc, const char* format, long value) {
  std::snprintf(doc.messageText, sizeof doc.messageText, format, static_cast<int>(value));
  WinMessageBox(HWND_DESKTOP, doc.ownerWindow, doc.messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Takes back what a failed write did and closes the file. When even that fails the user is
// told, since the file is then not as it was (until the next start puts it back).
void takeBackWrite(Document& doc) {
  if (APIRET failed = DosAbandonReplacement(doc.fileHandle)) report(doc, "DosSetFileSize - ERROR ! Code=%d", failed);
}

// Ends a complete write: the new file takes the old name, or the file written into is flushed.
APIRET finishWrite(Document& doc) { return DosCommitReplacement(doc.fileHandle); }

// Opens the file again for writing the section back at its place, its bytes there journaled.
APIRET openSectionInPlace(Document& doc) {
  APIRET rc = DosOpen(doc.fileDialog.szFullFile, &doc.fileHandle, &doc.openAction, 0, FILE_NORMAL, openExisting,
                      writeMode, nullptr);
  if (rc != 0) return rc;
  pendingWrite = PendingWrite{};
  pendingWrite.kind = WriteKind::section;
  rc = DosBeginInPlaceWrite(doc.fileHandle, doc.loadedSectionStart, doc.bytesRead);
  if (rc != 0) DosClose(doc.fileHandle);
  return rc;
}

bool sameStamp(const FILESTAMP& a, const FILESTAMP& b) {
  return a.cbFile == b.cbFile && a.lastWriteSeconds == b.lastWriteSeconds &&
         a.lastWriteNanoseconds == b.lastWriteNanoseconds && a.device == b.device && a.inode == b.inode;
}

// Another program may have changed the document's file since it was loaded or last saved: a save
// that would replace that change asks first. 0 = go on, 1 = the user keeps both as they are.
LONG confirmReplacingAChange(Document& doc) {
  FILESTAMP now{};
  APIRET rc = DosQueryPathStamp(doc.fileDialog.szFullFile, &now);
  if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) return 0;  // gone: nothing to lose
  if (rc == NO_ERROR && sameStamp(now, doc.fileStamp)) return 0;
  ULONG answer = WinMessageBox(HWND_DESKTOP, doc.ownerWindow,
                               "Datei wurde inzwischen von einem anderen Programm geändert !\nTrotzdem speichern ?",
                               "Information", 0, MB_OKCANCEL | MB_WARNING | MB_MOVEABLE);
  return answer == MBID_CANCEL ? 1 : 0;
}

// The chosen name is the loaded file itself under another name of it (a link to it, or another
// spelling of its path).
bool namesLoadedFile(const Document& doc) {
  FILESTAMP chosen{};
  return doc.fileStamp.inode != 0 && DosQueryPathStamp(doc.fileDialog.szFullFile, &chosen) == NO_ERROR &&
         chosen.device == doc.fileStamp.device && chosen.inode == doc.fileStamp.inode;
}

// Opens the file chosen in the save-as dialog for the write, asking first when it exists.
// 0 = open and positioned (pendingWrite says how); 1 = refused or failed, the file untouched.
// ownFile: the chosen name is the one the document carries, or another name of that file.
LONG openChosenFile(Document& doc, bool ownFile) {
  const char* name = doc.fileDialog.szFullFile;
  pendingWrite = PendingWrite{};
  doc.lastResult = DosOpen(name, &doc.fileHandle, &doc.openAction, 0, FILE_NORMAL, openExisting, writeMode, nullptr);
  if (doc.lastResult == ERROR_FILE_NOT_FOUND) {
    // A new file is written aside and takes its name only when complete.
    pendingWrite.kind = WriteKind::replacement;
    doc.lastResult = DosOpenReplacement(name, &doc.fileHandle);
    doc.openAction = FILE_CREATED;
  }
  if (doc.lastResult != 0) {
    report(doc, "DosWriteOpen - ERROR ! Code=%d", doc.lastResult);
    return 1;
  }
  if (doc.openAction != FILE_EXISTED) return 0;

  saveChoice = DID_CANCEL;
  WinDlgBox(HWND_DESKTOP, doc.ownerWindow, saveChoiceDialogProc, NULLHANDLE, dlgSaveChoice, nullptr);
  if (saveChoice == ctlSaveOverwrite) {
    DosClose(doc.fileHandle);
    if (ownFile && confirmReplacingAChange(doc) != 0) return 1;
    pendingWrite.kind = WriteKind::replacement;
    doc.lastResult = DosOpenReplacement(name, &doc.fileHandle);
    if (doc.lastResult != 0) {
      report(doc, "DosWriteOpen - ERROR ! Code=%d", doc.lastResult);
      return 1;
    }
    return 0;
  }
  if (saveChoice == ctlSaveAppend) {
    // Where the file ends must be known, or the bytes would land over its start.
    pendingWrite.kind = WriteKind::append;
    doc.lastResult = seekToEnd(doc.fileHandle, pendingWrite.oldSize);
    if (doc.lastResult != 0) {
      DosClose(doc.fileHandle);
      report(doc, "DosSetFilePtr - ERROR ! Code=%d", doc.lastResult);
      return 1;
    }
    // The old length goes to the journal first, so a cut-off append can be cut back.
    doc.lastResult = DosBeginInPlaceWrite(doc.fileHandle, pendingWrite.oldSize, doc.bytesRead);
    if (doc.lastResult != 0) {
      DosClose(doc.fileHandle);
      report(doc, "DosWriteOpen - ERROR ! Code=%d", doc.lastResult);
      return 1;
    }
    return 0;
  }
  DosClose(doc.fileHandle);
  return 1;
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

  // The document takes the chosen name, and its place in that file, only once it was written
  // there: a save-as that was refused or failed leaves a later save-now writing where it did.
  LONG result = openChosenFile(*this, std::strcmp(previousName, fileDialog.szFullFile) == 0 || namesLoadedFile(*this));
  if (result == 0) result = writeData();
  if (result != 0) {
    std::memcpy(fileDialog.szFullFile, previousName, sizeof previousName);
    return 1;
  }
  // After an append the document stands at the end of that file: a later save-now writes it
  // back there instead of replacing what the file held before.
  loadedSection = pendingWrite.kind == WriteKind::append ? 1 : 0;
  loadedSectionStart = pendingWrite.kind == WriteKind::append ? pendingWrite.oldSize : 0;
  return 0;
}

LONG Document::saveNow(HWND owner) {
  ownerWindow = owner;
  if (fileLoaded == 0) {
    showNothingToSave(ownerWindow);
    return 1;
  }
  if (confirmReplacingAChange(*this) != 0) return 1;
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
  // What is on disk now is the document: the next save compares with this.
  if (DosQueryPathStamp(fileDialog.szFullFile, &fileStamp) != NO_ERROR)
    fileStamp = FILESTAMP{};  // unknown: the next save asks
  unsavedChanges = 0;
  return 0;
}
