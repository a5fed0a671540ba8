#include "document/document.h"

#include <cstring>

Document document;
LONG (*recordLoadedFile)(const char* fullPath) = nullptr;
LONG (*stopDataReaders)(HWND owner) = nullptr;
int unsavedChanges = 0;
char fileNamePart[50];
char fileTypeText[20];
char fileDirectory[50];
char loadScopeLabel[12];

Document::Document()
    : fileHandle(NULLHANDLE),
      bytesRead(0),
      fileStatus{},
      ownerWindow(NULLHANDLE),
      fileLoaded(0),
      lastResult(0),
      openAction(0),
      messageText{},
      sectionMode(0),
      sectionStart(0),
      sectionChoice(0),
      loadByName(0),
      loadedSection(0),
      loadedSectionStart(0),
      fileStamp{} {
  // The first file dialog lists every file of the current directory; afterwards each dialog
  // starts at the file last loaded or saved.
  std::memset(&fileDialog, 0, sizeof fileDialog);
  fileDialog.cbSize = sizeof(FILEDLG);
  fileDialog.pfnDlgProc = nullptr;
  std::strcpy(fileDialog.szFullFile, "*.*");
}
