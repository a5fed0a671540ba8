// The calls of a crash-safe write that change what is on disk, each one a point where a test can
// make it fail or end the process (fault_injection.h). False with errno set on failure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace base {

// All of count bytes at offset; short transfers are continued.
bool writeAllAt(int fd, const void* bytes, size_t count, off_t offset);
// All of count bytes from offset; a file that ends first fails with errno 0.
bool readAllAt(int fd, void* bytes, size_t count, off_t offset);
bool setFileSize(int fd, off_t size);
bool flushFile(int fd);
// The directory holding path, so that a name made or removed in it survives a crash.
bool flushDirectoryOf(const std::string& path);
// The same where the step it makes lasting is done already and a failure changes nothing: no
// point for a test's fault, and the result may go unread.
bool syncDirectoryOf(const std::string& path);
bool removeName(const std::string& path);
// Renames without replacing: a name that exists meanwhile stays, and the call fails (EEXIST).
bool renameToFreeName(const std::string& from, const std::string& to);

std::string directoryOf(const std::string& path);

}  // namespace base
