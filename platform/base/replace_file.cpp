// Replacing a file without ever damaging it: the new content goes into a fresh file in the
// same directory, which takes the old name by rename(2) only once it is complete and on disk.
// Until then, and on every failure, the old file stays exactly as it was.
#include "platform/base/errors.h"
#include "platform/base/handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>

namespace {

struct Replacement {
  std::string temporaryName;
  std::string targetName;
};

std::mutex replacementsLock;
std::map<HFILE, Replacement> replacements;

std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A symbolic link is replaced at the file it points to, so the link itself survives.
std::string resolvedTarget(const char* name) {
  char resolved[PATH_MAX];
  if (realpath(name, resolved) != nullptr) return resolved;
  return name;
}

// Checks that the old file may be written by us: a file we could not open for writing, or one
// without any write permission, must not be replaced behind its back. Gives the permission bits to carry over in mode.
APIRET checkOldFile(const std::string& target, mode_t& mode, bool& exists) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) return base::errorFromErrno(errno);
    exists = false;
    mode = 0666;  // a new file: the umask applies as for any created file
    return NO_ERROR;
  }
  struct stat st;
  APIRET rc = NO_ERROR;
  if (fstat(fd, &st) != 0) {
    rc = base::errorFromErrno(errno);
  } else if (!S_ISREG(st.st_mode)) {
    rc = ERROR_ACCESS_DENIED;
  } else if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    rc = ERROR_ACCESS_DENIED;  // read-only for everybody, the superuser included, as DosOpen has it
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    rc = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : base::errorFromErrno(errno);
  }
  exists = true;
  mode = st.st_mode & 07777;
  ::close(fd);
  return rc;
}

int createTemporary(const std::string& directory, mode_t mode, std::string& name) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 32; ++attempt) {
    name = directory + "/.vx";
    for (int i = 0; i < 8; ++i) name += letters[random() % (sizeof letters - 1)];
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool takeReplacement(HFILE hf, Replacement& out) {
  std::lock_guard<std::mutex> guard(replacementsLock);
  auto it = replacements.find(hf);
  if (it == replacements.end()) return false;
  out = it->second;
  replacements.erase(it);
  return true;
}

}  // namespace

APIRET DosOpenReplacement(PCSZ pszFileName, HFILE* phf) {
  if (!pszFileName || !phf) return ERROR_INVALID_PARAMETER;
  *phf = NULLHANDLE;
  if (std::strlen(pszFileName) >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  if (pszFileName[0] == '\0') return ERROR_FILE_NOT_FOUND;

  const std::string target = resolvedTarget(pszFileName);
  mode_t mode = 0;
  bool exists = false;
  if (APIRET rc = checkOldFile(target, mode, exists)) return rc;

  std::string temporary;
  int fd = createTemporary(directoryOf(target), exists ? (mode & 0777) : mode, temporary);
  if (fd < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : base::errorFromErrno(errno);
  // The umask took bits away at creation; the old file's bits are carried over whole.
  if (exists && fchmod(fd, mode) != 0) {
    APIRET rc = base::errorFromErrno(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    return rc;
  }
  HFILE hf = base::addOpenFile(fd);
  {
    std::lock_guard<std::mutex> guard(replacementsLock);
    replacements[hf] = Replacement{temporary, target};
  }
  *phf = hf;
  return NO_ERROR;
}

APIRET DosCommitReplacement(HFILE hf) {
  Replacement replacement;
  if (!takeReplacement(hf, replacement)) return ERROR_INVALID_HANDLE;
  APIRET rc = NO_ERROR;
  if (auto file = base::findOpenFile(hf)) {
    if (fsync(file->fd()) != 0) rc = errno == EIO ? ERROR_WRITE_FAULT : base::errorFromErrno(errno);
  } else {
    rc = ERROR_INVALID_HANDLE;
  }
  base::removeOpenFile(hf);
  if (rc == NO_ERROR && rename(replacement.temporaryName.c_str(), replacement.targetName.c_str()) != 0)
    rc = base::errorFromErrno(errno);
  if (rc != NO_ERROR) {
    ::unlink(replacement.temporaryName.c_str());
    return rc;
  }
  // The rename itself must reach the disk too, or a crash could bring the old file back.
  int dir = ::open(directoryOf(replacement.targetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return NO_ERROR;
}

APIRET DosAbandonReplacement(HFILE hf) {
  Replacement replacement;
  if (!takeReplacement(hf, replacement)) return ERROR_INVALID_HANDLE;
  base::removeOpenFile(hf);
  ::unlink(replacement.temporaryName.c_str());
  return NO_ERROR;
}

APIRET DosSetFileSize(HFILE hf, ULONG cbSize) {
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  if (ftruncate(file->fd(), static_cast<off_t>(cbSize)) != 0) return base::errorFromErrno(errno);
  return NO_ERROR;
}
