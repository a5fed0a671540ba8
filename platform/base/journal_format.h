// The rollback journal as it lies on disk, and where it lies.
//
// A journal holds what an in-place write is about to overwrite: a header, the target's path, the
// old bytes of one region, and a trailer with a checksum over all that. It counts only when it
// is complete and its checksum holds; the target is not touched before it is and is flushed.
//
// Where: beside the target (".velox-<hash>.journal", on the target's file system, so it has the
// target's room and survives what the target survives) when that directory takes new files,
// else in the user's state directory ($XDG_STATE_HOME or ~/.local/state, then "velox"). A
// journal beside its target is announced first by a note in the state directory that names it,
// so the next start finds every journal wherever the program is started. The hash is that of the
// target's full path: one journal per file at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

static_assert(std::endian::native == std::endian::little, "the journal is little-endian on disk");

struct JournalHeader {
  char magic[8];
  uint64_t device;        // the target's identity when the journal was written
  uint64_t inode;
  uint64_t oldSize;       // the target's length before the write
  uint64_t largestSize;   // the longest the write may make it; UINT64_MAX when not known
  uint64_t regionOffset;  // where the kept bytes stood in the target
  uint64_t regionLength;  // how many are kept; they follow the path
  uint32_t pathLength;    // the target's full path follows the header
  uint32_t birthNanoseconds;
  int64_t birthSeconds;  // when the target was made (0 where the file system does not say), since
                         // a new file may get the inode number of one removed
};
static_assert(sizeof(JournalHeader) == 72);

// The time the file open at fd was made, where the file system keeps it; 0 and 0 elsewhere.
void fileBirth(int fd, int64_t& seconds, uint32_t& nanoseconds);

struct JournalTrailer {
  char magic[8];
  uint64_t checksum;  // over the header, the path and the kept bytes
};

inline constexpr char journalMagic[8] = {'V', 'L', 'X', 'J', 'R', 'N', 'L', '1'};
inline constexpr char journalEndMagic[8] = {'V', 'L', 'X', 'J', 'E', 'N', 'D', '1'};
inline constexpr uint32_t longestJournalPath = 4096;

// Where the kept bytes start in the journal, and its whole length.
inline uint64_t keptBytesStart(const JournalHeader& h) { return sizeof(JournalHeader) + h.pathLength; }
inline uint64_t journalLength(const JournalHeader& h) {
  return keptBytesStart(h) + h.regionLength + sizeof(JournalTrailer);
}

// A checksum fed in pieces of any length; the same bytes give the same value however cut.
class JournalChecksum {
public:
  void add(const void* bytes, size_t count);
  uint64_t value() const;

private:
  void mix(uint64_t word);
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint64_t pending = 0;
  unsigned pendingBytes = 0;
  uint64_t total = 0;
};

// The state directory, made if missing (mode 0700). Empty when there is none we may use: it must
// be a directory of our own, not a symbolic link, that others may not write.
std::string journalStateDirectory();
// The 16 hex digits that name the journal of the file at this full path.
std::string journalHash(const std::string& targetPath);
std::string journalBeside(const std::string& targetPath, const std::string& hash);
std::string journalInState(const std::string& stateDirectory, const std::string& hash);
std::string journalNote(const std::string& stateDirectory, const std::string& hash);

}  // namespace base
