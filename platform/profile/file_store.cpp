#include "platform/profile/file_store.h"

#include "platform/base/disk_steps.h"
#include "platform/base/fault_injection.h"
#include "platform/profile/image.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>

namespace profile {
namespace {

constexpr off_t largestProfile = 16 * 1024 * 1024;

bool writeAll(int fd, const std::vector<BYTE>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = base::faultDue(base::FaultPoint::write) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// A profile reached through a symbolic link is written where the link points only when the
// link and the file it names both belong to us: a link that someone else planted is replaced
// by the profile itself, so it never makes us write over a file of theirs (or of root's).
std::string resolveLink(const std::string& path) {
  struct stat link;
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  struct stat target;
  if (link.st_uid != geteuid() || stat(path.c_str(), &target) != 0 || target.st_uid != geteuid()) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result(resolved);
  std::free(resolved);
  return result;
}

}  // namespace

std::string absolutePath(const char* name) {
  std::string path(name);
  if (path.empty() || path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return path;
  std::string directory(cwd);
  if (directory.back() != '/') directory += '/';
  return directory + path;
}

ReadResult readWholeFile(const std::string& path, std::vector<BYTE>& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? ReadResult::missing : ReadResult::unreadable;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::unreadable;
  }
  if (st.st_size > largestProfile) {
    ::close(fd);
    return ReadResult::tooLarge;
  }
  bytes.resize(size_t(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      bytes.clear();
      return ReadResult::unreadable;
    }
    if (n == 0) break;  // shrank while we read: what there is counts
    done += size_t(n);
  }
  bytes.resize(done);
  ::close(fd);
  return ReadResult::read;
}

namespace {

// The new profile's name for the moment between being complete and taking the profile's name:
// the profile's own name, ".velox-", this process and a count.
std::string temporaryName(const std::string& target, int attempt) {
  return target + ".velox-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// A new file for the profile, locked until it is in place, so that the stray-temporary removal of a
// start running meanwhile leaves it alone: unnamed where the file system offers that (a crash
// then leaves nothing), else under a temporary name. -1 when none could be made.
int createTemporary(const std::string& target, std::string& name) {
  name.clear();
  int fd = -1;
  if (::access("/proc/self/fd", X_OK) == 0)
    fd = ::open(base::directoryOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    name = temporaryName(target, attempt);
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd >= 0 && flock(fd, LOCK_EX) != 0) {
    ::close(fd);
    if (!name.empty()) ::unlink(name.c_str());
    return -1;
  }
  return fd;
}

// Gives the unnamed new file a temporary name, for the rename that puts it in place.
bool nameTemporary(int fd, const std::string& target, std::string& name) {
  if (base::faultDue(base::FaultPoint::link)) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(target, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// A temporary of an older run: ours, not held by a running write, and either named as this
// program names them or left by the runs that named them with six random characters, which
// are only taken for one while unfinished (mode 0600, a beginning of a profile).
bool isStrayTemporary(const std::string& directory, const std::string& baseName, const std::string& name) {
  if (name.size() <= baseName.size() + 1 || name.compare(0, baseName.size() + 1, baseName + ".") != 0) return false;
  const std::string suffix = name.substr(baseName.size() + 1);
  const bool ours = suffix.compare(0, 6, "velox-") == 0;
  const bool older = suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) != 0;
                     });
  if (!ours && !older) return false;
  const std::string path = directory + "/" + name;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool stray = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
               flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stray && older) {
    char start[sizeof profileMagic] = {};
    ssize_t got = ::pread(fd, start, sizeof start, 0);
    stray = (st.st_mode & 07777) == 0600 && got >= 0 && std::memcmp(start, profileMagic, size_t(got)) == 0;
  }
  ::close(fd);
  return stray;
}

}  // namespace

void removeStrayTemporaries(const std::string& path) {
  const std::string target = resolveLink(path);
  const std::string directory = base::directoryOf(target);
  const std::string baseName = target.substr(target.find_last_of('/') + 1);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> strays;
  while (dirent* entry = ::readdir(dir))
    if (isStrayTemporary(directory, baseName, entry->d_name)) strays.push_back(directory + "/" + entry->d_name);
  ::closedir(dir);
  for (const std::string& stray : strays) ::unlink(stray.c_str());
}

int replaceFile(const std::string& path, const std::vector<BYTE>& bytes, bool keepOldAsBackup) {
  std::string target = resolveLink(path);
  // A read-only profile stays as it is, although the directory would allow replacing it;
  // without any write permission it is read-only for the superuser too. A link that is not
  // followed is replaced as a name, whatever it points to.
  struct stat old;
  bool exists = lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) return EACCES;
  mode_t mode = exists ? (old.st_mode & 0777) : 0644;
  std::string temporary;
  int fd = createTemporary(target, temporary);
  if (fd < 0) return errno;
  bool written = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && !base::faultDue(base::FaultPoint::flush) &&
                 ::fsync(fd) == 0 && (!temporary.empty() || nameTemporary(fd, target, temporary));
  int err = written ? 0 : errno;
  // What stood under the name and was no profile is kept beside it, not thrown away.
  // It gets its second name first and keeps its own until the new file takes it, so that a kill
  // between the two steps leaves it where it was.
  const std::string backup = target + ".bak";
  bool backedUp = written && keepOldAsBackup && (::unlink(backup.c_str()) == 0 || errno == ENOENT) &&
                  ::link(target.c_str(), backup.c_str()) == 0;
  bool placed = written && (!keepOldAsBackup || backedUp) && !base::faultDue(base::FaultPoint::rename) &&
                ::rename(temporary.c_str(), target.c_str()) == 0;
  if (written && !placed) err = errno;
  // Closed only now: until it is in place, the lock keeps a start's stray removal off it.
  bool closed = !base::faultDue(base::FaultPoint::close) && ::close(fd) == 0;
  if (placed && !closed) err = errno;  // too late to keep the old one; the user is told all the same
  if (!placed) {
    if (backedUp) ::unlink(backup.c_str());
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return err != 0 ? err : EIO;
  }
  base::syncDirectoryOf(target);  // best effort: the rename is already done
  return closed ? 0 : (err != 0 ? err : EIO);
}

}  // namespace profile
