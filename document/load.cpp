// Loading a file, whole or as a byte range, into a Document in a single read.
#include <cstdint>
#include <cstdio>
#include <cstring>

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
  copyField(fileDialog.szFullFile, sizeof fileDialog.szFullFile, name, strnlen(name, CCHMAXPATH));
  loadByName = 1;
  LONG result = openFile(owner);
  loadByName = 0;
  return result;
}

LONG Document::openFile(HWND owner) {
  auto reportFailure = [this](const char* format) {
    std::snprintf(messageText, sizeof messageText, format, static_cast<int>(lastResult));
    WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
  };
  // Letting go of the data also takes it from the owner's window: whatever part of the window a
  // question or message uncovers meanwhile must not be painted from data that is gone.
  auto releaseShown = [this]() {
    release();
    WinInvalidateRect(ownerWindow, nullptr, FALSE);
  };
  // Every failure once the old data is gone ends the same way; format names the step, if any.
  auto failReleased = [this, &reportFailure, &releaseShown](const char* format) {
    DosClose(fileHandle);
    releaseShown();
    if (format != nullptr) reportFailure(format);
    fileLoaded = 0;
    return 1;
  };

  ownerWindow = owner;
  if (fileLoaded == 1 && unsavedChanges == 1) {
    ULONG answer = WinMessageBox(HWND_DESKTOP, ownerWindow,
                                 "Aktuelle Datei wurde nach einer Änderung, nicht gesichert !\nNeue Datei laden ?",
                                 "Information", 0, MB_OKCANCEL | MB_WARNING | MB_MOVEABLE);
    if (answer == MBID_CANCEL) return 1;
  }
  fileDialog.pszTitle = openTitle;
  fileDialog.pszOKButton = openButton;
  fileDialog.fl = FDS_OPEN_DIALOG | FDS_CENTER;
  if (loadByName != 1) {
    WinFileDlg(HWND_DESKTOP, ownerWindow, &fileDialog);
    if (fileDialog.lReturn != DID_OK) return 2;
  }

  lastResult = DosOpen(fileDialog.szFullFile, &fileHandle, &openAction, 0, FILE_NORMAL,
                       OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
                       OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY, nullptr);
  if (lastResult != NO_ERROR) {
    reportFailure("DosOpen - ERROR ! Code=%d");
    return 1;
  }
  lastResult = DosQueryFileInfo(fileHandle, FIL_STANDARD, &fileStatus, sizeof fileStatus);
  if (lastResult != NO_ERROR) {
    DosClose(fileHandle);
    reportFailure("DosFileInfo - ERROR ! Code=%d");
    return 1;
  }

  if (stopDataReaders != nullptr && stopDataReaders(ownerWindow) != 0) {
    DosClose(fileHandle);
    return 1;
  }
  releaseShown();
  if (sectionMode == 1) {
    lastResult = static_cast<ULONG>(runSectionDialog());
  } else {
    std::strcpy(loadScopeLabel, "alles");
  }
  if (lastResult != 0) return failReleased(nullptr);

  if (fileStatus.cbFile > 1048577) {
    std::snprintf(messageText, sizeof messageText, "Zu ladene länge größer 1MB.\nLänge: %d,%dMB",
                  static_cast<int>(fileStatus.cbFile / 1048576), static_cast<int>((fileStatus.cbFile / 1024) % 512));
    ULONG answer = WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Datei laden ?", 0,
                                 MB_OKCANCEL | MB_ERROR | MB_MOVEABLE);
    if (answer == MBID_CANCEL) return failReleased(nullptr);
  }

  // The length is a signed 32-bit number: a larger size cannot be held at all.
  lastResult = fileStatus.cbFile > static_cast<ULONG>(INT32_MAX)
                   ? static_cast<ULONG>(ERROR_NOT_ENOUGH_MEMORY)
                   : allocate(static_cast<LONG>(fileStatus.cbFile));
  if (lastResult != NO_ERROR) return failReleased("Initspeicher - ERROR ! Code=%d");
  lastResult = DosRead(fileHandle, data, fileStatus.cbFile, &bytesRead);
  if (lastResult != NO_ERROR) return failReleased("DosRead - ERROR ! Code=%d");
  DosClose(fileHandle);

  setTopOffset(0);
  splitFullPath(fileDialog.szFullFile);
  std::strcpy(fileTypeText, typeOfFile(getByte(0), getByte(1)));
  if (recordLoadedFile != nullptr) recordLoadedFile(fileDialog.szFullFile);
  loadedSection = sectionMode;
  loadedSectionStart = sectionMode == 1 ? sectionStart : 0;
  fileLoaded = 1;
  unsavedChanges = 0;
  return 0;
}
