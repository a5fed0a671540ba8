// The process-wide variables of the shell: the start-up file and the settings switch; zero at
// process start.
#pragma once

#include "platform/pm.h"

// The file to load without the file dialog; empty = none.
extern char startupFileName[256];
// 1 when the start-up name given to main did not fit startupFileName; the start-up load then
// refuses it instead of opening a cut name.
extern int startupFileNameTooLong;
// Profile key "ENDESAVE"; the check mark of menu item cmdSaveSettingsOnExit.
extern int saveSettingsOnExit;
