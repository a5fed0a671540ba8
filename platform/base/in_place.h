// Writing a file over in place, for the files a replacement must not take the place of (more
// than one name, another owner, a directory where no new file may be made): the old bytes are
// copied aside first, so a write that fails can be taken back whole.
#pragma once

#include <sys/types.h>

#include "platform/dos.h"

namespace base {

struct InPlaceWrite {
  int backup = -1;   // an unnamed file holding the old bytes; nothing is left of it after a crash
  off_t oldSize = 0;
};

// An unnamed file in the first temporary directory that takes one (TMPDIR, /var/tmp, /tmp),
// read and write; nothing is left of it once closed. -1 with errno when none does.
int createScratchFile();

// Copies the old bytes of fd aside and moves fd to its start.
APIRET beginInPlace(int fd, InPlaceWrite& write);
// The file ends where the writing ended; flushed to disk. The copy is dropped.
APIRET finishInPlace(int fd, InPlaceWrite& write);
// Puts the old bytes and the old size back; flushed to disk. The copy is dropped.
APIRET undoInPlace(int fd, InPlaceWrite& write);

}  // namespace base
