// DosQueryFileStamp and DosQueryPathStamp: fstat(2) and stat(2) at full resolution, with the
// file's device and inode.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/base/errors.h"
#include "platform/base/handles.h"

namespace {

// The size keeps 64 bits, so a file of 4 GiB or more gets a stamp where DosQueryFileInfo refuses
// it. Nanoseconds tell apart two writes within one second, and device with inode shows when
// another file has taken over the same path.
void fillStamp(const struct stat& st, FILESTAMP* pStamp) {
  pStamp->cbFile = static_cast<uint64_t>(st.st_size);
  pStamp->lastWriteSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  pStamp->lastWriteNanoseconds = static_cast<uint64_t>(st.st_mtim.tv_nsec);
  pStamp->device = static_cast<uint64_t>(st.st_dev);
  pStamp->inode = static_cast<uint64_t>(st.st_ino);
}

}  // namespace

APIRET DosQueryFileStamp(HFILE hf, FILESTAMP* pStamp) {
  if (!pStamp) return ERROR_INVALID_PARAMETER;
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  struct stat st;
  if (fstat(file->fd(), &st) != 0) return base::errorFromErrno(errno);
  fillStamp(st, pStamp);
  return NO_ERROR;
}

APIRET DosQueryPathStamp(PCSZ pszPathName, FILESTAMP* pStamp) {
  if (!pszPathName || !pStamp) return ERROR_INVALID_PARAMETER;
  // The limit counts the closing NUL, so the longest path accepted has CCHMAXPATH - 1 characters.
  if (std::strlen(pszPathName) >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  struct stat st;
  // stat follows symbolic links, so the stamp describes the target, as fstat does for a handle
  // opened through the link.
  if (::stat(pszPathName, &st) != 0) return base::errorFromErrno(errno);
  fillStamp(st, pStamp);
  return NO_ERROR;
}
