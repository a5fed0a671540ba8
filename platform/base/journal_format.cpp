/*
 * Computes the checksum that guards a journal's contents and the names under which journals and
 * their notes are stored. Both end up on disk, so a change to the arithmetic or to a name pattern
 * cuts the program off from journals an earlier run left.
 */
#include "platform/base/journal_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/disk_steps.h"
#include "platform/base/user_folders.h"

namespace base {

void JournalChecksum::mix(uint64_t word) {
  // Both multipliers are odd, so for a given state two different words cannot lead to the same new
  // state.
  state ^= word * 0xC2B2AE3D27D4EB4Full;
  state = ((state << 31) | (state >> 33)) * 0x9E3779B185EBCA87ull;
}

void JournalChecksum::add(const void* bytes, size_t count) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  total += count;
  // A word begun by an earlier call is filled first, which keeps word boundaries independent of
  // the cuts: after pieces of 3 and 7 bytes, one word is mixed and 2 bytes wait.
  while (count > 0 && pendingBytes != 0) {
    pending |= uint64_t(*p++) << (8 * pendingBytes);
    --count;
    if (++pendingBytes == 8) {
      mix(pending);
      pending = 0;
      pendingBytes = 0;
    }
  }
  for (; count >= 8; p += 8, count -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    mix(word);
  }
  while (count > 0) {
    pending |= uint64_t(*p++) << (8 * pendingBytes++);
    --count;
  }
}

uint64_t JournalChecksum::value() const {
  // Finishing works on a copy, so more bytes may be added afterwards.
  JournalChecksum last = *this;
  // At most 7 bytes wait, leaving the top byte free for their count.
  last.mix(last.pending ^ (uint64_t(last.pendingBytes) << 56));
  last.mix(last.total);
  return last.state;
}

void fileBirth(int fd, int64_t& seconds, uint32_t& nanoseconds) {
  struct statx st {};
  seconds = 0;
  nanoseconds = 0;
  // statx may succeed without knowing the birth time, so the mask is checked too.
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_BTIME)) return;
  seconds = st.stx_btime.tv_sec;
  nanoseconds = st.stx_btime.tv_nsec;
}

std::string journalStateDirectory() { return ownUserFolder("XDG_STATE_HOME", ".local/state"); }

std::string journalHash(const std::string& targetPath) {
  uint64_t hash = 14695981039346656037ull;
  // The unsigned type keeps bytes above 127 from being sign-extended.
  for (unsigned char c : targetPath) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string journalBeside(const std::string& targetPath, const std::string& hash) {
  return directoryOf(targetPath) + "/.velox-" + hash + ".journal";
}

std::string journalInState(const std::string& stateDirectory, const std::string& hash) {
  return stateDirectory + "/" + hash + ".journal";
}

std::string journalNote(const std::string& stateDirectory, const std::string& hash) {
  return stateDirectory + "/" + hash + ".note";
}

}  // namespace base
