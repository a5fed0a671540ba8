/*
 * Keeps a copy of a file's old bytes while the file is written over. beginInPlace fills the
 * InPlaceWrite that the other two calls need. finishInPlace drops the copy only on success, so
 * undoInPlace can still follow a failed finish. The file position carries the new length from the
 * writing to finishInPlace.
 */
#include "platform/base/in_place.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/errors.h"
#include "platform/base/fault_injection.h"

namespace base {

int createScratchFile() {
  std::string directories[] = {getenv("TMPDIR") ? getenv("TMPDIR") : "", "/var/tmp", "/tmp"};
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // Not every file system supports O_TMPFILE; a named file unlinked at once serves the same way.
    std::string name = directory + "/.velox-backup-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
      ::unlink(name.c_str());
      return fd;
    }
  }
  return -1;
}

namespace {

APIRET writeError(int err) { return err == EIO ? ERROR_WRITE_FAULT : errorFromErrno(err); }

// Copies size bytes from the start of one file to the start of the other.
APIRET copyBytes(int from, int to, off_t size) {
  char chunk[65536];
  // Explicit offsets leave both file positions alone. 100000 bytes take rounds of 65536 and 34464;
  // a short read only adds rounds.
  for (off_t done = 0; done < size;) {
    size_t want = size - done < static_cast<off_t>(sizeof chunk) ? static_cast<size_t>(size - done) : sizeof chunk;
    ssize_t got = ::pread(from, chunk, want, done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errorFromErrno(errno);
    if (got == 0) return ERROR_READ_FAULT;  // the file shrank under us
    for (ssize_t put = 0; put < got;) {
      ssize_t n = faultDue(FaultPoint::write) ? -1 : ::pwrite(to, chunk + put, static_cast<size_t>(got - put), done + put);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return writeError(errno);
      if (n == 0) return ERROR_DISK_FULL;
      put += n;
    }
    done += got;
  }
  return NO_ERROR;
}

void dropBackup(InPlaceWrite& write) {
  if (write.backup >= 0) ::close(write.backup);
  write.backup = -1;
}

}  // namespace

APIRET beginInPlace(int fd, InPlaceWrite& write) {
  write.oldSize = ::lseek(fd, 0, SEEK_END);
  if (write.oldSize < 0) return errorFromErrno(errno);
  write.backup = createScratchFile();
  if (write.backup < 0) return errorFromErrno(errno);
  APIRET rc = copyBytes(fd, write.backup, write.oldSize);
  // Measuring the size left the position at the end, but the new bytes must start at 0.
  if (rc == NO_ERROR && ::lseek(fd, 0, SEEK_SET) != 0) rc = errorFromErrno(errno);
  if (rc != NO_ERROR) dropBackup(write);
  return rc;
}

APIRET finishInPlace(int fd, InPlaceWrite& write) {
  // With 40 bytes written over 100, the position is 40 and the truncation cuts off the old 60
  // behind it.
  off_t end = ::lseek(fd, 0, SEEK_CUR);
  APIRET rc = NO_ERROR;
  if (end < 0 || faultDue(FaultPoint::setSize) || ::ftruncate(fd, end) != 0 || faultDue(FaultPoint::flush) ||
      ::fsync(fd) != 0)
    rc = writeError(errno);
  if (rc != NO_ERROR) return rc;  // the caller takes the write back, which needs the copy
  dropBackup(write);
  return NO_ERROR;
}

APIRET undoInPlace(int fd, InPlaceWrite& write) {
  APIRET rc = copyBytes(write.backup, fd, write.oldSize);
  // After 150 bytes were written over 100, the copy restores the first 100 and the truncation
  // removes the other 50.
  if (rc == NO_ERROR && (faultDue(FaultPoint::setSize) || ::ftruncate(fd, write.oldSize) != 0 ||
                         faultDue(FaultPoint::flush) || ::fsync(fd) != 0))
    rc = writeError(errno);
  dropBackup(write);
  return rc;
}

}  // namespace base
