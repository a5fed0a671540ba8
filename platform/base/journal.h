// The rollback journal of an in-place write (journal_format.h says what it holds and where it
// lies): written and flushed before the first byte of the target changes, removed once the
// target is flushed, applied by the next start when the write was cut off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/journal_format.h"
#include "platform/dos.h"

namespace base {

struct Journal {
  std::string path;      // the journal file
  std::string notePath;  // the note in the state directory that names it; empty without one
  int fd = -1;           // open and locked from its first byte to its removal, so no start takes it
  int noteFd = -1;
  JournalHeader header{};
};

// Keeps the bytes of target (an open, locked, plain file at targetPath) from offset to
// offset + length, as far as the file holds them, and its length, in a flushed journal. A journal
// of an earlier run for the same file that was never applied is applied first. On failure no
// journal is left and the target is untouched.
APIRET writeJournal(int target, const std::string& targetPath, uint64_t offset, uint64_t length,
                    uint64_t largestSize, Journal& journal);
// The write is complete and the target flushed: the journal goes. On failure it stays, and the
// caller takes the write back with it.
APIRET removeJournal(Journal& journal);
// Puts the kept bytes and the old length back into target and flushes it; then the journal goes.
// On failure it stays for the next start.
APIRET applyJournal(int target, Journal& journal);
// Closes the journal's files without removing anything.
void closeJournal(Journal& journal);

// A replacement gives its new file a name for a moment before it takes the target's (leftover):
// a note names it first, so that the next start removes it when a crash leaves it there.
APIRET noteLeftover(const std::string& targetPath, const std::string& leftover, Journal& note);
// The leftover is gone (renamed or removed): so goes the note; a note that stays names nothing.
void dropLeftoverNote(Journal& note);

// What a start found of the writes that an earlier run did not finish.
struct JournalFinding {
  bool restored = false;  // false: the journal was not applied and is kept at keptAt
  std::string target;
  std::string keptAt;
};

// Deals with one journal that no running write holds (journalPath, and the note that names it or
// ""): a complete one that matches its target is applied; one whose write never began is dropped;
// any other is not applied but kept aside under a name of its own. lockedTarget: the target's
// open file when the caller holds its lock, else -1. True when the journal's name is free now;
// false when another write holds it or it could not be moved.
bool recoverJournalFile(const std::string& journalPath, const std::string& notePath, int lockedTarget,
                        std::vector<JournalFinding>& findings);
// The same for the journal that a note in the state directory names.
bool recoverNote(const std::string& notePath, int lockedTarget, std::vector<JournalFinding>& findings);
// Every journal and note in the state directory, at start-up.
std::vector<JournalFinding> recoverAllJournals();

}  // namespace base
