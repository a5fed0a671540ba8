#include "platform/base/in_place.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/base/disk_steps.h"
#include "platform/base/errors.h"

namespace base {
namespace {

APIRET writeError(int err) { return err == EIO ? ERROR_WRITE_FAULT : errorFromErrno(err); }

// The full path the open file has now, which names its journal.
bool pathOf(int fd, std::string& path) {
  char link[64], resolved[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = ::readlink(link, resolved, sizeof resolved - 1);
  if (n <= 0) return false;
  path.assign(resolved, size_t(n));
  return path[0] == '/';
}

}  // namespace

APIRET beginInPlace(int fd, uint64_t offset, uint64_t length, bool cutAtEnd, InPlaceWrite& write) {
  write = InPlaceWrite{};
  write.cutAtEnd = cutAtEnd;
  std::string path;
  if (!pathOf(fd, path)) return ERROR_PATH_NOT_FOUND;
  // A whole replacement may make the file any length; a range or an append no longer than its end.
  const uint64_t largest = cutAtEnd ? UINT64_MAX : offset + length;
  if (APIRET rc = writeJournal(fd, path, offset, length, largest, write.journal)) return rc;
  if (::lseek(fd, off_t(offset), SEEK_SET) < 0) {
    APIRET rc = errorFromErrno(errno);
    undoInPlace(fd, write);
    return rc;
  }
  return NO_ERROR;
}

APIRET finishInPlace(int fd, InPlaceWrite& write) {
  if (write.cutAtEnd) {
    off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0 || !setFileSize(fd, end)) return writeError(errno);
  }
  if (!flushFile(fd)) return writeError(errno);
  return removeJournal(write.journal);
}

APIRET undoInPlace(int fd, InPlaceWrite& write) {
  APIRET rc = applyJournal(fd, write.journal);
  closeJournal(write.journal);  // a journal that could not be applied stays for the next start
  return rc;
}

}  // namespace base
