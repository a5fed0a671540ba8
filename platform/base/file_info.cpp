// DosQueryFileInfo: fstat(2) in the 24-byte record, times in local time.
#include "platform/base/errors.h"
#include "platform/base/handles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// The record only holds 1980 to 2107; times outside are clamped to its ends.
void packTime(time_t when, FDATE& date, FTIME& time) {
  struct tm local;
  // A time that localtime_r cannot convert becomes a zeroed tm, whose year reads as 1900, so it
  // falls into the clamp to 1 January 1980 instead of leaving garbage in the record.
  if (!localtime_r(&when, &local)) std::memset(&local, 0, sizeof local);
  int year = local.tm_year + 1900;
  if (year < 1980) {
    date = FDATE{1, 1, 0};
    time = FTIME{0, 0, 0};
    return;
  }
  if (year > 2107) {
    // The year field counts from 1980, so 127 is 2107; twosecs 29 is second 58.
    date = FDATE{31, 12, 127};
    time = FTIME{29, 59, 23};
    return;
  }
  date.day = static_cast<USHORT>(local.tm_mday);
  date.month = static_cast<USHORT>(local.tm_mon + 1);
  date.year = static_cast<USHORT>(year - 1980);
  // Seconds are kept in pairs: 37 is stored as 18 and reads back as 36. A leap second (60) would
  // give 30, so it is held at 29.
  time.twosecs = static_cast<USHORT>(local.tm_sec / 2 > 29 ? 29 : local.tm_sec / 2);
  time.minutes = static_cast<USHORT>(local.tm_min);
  time.hours = static_cast<USHORT>(local.tm_hour);
}

ULONG attributesOf(const struct stat& st) {
  ULONG attributes = FILE_ARCHIVED;
  // Read-only means that nobody has a write bit, whoever asks: mode 0444 counts, 0464 does not.
  // DosDelete applies the same test.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_READONLY;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_DIRECTORY;
  return attributes;
}

ULONG clampTo32(long long value) {
  return value > static_cast<long long>(UINT32_MAX) ? UINT32_MAX : static_cast<ULONG>(value);
}

}  // namespace

namespace {

APIRET fillStatus(const struct stat& st, void* pInfo) {
  // A size the record cannot hold must not be reported as a smaller one.
  if (st.st_size > static_cast<off_t>(UINT32_MAX)) return ERROR_FILE_TOO_LARGE;
  FILESTATUS3 status;
  // The modification time stands in for the creation time here.
  packTime(st.st_mtime, status.fdateCreation, status.ftimeCreation);
  packTime(st.st_atime, status.fdateLastAccess, status.ftimeLastAccess);
  packTime(st.st_mtime, status.fdateLastWrite, status.ftimeLastWrite);
  status.cbFile = static_cast<ULONG>(st.st_size);
  // st_blocks counts units of 512 bytes. The allocation may exceed 32 bits although the length
  // fits; it is then clamped, not refused.
  status.cbFileAlloc = clampTo32(static_cast<long long>(st.st_blocks) * 512);
  status.attrFile = attributesOf(st);
  std::memcpy(pInfo, &status, sizeof status);
  return NO_ERROR;
}

APIRET checkLevel(ULONG ulInfoLevel, void* pInfo, ULONG cbInfoBuf) {
  if (ulInfoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  if (!pInfo) return ERROR_INVALID_PARAMETER;
  if (cbInfoBuf < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
  return NO_ERROR;
}

}  // namespace

APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, void* pInfo, ULONG cbInfoBuf) {
  // Holding this reference keeps the descriptor open through fstat, even if another thread closes
  // the handle meanwhile.
  auto file = base::findOpenFile(hf);
  if (!file) return ERROR_INVALID_HANDLE;
  if (APIRET rc = checkLevel(ulInfoLevel, pInfo, cbInfoBuf)) return rc;
  struct stat st;
  if (fstat(file->fd(), &st) != 0) return base::errorFromErrno(errno);
  return fillStatus(st, pInfo);
}

