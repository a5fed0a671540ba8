// The section dialog: the user picks the first and the last byte of the range to load.
#include <cerrno>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/document.h"
#include "resources/ids.h"

namespace {

// The Document whose load runs the dialog.
Document* sectionDocument = nullptr;

// A number as a 32-bit strtoul with base 0 reads it: 0x hexadecimal, a leading 0 octal, else
// decimal; it stops at the first character that does not fit, gives 0 for no number, all bits
// set for a value too large, and a minus sign negates modulo 2^32.
ULONG readNumber(const char* text) {
  const char* p = text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 0);
  if (end == text) return 0;
  if (errno == ERANGE) return UINT32_MAX;
  if (negative) {
    unsigned long long magnitude = 0ULL - value;
    return magnitude > UINT32_MAX ? UINT32_MAX : static_cast<ULONG>(0U - static_cast<ULONG>(magnitude));
  }
  return value > UINT32_MAX ? UINT32_MAX : static_cast<ULONG>(value);
}

ULONG readEntry(HWND dialog, ULONG id) {
  Document& doc = *sectionDocument;
  WinQueryWindowText(WinWindowFromID(dialog, id), 50, doc.messageText);
  return readNumber(doc.messageText);
}

void showHex(HWND dialog, ULONG id, const char* format, ULONG value, int skip) {
  Document& doc = *sectionDocument;
  std::snprintf(doc.messageText, sizeof doc.messageText, format, static_cast<unsigned>(value));
  WinSetWindowText(WinWindowFromID(dialog, id), doc.messageText + skip);
}

void initialiseFields(HWND dialog) {
  Document& doc = *sectionDocument;
  doc.sectionStart = 0;
  WinSetWindowText(WinWindowFromID(dialog, ctlSectionFileName), doc.fileDialog.szFullFile);
  showHex(dialog, ctlSectionStartEntry, "0x%08Xh", doc.sectionStart, 0);
  WinSetWindowText(WinWindowFromID(dialog, ctlSectionStart), doc.messageText + 2);
  showHex(dialog, ctlSectionEndEntry, "0x%08Xh", doc.fileStatus.cbFile - 1, 0);
  WinSetWindowText(WinWindowFromID(dialog, ctlSectionEnd), doc.messageText + 2);
  showHex(dialog, ctlSectionLength, "%08Xh", doc.fileStatus.cbFile - doc.sectionStart, 0);
}

// The end the user typed, plus one: the first byte after the range (an end of all bits set
// gives 0).
ULONG readRange(HWND dialog) {
  Document& doc = *sectionDocument;
  doc.sectionStart = readEntry(dialog, ctlSectionStartEntry);
  return readEntry(dialog, ctlSectionEndEntry) + 1;
}

void acceptRange(HWND dialog) {
  Document& doc = *sectionDocument;
  ULONG after = readRange(dialog);
  if (after <= doc.fileStatus.cbFile && doc.sectionStart <= after) {
    doc.fileStatus.cbFile = after - doc.sectionStart;
    doc.sectionChoice = 1;
  } else {
    doc.sectionChoice = -1;
  }
  WinDismissDlg(dialog, 1);
}

void showRange(HWND dialog) {
  Document& doc = *sectionDocument;
  ULONG after = readRange(dialog);
  if (after > doc.fileStatus.cbFile) return;
  for (ULONG frequency = 1000; frequency <= 4000; frequency += 1000) DosBeep(frequency, 50);
  showHex(dialog, ctlSectionStart, "%08Xh", doc.sectionStart, 0);
  showHex(dialog, ctlSectionEnd, "%08Xh", after - 1, 0);
  showHex(dialog, ctlSectionLength, "%08Xh", after - doc.sectionStart, 0);
}

}  // namespace

MRESULT sectionDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      initialiseFields(hwnd);
      return MRFROMLONG(FALSE);
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          acceptRange(hwnd);
          return MRFROMLONG(0);
        case DID_CANCEL:
          sectionDocument->sectionChoice = 2;
          WinDismissDlg(hwnd, 2);
          return MRFROMLONG(0);
        case ctlSectionShow:
          showRange(hwnd);
          return MRFROMLONG(0);
      }
      break;
    case WM_CLOSE:
      // Closing from the system menu is a cancel, not "whatever the last dialog chose".
      sectionDocument->sectionChoice = 2;
      WinDismissDlg(hwnd, 2);
      return MRFROMLONG(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

LONG Document::runSectionDialog() {
  sectionDocument = this;
  WinDlgBox(HWND_DESKTOP, ownerWindow, sectionDialogProc, NULLHANDLE, dlgSection, nullptr);
  if (sectionChoice == -1) {
    std::snprintf(messageText, sizeof messageText, "Falsche Angaben -> Datei wird nicht geöffnet !");
    WinMessageBox(HWND_DESKTOP, ownerWindow, messageText, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    return 1;
  }
  if (sectionChoice == 2) return 1;
  if (sectionChoice == 1) {
    // The 64-bit seek reaches every start below 4 GiB; a 32-bit distance would stop at 2 GiB.
    lastResult = DosSetFilePtrL(fileHandle, sectionStart, FILE_BEGIN, nullptr);
    if (lastResult != NO_ERROR) return 1;
  }
  return 0;
}
