/*
 * Decides from the binary's own path whether the program runs installed, and derives from that
 * where its files are kept and looked for. The path and the share folder found from it are worked
 * out once and kept for the life of the process, so the answer cannot change between a save and a
 * later lookup. An empty share folder is the sign for "not installed", and the other functions
 * branch on it.
 */
#include "platform/base/install_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/base/user_folders.h"

namespace base {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

// The binary does not move while it runs: asked once.
const std::string& binaryPath() {
  static const std::string path = [] {
    char binary[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned count; a failure
    // leaves the path empty, which counts as not installed.
    const ssize_t n = ::readlink("/proc/self/exe", binary, sizeof binary - 1);
    return n > 0 ? std::string(binary, static_cast<size_t>(n)) : std::string();
  }();
  return path;
}

}  // namespace

std::string shareFolderOf(const std::string& binary) {
  const size_t slash = binary.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string folder = binary.substr(0, slash);
  const size_t parentEnd = folder.rfind('/');
  // For "/usr/bin/velox" the folder is "/usr/bin" and parentEnd is 4, so "bin" matches and the
  // result is "/usr/share/velox", provided that directory exists.
  if (parentEnd == std::string::npos || folder.compare(parentEnd + 1, std::string::npos, "bin") != 0) return "";
  const std::string share = folder.substr(0, parentEnd) + "/share/velox";
  return isDirectory(share) ? share : "";
}

std::string installedShareFolder() {
  static const std::string share = binaryPath().empty() ? std::string() : shareFolderOf(binaryPath());
  return share;
}

bool runsInstalled() { return !installedShareFolder().empty(); }

std::string ownFilePath(const std::string& name) {
  if (!runsInstalled() || name.empty() || name.find('/') != std::string::npos) return name;
  const std::string folder = ownUserFolder("XDG_CONFIG_HOME", ".config");
  // Without a usable config folder the bare name is returned, which means the current directory.
  return folder.empty() ? name : folder + "/" + name;
}

std::vector<std::string> ownFileLocations(const std::string& name) {
  if (name.empty()) return {};
  if (runsInstalled() && name.find('/') == std::string::npos) return {ownFilePath(name), installedShareFolder() + "/" + name};
  std::vector<std::string> places{name};
  const std::string& binary = binaryPath();
  // The slash is kept by the + 1: "/opt/b/velox" and "a.ptr" give "/opt/b/a.ptr".
  if (name[0] != '/' && !binary.empty()) places.push_back(binary.substr(0, binary.rfind('/') + 1) + name);
  return places;
}

std::string firstDialogFolder() {
  if (runsInstalled()) {
    const std::string home = homeFolder();
    if (!home.empty() && isDirectory(home)) return home;
  }
  return currentDirectory();
}

}  // namespace base
