// The table behind HFILE: each handle owns one POSIX descriptor.
#pragma once

#include <atomic>
#include <memory>

#include "platform/dos.h"

namespace base {

// An open file. The descriptor closes when the last reference goes, so a DosRead that is
// still running on another thread never sees its descriptor reused under it.
class OpenFile {
public:
  explicit OpenFile(int fd) : descriptor(fd) {}
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return descriptor; }
  // Only a close after a write can lose data (an error the file system kept back until then).
  void markWritten() { written = true; }
  bool wasWritten() const { return written; }
  // Closes the descriptor now: 0, or the errno of close(2).
  int closeNow();

private:
  int descriptor;
  std::atomic<bool> written{false};
};

// Handles count up from 1 and are never handed out twice, so a stale handle is refused
// rather than reaching a file opened later.
HFILE addOpenFile(int fd);
std::shared_ptr<OpenFile> findOpenFile(HFILE handle);
bool removeOpenFile(HFILE handle);
// Removes the handle and closes its file, reporting what the close said: NO_ERROR,
// ERROR_INVALID_HANDLE, or the failure of the close of a written file.
APIRET closeOpenFile(HFILE handle);

}  // namespace base
