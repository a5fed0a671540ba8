// Replacing a file without ever damaging it: the new content goes into a fresh file in the
// same directory, which takes the old name by rename(2) only once it is complete and on disk.
// Until then, and on every failure, the old file stays exactly as it was. A file that did not
// exist is created the same way, so a failed save never leaves a cut-off new file. A write into
// the file itself (in_place.h) ends here too, through the same commit and abandon.
#include "platform/base/disk_steps.h"
#include "platform/base/errors.h"
#include "platform/base/fault_injection.h"
#include "platform/base/handles.h"
#include "platform/base/in_place.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Replacement {
  std::string temporaryName;  // empty for an unnamed file
  std::string targetName;
  bool targetExisted = false;  // a new file never takes the place of one that appeared meanwhile
  bool inPlace = false;        // the handle writes over the old file itself
  base::InPlaceWrite inPlaceWrite;
  base::Journal leftoverNote;  // names the new file while it has a name of its own
};

struct OldFile {
  bool exists = false;
  mode_t mode = 0666;  // a new file: the umask applies as for any created file
  struct stat st {};
};

// The handles whose file is being written aside, to be renamed into place at DosClose.
struct Replacements {
  std::mutex lock;
  std::map<HFILE, Replacement> byHandle;
};

Replacements& replacements() {
  static auto* table = new Replacements;  // never destroyed (window/state.h)
  return *table;
}

// A symbolic link is replaced at the file it points to, so the link itself survives.
std::string resolvedTarget(const char* name) {
  char resolved[PATH_MAX];
  if (realpath(name, resolved) != nullptr) return resolved;
  return name;
}

// Checks that the old file may be written by us: a file we could not open for writing, or one
// without any write permission, must not be replaced behind its back.
APIRET checkOldFile(const std::string& target, OldFile& old) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? NO_ERROR : base::errorFromErrno(errno);
  APIRET rc = NO_ERROR;
  if (fstat(fd, &old.st) != 0) {
    rc = base::errorFromErrno(errno);
  } else if (!S_ISREG(old.st.st_mode)) {
    rc = ERROR_ACCESS_DENIED;
  } else if ((old.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    rc = ERROR_ACCESS_DENIED;  // read-only for everybody, the superuser included, as DosOpen has it
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    rc = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : base::errorFromErrno(errno);
  }
  old.exists = true;
  old.mode = old.st.st_mode & 07777;
  ::close(fd);
  return rc;
}

// The one name a save of target may leave behind if it is killed between naming its new file
// and renaming it: the next save of the same file removes it first. A hash keeps the name short
// and the same from one run to the next.
std::string leftoverName(const std::string& target) {
  auto slash = target.find_last_of('/');
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : base) hash = (hash ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "/.velox-%016llx.tmp", static_cast<unsigned long long>(hash));
  return base::directoryOf(target) + name;
}

// An unnamed file in the directory where the file system offers one (a crash then leaves
// nothing behind); elsewhere the leftover name. The unnamed file is linked into place through
// /proc, so it is only used when /proc is there.
int createTemporary(const std::string& target, mode_t mode, std::string& name) {
  name = leftoverName(target);
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) return -1;
  if (::access("/proc/self/fd", X_OK) == 0) {
    int fd = ::open(base::directoryOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0) {
      name.clear();
      return fd;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  }
  return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
}

// The new file gets the old one's owner, group and permission bits (set-user and set-group
// bits included, which only stay because the owner does). False when the owner cannot be kept.
bool takeOverOwnerAndMode(int fd, const OldFile& old, APIRET& rc) {
  rc = NO_ERROR;
  if (fchown(fd, old.st.st_uid, old.st.st_gid) != 0) return false;
  if (fchmod(fd, old.mode) != 0) rc = base::errorFromErrno(errno);
  return true;
}

// Opens the old file itself for writing over, with its old bytes kept aside.
APIRET openInPlace(const std::string& target, Replacement& replacement, int& fd) {
  fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return base::errorFromErrno(errno);
  APIRET rc = NO_ERROR;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) rc = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : base::errorFromErrno(errno);
  int flags = fcntl(fd, F_GETFL);
  if (rc == NO_ERROR && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) rc = base::errorFromErrno(errno);
  struct stat st;
  if (rc == NO_ERROR && fstat(fd, &st) != 0) rc = base::errorFromErrno(errno);
  if (rc == NO_ERROR) rc = base::beginInPlace(fd, 0, uint64_t(st.st_size), true, replacement.inPlaceWrite);
  if (rc != NO_ERROR) {
    ::close(fd);
    return rc;
  }
  replacement.inPlace = true;
  return NO_ERROR;
}

// A new file beside the old one, or the old one itself where a new file would lose something:
// its other names (hard links), its owner (we are not allowed to give it away), or where no
// new file may be made in its directory.
APIRET openNewOrInPlace(const std::string& target, const OldFile& old, Replacement& replacement, int& fd) {
  if (old.exists && old.st.st_nlink > 1) return openInPlace(target, replacement, fd);
  fd = createTemporary(target, old.exists ? (old.mode & 0777) : old.mode, replacement.temporaryName);
  if (fd < 0) {
    if (old.exists && (errno == EACCES || errno == EPERM)) return openInPlace(target, replacement, fd);
    return errno == ENOENT ? ERROR_PATH_NOT_FOUND : base::errorFromErrno(errno);
  }
  if (!old.exists) return NO_ERROR;
  APIRET rc = NO_ERROR;
  bool kept = takeOverOwnerAndMode(fd, old, rc);
  if (kept && rc == NO_ERROR) return NO_ERROR;
  ::close(fd);
  if (!replacement.temporaryName.empty()) ::unlink(replacement.temporaryName.c_str());
  replacement.temporaryName.clear();
  return kept ? rc : openInPlace(target, replacement, fd);
}

bool takeReplacement(HFILE hf, Replacement& out) {
  Replacements& table = replacements();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.byHandle.find(hf);
  if (it == table.byHandle.end()) return false;
  out = it->second;
  table.byHandle.erase(it);
  return true;
}

// The system calls that put a new file in place, each one a point where a test can make it fail.
int linkProc(int fd, const std::string& name) {
  if (base::faultDue(base::FaultPoint::link)) return -1;
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

int renameOver(const std::string& from, const std::string& to) {
  return base::faultDue(base::FaultPoint::rename) ? -1 : ::rename(from.c_str(), to.c_str());
}

// A new file takes its name only while nothing else has it: one that appeared meanwhile stays.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (base::faultDue(base::FaultPoint::rename)) return -1;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

APIRET errorOf(int err) { return err == EIO ? ERROR_WRITE_FAULT : base::errorFromErrno(err); }

// Flushes the new file, gives it a name if it has none, closes it, and only then lets it take
// the target's name: a failure at any step leaves the target as it was. The handle is gone
// afterwards; on failure so is the new file.
APIRET flushCloseAndPlace(Replacement& r, HFILE hf, int fd) {
  APIRET rc = NO_ERROR;
  if (base::faultDue(base::FaultPoint::flush) || fsync(fd) != 0) rc = errorOf(errno);
  bool linkedAsNew = false;
  if (rc == NO_ERROR && r.temporaryName.empty()) {
    if (r.targetExisted) {
      r.temporaryName = leftoverName(r.targetName);
      rc = base::noteLeftover(r.targetName, r.temporaryName, r.leftoverNote);
      if (rc != NO_ERROR) {
        r.temporaryName.clear();
      } else if (linkProc(fd, r.temporaryName) != 0) {
        rc = base::errorFromErrno(errno);
        r.temporaryName.clear();
      }
    } else if (linkProc(fd, r.targetName) == 0) {
      linkedAsNew = true;
    } else {
      rc = base::errorFromErrno(errno);
    }
  }
  APIRET closed = base::closeOpenFile(hf);
  if (rc == NO_ERROR) rc = closed;
  if (rc != NO_ERROR) {
    if (linkedAsNew) ::unlink(r.targetName.c_str());
    return rc;
  }
  if (linkedAsNew) return NO_ERROR;
  int placed = r.targetExisted ? renameOver(r.temporaryName, r.targetName)
                               : renameWithoutReplacing(r.temporaryName, r.targetName);
  return placed == 0 ? NO_ERROR : base::errorFromErrno(errno);
}

}  // namespace

APIRET DosOpenReplacement(PCSZ pszFileName, HFILE* phf) {
  if (!pszFileName || !phf) return ERROR_INVALID_PARAMETER;
  *phf = NULLHANDLE;
  if (std::strlen(pszFileName) >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  if (pszFileName[0] == '\0') return ERROR_FILE_NOT_FOUND;

  const std::string target = resolvedTarget(pszFileName);
  OldFile old;
  if (APIRET rc = checkOldFile(target, old)) return rc;
  Replacement replacement;
  replacement.targetName = target;
  replacement.targetExisted = old.exists;
  int fd = -1;
  if (APIRET rc = openNewOrInPlace(target, old, replacement, fd)) return rc;
  HFILE hf = base::addOpenFile(fd);
  {
    Replacements& table = replacements();
    std::lock_guard<std::mutex> guard(table.lock);
    table.byHandle[hf] = replacement;
  }
  *phf = hf;
  return NO_ERROR;
}

APIRET DosCommitReplacement(HFILE hf) {
  Replacement replacement;
  if (!takeReplacement(hf, replacement)) return ERROR_INVALID_HANDLE;
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  if (replacement.inPlace) {
    APIRET rc = base::finishInPlace(file->fd(), replacement.inPlaceWrite);
    if (rc != NO_ERROR) base::undoInPlace(file->fd(), replacement.inPlaceWrite);
    file.reset();
    APIRET closed = base::closeOpenFile(hf);
    return rc != NO_ERROR ? rc : closed;
  }
  int fd = file->fd();
  file->markWritten();
  file.reset();
  APIRET rc = flushCloseAndPlace(replacement, hf, fd);
  if (rc != NO_ERROR) {
    if (!replacement.temporaryName.empty()) ::unlink(replacement.temporaryName.c_str());
    base::dropLeftoverNote(replacement.leftoverNote);
    return rc;
  }
  // The rename itself must reach the disk too, or a crash could bring the old file back.
  base::syncDirectoryOf(replacement.targetName);
  base::dropLeftoverNote(replacement.leftoverNote);
  return NO_ERROR;
}

APIRET DosAbandonReplacement(HFILE hf) {
  Replacement replacement;
  if (!takeReplacement(hf, replacement)) return ERROR_INVALID_HANDLE;
  APIRET rc = NO_ERROR;
  if (replacement.inPlace) {
    auto file = base::findOpenFile(hf);
    rc = file ? base::undoInPlace(file->fd(), replacement.inPlaceWrite) : ERROR_INVALID_HANDLE;
  }
  base::removeOpenFile(hf);
  if (!replacement.temporaryName.empty()) ::unlink(replacement.temporaryName.c_str());
  return rc;
}

APIRET DosBeginInPlaceWrite(HFILE hf, uint64_t ibStart, ULONG cb) {
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  Replacement replacement;
  replacement.inPlace = true;
  Replacements& table = replacements();
  {
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.byHandle.count(hf)) return ERROR_INVALID_HANDLE;
  }
  file->markWritten();
  if (APIRET rc = base::beginInPlace(file->fd(), ibStart, cb, false, replacement.inPlaceWrite)) return rc;
  std::lock_guard<std::mutex> guard(table.lock);
  table.byHandle[hf] = replacement;
  return NO_ERROR;
}

APIRET DosSetFileSize(HFILE hf, ULONG cbSize) {
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  file->markWritten();
  if (base::faultDue(base::FaultPoint::setSize) || ftruncate(file->fd(), static_cast<off_t>(cbSize)) != 0)
    return base::errorFromErrno(errno);
  return NO_ERROR;
}
