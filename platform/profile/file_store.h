// Getting a profile's bytes off the disk and safely back onto it.
#pragma once

#include <string>
#include <vector>

#include "platform/pmtypes.h"

namespace profile {

enum class ReadResult { read, missing, unreadable, tooLarge };

// A missing file is not an error: the profile starts empty. A file too large to be a
// profile is not read at all (tooLarge, no bytes).
ReadResult readWholeFile(const std::string& path, std::vector<BYTE>& bytes);

// Writes bytes to a new file in the same directory, flushes it to the disk and renames it
// over path; with keepOldAsBackup the file that stood there is first renamed to path + ".bak".
// 0, or the errno of the step that failed; then the new file is removed and path is left
// untouched (except for a failed close after the rename, which can only be reported).
int replaceFile(const std::string& path, const std::vector<BYTE>& bytes, bool keepOldAsBackup);

// Removes the temporary files that writes of the profile at path by older runs left when they
// were cut off (killed, crashed); a write that runs now holds its own and is left alone.
void removeStrayTemporaries(const std::string& path);

// path made absolute against the current directory, so a later change of directory does
// not move the profile.
std::string absolutePath(const char* name);

}  // namespace profile
