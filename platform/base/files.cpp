// Reading, writing, seeking, closing and deleting. One call moves the whole block unless
// the file ends or the device refuses: short transfers of read(2)/write(2) are continued.
#include "platform/base/errors.h"
#include "platform/base/fault_injection.h"
#include "platform/base/handles.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Large blocks go in slices that read(2) and write(2) always accept whole.
constexpr size_t sliceLimit = 1u << 30;

// Where a move by distance from the method's origin lands, not yet taken.
APIRET seekTarget(int fd, LONGLONG distance, ULONG method, off_t& target) {
  int whence;
  switch (method) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return ERROR_INVALID_FUNCTION;
  }
  off_t origin = whence == SEEK_SET ? 0 : ::lseek(fd, 0, whence);
  if (origin < 0) return base::errorFromErrno(errno);
  if (__builtin_add_overflow(origin, distance, &target)) return distance < 0 ? ERROR_NEGATIVE_SEEK : ERROR_FILE_TOO_LARGE;
  if (target < 0) return ERROR_NEGATIVE_SEEK;
  return NO_ERROR;
}

}  // namespace

APIRET DosRead(HFILE hFile, void* pBuffer, ULONG cbRead, ULONG* pcbActual) {
  if (!pcbActual) return ERROR_INVALID_PARAMETER;
  *pcbActual = 0;
  auto file = base::findOpenFile(hFile);
  if (!file) return ERROR_INVALID_HANDLE;
  if (!pBuffer && cbRead > 0) return ERROR_INVALID_PARAMETER;
  auto* bytes = static_cast<char*>(pBuffer);
  ULONG done = 0;
  while (done < cbRead) {
    size_t slice = cbRead - done < sliceLimit ? cbRead - done : sliceLimit;
    ssize_t n = ::read(file->fd(), bytes + done, slice);
    if (n < 0) {
      if (errno == EINTR) continue;
      *pcbActual = done;
      return errno == EBADF ? ERROR_ACCESS_DENIED : base::errorFromErrno(errno);
    }
    if (n == 0) break;  // end of file
    done += static_cast<ULONG>(n);
  }
  *pcbActual = done;
  return NO_ERROR;
}

APIRET DosWrite(HFILE hFile, const void* pBuffer, ULONG cbWrite, ULONG* pcbActual) {
  if (!pcbActual) return ERROR_INVALID_PARAMETER;
  *pcbActual = 0;
  auto file = base::findOpenFile(hFile);
  if (!file) return ERROR_INVALID_HANDLE;
  if (!pBuffer && cbWrite > 0) return ERROR_INVALID_PARAMETER;
  const auto* bytes = static_cast<const char*>(pBuffer);
  ULONG done = 0;
  while (done < cbWrite) {
    size_t slice = cbWrite - done < sliceLimit ? cbWrite - done : sliceLimit;
    file->markWritten();
    ssize_t n = base::faultDue(base::FaultPoint::write) ? -1 : ::write(file->fd(), bytes + done, slice);
    if (n < 0) {
      if (errno == EINTR) continue;
      *pcbActual = done;
      if (errno == EBADF) return ERROR_ACCESS_DENIED;
      if (errno == EIO) return ERROR_WRITE_FAULT;
      return base::errorFromErrno(errno);
    }
    if (n == 0) {  // the device takes nothing more: a full medium in all but name
      *pcbActual = done;
      return ERROR_DISK_FULL;
    }
    done += static_cast<ULONG>(n);
  }
  *pcbActual = done;
  return NO_ERROR;
}

APIRET DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, ULONG* ibActual) {
  auto file = base::findOpenFile(hFile);
  if (!file) return ERROR_INVALID_HANDLE;
  off_t target = 0;
  if (APIRET rc = seekTarget(file->fd(), ib, method, target)) return rc;
  if (target > static_cast<off_t>(UINT32_MAX)) return ERROR_FILE_TOO_LARGE;
  if (::lseek(file->fd(), target, SEEK_SET) < 0) return base::errorFromErrno(errno);
  if (ibActual) *ibActual = static_cast<ULONG>(target);
  return NO_ERROR;
}

APIRET DosSetFilePtrL(HFILE hFile, LONGLONG ib, ULONG method, LONGLONG* ibActual) {
  auto file = base::findOpenFile(hFile);
  if (!file) return ERROR_INVALID_HANDLE;
  off_t target = 0;
  if (APIRET rc = seekTarget(file->fd(), ib, method, target)) return rc;
  if (::lseek(file->fd(), target, SEEK_SET) < 0) return base::errorFromErrno(errno);
  if (ibActual) *ibActual = target;
  return NO_ERROR;
}

APIRET DosClose(HFILE hFile) { return base::closeOpenFile(hFile); }

APIRET DosDelete(PCSZ pszFile) {
  if (!pszFile) return ERROR_INVALID_PARAMETER;
  if (std::strlen(pszFile) >= CCHMAXPATH) return ERROR_FILENAME_EXCED_RANGE;
  // A read-only file is not deleted, as DosOpen does not write it (see open.cpp).
  struct stat st;
  if (lstat(pszFile, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return ERROR_ACCESS_DENIED;
  if (::unlink(pszFile) != 0) return base::errorFromErrno(errno);
  return NO_ERROR;
}
