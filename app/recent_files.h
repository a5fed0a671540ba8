// The three most recently loaded files, newest first, shown as items cmdRecentFile1 ... cmdRecentFile3 of the
// Datei menu.
#pragma once

#include "platform/pmtypes.h"

class RecentFiles {
public:
  RecentFiles();

  // 1 when path already was one of the entries, 0 when it is new. A path that does not fit an
  // entry is not recorded.
  LONG addRecentFile(const char* path);
  // n = 1, 2, 3 copies that entry into startupFileName; 0.
  LONG takeRecentFile(LONG n);
  // Brings the menu items in line with the entries; items are never inserted again. 0.
  LONG updateRecentMenu();
  // Empties all three entries.
  void clearAll();

  char recentFile1[256];
  char recentFile2[256];
  char recentFile3[256];
};

extern RecentFiles recentFiles;
