// The table behind HFILE: each handle owns one POSIX descriptor.
#pragma once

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

private:
  int descriptor;
};

// Handles count up from 1 and are never handed out twice, so a stale handle is refused
// rather than reaching a file opened later.
HFILE addOpenFile(int fd);
std::shared_ptr<OpenFile> findOpenFile(HFILE handle);
bool removeOpenFile(HFILE handle);

}  // namespace base
