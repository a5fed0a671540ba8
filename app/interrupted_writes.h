// Writes into files that an earlier run did not finish (killed, crashed, the power gone): put back
// before anything else happens, and the user told once, file by file.
#pragma once

#include "platform/pm.h"

// Before any file is opened: every cut-off write is taken back (see DosRecoverInterruptedWrites).
void recoverInterruptedWrites();
// Once the client window exists: a message box for each file found.
void reportInterruptedWrites(HWND owner);
