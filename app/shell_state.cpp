#include "app/shell_state.h"

char startupFileName[256];
int startupFileNameTooLong = 0;
LONG windowX = 0;
LONG windowY = 0;
LONG windowCX = 0;
LONG windowCY = 0;
int saveSettingsOnExit = 0;
