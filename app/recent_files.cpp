#include "app/recent_files.h"

#include <cstring>

#include "app/shell_state.h"
#include "platform/pm.h"
#include "resources/ids.h"
#include "view/main_window.h"

RecentFiles recentFiles;

RecentFiles::RecentFiles() : recentFile1{}, recentFile2{}, recentFile3{} {}

LONG RecentFiles::addRecentFile(const char* path) {
  // An entry holds 255 characters and its terminator; a longer path would come back cut, naming
  // another file, so it is not recorded.
  if (std::strlen(path) >= sizeof recentFile1) return 0;
  if (std::strcmp(path, recentFile1) == 0) return 1;
  // With A, B, C held, B gives B, A, C; the third entry stays.
  if (std::strcmp(path, recentFile2) == 0) {
    std::strcpy(recentFile2, recentFile1);
    std::strcpy(recentFile1, path);
    updateRecentMenu();
    return 1;
  }
  // Compared before the shift overwrites the third entry. From A, B, C, path C gives C, A, B and
  // returns 1; D gives D, A, B and returns 0.
  bool known = std::strcmp(path, recentFile3) == 0;
  std::strcpy(recentFile3, recentFile2);
  std::strcpy(recentFile2, recentFile1);
  std::strcpy(recentFile1, path);
  updateRecentMenu();
  return known ? 1 : 0;
}

LONG RecentFiles::takeRecentFile(LONG n) {
  const char* entry = n == 1 ? recentFile1 : n == 2 ? recentFile2 : n == 3 ? recentFile3 : nullptr;
  if (entry != nullptr) {
    std::strcpy(startupFileName, entry);
    // Both buffers hold 256 bytes, so the entry fits; a flag still set would make the load refuse
    // it.
    startupFileNameTooLong = 0;
  }
  return 0;
}

LONG RecentFiles::updateRecentMenu() {
  HWND menu = WinWindowFromID(frameWindow, FID_MENU);
  struct Binding {
    const char* entry;
    USHORT item;
  };
  const Binding bindings[] = {
      {recentFile1, cmdRecentFile1}, {recentFile2, cmdRecentFile2}, {recentFile3, cmdRecentFile3}};
  int count = 0;
  for (const Binding& binding : bindings) {
    if (binding.entry[0] != '\0') {
      WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(binding.item), MPFROMP(binding.entry));
      ++count;
    } else {
      WinSendMsg(menu, MM_REMOVEITEM, MPFROM2SHORT(binding.item, TRUE), MPVOID);
    }
  }
  if (count == 0) WinSendMsg(menu, MM_REMOVEITEM, MPFROM2SHORT(itemRecentFilesSeparator, TRUE), MPVOID);
  return 0;
}

void RecentFiles::clearAll() {
  recentFile1[0] = '\0';
  recentFile2[0] = '\0';
  recentFile3[0] = '\0';
}
