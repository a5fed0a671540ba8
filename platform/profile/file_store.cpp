#include "platform/profile/file_store.h"

#include "platform/base/fault_injection.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string directoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void syncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename is already done
  ::close(fd);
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

bool replaceFile(const std::string& path, const std::vector<BYTE>& bytes, bool keepOldAsBackup) {
  std::string target = resolveLink(path);
  // A read-only profile stays as it is, although the directory would allow replacing it;
  // without any write permission it is read-only for the superuser too. A link that is not
  // followed is replaced as a name, whatever it points to.
  struct stat old;
  bool exists = lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) return false;
  mode_t mode = exists ? (old.st_mode & 0777) : 0644;
  std::string temporary = target + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes) && fchmod(fd, mode) == 0 && !base::faultDue(base::FaultPoint::flush) &&
                 ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  written = closed && !base::faultDue(base::FaultPoint::close) && written;
  // What stood under the name and was no profile is kept beside it, not thrown away.
  const std::string backup = target + ".bak";
  bool backedUp = written && keepOldAsBackup && ::rename(target.c_str(), backup.c_str()) == 0;
  if (!written || (keepOldAsBackup && !backedUp) || base::faultDue(base::FaultPoint::rename) ||
      ::rename(temporary.c_str(), target.c_str()) != 0) {
    if (backedUp) ::rename(backup.c_str(), target.c_str());
    ::unlink(temporary.c_str());
    return false;
  }
  syncDirectory(directoryOf(target));
  return true;
}

}  // namespace profile
