// The process-wide variables of the shell: the start-up file, the window placement and the
// settings switch; zero at process start.
#pragma once

#include "platform/pm.h"

// The file to load without the file dialog; empty = none.
extern char startupFileName[256];
// 1 when the start-up name given to main did not fit startupFileName; the start-up load then
// refuses it instead of opening a cut name.
extern int startupFileNameTooLong;
// The last known position and size of the main frame.
extern LONG windowX;
extern LONG windowY;
extern LONG windowCX;
extern LONG windowCY;
// Profile key "ENDESAVE"; the check mark of menu item cmdSaveSettingsOnExit.
extern int saveSettingsOnExit;
