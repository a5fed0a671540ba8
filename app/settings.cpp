// The settings profile: read once before the frame is shown, written after the message loop
// and on demand.
#include "app/settings.h"

#include <cstdio>

#include "app/frame_placement.h"
#include "app/hex_app.h"
#include "app/recent_files.h"
#include "app/shell_state.h"
#include "view/main_window.h"

namespace {

// A 4-byte number; a value of another size counts as missing.
BOOL queryNumber(HINI profile, const char* key, LONG* value) {
  LONG read = 0;
  ULONG size = sizeof read;
  BOOL found = PrfQueryProfileData(profile, profileApplication, key, &read, &size);
  if (!found || size != sizeof read) return FALSE;
  *value = read;
  return TRUE;
}

BOOL queryEntry(HINI profile, const char* key, char (&entry)[256]) {
  ULONG size = sizeof entry;
  BOOL found = PrfQueryProfileData(profile, profileApplication, key, entry, &size);
  // Whatever the profile held, the entry stays a terminated string.
  entry[sizeof entry - 1] = '\0';
  return found;
}

}  // namespace

LONG HexApp::readSettings() {
  HINI profile = PrfOpenProfile(anchorBlock, profileFileName);
  LONG saveOnExit = 1;
  profileStatus = queryNumber(profile, keySaveOnExit, &saveOnExit);
  saveSettingsOnExit = profileStatus ? saveOnExit : 1;

  // The first missing key ends the reading; what was read before it stays.
  std::atomic<LONG>* const windowValues[] = {&windowX, &windowY, &windowCX, &windowCY};
  const char* const windowKeys[] = {keyWindowX, keyWindowY, keyWindowCX, keyWindowCY};
  for (int i = 0; i < 4; ++i) {
    LONG value = *windowValues[i];
    profileStatus = queryNumber(profile, windowKeys[i], &value);
    *windowValues[i] = value;
    if (!profileStatus) {
      profileStatus = PrfCloseProfile(profile);
      return 0;
    }
  }
  const char* const entryKeys[] = {keyRecentFile1, keyRecentFile2, keyRecentFile3};
  char (*const entries[])[256] = {&recentFiles.recentFile1, &recentFiles.recentFile2, &recentFiles.recentFile3};
  for (int i = 0; i < 3; ++i) {
    profileStatus = queryEntry(profile, entryKeys[i], *entries[i]);
    if (!profileStatus) {
      profileStatus = PrfCloseProfile(profile);
      return 0;
    }
  }
  profileStatus = PrfCloseProfile(profile);
  return profileStatus ? 1 : 0;
}

LONG HexApp::writeSettings() {
  // A minimised or maximised frame is stored as it will be restored, so that the next start
  // shows the client at its normal size.
  storeFramePlacement(frame);

  HINI profile = PrfOpenProfile(anchorBlock, profileFileName);
  if (saveSettingsOnExit == 1) {
    const LONG values[] = {windowX, windowY, windowCX, windowCY};
    PrfWriteProfileData(profile, profileApplication, keyWindowX, &values[0], sizeof(LONG));
    PrfWriteProfileData(profile, profileApplication, keyWindowY, &values[1], sizeof(LONG));
    PrfWriteProfileData(profile, profileApplication, keyWindowCX, &values[2], sizeof(LONG));
    PrfWriteProfileData(profile, profileApplication, keyWindowCY, &values[3], sizeof(LONG));
  }
  LONG saveOnExit = saveSettingsOnExit;
  PrfWriteProfileData(profile, profileApplication, keySaveOnExit, &saveOnExit, sizeof saveOnExit);
  PrfWriteProfileData(profile, profileApplication, keyRecentFile1, recentFiles.recentFile1, 256);
  PrfWriteProfileData(profile, profileApplication, keyRecentFile2, recentFiles.recentFile2, 256);
  profileStatus = PrfWriteProfileData(profile, profileApplication, keyRecentFile3, recentFiles.recentFile3, 256);
  profileStatus = PrfCloseProfile(profile);
  // Settings that did not reach the disk are not dropped without a word; the old file stays.
  if (!profileStatus) {
    char text[52];
    std::snprintf(text, sizeof text, "PrfCloseProfile - ERROR ! Code=%d", static_cast<int>(PrfQueryLastError()));
    WinMessageBox(HWND_DESKTOP, client, text, "Fehler", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
  }
  return 0;
}
