/*
 * Builds a folder path from an environment variable or $HOME, creates what is missing, then checks
 * the final folder before returning it; failure gives an empty string.
 */
#include "platform/base/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/disk_steps.h"

namespace base {

namespace {

// lstat does not follow a link at the end of path, so a link fails S_ISDIR; mode 0755 passes, 0775
// does not.
bool usableDirectory(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Makes each missing folder of path below an existing one, private to us.
bool makeDirectories(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) return true;
  std::string parent = directoryOf(path);
  if (parent != path && !makeDirectories(parent)) return false;
  // EEXIST counts as success, since another process may have made the folder after the lstat
  // above.
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) : std::string();
}

std::string ownUserFolder(const char* variable, const char* belowHome) {
  const char* named = std::getenv(variable);
  std::string base;
  // An empty or relative value is treated as if the variable were unset.
  if (named != nullptr && named[0] == '/') {
    base = named;
  } else {
    const std::string home = homeFolder();
    if (home.empty()) return "";
    base = home + "/" + belowHome;
  }
  std::string folder = base + "/velox";
  if (!makeDirectories(folder) || !usableDirectory(folder)) return "";
  return folder;
}

}  // namespace base
