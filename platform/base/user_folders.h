// The program's own folders in the user's home, where the desktop's base-directory convention
// puts them: settings in $XDG_CONFIG_HOME (else ~/.config), state in $XDG_STATE_HOME (else
// ~/.local/state), each in a folder "velox" there.
#pragma once

#include <string>

namespace base {

// The folder "velox" in the base folder that the variable names (when it holds an absolute
// path) or else in belowHome under $HOME, made if missing (mode 0700). Empty when there is none
// we may use: it must be a directory of our own, not a symbolic link, that others may not write.
std::string ownUserFolder(const char* variable, const char* belowHome);

// $HOME when it is an absolute path, else empty.
std::string homeFolder();

}  // namespace base
