#include "platform/base/handles.h"

#include "platform/base/errors.h"
#include "platform/base/fault_injection.h"

#include <unistd.h>

#include <cerrno>

#include "platform/base/handle_table.h"

namespace base {
namespace {

HandleTable<HFILE, OpenFile>& table() {
  static auto* instance = new HandleTable<HFILE, OpenFile>;  // outlives every static destructor
  return *instance;
}

}  // namespace

OpenFile::~OpenFile() {
  if (descriptor >= 0) ::close(descriptor);
}

int OpenFile::closeNow() {
  int fd = descriptor;
  descriptor = -1;
  if (faultDue(FaultPoint::close)) {
    ::close(fd);
    return errno;
  }
  return ::close(fd) == 0 ? 0 : errno;
}

HFILE addOpenFile(int fd) { return table().add(std::make_shared<OpenFile>(fd)); }

std::shared_ptr<OpenFile> findOpenFile(HFILE handle) { return table().find(handle); }

// The descriptor closes when the last reference goes, outside the table's lock.
bool removeOpenFile(HFILE handle) { return table().remove(handle) != nullptr; }

APIRET closeOpenFile(HFILE handle) {
  std::shared_ptr<OpenFile> file = table().remove(handle);
  if (!file) return ERROR_INVALID_HANDLE;
  // A read still running on another thread holds the file: it closes when that ends.
  if (file.use_count() > 1 || !file->wasWritten()) return NO_ERROR;
  int err = file->closeNow();
  if (err == 0) return NO_ERROR;
  return err == EIO ? ERROR_WRITE_FAULT : errorFromErrno(err);
}

}  // namespace base
