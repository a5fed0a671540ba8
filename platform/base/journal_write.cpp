// Writing the rollback journal of an in-place write, and removing or applying it at the end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/disk_steps.h"
#include "platform/base/errors.h"
#include "platform/base/fault_injection.h"
#include "platform/base/journal.h"

namespace base {
namespace {

// The old bytes pass through memory a block at a time: a journal of 1 GiB needs 1 MiB.
constexpr size_t copyBlock = 1 << 20;

APIRET errorOf(int err) {
  if (err == 0) return ERROR_READ_FAULT;  // a file shorter than it was a moment ago
  return err == EIO ? ERROR_WRITE_FAULT : errorFromErrno(err);
}

// A new file of ours, locked from the start. -1 with errno.
int createLocked(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a start found it in the moment before the lock
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

// The name still stands for the file we hold.
bool stillOurs(int fd, const std::string& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

bool removeIfAny(const std::string& path) {
  if (path.empty() || removeName(path) || errno == ENOENT) return true;
  return false;
}

// Removes what a journal that failed to be written had made so far.
void discard(Journal& journal) {
  int err = errno;
  if (journal.fd >= 0 && removeIfAny(journal.path)) flushDirectoryOf(journal.path);
  if (journal.noteFd >= 0 && removeIfAny(journal.notePath)) flushDirectoryOf(journal.notePath);
  closeJournal(journal);
  errno = err;
}

// The note that names a journal beside its target, flushed, then that journal; where the
// target's directory takes no new file, the journal alone in the state directory. 0 or errno.
int createFiles(const std::string& state, const std::string& hash, const std::string& targetPath,
                Journal& journal) {
  const std::string beside = journalBeside(targetPath, hash);
  journal.notePath = journalNote(state, hash);
  journal.noteFd = createLocked(journal.notePath);
  if (journal.noteFd < 0) return errno;
  if (!writeAllAt(journal.noteFd, beside.data(), beside.size(), 0) || !flushFile(journal.noteFd) ||
      !flushDirectoryOf(journal.notePath))
    return errno;
  journal.path = beside;
  journal.fd = createLocked(beside);
  if (journal.fd >= 0) return 0;
  int err = errno;
  if (err != EACCES && err != EPERM && err != EROFS) return err;
  if (!removeName(journal.notePath) || !flushDirectoryOf(journal.notePath)) return errno;
  ::close(journal.noteFd);
  journal.noteFd = -1;
  journal.notePath.clear();
  journal.path = journalInState(state, hash);
  journal.fd = createLocked(journal.path);
  return journal.fd >= 0 ? 0 : errno;
}

// An earlier run's journal in the way is dealt with as at a start (applied while we hold the
// target's lock); the findings are not shown: this write is about to replace the same bytes.
bool clearTheWay(const std::string& state, const std::string& hash, const std::string& targetPath, int target) {
  std::vector<JournalFinding> ignored;
  const std::string note = journalNote(state, hash);
  if (::access(note.c_str(), F_OK) == 0) return recoverNote(note, target, ignored);
  const std::string beside = journalBeside(targetPath, hash);
  if (::access(beside.c_str(), F_OK) == 0 && !recoverJournalFile(beside, "", target, ignored)) return false;
  const std::string inState = journalInState(state, hash);
  return ::access(inState.c_str(), F_OK) != 0 || recoverJournalFile(inState, "", target, ignored);
}

bool copyRegion(int from, off_t fromOffset, int to, off_t toOffset, uint64_t length, JournalChecksum* sum) {
  char* block = static_cast<char*>(std::malloc(copyBlock));
  if (block == nullptr) {
    errno = ENOMEM;
    return false;
  }
  bool ok = true;
  for (uint64_t done = 0; ok && done < length;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(copyBlock, length - done));
    ok = readAllAt(from, block, n, fromOffset + off_t(done));
    if (ok && sum) sum->add(block, n);
    ok = ok && writeAllAt(to, block, n, toOffset + off_t(done));
    done += n;
  }
  int err = errno;
  std::free(block);
  errno = err;
  return ok;
}

bool fill(int target, const std::string& targetPath, Journal& journal) {
  JournalChecksum sum;
  sum.add(&journal.header, sizeof journal.header);
  sum.add(targetPath.data(), targetPath.size());
  if (!writeAllAt(journal.fd, &journal.header, sizeof journal.header, 0) ||
      !writeAllAt(journal.fd, targetPath.data(), targetPath.size(), sizeof journal.header) ||
      !copyRegion(target, off_t(journal.header.regionOffset), journal.fd, off_t(keptBytesStart(journal.header)),
                  journal.header.regionLength, &sum))
    return false;
  JournalTrailer trailer{};
  std::memcpy(trailer.magic, journalEndMagic, sizeof trailer.magic);
  trailer.checksum = sum.value();
  const off_t end = off_t(keptBytesStart(journal.header) + journal.header.regionLength);
  if (!writeAllAt(journal.fd, &trailer, sizeof trailer, end) || !flushFile(journal.fd) ||
      !flushDirectoryOf(journal.path))
    return false;
  // A start that found the journal in the moment before it was locked may have taken it away.
  if (!stillOurs(journal.fd, journal.path) || (journal.noteFd >= 0 && !stillOurs(journal.noteFd, journal.notePath))) {
    errno = EBUSY;
    return false;
  }
  return true;
}

}  // namespace

void closeJournal(Journal& journal) {
  if (journal.fd >= 0) ::close(journal.fd);
  if (journal.noteFd >= 0) ::close(journal.noteFd);
  journal.fd = journal.noteFd = -1;
}

APIRET writeJournal(int target, const std::string& targetPath, uint64_t offset, uint64_t length,
                    uint64_t largestSize, Journal& journal) {
  struct stat st;
  if (fstat(target, &st) != 0) return errorFromErrno(errno);
  if (targetPath.empty() || targetPath[0] != '/' || targetPath.size() > longestJournalPath)
    return ERROR_FILENAME_EXCED_RANGE;
  const std::string state = journalStateDirectory();
  if (state.empty()) return ERROR_PATH_NOT_FOUND;
  const std::string hash = journalHash(targetPath);

  journal = Journal{};
  JournalHeader& h = journal.header;
  std::memcpy(h.magic, journalMagic, sizeof h.magic);
  h.device = uint64_t(st.st_dev);
  h.inode = uint64_t(st.st_ino);
  h.oldSize = uint64_t(st.st_size);
  h.largestSize = largestSize;
  h.regionOffset = offset;
  h.regionLength = offset >= h.oldSize ? 0 : std::min(length, h.oldSize - offset);
  h.pathLength = uint32_t(targetPath.size());
  fileBirth(target, h.birthSeconds, h.birthNanoseconds);

  int err = createFiles(state, hash, targetPath, journal);
  if (err == EEXIST) {
    const JournalHeader header = h;
    discard(journal);
    journal = Journal{};
    journal.header = header;
    if (!clearTheWay(state, hash, targetPath, target)) return ERROR_SHARING_VIOLATION;
    err = createFiles(state, hash, targetPath, journal);
  }
  if (err != 0) {
    errno = err;
    discard(journal);
    return errorOf(err);
  }
  if (!fill(target, targetPath, journal)) {
    APIRET rc = errorOf(errno);
    discard(journal);
    return rc;
  }
  return NO_ERROR;
}

APIRET removeJournal(Journal& journal) {
  // The journal goes first: a note left without it only names nothing.
  if (!removeIfAny(journal.path) || !flushDirectoryOf(journal.path)) return errorOf(errno);
  // A note left behind would do no harm, but a failure at any step of a save is one failure.
  if (!journal.notePath.empty() && (!removeIfAny(journal.notePath) || !flushDirectoryOf(journal.notePath)))
    return errorOf(errno);
  closeJournal(journal);
  return NO_ERROR;
}

APIRET applyJournal(int target, Journal& journal) {
  const JournalHeader& h = journal.header;
  if (!copyRegion(journal.fd, off_t(keptBytesStart(h)), target, off_t(h.regionOffset), h.regionLength, nullptr) ||
      !setFileSize(target, off_t(h.oldSize)) || !flushFile(target))
    return errorOf(errno);
  return removeJournal(journal);
}

APIRET noteLeftover(const std::string& targetPath, const std::string& leftover, Journal& note) {
  note = Journal{};
  const std::string state = journalStateDirectory();
  if (state.empty()) return ERROR_PATH_NOT_FOUND;
  note.notePath = journalNote(state, journalHash(targetPath));
  note.noteFd = createLocked(note.notePath);
  if (note.noteFd < 0 && errno == EEXIST) {
    std::vector<JournalFinding> ignored;  // an earlier run's: dealt with as at a start
    if (!recoverNote(note.notePath, -1, ignored)) return ERROR_SHARING_VIOLATION;
    note.noteFd = createLocked(note.notePath);
  }
  if (note.noteFd < 0) return errorOf(errno);
  if (!writeAllAt(note.noteFd, leftover.data(), leftover.size(), 0) || !flushFile(note.noteFd) ||
      !flushDirectoryOf(note.notePath)) {
    APIRET rc = errorOf(errno);
    discard(note);
    return rc;
  }
  return NO_ERROR;
}

void dropLeftoverNote(Journal& note) {
  if (note.noteFd < 0) return;
  killDue();
  if (::unlink(note.notePath.c_str()) == 0) {
    killDue();
    syncDirectoryOf(note.notePath);
  }
  closeJournal(note);
}

}  // namespace base
