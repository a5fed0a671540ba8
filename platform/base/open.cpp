// DosOpen: the open flags and mode become open(2) flags, a share mode becomes an advisory
// flock(2) lock, and anything that is not a plain file is refused before it is read.
//
// Sharing: a read-only open that denies writers takes a shared lock, every other denying
// open an exclusive one, and a deny-none open none. So two readers that deny writers get
// along, while a reader and a writer that deny writing exclude each other. Locks belong to
// the open file, so two opens within one process see each other as well.
#include "platform/base/errors.h"
#include "platform/base/handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr ULONG existsActionMask = 0x000F;
constexpr ULONG newActionMask = 0x00F0;
constexpr ULONG accessMask = 0x0007;
constexpr ULONG shareMask = 0x0070;

struct OpenRequest {
  ULONG existsAction;
  bool createIfNew;
  ULONG access;
  ULONG share;
};

APIRET checkRequest(ULONG openFlags, ULONG openMode, OpenRequest& request) {
  request.existsAction = openFlags & existsActionMask;
  ULONG newAction = openFlags & newActionMask;
  request.access = openMode & accessMask;
  request.share = openMode & shareMask;
  request.createIfNew = newAction == OPEN_ACTION_CREATE_IF_NEW;
  if (openFlags & ~(existsActionMask | newActionMask)) return ERROR_INVALID_PARAMETER;
  if (request.existsAction > OPEN_ACTION_REPLACE_IF_EXISTS) return ERROR_INVALID_PARAMETER;
  if (newAction != OPEN_ACTION_FAIL_IF_NEW && !request.createIfNew) return ERROR_INVALID_PARAMETER;
  if (request.access > OPEN_ACCESS_READWRITE) return ERROR_INVALID_PARAMETER;
  if (request.share < OPEN_SHARE_DENYREADWRITE || request.share > OPEN_SHARE_DENYNONE)
    return ERROR_INVALID_PARAMETER;
  bool writes = request.access != OPEN_ACCESS_READONLY;
  if (request.existsAction == OPEN_ACTION_REPLACE_IF_EXISTS && !writes) return ERROR_INVALID_PARAMETER;
  return NO_ERROR;
}

int accessFlags(ULONG access) {
  if (access == OPEN_ACCESS_WRITEONLY) return O_WRONLY;
  if (access == OPEN_ACCESS_READWRITE) return O_RDWR;
  return O_RDONLY;
}

int lockFor(const OpenRequest& request) {
  if (request.share == OPEN_SHARE_DENYNONE) return 0;
  if (request.share == OPEN_SHARE_DENYWRITE && request.access == OPEN_ACCESS_READONLY) return LOCK_SH;
  return LOCK_EX;
}

// Only regular files have a size to read up to; a character device may still be written
// to, which cannot hang (writing to a pipe without a reader could). A file without any
// write permission is read-only for everybody, the superuser included, as the read-only
// attribute promises (a file this open has just created read-only is still writable here).
APIRET checkFileKind(int fd, ULONG access, bool created) {
  struct stat st;
  if (fstat(fd, &st) != 0) return base::errorFromErrno(errno);
  if (S_ISREG(st.st_mode)) {
    bool readOnly = !created && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return readOnly && access != OPEN_ACCESS_READONLY ? ERROR_ACCESS_DENIED : NO_ERROR;
  }
  if (S_ISCHR(st.st_mode) && access == OPEN_ACCESS_WRITEONLY) return NO_ERROR;
  return ERROR_ACCESS_DENIED;
}

// ENOENT for a file in a missing directory is "path not found", not "file not found".
APIRET missingFileError(const char* name) {
  std::string path(name);
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  if (stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

// Opens without ever truncating: a replace only empties the file once the lock is held.
APIRET openDescriptor(const char* name, const OpenRequest& request, ULONG attribute, int& fd, ULONG& action) {
  int flags = accessFlags(request.access) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  for (int attempt = 0; attempt < 4; ++attempt) {
    fd = ::open(name, flags);
    if (fd >= 0) {
      if (request.existsAction == OPEN_ACTION_FAIL_IF_EXISTS) {
        ::close(fd);
        return ERROR_OPEN_FAILED;
      }
      action = request.existsAction == OPEN_ACTION_REPLACE_IF_EXISTS ? FILE_TRUNCATED : FILE_EXISTED;
      return NO_ERROR;
    }
    if (errno != ENOENT) return base::errorFromErrno(errno);
    if (!request.createIfNew) return missingFileError(name);
    mode_t mode = (attribute & FILE_READONLY) ? 0444 : 0666;
    fd = ::open(name, flags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      action = FILE_CREATED;
      return NO_ERROR;
    }
    if (errno == ENOENT) return missingFileError(name);
    if (errno != EEXIST) return base::errorFromErrno(errno);
    // Someone created it between the two opens: go round and open it as existing.
  }
  return ERROR_OPEN_FAILED;
}

APIRET prepareFile(int fd, const OpenRequest& request, ULONG action, ULONG initialSize) {
  if (APIRET rc = checkFileKind(fd, request.access, action == FILE_CREATED)) return rc;
  if (int lock = lockFor(request)) {
    if (flock(fd, lock | LOCK_NB) != 0)
      return errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : base::errorFromErrno(errno);
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return base::errorFromErrno(errno);
  if (action == FILE_TRUNCATED || (action == FILE_CREATED && initialSize > 0)) {
    struct stat st;
    if (fstat(fd, &st) != 0) return base::errorFromErrno(errno);
    if (S_ISREG(st.st_mode) && ftruncate(fd, initialSize) != 0) return base::errorFromErrno(errno);
  }
  return NO_ERROR;
}

}  // namespace

APIRET DosOpen(PCSZ pszFileName, HFILE* phf, ULONG* pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, EAOP2* peaop2) {
  if (!pszFileName || !phf || !pulAction || peaop2) return ERROR_INVALID_PARAMETER;
  *phf = NULLHANDLE;
  *pulAction = 0;
  if (std::strlen(pszFileName) >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  if (pszFileName[0] == '\0') return ERROR_FILE_NOT_FOUND;
  OpenRequest request;
  if (APIRET rc = checkRequest(fsOpenFlags, fsOpenMode, request)) return rc;

  int fd = -1;
  ULONG action = 0;
  if (APIRET rc = openDescriptor(pszFileName, request, ulAttribute, fd, action)) return rc;
  if (APIRET rc = prepareFile(fd, request, action, cbFile)) {
    ::close(fd);
    // Take back a file this call created, unless another open got hold of it meanwhile.
    if (action == FILE_CREATED && rc != ERROR_SHARING_VIOLATION) ::unlink(pszFileName);
    return rc;
  }
  *phf = base::addOpenFile(fd);
  *pulAction = action;
  return NO_ERROR;
}
