/*
 * Wraps file system calls so that each reports success as a bool. Where a step asks faultDue and
 * the answer is yes, the system call is skipped and the step fails.
 */
#include "platform/base/disk_steps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/fault_injection.h"

namespace base {

bool writeAllAt(int fd, const void* bytes, size_t count, off_t offset) {
  const char* from = static_cast<const char*>(bytes);
  for (size_t done = 0; done < count;) {
    // If 4 of 10 bytes go out, the next pass writes 6 at offset + 4. The fault check runs on every
    // pass, so a failure can leave part of the data written.
    ssize_t n = faultDue(FaultPoint::write) ? -1 : ::pwrite(fd, from + done, count - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A transfer of zero would repeat forever and sets no errno itself, so one is supplied.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool readAllAt(int fd, void* bytes, size_t count, off_t offset) {
  char* to = static_cast<char*>(bytes);
  for (size_t done = 0; done < count;) {
    ssize_t n = ::pread(fd, to + done, count - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = 0;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool setFileSize(int fd, off_t size) { return !faultDue(FaultPoint::setSize) && ::ftruncate(fd, size) == 0; }

bool flushFile(int fd) { return !faultDue(FaultPoint::flush) && ::fsync(fd) == 0; }

bool flushDirectoryOf(const std::string& path) { return !faultDue(FaultPoint::flush) && syncDirectoryOf(path); }

bool syncDirectoryOf(const std::string& path) {
  int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  bool flushed = ::fsync(dir) == 0;
  // close may change errno, so the value from fsync is kept across it.
  int err = errno;
  ::close(dir);
  errno = err;
  return flushed;
}

bool removeName(const std::string& path) { return !faultDue(FaultPoint::remove) && ::unlink(path.c_str()) == 0; }

bool renameToFreeName(const std::string& from, const std::string& to) {
  if (faultDue(FaultPoint::rename)) return false;
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// "a/b" gives "a" and a bare "b" gives "."; "/b" needs its own case, as cutting at 0 would leave
// an empty name.
std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace base
