// Whether the program runs from where it was installed, and where its own files are then.
//
// Installed means: the binary stands in a folder "bin" beside "share/velox", as the install
// rules and the package lay it out (PREFIX/bin/velox, PREFIX/share/velox). Such a program
// keeps its own files (the settings profile, named without a folder) in the user's config
// folder ($XDG_CONFIG_HOME/velox, else ~/.config/velox), finds them there or in its share
// folder, and opens its first file dialog in the home folder. Run from the build tree, or from
// any other place, a name without a folder means the current directory, as it always did.
#pragma once

#include <string>
#include <vector>

namespace base {

// The share folder of a program whose binary is at this full path: "PREFIX/share/velox" when
// the binary lies in PREFIX/bin and that folder exists; else empty.
std::string shareFolderOf(const std::string& binary);

// The share folder of this process's binary (/proc/self/exe); empty when it is not installed.
std::string installedShareFolder();
bool runsInstalled();

// Where the program's own file of this name is kept: in the config folder when the program runs
// installed and the name has no folder (and that folder can be used); else the name itself.
std::string ownFilePath(const std::string& name);

// The places, in order, where the program looks for its own file of this name (the pointer
// file): for a name without a folder, the config folder then the share folder when installed;
// else the name itself and, for a relative name, the same name beside the binary.
std::vector<std::string> ownFileLocations(const std::string& name);

// The folder a file dialog shows when the caller names none: the home folder when the program
// runs installed, else the current directory.
std::string firstDialogFolder();

}  // namespace base
