// Loading a file, whole or as a byte range, into a Document in a single read.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/document.h"

namespace {

char openTitle[] = "Datei öffnen";
char openButton[] = "Öffnen";

// Copies at most n bytes of source into a field of the given size, cutting before a character
// that no longer fits so that the field always holds whole UTF-8 characters.
void copyField(char* field, size_t size, const char* source, size_t n) {
  if (n > size - 1) {
    n = size - 1;
    while (n > 0 && (static_cast<unsigned char>(source[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(field, source, n);
  field[n] = '\0';
}

// Name part and directory of a full path, split at its last "/".
void splitFullPath(const char* fullFile) {
  size_t length = strnlen(fullFile, CCHMAXPATH);
  size_t nameStart = 0;
  for (size_t i = 0; i < length; ++i) {
    if (fullFile[i] == '/') nameStart = i + 1;
  }
  copyField(fileNamePart, sizeof fileNamePart, fullFile + nameStart, length - nameStart);
  copyField(fileDirectory, sizeof fileDirectory, fullFile, nameStart);
}

const char* typeOfFile(BYTE first, BYTE second) {
  if (first == 'M' && second == 'Z') return "Programmdatei";
  if (first == 'B' && second == 'M') return "Bitmap-Datei";
  if (first == 'C' && second == 'I') return "Icon für OS/2";
  return "unbekannt";
}

// The name the document carries goes back into the record when a load ends without replacing
// the document, so that a later save writes the file that is shown, not the one that failed.
void keepNameUnlessReplaced(Document& doc, LONG result, const char* previousName) {
  if (result != 0 && doc.fileLoaded == 1)
    std::memcpy(doc.fileDialog.szFullFile, previousName, sizeof doc.fileDialog.szFullFile);
}


// A file that reports no size (a /proc file, for one) may still hold bytes: they are read
// until the file ends, as far as a document can hold them.
APIRET readUnsizedFile(HFILE file, std::string& bytes) {
  char chunk[65536];
  for (;;) {
    ULONG got = 0;
    if (APIRET rc = DosRead(file, chunk, sizeof chunk, &got)) return rc;
    if (got == 0) return NO_ERROR;
    if (bytes.size() + got > static_cast<size_t>(INT32_MAX)) return ERROR_FILE_TOO_LARGE;
    bytes.append(chunk, got);
  }
}

}  // namespace

LONG Document::openSection(HWND owner) {
  sectionMode = 1;
  lastResult = static_cast<ULONG>(openFile(owner));
  std::strcpy(loadScopeLabel, "Abschnitt");
  sectionMode = 0;
  return static_cast<LONG>(lastResult);
}

LONG Document::openNamedFile(HWND owner, const char* name, int nameTooLong) {
  if (nameTooLong) {
    // Rather than open a file of a cut name, the load fails as the open of a name too long would.
    ownerWindow = owner;
    lastResult = ERROR_FILENAME_EXCED_RANGE;
    std::snprintf(messageText, sizeof messageText, "DosOpen - ERROR ! Code=%d", static_cast<int>(lastResult));
    WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    return 1;
  }
  char previousName[CCHMAXPATH];
  std::memcpy(previousName, fileDialog.szFullFile, sizeof previousName);
  copyField(fileDialog.szFullFile, sizeof fileDialog.szFullFile, name, strnlen(name, CCHMAXPATH));
  loadByName = 1;
  LONG result = openFile(owner);
  loadByName = 0;
  keepNameUnlessReplaced(*this, result, previousName);
  return result;
}

LONG Document::openFile(HWND owner) {
  char previousName[CCHMAXPATH];
  std::memcpy(previousName, fileDialog.szFullFile, sizeof previousName);
  LONG result = loadFile(owner);
  keepNameUnlessReplaced(*this, result, previousName);
  return result;
}

// A failed step as the message box names it: format holds the step and %d for lastResult.
void Document::reportLoadFailure(const char* format) {
  std::snprintf(messageText, sizeof messageText, format, static_cast<int>(lastResult));
  WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Letting go of the data also takes it from the owner's window: whatever part of the window a
// question or message uncovers meanwhile must not be painted from data that is gone.
void Document::releaseShown() {
  release();
  WinInvalidateRect(ownerWindow, nullptr, FALSE);
}

// Every failure once the old data is gone ends the same way; format names the step, if any. 1.
LONG Document::failAfterRelease(const char* format) {
  DosClose(fileHandle);
  releaseShown();
  if (format != nullptr) reportLoadFailure(format);
  fileLoaded = 0;
  return 1;
}

// Changes not saved yet are dropped only when the user agrees. false: the load is off.
bool Document::mayDropChanges() {
  if (fileLoaded != 1 || unsavedChanges != 1) return true;
  ULONG answer = WinMessageBox(HWND_DESKTOP, ownerWindow,
                               "Aktuelle Datei wurde nach einer Änderung, nicht gesichert !\nNeue Datei laden ?",
                               "Information", 0, MB_OKCANCEL | MB_WARNING | MB_MOVEABLE);
  return answer != MBID_CANCEL;
}

// The file dialog, unless the name is given. false: cancelled.
bool Document::chooseFileToLoad() {
  fileDialog.pszTitle = openTitle;
  fileDialog.pszOKButton = openButton;
  fileDialog.fl = FDS_OPEN_DIALOG | FDS_CENTER;
  if (loadByName == 1) return true;
  WinFileDlg(HWND_DESKTOP, ownerWindow, &fileDialog);
  return fileDialog.lReturn == DID_OK;
}

// Opens the chosen file for reading and takes its size; the old data are still there. 0, or 1
// after the message.
LONG Document::openFileToLoad() {
  lastResult = DosOpen(fileDialog.szFullFile, &fileHandle, &openAction, 0, FILE_NORMAL,
                       OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                       OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
  if (lastResult != NO_ERROR) {
    reportLoadFailure("DosOpen - ERROR ! Code=%d");
    return 1;
  }
  lastResult = DosQueryFileInfo(fileHandle, FIL_STANDARD, &fileStatus, sizeof fileStatus);
  if (lastResult != NO_ERROR) {
    DosClose(fileHandle);
    reportLoadFailure("DosFileInfo - ERROR ! Code=%d");
    return 1;
  }
  return 0;
}

// A file of more than a megabyte is loaded only when the user agrees. false: not.
bool Document::mayLoadLargeFile() {
  if (fileStatus.cbFile <= 1048577) return true;
  std::snprintf(messageText, sizeof messageText, "Zu ladene länge größer 1MB.\nLänge: %d,%dMB",
                static_cast<int>(fileStatus.cbFile / 1048576), static_cast<int>((fileStatus.cbFile / 1024) % 512));
  ULONG answer =
      WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Datei laden ?", 0, MB_OKCANCEL | MB_ERROR | MB_MOVEABLE);
  return answer != MBID_CANCEL;
}

// What a successful read leaves: the file closed, the view at the start, the file's name, type
// and stamp taken, the load recorded and no changes.
void Document::takeLoadedFile() {
  // The file as it stands after the read is what the document holds, unless a whole file was
  // read and its size no longer agrees: then it is unknown, and the next save asks.
  FILESTAMP stamp{};
  if (DosQueryFileStamp(fileHandle, &stamp) != NO_ERROR || (sectionMode == 0 && stamp.cbFile != bytesRead))
    stamp = FILESTAMP{};
  DosClose(fileHandle);

  setTopOffset(0);
  if (length == 0) topOffset = 0;  // setTopOffset refuses every position of an empty document
  splitFullPath(fileDialog.szFullFile);
  std::strcpy(fileTypeText, typeOfFile(getByte(0), getByte(1)));
  if (recordLoadedFile != nullptr) recordLoadedFile(fileDialog.szFullFile);
  loadedSection = sectionMode;
  loadedSectionStart = sectionMode == 1 ? sectionStart : 0;
  fileStamp = stamp;
  fileLoaded = 1;
  unsavedChanges = 0;
}

LONG Document::loadFile(HWND owner) {
  ownerWindow = owner;
  if (!mayDropChanges()) return 1;
  if (!chooseFileToLoad()) return 2;
  if (openFileToLoad() != 0) return 1;

  // A Document without data (the other file of a combine, for one) frees nothing that is read.
  if (data != nullptr && stopDataReaders != nullptr && stopDataReaders(ownerWindow) != 0) {
    DosClose(fileHandle);
    return 1;
  }
  releaseShown();
  if (sectionMode == 1) {
    lastResult = static_cast<ULONG>(runSectionDialog());
  } else {
    std::strcpy(loadScopeLabel, "alles");
  }
  if (lastResult != 0) return failAfterRelease(nullptr);
  if (!mayLoadLargeFile()) return failAfterRelease(nullptr);

  const char* failedStep = nullptr;
  lastResult = readData(failedStep);
  if (lastResult != NO_ERROR) return failAfterRelease(failedStep);
  takeLoadedFile();
  return 0;
}

// Allocates the block and reads the file into it. The length is what the read delivered: a file
// that shrank since its size was taken gives a shorter document, never one padded with zeros
// that a save would then claim to have written. An empty file still gets a block, since a
// document without one counts as nothing loaded.
APIRET Document::readData(const char*& failedStep) {
  failedStep = "DosRead - ERROR ! Code=%d";
  std::string unsized;
  if (fileStatus.cbFile == 0 && sectionMode == 0) {
    if (APIRET rc = readUnsizedFile(fileHandle, unsized)) return rc;
    fileStatus.cbFile = static_cast<ULONG>(unsized.size());
  }
  failedStep = "Initspeicher - ERROR ! Code=%d";
  // The length is a signed 32-bit number: a larger size cannot be held at all.
  if (fileStatus.cbFile > static_cast<ULONG>(INT32_MAX)) return ERROR_NOT_ENOUGH_MEMORY;
  LONG size = static_cast<LONG>(fileStatus.cbFile);
  if (APIRET rc = allocate(size > 0 ? size : 1)) return rc;
  failedStep = "DosRead - ERROR ! Code=%d";
  if (!unsized.empty() || size == 0) {
    std::memcpy(data, unsized.data(), unsized.size());
    bytesRead = static_cast<ULONG>(unsized.size());
  } else if (APIRET rc = DosRead(fileHandle, data, fileStatus.cbFile, &bytesRead)) {
    return rc;
  }
  length = static_cast<LONG>(bytesRead);
  return NO_ERROR;
}
