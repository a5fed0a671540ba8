// A small disk for the tests of a full medium: a 64 KiB tmpfs mounted at a directory of the test.
#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <string>

// Mounts the small tmpfs at path; false where that is impossible (it needs CAP_SYS_ADMIN). The
// caller unmounts it with umount(2) at the end.
inline bool mountSmallDisk(const std::string& path) {
  std::filesystem::create_directory(path);
  return mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
}
