/*
 * Gives the shell's shared start-up and settings variables their single definition.
 */
#include "app/shell_state.h"

char startupFileName[256];
int startupFileNameTooLong = 0;
int saveSettingsOnExit = 0;
