// Recovery of the in-place writes that an earlier run did not finish: at start-up for every
// journal and note in the state directory, and before a write for one that stands in its way.
//
// Nothing is taken on trust: a journal is only applied when it is a plain file of our own, held
// by no running write, complete with a checksum that holds, and its target is still the file it
// was written for (device and inode, no longer than the write could have made it). A journal
// whose write never began (cut off before it was complete, so the target was never touched) is
// dropped; every other one is kept aside under a name of its own and the user is told.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/base/disk_steps.h"
#include "platform/base/journal.h"

namespace base {
namespace {

enum class Examined { complete, neverBegan, damaged };

constexpr size_t checkBlock = 1 << 20;

bool checksumHolds(int fd, const JournalHeader& h, const std::string& path, const JournalTrailer& trailer) {
  JournalChecksum sum;
  sum.add(&h, sizeof h);
  sum.add(path.data(), path.size());
  char* block = static_cast<char*>(std::malloc(checkBlock));
  if (block == nullptr) return false;
  bool ok = true;
  for (uint64_t done = 0; ok && done < h.regionLength;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(checkBlock, h.regionLength - done));
    ok = readAllAt(fd, block, n, off_t(keptBytesStart(h) + done));
    if (ok) sum.add(block, n);
    done += n;
  }
  std::free(block);
  return ok && sum.value() == trailer.checksum;
}

Examined examine(int fd, uint64_t size, JournalHeader& h, std::string& targetPath) {
  if (size < sizeof h) return Examined::neverBegan;
  if (!readAllAt(fd, &h, sizeof h, 0) || std::memcmp(h.magic, journalMagic, sizeof h.magic) != 0)
    return Examined::damaged;
  if (h.pathLength == 0 || h.pathLength > longestJournalPath || h.regionLength > h.oldSize) return Examined::damaged;
  const uint64_t expected = journalLength(h);
  if (size < expected) return Examined::neverBegan;  // cut off while it was written
  if (size > expected) return Examined::damaged;
  targetPath.assign(h.pathLength, '\0');
  JournalTrailer trailer{};
  if (!readAllAt(fd, targetPath.data(), h.pathLength, sizeof h) ||
      !readAllAt(fd, &trailer, sizeof trailer, off_t(expected - sizeof trailer)) ||
      std::memcmp(trailer.magic, journalEndMagic, sizeof trailer.magic) != 0 ||
      !checksumHolds(fd, h, targetPath, trailer))
    return Examined::damaged;
  return Examined::complete;
}

void dropNote(const std::string& notePath) {
  if (!notePath.empty() && removeName(notePath)) flushDirectoryOf(notePath);
}

void dropJournal(const std::string& journalPath, const std::string& notePath) {
  if (removeName(journalPath)) flushDirectoryOf(journalPath);
  dropNote(notePath);
}

// A free name beside the journal that no start looks at; empty when none could be taken.
std::string renameAside(const std::string& journalPath) {
  for (int n = 1; n < 100; ++n) {
    std::string aside = journalPath + ".kept" + (n > 1 ? std::to_string(n) : "");
    if (renameToFreeName(journalPath, aside)) {
      flushDirectoryOf(aside);
      return aside;
    }
    if (errno != EEXIST) break;
  }
  return "";
}

bool keepAside(const std::string& journalPath, const std::string& notePath, const std::string& target,
               std::vector<JournalFinding>& findings) {
  std::string aside = renameAside(journalPath);
  findings.push_back({false, target, aside.empty() ? journalPath : aside});
  dropNote(notePath);
  return !aside.empty();
}

// The target, open and locked, when it is still the file the journal was written for.
int openMatchingTarget(const std::string& targetPath, const JournalHeader& h, int lockedTarget, bool& busy) {
  busy = false;
  int fd = lockedTarget;
  if (fd < 0) {
    fd = ::open(targetPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      busy = errno == EWOULDBLOCK;
      ::close(fd);
      return -1;
    }
  }
  struct stat st;
  int64_t birthSeconds = 0;
  uint32_t birthNanoseconds = 0;
  fileBirth(fd, birthSeconds, birthNanoseconds);
  bool matches = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 &&
                 uint64_t(st.st_dev) == h.device && uint64_t(st.st_ino) == h.inode &&
                 birthSeconds == h.birthSeconds && birthNanoseconds == h.birthNanoseconds &&
                 uint64_t(st.st_size) <= std::max(h.largestSize, h.oldSize);
  if (matches) return fd;
  if (fd != lockedTarget) ::close(fd);
  return -1;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool applyHeld(int fd, const std::string& journalPath, const std::string& notePath, int lockedTarget,
               std::vector<JournalFinding>& findings) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
    return keepAside(journalPath, notePath, "", findings);
  JournalHeader h{};
  std::string targetPath;
  switch (examine(fd, uint64_t(st.st_size), h, targetPath)) {
    case Examined::neverBegan: dropJournal(journalPath, notePath); return true;
    case Examined::damaged: return keepAside(journalPath, notePath, "", findings);
    case Examined::complete: break;
  }
  // A journal answers for the file whose path gave it its name, and for no other.
  if (!endsWith(journalPath, journalHash(targetPath) + ".journal"))
    return keepAside(journalPath, notePath, targetPath, findings);
  bool busy = false;
  int target = openMatchingTarget(targetPath, h, lockedTarget, busy);
  if (busy) return false;
  if (target < 0) return keepAside(journalPath, notePath, targetPath, findings);
  Journal journal;
  journal.path = journalPath;
  journal.notePath = notePath;
  journal.header = h;
  journal.fd = fd;
  bool applied = applyJournal(target, journal) == 0;
  journal.fd = -1;  // the caller closes it
  if (target != lockedTarget) ::close(target);
  findings.push_back({applied, targetPath, applied ? "" : journalPath});
  return applied;
}

bool isHex16(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool isLeftoverName(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name.size() == 7 + 16 + 4 && name.compare(0, 7, ".velox-") == 0 && isHex16(name.substr(7, 16)) &&
         endsWith(name, ".tmp");
}

// A complete new file that never took its target's name: the target is the old one, whole.
void removeLeftover(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && removeName(path))
    flushDirectoryOf(path);
}

}  // namespace

bool recoverJournalFile(const std::string& journalPath, const std::string& notePath, int lockedTarget,
                        std::vector<JournalFinding>& findings) {
  int fd = ::open(journalPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) {
      dropNote(notePath);
      return true;
    }
    // A symbolic link, or a file we may not open, is neither followed nor applied.
    return keepAside(journalPath, notePath, "", findings);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a running write holds it
    ::close(fd);
    return false;
  }
  bool done = applyHeld(fd, journalPath, notePath, lockedTarget, findings);
  ::close(fd);
  return done;
}

bool recoverNote(const std::string& notePath, int lockedTarget, std::vector<JournalFinding>& findings) {
  int fd = ::open(notePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || keepAside(notePath, "", "", findings);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  struct stat st;
  std::string named(longestJournalPath + 1, '\0');
  ssize_t got = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()
                    ? ::pread(fd, named.data(), named.size(), 0)
                    : -1;
  bool done;
  if (got == 0) {  // cut off before it named anything: no journal was begun
    dropNote(notePath);
    done = true;
  } else {
    named.resize(got > 0 ? size_t(got) : 0);
    std::string name = notePath.substr(notePath.find_last_of('/') + 1);
    std::string hash = name.substr(0, name.find('.'));
    // A note names a journal beside a file, of the same hash, or a replacement's leftover, and
    // nothing else.
    bool plain = got > 0 && named[0] == '/' && named.find('\0') == std::string::npos;
    if (plain && endsWith(named, "/.velox-" + hash + ".journal")) {
      done = recoverJournalFile(named, notePath, lockedTarget, findings);
    } else if (plain && isLeftoverName(named)) {
      removeLeftover(named);
      dropNote(notePath);
      done = true;
    } else {
      done = keepAside(notePath, "", "", findings);
    }
  }
  ::close(fd);
  return done;
}

std::vector<JournalFinding> recoverAllJournals() {
  std::vector<JournalFinding> findings;
  const std::string state = journalStateDirectory();
  if (state.empty()) return findings;
  DIR* dir = ::opendir(state.c_str());
  if (dir == nullptr) return findings;
  std::vector<std::string> notes, journals;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (endsWith(name, ".note") && isHex16(name.substr(0, name.size() - 5))) notes.push_back(state + "/" + name);
    if (endsWith(name, ".journal") && isHex16(name.substr(0, name.size() - 8))) journals.push_back(state + "/" + name);
  }
  ::closedir(dir);
  std::sort(notes.begin(), notes.end());
  std::sort(journals.begin(), journals.end());
  for (const std::string& note : notes) recoverNote(note, -1, findings);
  for (const std::string& journal : journals) recoverJournalFile(journal, "", -1, findings);
  return findings;
}

}  // namespace base

APIRET DosRecoverInterruptedWrites(RECOVEREDWRITE* pFound, ULONG cMax, ULONG* pcFound) {
  if (!pcFound || (!pFound && cMax > 0)) return ERROR_INVALID_PARAMETER;
  std::vector<base::JournalFinding> findings = base::recoverAllJournals();
  *pcFound = ULONG(findings.size());
  for (ULONG i = 0; i < cMax && i < findings.size(); ++i) {
    RECOVEREDWRITE& out = pFound[i];
    out = RECOVEREDWRITE{};
    out.ulResult = findings[i].restored ? RECOVERY_RESTORED : RECOVERY_KEPT;
    std::snprintf(out.szFile, sizeof out.szFile, "%s", findings[i].target.c_str());
    std::snprintf(out.szKept, sizeof out.szKept, "%s", findings[i].keptAt.c_str());
  }
  return NO_ERROR;
}
