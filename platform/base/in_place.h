// Writing into a file itself, for the files a replacement must not take the place of (more than
// one name, another owner, a directory where no new file may be made) and for a byte range or an
// append: what the write may overwrite, and the old length, go to a flushed rollback journal
// first, so that a failed write is taken back whole, and one cut off by a crash at the next start.
#pragma once

#include <cstdint>

#include "platform/base/journal.h"
#include "platform/dos.h"

namespace base {

struct InPlaceWrite {
  Journal journal;
  bool cutAtEnd = false;  // the write replaces the whole content: the file ends where it ended
};

// Journals the bytes of fd from offset to offset + length (as far as the file holds them) and
// moves fd to offset. cutAtEnd: the write replaces the whole file (offset 0), whatever its length.
APIRET beginInPlace(int fd, uint64_t offset, uint64_t length, bool cutAtEnd, InPlaceWrite& write);
// The file is flushed to disk (cut where the writing ended, with cutAtEnd); then the journal goes.
// On failure the caller takes the write back with undoInPlace.
APIRET finishInPlace(int fd, InPlaceWrite& write);
// Puts the old bytes and the old length back from the journal; flushed to disk.
APIRET undoInPlace(int fd, InPlaceWrite& write);

}  // namespace base
