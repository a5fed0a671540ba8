// The base services the program is written against: files, memory, threads and sound.
//
// Everything here is declared by this project. Return codes are small numbers, 0 for
// success; where the program names a code (2 file not found, 5 access denied, ...) that
// number is used, every other value is our own choice and only has to be non-zero.
// All functions may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pmtypes.h"

// ---------------------------------------------------------------------------------------
// Return codes
// ---------------------------------------------------------------------------------------

#define NO_ERROR 0
#define ERROR_INVALID_FUNCTION 1      // an unknown method or level
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5         // also: a directory or device that cannot be used as a file
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_PROTECT 19
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_SHARING_VIOLATION 32    // another open denies what this one asks for
#define ERROR_LOCK_VIOLATION 33
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_INVALID_PARAMETER 87
#define ERROR_OPEN_FAILED 110         // the open flags say fail for the file's state
#define ERROR_BUFFER_OVERFLOW 111     // a result does not fit the caller's buffer
#define ERROR_DISK_FULL 112
#define ERROR_INVALID_NAME 123
#define ERROR_INVALID_LEVEL 124
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_BUSY 170                // a thread did not answer its kill in time
#define ERROR_FILENAME_EXCED_RANGE 206  // a name longer than CCHMAXPATH - 1
#define ERROR_FILE_TOO_LARGE 223      // the size does not fit 32 bits
#define ERROR_INVALID_THREADID 309    // no such thread, or it has already ended
#define ERROR_INVALID_FREQUENCY 395
#define ERROR_INVALID_ADDRESS 487

#define CCHMAXPATH 260

// ---------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------

// File attributes (DosOpen's attribute, FILESTATUS3's attrFile).
#define FILE_NORMAL 0x0000
#define FILE_READONLY 0x0001
#define FILE_HIDDEN 0x0002
#define FILE_SYSTEM 0x0004
#define FILE_DIRECTORY 0x0010
#define FILE_ARCHIVED 0x0020

// The action DosOpen took.
#define FILE_EXISTED 1
#define FILE_CREATED 2
#define FILE_TRUNCATED 3

// Open flags: the low nibble says what to do when the file exists, the next one what to
// do when it does not.
#define OPEN_ACTION_FAIL_IF_EXISTS 0x0000
#define OPEN_ACTION_OPEN_IF_EXISTS 0x0001
#define OPEN_ACTION_REPLACE_IF_EXISTS 0x0002
#define OPEN_ACTION_FAIL_IF_NEW 0x0000
#define OPEN_ACTION_CREATE_IF_NEW 0x0010

// Open mode: access, sharing and a few hints.
#define OPEN_ACCESS_READONLY 0x0000
#define OPEN_ACCESS_WRITEONLY 0x0001
#define OPEN_ACCESS_READWRITE 0x0002
#define OPEN_SHARE_DENYREADWRITE 0x0010
#define OPEN_SHARE_DENYWRITE 0x0020
#define OPEN_SHARE_DENYREAD 0x0030
#define OPEN_SHARE_DENYNONE 0x0040
#define OPEN_FLAGS_NOINHERIT 0x0080   // always so: handles are never inherited
#define OPEN_FLAGS_NO_LOCALITY 0x0000
#define OPEN_FLAGS_SEQUENTIAL 0x0100
#define OPEN_FLAGS_RANDOM 0x0200
#define OPEN_FLAGS_RANDOMSEQUENTIAL 0x0300
#define OPEN_FLAGS_NO_CACHE 0x1000
#define OPEN_FLAGS_FAIL_ON_ERROR 0x2000
#define OPEN_FLAGS_WRITE_THROUGH 0x4000

// DosSetFilePtr methods.
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// DosQueryFileInfo levels.
#define FIL_STANDARD 1

// Dates count years from 1980, times count seconds in steps of two (local time).
struct FDATE {
  USHORT day : 5;
  USHORT month : 4;
  USHORT year : 7;
};

struct FTIME {
  USHORT twosecs : 5;
  USHORT minutes : 6;
  USHORT hours : 5;
};

struct FILESTATUS3 {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;       // size in bytes
  ULONG cbFileAlloc;  // bytes the file occupies on disk
  ULONG attrFile;     // FILE_* attributes
};
static_assert(sizeof(FDATE) == 2 && sizeof(FTIME) == 2, "dates and times are 16-bit words");
static_assert(sizeof(FILESTATUS3) == 24, "the program reads FILESTATUS3 as a 24-byte record");

struct EAOP2;  // extended attributes are not supported; pass nullptr

// Sharing modes are advisory locks: a deny-write or deny-read open fails with
// ERROR_SHARING_VIOLATION while another open (in any process) holds a conflicting one.
// An open with OPEN_SHARE_DENYNONE takes no lock, so the others do not see it.
// Directories, pipes and devices are refused with ERROR_ACCESS_DENIED, except that a
// character device may be opened write-only (so writing to /dev/full reports disk full).
APIRET DosOpen(PCSZ pszFileName, HFILE* phf, ULONG* pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, EAOP2* peaop2);
APIRET DosRead(HFILE hFile, void* pBuffer, ULONG cbRead, ULONG* pcbActual);
APIRET DosWrite(HFILE hFile, const void* pBuffer, ULONG cbWrite, ULONG* pcbActual);
// Moves the file position by a signed 32-bit distance; a position of 4 GiB or more is refused with
// ERROR_FILE_TOO_LARGE and leaves the position where it was.
APIRET DosSetFilePtr(HFILE hFile, LONG ib, ULONG method, ULONG* ibActual);
// The same with a 64-bit distance and position, so that a position from 2 GiB on is reached from
// the file's start. Any position from 0 on is taken; below 0 is ERROR_NEGATIVE_SEEK.
APIRET DosSetFilePtrL(HFILE hFile, LONGLONG ib, ULONG method, LONGLONG* ibActual);
APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, void* pInfo, ULONG cbInfoBuf);
APIRET DosClose(HFILE hFile);
APIRET DosDelete(PCSZ pszFile);

// ---------------------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------------------

#define PAG_READ 0x0001
#define PAG_WRITE 0x0002
#define PAG_EXECUTE 0x0004  // accepted, but memory is never made executable
#define PAG_GUARD 0x0008
#define PAG_COMMIT 0x0010
#define OBJ_TILE 0x0040
#define fPERM (PAG_EXECUTE | PAG_READ | PAG_WRITE)
#define fALLOC (OBJ_TILE | PAG_COMMIT | fPERM)

// Whole 4096-byte pages, zero-filled and committed at once, whatever the flags say about
// committing. A size of 0 fails with ERROR_INVALID_PARAMETER.
APIRET DosAllocMem(void** ppb, ULONG cb, ULONG flag);
APIRET DosFreeMem(void* pb);

// ---------------------------------------------------------------------------------------
// Threads
// ---------------------------------------------------------------------------------------

#define CREATE_READY 0
#define CREATE_SUSPENDED 1  // not supported: DosCreateThread refuses it
#define STACK_SPARSE 0
#define STACK_COMMITTED 2

typedef void (*PFNTHREAD)(ULONG);

// Runs pfn(param) at once on a thread of its own; the stack size is only a hint.
APIRET DosCreateThread(TID* ptid, PFNTHREAD pfn, ULONG param, ULONG flag, ULONG cbStack);

// A thread cannot be torn down from outside, so ending one is cooperative. DosKillThread
// marks the thread as killed; from that moment nothing the thread posts reaches a queue any
// more. It then waits (a few seconds at most) until the thread reaches its next check:
// DosThreadStopRequested, a post, or DosSleep, which a killed thread leaves at once. It
// returns 0 only when the thread noticed: it stands at a check and touches nothing more.
// ERROR_INVALID_THREADID: the thread had ended, was killed before, or ran to its end
// without noticing (what it posted before stands). ERROR_BUSY: it did not notice in time;
// the kill is taken back and the thread runs on as if it had never been asked.
APIRET DosKillThread(TID tid);

// For the worker's loop: TRUE once the calling thread has been killed. A worker that runs
// for long checks it now and then and returns when it says TRUE; after that it must not
// touch data the killing thread owns.
BOOL DosThreadStopRequested();

// Waits msec milliseconds (0 yields); a killed thread returns at once.
APIRET DosSleep(ULONG msec);

// ---------------------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------------------

// A tone of frequency Hz (37 to 32767) for duration milliseconds; returns after it.
APIRET DosBeep(ULONG frequency, ULONG duration);

// ---------------------------------------------------------------------------------------
// Replacing a file safely (platform/base/replace_file.cpp, for the editor's saving)
// ---------------------------------------------------------------------------------------

// Opens an empty new file beside pszFileName that is to take its place. An existing file must be
// a plain file that we may open for writing and that no other open denies writing (else the
// codes of DosOpen: 5, 32, ...); the new file gets its owner, group and permission bits. Where a
// new file would lose something (the file has more than one name, its owner cannot be kept, or
// no new file may be made in its directory) the old file itself is written over, its old bytes
// kept in a rollback journal until the end (see DosBeginInPlaceWrite). Write into the handle with DosWrite, then end it with
// DosCommitReplacement or DosAbandonReplacement (not DosClose).
APIRET DosOpenReplacement(PCSZ pszFileName, HFILE* phf);
// Flushes the new file to disk, renames it over the old name (a new file only takes a name that is
// still free) and closes the handle. On failure the new file is removed and the old one stays
// exactly as it was.
APIRET DosCommitReplacement(HFILE hf);
// Closes the handle and removes the new file (or puts the old bytes back); the old file stays
// exactly as it was. Non-zero only when the old bytes could not be put back.
APIRET DosAbandonReplacement(HFILE hf);
// Cuts an open file back (or extends it with zeros) to cbSize bytes.
APIRET DosSetFileSize(HFILE hf, ULONG cbSize);
// Begins writing into an open file itself, at ibStart (where the handle is moved) for up to cb
// bytes: first the bytes that stand there and the file's length go to a rollback journal on disk,
// so a failed write is taken back, and one cut off by a crash at the next start
// (DosRecoverInterruptedWrites). End it with DosCommitReplacement (flushed, the journal goes, the
// handle is closed) or DosAbandonReplacement (the old bytes and length back, the handle closed).
// Fails, with the file untouched, when the journal cannot be written (a full disk: 112).
APIRET DosBeginInPlaceWrite(HFILE hf, uint64_t ibStart, ULONG cb);

// What a start found of a write into a file that an earlier run did not finish.
#define RECOVERY_RESTORED 1  // the file has its old bytes and length back
#define RECOVERY_KEPT 2      // not applied (damaged, or the file is gone or changed): kept at szKept
// A start names paths longer than a name the program opens: the file a journal was written for
// (up to the journal's longest path) and the journal's own name beside it, with ".kept" and a number.
#define CCHMAXRECOVERYPATH (4096 + 64)
struct RECOVEREDWRITE {
  ULONG ulResult;
  CHAR szFile[CCHMAXRECOVERYPATH];  // the file written; empty when the journal does not say
  CHAR szKept[CCHMAXRECOVERYPATH];  // RECOVERY_KEPT: where the journal now lies
};
// Puts back every file whose in-place write was cut off (by a kill, a crash, a power loss) and
// reports up to cMax of them; *pcFound counts them all. Journals of writes that another running
// program holds are left alone. For the very start of the program, before any file is opened.
APIRET DosRecoverInterruptedWrites(RECOVEREDWRITE* pFound, ULONG cMax, ULONG* pcFound);

// Which file a handle or a name stands for and its state, to the nanosecond: two stamps are equal
// only for the same file (device and inode) with the same size and time of its last write, so a
// change within the same second, or a file put in place of the other, tells them apart. A record
// of zeros is no file's.
struct FILESTAMP {
  uint64_t cbFile;
  int64_t lastWriteSeconds;
  uint64_t lastWriteNanoseconds;
  uint64_t device;
  uint64_t inode;
};
APIRET DosQueryFileStamp(HFILE hf, FILESTAMP* pStamp);
// For a name a symbolic link is followed.
APIRET DosQueryPathStamp(PCSZ pszPathName, FILESTAMP* pStamp);
