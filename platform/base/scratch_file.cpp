// DosOpenScratchFile: an unnamed file of the temporary directory behind a file handle.
#include <cerrno>

#include "platform/base/errors.h"
#include "platform/base/handles.h"
#include "platform/base/in_place.h"
#include "platform/dos.h"

APIRET DosOpenScratchFile(HFILE* phf) {
  if (!phf) return ERROR_INVALID_PARAMETER;
  *phf = 0;
  const int fd = base::createScratchFile();
  if (fd < 0) return base::errorFromErrno(errno);
  *phf = base::addOpenFile(fd);
  if (auto file = base::findOpenFile(*phf)) file->markScratch();
  return NO_ERROR;
}
