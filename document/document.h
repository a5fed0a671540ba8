// The one in-memory copy of the edited file (or of the byte range of it that was loaded), with
// the file-dialog record and the state that loading and saving share.
#pragma once

#include "document/byte_buffer.h"
#include "platform/dos.h"
#include "platform/pm.h"

class Document : public ByteBuffer {
public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Loading (document/load.cpp): 0 = loaded; 1 = not loaded (refused or failed); 2 = the file
  // dialog was cancelled (openNamedFile never gives 2).
  LONG openFile(HWND owner);
  LONG openSection(HWND owner);
  // Loads the file of this name without the file dialog. nameTooLong = 1: the name given was
  // cut to fit, so the load refuses it rather than open another file.
  LONG openNamedFile(HWND owner, const char* name, int nameTooLong);
  // Runs the section dialog while the file is open: 0 = go on loading, 1 = stop.
  LONG runSectionDialog();
  // The load path behind the three entry points; openFile keeps the document's name when it fails.
  LONG loadFile(HWND owner);
  // Reads the open file into a fresh block: the base service's code, and in failedStep the
  // message format that names the step that failed.
  APIRET readData(const char*& failedStep);
  // The steps of loadFile, in their order (document/load.cpp).
  bool mayDropChanges();
  bool chooseFileToLoad();
  LONG openFileToLoad();
  void releaseShown();
  bool mayLoadLargeFile();
  void takeLoadedFile();
  LONG failAfterRelease(const char* format);
  void reportLoadFailure(const char* format);

  // Saving (document/save.cpp).
  LONG saveAs(HWND owner);
  LONG saveNow(HWND owner);
  LONG writeData();

  HFILE fileHandle;
  ULONG bytesRead;
  FILEDLG fileDialog;
  FILESTATUS3 fileStatus;
  HWND ownerWindow;
  ULONG fileLoaded;
  ULONG lastResult;
  ULONG openAction;
  char messageText[52];
  ULONG sectionMode;
  ULONG sectionStart;
  LONG sectionChoice;
  ULONG loadByName;
  // Set by every successful load: 1 and the file offset of the first byte when the data is a
  // section of the file, 0 and 0 after a whole-file load. Saving in place uses them.
  ULONG loadedSection;
  ULONG loadedSectionStart;
  // Which file, its size and the time of its last change as the last load or save left them: a
  // save that would replace a change made since by another program asks first.
  FILESTAMP fileStamp;
};

// Dialog procedure of the section dialog (document/section_dialog.cpp).
MRESULT sectionDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

extern Document document;

// Called with the full path after every successful load of any Document; the shell hands in
// the recent-file list's entry at start-up. Null: nobody is told.
extern LONG (*recordLoadedFile)(const char* fullPath);

// Called with the load's owner window just before a load frees the data it replaces (a load
// into a Document without data does not call it); the shell hands in the stop of the search
// worker at start-up. 0 = nothing reads the data any more; non-zero = something still does, so
// the data stay and the load is refused. Null: nobody reads them.
extern LONG (*stopDataReaders)(HWND owner);

// 1 while the data differs from what was last loaded or saved: every byte write sets it, a
// successful load and a completed save clear it.
extern int unsavedChanges;

// Written by every successful load of any Document; read by the information dialog.
extern char fileNamePart[50];
extern char fileTypeText[20];
extern char fileDirectory[50];
extern char loadScopeLabel[12];
