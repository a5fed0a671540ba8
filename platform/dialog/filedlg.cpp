// WinFileDlg: the standard open and save-as dialog. It shows the current directory (the home
// folder for an installed program) or the folder of the name it is given, its
// subdirectories (with ".." to go up) and the files that match the pattern; a typed name is
// taken as typed, relative to the shown directory, and a typed pattern filters anew.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/install_layout.h"
#include "platform/dialog/dialogs.h"

namespace dialog {

namespace {

// The template gives its controls these ids and the functions below find them by the same ids; the
// plain labels have id 0 and are never looked up.
constexpr USHORT nameField = 258;
constexpr USHORT directoryText = 259;
constexpr USHORT directoryList = 260;
constexpr USHORT filesList = 261;

// One dialog's working data. It lives on WinFileDlg's stack and the window only holds a pointer to
// it, so the window must be gone before WinFileDlg returns.
struct FileDialogState {
  FILEDLG* record = nullptr;
  std::string directory;  // absolute, without a trailing "/" (except the root)
  // Either "*" or a text with a wildcard in it; startFrom and accept set nothing else.
  std::string pattern;
  std::string title;
};

// stat follows symbolic links, so a link to a directory counts as one. A failed stat, for whatever
// reason, counts as no directory.
bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute name replaces the directory. The root is a case of its own because it already ends
// in "/": "/" and "etc" give "/etc", not "//etc".
std::string joinPath(const std::string& directory, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Resolves links, "." and "..", which changeDirectory relies on when it goes up by cutting off the
// last part of the path.
std::string canonicalDirectory(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// Only * and ? count. A typed "a[1].txt" is therefore a file name, although fnmatch would read the
// brackets as a set.
bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

bool matches(const std::string& pattern, const std::string& name) {
  if (pattern.empty() || pattern == "*" || pattern == "*.*") return true;  // "*.*" lists every file
  return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

void listDirectory(const FileDialogState& s, std::vector<std::string>& directories, std::vector<std::string>& files) {
  // Added before opendir, so a directory that cannot be read still offers the way up.
  if (s.directory != "/") directories.push_back("..");
  DIR* dir = ::opendir(s.directory.c_str());
  if (!dir) return;
  std::vector<std::string> subdirectories;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // An entry that cannot be examined, such as a link to nothing, is left out of both lists.
    if (::stat(joinPath(s.directory, name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) subdirectories.push_back(name);
    else if (S_ISREG(st.st_mode) && matches(s.pattern, name)) files.push_back(name);
  }
  ::closedir(dir);
  // Sorted apart from directories, so that ".." stays on top. The order is by byte value: "Z"
  // comes before "a".
  std::sort(subdirectories.begin(), subdirectories.end());
  std::sort(files.begin(), files.end());
  directories.insert(directories.end(), subdirectories.begin(), subdirectories.end());
}

void fillLists(HWND dlg, const FileDialogState& s) {
  std::vector<std::string> directories, files;
  listDirectory(s, directories, files);
  HWND dirList = WinWindowFromID(dlg, directoryList), fileList = WinWindowFromID(dlg, filesList);
  WinSendMsg(dirList, LM_DELETEALL, nullptr, nullptr);
  WinSendMsg(fileList, LM_DELETEALL, nullptr, nullptr);
  for (const std::string& d : directories) WinSendMsg(dirList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(d.c_str()));
  for (const std::string& f : files) WinSendMsg(fileList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(f.c_str()));
  WinSetDlgItemText(dlg, directoryText, s.directory.c_str());
}

void showName(HWND dlg, const std::string& text) {
  WinSetDlgItemText(dlg, nameField, text.c_str());
  WinSendDlgItemMsg(dlg, nameField, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
}

// Leaves directory, lists and name field as they are when the target is no directory. Going up
// cuts at the last "/" but keeps at least one character: "/a/b" becomes "/a", and "/a" becomes
// "/".
void changeDirectory(HWND dlg, FileDialogState& s, const std::string& to) {
  std::string target = to == ".." ? s.directory.substr(0, std::max<size_t>(1, s.directory.find_last_of('/')))
                                  : joinPath(s.directory, to);
  if (target.empty()) target = "/";
  if (!isDirectory(target)) return;
  s.directory = canonicalDirectory(target);
  fillLists(dlg, s);
  // The pattern "*" is shown as an empty field, which accept ignores if OK is pressed.
  showName(dlg, s.pattern == "*" ? "" : s.pattern);
}

std::string listSelection(HWND dlg, USHORT list) {
  // The index comes back as an unsigned 16-bit value; the cast to SHORT turns "no selection",
  // 0xFFFF, into -1 for the test below.
  LONG index = static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(dlg, list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
  if (index < 0) return "";
  char buffer[CCHMAXPATH * 2] = {};
  WinSendDlgItemMsg(dlg, list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof(buffer)), MPFROMP(buffer));
  return buffer;
}

// What the typed text asks for: a new pattern, another directory, or the file to return.
void accept(HWND dlg, FileDialogState& s, const std::string& typed) {
  // OK with an empty name field leaves the dialog open.
  if (typed.empty()) return;
  // A name with * or ? is a pattern, unless a file of that very name is there: that one opens.
  struct stat st {};
  if (hasWildcard(typed) && ::stat(joinPath(s.directory, typed).c_str(), &st) != 0) {
    size_t slash = typed.find_last_of('/');
    s.pattern = slash == std::string::npos ? typed : typed.substr(slash + 1);
    if (slash != std::string::npos) {
      std::string directory = slash == 0 ? "/" : joinPath(s.directory, typed.substr(0, slash));
      if (isDirectory(directory)) s.directory = canonicalDirectory(directory);
    }
    fillLists(dlg, s);
    showName(dlg, s.pattern);
    return;
  }
  std::string full = joinPath(s.directory, typed);
  // A typed directory is entered, not returned. full is passed on because joinPath leaves an
  // absolute path alone; a typed ".." arrives as "/a/b/.." and is resolved to "/a".
  if (isDirectory(full)) {
    changeDirectory(dlg, s, full);
    return;
  }
  // The terminating zero needs a place too: 259 bytes still fit the record, 260 are refused.
  if (full.size() >= CCHMAXPATH) {
    WinMessageBox(HWND_DESKTOP, dlg, "Der Dateiname ist zu lang.", s.title.c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    return;
  }
  std::memcpy(s.record->szFullFile, full.c_str(), full.size() + 1);
  // The record is filled before the dismissal, since WinDismissDlg lets the loop in WinProcessDlg
  // end. Whether the file exists is not checked here; that is left to the caller.
  s.record->lReturn = DID_OK;
  WinDismissDlg(dlg, DID_OK);
}

std::string nameFieldText(HWND dlg) {
  char buffer[CCHMAXPATH * 4] = {};
  WinQueryDlgItemText(dlg, nameField, sizeof(buffer), buffer);
  return buffer;
}

MRESULT fileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Null until WM_INITDLG has stored it, hence the checks in the cases below.
  auto* s = static_cast<FileDialogState*>(WinQueryWindowPtr(hwnd, QWL_USER));
  switch (msg) {
    case WM_INITDLG:
      s = static_cast<FileDialogState*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(hwnd, QWL_USER, s);
      fillLists(hwnd, *s);
      // FALSE says that the procedure set no focus itself, so the dialog manager picks the
      // control.
      return MRFROMLONG(FALSE);
    case WM_CONTROL: {
      if (!s) break;
      USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
      if (id == directoryList && code == LN_ENTER) {
        std::string chosen = listSelection(hwnd, directoryList);
        if (!chosen.empty()) changeDirectory(hwnd, *s, chosen);
      } else if (id == filesList && code == LN_SELECT) {
        // A selected file is only copied to the name field. Without a selection the field keeps
        // what was typed.
        std::string chosen = listSelection(hwnd, filesList);
        if (!chosen.empty()) WinSetDlgItemText(hwnd, nameField, chosen.c_str());
      } else if (id == filesList && code == LN_ENTER) {
        std::string chosen = listSelection(hwnd, filesList);
        if (!chosen.empty()) accept(hwnd, *s, chosen);
      }
      return nullptr;
    }
    case WM_COMMAND:
      if (!s) break;
      if (SHORT1FROMMP(mp1) == DID_OK) {
        // Returns without the default procedure, because accept may have to keep the dialog open,
        // as after a pattern or a directory.
        accept(hwnd, *s, nameFieldText(hwnd));
        return nullptr;
      }
      if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        s->record->lReturn = DID_CANCEL;
        WinDismissDlg(hwnd, DID_CANCEL);
      }
      return nullptr;
    default: break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Splits the record's start name into the directory to show, the pattern and the name field.
void startFrom(FileDialogState& s, std::string& shownName) {
  const char* full = s.record->szFullFile;
  // strnlen keeps the read inside the record even when the name has no terminating zero.
  std::string start(full, strnlen(full, CCHMAXPATH));
  std::string name = start;
  s.directory = base::firstDialogFolder();
  size_t slash = start.find_last_of('/');
  if (slash != std::string::npos) {
    std::string directory = slash == 0 ? "/" : start.substr(0, slash);
    name = start.substr(slash + 1);
    // If the folder of the start name does not exist, the default folder stays, and the name is
    // still offered.
    if (isDirectory(joinPath(s.directory, directory))) s.directory = canonicalDirectory(joinPath(s.directory, directory));
  }
  s.pattern = hasWildcard(name) ? name : "*";
  shownName = name;
}

// The template borrows the title and okText as pointers, so s and okText must outlive its use.
DialogTemplate fileDialogTemplate(const FileDialogState& s, const char* okText) {
  DialogTemplate t;
  t.title = s.title.c_str();
  t.frameFlags = FCF_TITLEBAR | FCF_SYSMENU;
  t.frameStyle = FS_DLGBORDER | FS_SCREENALIGN;
  t.cx = 300;
  t.cy = 200;
  centreOnDesktop(t);
  const ULONG text = SS_TEXT | DT_LEFT | DT_VCENTER;
  // The order here is the tab order, and y counts from the bottom edge. "Abbrechen" has no
  // WS_GROUP, which keeps it in one group with the OK button.
  t.controls = {
      {WC_STATIC, 0, "Dateiname:", 10, 184, 120, 8, text | WS_GROUP, {}, 0, 0},
      {WC_ENTRYFIELD, nameField, "", 12, 172, 276, 8, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP, {}, CCHMAXPATH, 0},
      {WC_STATIC, 0, "Verzeichnis:", 10, 154, 56, 8, text | WS_GROUP, {}, 0, 0},
      {WC_STATIC, directoryText, "", 66, 154, 224, 8, text, {}, 0, 0},
      {WC_STATIC, 0, "Verzeichnisse:", 10, 140, 135, 8, text | WS_GROUP, {}, 0, 0},
      {WC_LISTBOX, directoryList, "", 10, 30, 135, 108, WS_TABSTOP | WS_GROUP, {}, 0, 0},
      {WC_STATIC, 0, "Dateien:", 155, 140, 135, 8, text | WS_GROUP, {}, 0, 0},
      {WC_LISTBOX, filesList, "", 155, 30, 135, 108, WS_TABSTOP | WS_GROUP, {}, 0, 0},
      {WC_BUTTON, DID_OK, okText, 10, 6, 60, 14, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_GROUP, {}, 0, 0},
      {WC_BUTTON, DID_CANCEL, "Abbrechen", 80, 6, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, {}, 0, 0},
  };
  return t;
}

}  // namespace

}  // namespace dialog

using namespace dialog;

HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, FILEDLG* pfild) {
  if (!pfild) return NULLHANDLE;
  // The size is checked before any other field is read, as a record of another size may be laid
  // out differently.
  if (pfild->cbSize != sizeof(FILEDLG)) {
    pfild->lReturn = DID_ERROR;
    pfild->lSRC = 1;
    return NULLHANDLE;
  }
  FileDialogState s;
  s.record = pfild;
  bool save = (pfild->fl & FDS_SAVEAS_DIALOG) != 0;
  s.title = pfild->pszTitle ? pfild->pszTitle : save ? "Speichern unter" : "Öffnen";
  std::string shownName;
  startFrom(s, shownName);
  DialogTemplate t = fileDialogTemplate(s, pfild->pszOKButton ? pfild->pszOKButton : "OK");
  // Set before the dialog runs, so any end that does not go through accept, such as a WM_QUIT,
  // reads as a cancel.
  pfild->lReturn = DID_CANCEL;
  pfild->lSRC = 0;
  // WM_INITDLG is sent during this call and fills the lists from s, so startFrom must have run
  // before it.
  HWND dlg = WinCreateDlg(hwndParent ? hwndParent : HWND_DESKTOP, hwndOwner, fileDialogProc, &t, &s);
  if (!dlg) {
    pfild->lSRC = 1;
    return NULLHANDLE;
  }
  // The template leaves out WS_VISIBLE, so the name is in place before WinProcessDlg shows the
  // dialog.
  showName(dlg, shownName);
  WinProcessDlg(dlg);
  WinDestroyWindow(dlg);
  // The window is already destroyed: the handle only tells that the dialog ran, and the answer is
  // in lReturn.
  return dlg;
}
