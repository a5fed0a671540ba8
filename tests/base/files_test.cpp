/*
 * Drives the Dos file calls against real files in a temporary folder and compares return codes,
 * reported actions, byte counts and positions with what is then on disk. A table of open flags and
 * modes covers what happens to existing and missing files, and single tests then follow an open
 * handle through seeking, reading, writing, querying and closing. The Sharing tests hold a file
 * open, first in this process and then in a forked child, while another open tries to join. Many
 * calls depend on the file position the previous call left, so their order within a test matters.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "tests/base/temp_dir.h"

namespace {

// The low hex digit of the open flags decides for a file that exists, the high digit for one that
// is missing. So 0x11 and 0x12 both create a missing file, but the first keeps existing contents
// and the second empties them.
constexpr ULONG openExisting = OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;      // 0x01, loading
constexpr ULONG openOrCreate = OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS;    // 0x11, saving
constexpr ULONG replaceOrCreate = OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_REPLACE_IF_EXISTS;  // 0x12
constexpr ULONG readDenyWrite = OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READONLY;     // 0x20
constexpr ULONG writeDenyWrite = OPEN_SHARE_DENYWRITE | OPEN_ACCESS_READWRITE;   // 0x22

// Fills in the arguments these tests do not vary: initial size 0, normal attributes and no
// extended attributes. The handle and action come back through the references, the outcome as the
// return code.
APIRET openFile(const std::string& name, ULONG flags, ULONG mode, HFILE& handle, ULONG& action) {
  return DosOpen(name.c_str(), &handle, &action, 0, FILE_NORMAL, flags, mode, nullptr);
}

// One row of the open table: the state beforehand, the request, and the expected outcome.
struct OpenCase {
  const char* what;
  bool exists;
  ULONG flags;
  ULONG mode;
  APIRET rc;
  // Compared only when rc is NO_ERROR; the 0 in the refused rows is a filler.
  ULONG action;
  const char* contentsAfter;  // nullptr: the file must not exist afterwards
};

// googletest finds this overload by argument type and prints the description instead of the raw
// bytes of the struct when a case fails.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.what; }

class OpenModes : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenModes, TakeTheActionTheFlagsAskFor) {
  const OpenCase& c = GetParam();
  TempDir dir;
  if (c.exists) dir.write("f", "hello");
  // Starts at a value that is not NULLHANDLE, so a failed open passes only if DosOpen itself
  // clears the handle.
  HFILE handle = 77;
  ULONG action = 77;
  EXPECT_EQ(openFile(dir.path("f"), c.flags, c.mode, handle, action), c.rc);
  if (c.rc == NO_ERROR) {
    EXPECT_NE(handle, NULLHANDLE);
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(DosClose(handle), NO_ERROR);
  } else {
    EXPECT_EQ(handle, NULLHANDLE);
  }
  // Runs for refused opens too: a refusal must neither change an existing file nor leave a new one
  // behind.
  if (c.contentsAfter) EXPECT_EQ(dir.read("f"), c.contentsAfter);
  else EXPECT_FALSE(std::filesystem::exists(dir.path("f")));
}

// The first six rows succeed and differ in the reported action. The refused rows include malformed
// flags and modes on a file that exists, where "hello" must survive; "replace without write
// access" shows that the mode is checked before anything is emptied.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenModes,
    testing::Values(
        OpenCase{"load an existing file", true, openExisting, readDenyWrite, NO_ERROR, FILE_EXISTED, "hello"},
        OpenCase{"load a missing file", false, openExisting, readDenyWrite, ERROR_FILE_NOT_FOUND, 0, nullptr},
        OpenCase{"save over an existing file", true, openOrCreate, writeDenyWrite, NO_ERROR, FILE_EXISTED, "hello"},
        OpenCase{"save a new file", false, openOrCreate, writeDenyWrite, NO_ERROR, FILE_CREATED, ""},
        OpenCase{"replace an existing file", true, replaceOrCreate, writeDenyWrite, NO_ERROR, FILE_TRUNCATED, ""},
        OpenCase{"replace a file that is gone", false, replaceOrCreate, writeDenyWrite, NO_ERROR, FILE_CREATED, ""},
        OpenCase{"create only, but it exists", true, OPEN_ACTION_CREATE_IF_NEW, writeDenyWrite, ERROR_OPEN_FAILED, 0, "hello"},
        OpenCase{"replace only, but it is missing", false, OPEN_ACTION_REPLACE_IF_EXISTS, writeDenyWrite,
                 ERROR_FILE_NOT_FOUND, 0, nullptr},
        OpenCase{"replace without write access", true, replaceOrCreate, readDenyWrite, ERROR_INVALID_PARAMETER, 0, "hello"},
        OpenCase{"an unknown exists action", true, 0x0003, readDenyWrite, ERROR_INVALID_PARAMETER, 0, "hello"},
        OpenCase{"an unknown access", true, openExisting, OPEN_SHARE_DENYWRITE | 0x0003, ERROR_INVALID_PARAMETER, 0, "hello"},
        OpenCase{"no share mode", true, openExisting, OPEN_ACCESS_READONLY, ERROR_INVALID_PARAMETER, 0, "hello"}),
    [](const testing::TestParamInfo<OpenCase>& info) {
      // googletest accepts only letters, digits and underscores in a parameter name, so "no share
      // mode" becomes "no_share_mode". Names must also be unique in the suite, so two descriptions
      // may not differ in punctuation alone. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(Files, ReadAndWriteReportTheBytesMoved) {
  TempDir dir;
  HFILE h;
  ULONG action, actual = 99, pos = 99;
  ASSERT_EQ(openFile(dir.path("f"), openOrCreate, writeDenyWrite, h, action), NO_ERROR);
  EXPECT_EQ(DosWrite(h, "0123456789", 10, &actual), NO_ERROR);
  EXPECT_EQ(actual, 10u);
  EXPECT_EQ(DosSetFilePtr(h, 0, FILE_BEGIN, &pos), NO_ERROR);
  EXPECT_EQ(pos, 0u);

  char buffer[100] = {};
  EXPECT_EQ(DosRead(h, buffer, sizeof buffer, &actual), NO_ERROR);
  EXPECT_EQ(actual, 10u);  // a block larger than the rest delivers the rest
  EXPECT_EQ(std::string(buffer, actual), "0123456789");
  // Reading at the end of the file is a success that moves 0 bytes, not an error.
  EXPECT_EQ(DosRead(h, buffer, sizeof buffer, &actual), NO_ERROR);
  EXPECT_EQ(actual, 0u);

  // In a 10-byte file, 3 back from the end is position 7, and 1 on from there is 8. Only "8" and
  // "9" are left for the read that asks for 5 bytes.
  EXPECT_EQ(DosSetFilePtr(h, -3, FILE_END, &pos), NO_ERROR);
  EXPECT_EQ(pos, 7u);
  EXPECT_EQ(DosSetFilePtr(h, 1, FILE_CURRENT, &pos), NO_ERROR);
  EXPECT_EQ(pos, 8u);
  EXPECT_EQ(DosRead(h, buffer, 5, &actual), NO_ERROR);
  EXPECT_EQ(std::string(buffer, actual), "89");
  // 10 - 11 would be position -1. The call below it fails because 7 is none of the three seek
  // origins.
  EXPECT_EQ(DosSetFilePtr(h, -11, FILE_END, &pos), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(DosSetFilePtr(h, 0, 7, &pos), ERROR_INVALID_FUNCTION);
  EXPECT_EQ(DosClose(h), NO_ERROR);
}

// Positions of a sparse 4 GiB - 1 file around the edges of the 32-bit types: the 64-bit seek reaches
// each from the start and reads the byte that stands there; the 32-bit one stops at 4 GiB.
TEST(Files, The64BitSeekReachesEveryPositionBelow4GiB) {
  TempDir dir;
  // The last byte of a file this long stands at 0xFFFFFFFE, which is why that is the last of the
  // places.
  const LONGLONG size = 0xFFFFFFFFLL;
  {
    std::ofstream(dir.path("big"), std::ios::binary) << "";
    std::filesystem::resize_file(dir.path("big"), static_cast<uintmax_t>(size));
  }
  const LONGLONG places[] = {0x7FFFFFFFLL, 0x80000000LL, 0xC0000000LL, 0xFFFFFFFELL};
  // Setting the lowest bit keeps a mark from being 0, the value a hole in the file reads as. Place
  // 0x80000000 gives 1 and 0xFFFFFFFE gives 0x7F.
  auto markOf = [](LONGLONG place) { return static_cast<char>((place & 0x7F) | 1); };
  // The marks are written with plain POSIX calls, so the seek under test has no part in placing
  // them.
  int fd = ::open(dir.path("big").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  for (LONGLONG place : places) {
    const char mark = markOf(place);
    ASSERT_EQ(::pwrite(fd, &mark, 1, place), 1);
  }
  ::close(fd);

  HFILE h;
  ULONG action, actual;
  ASSERT_EQ(openFile(dir.path("big"), openExisting, readDenyWrite, h, action), NO_ERROR);
  for (LONGLONG place : places) {
    LONGLONG reached = -1;
    ASSERT_EQ(DosSetFilePtrL(h, place, FILE_BEGIN, &reached), NO_ERROR) << place;
    EXPECT_EQ(reached, place);
    char got = 0;
    EXPECT_EQ(DosRead(h, &got, 1, &actual), NO_ERROR);
    EXPECT_EQ(got, markOf(place)) << place;
  }
  LONGLONG reached = -1;
  EXPECT_EQ(DosSetFilePtrL(h, 0, FILE_END, &reached), NO_ERROR);
  EXPECT_EQ(reached, size);
  // The position is at the end after the previous seek, so going back by the whole size lands on
  // 0.
  EXPECT_EQ(DosSetFilePtrL(h, -size, FILE_CURRENT, &reached), NO_ERROR);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(DosSetFilePtrL(h, 0x100000000LL, FILE_BEGIN, &reached), NO_ERROR);  // a position, not a size
  EXPECT_EQ(reached, 0x100000000LL);
  EXPECT_EQ(DosSetFilePtrL(h, -1, FILE_BEGIN, &reached), ERROR_NEGATIVE_SEEK);
  // The size added to INT64_MIN is still far below zero. Added to INT64_MAX it would overflow a
  // signed 64-bit sum, and the call must report that as too large instead of wrapping to a
  // negative position.
  EXPECT_EQ(DosSetFilePtrL(h, INT64_MIN, FILE_END, &reached), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(DosSetFilePtrL(h, INT64_MAX, FILE_END, &reached), ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(DosSetFilePtrL(h, 0, 7, &reached), ERROR_INVALID_FUNCTION);

  // The 32-bit call: the largest position it can tell is taken, the first it cannot is refused and
  // leaves the position where it was.
  ULONG pos = 0;
  EXPECT_EQ(DosSetFilePtr(h, 0, FILE_END, &pos), NO_ERROR);
  EXPECT_EQ(pos, 0xFFFFFFFFu);
  // 0xFFFFFFFF + 1 no longer fits the 32-bit result. The 64-bit query that follows moves by 0 and
  // so only reads the position back.
  EXPECT_EQ(DosSetFilePtr(h, 1, FILE_CURRENT, &pos), ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(DosSetFilePtrL(h, 0, FILE_CURRENT, &reached), NO_ERROR);
  EXPECT_EQ(reached, size);
  EXPECT_EQ(DosClose(h), NO_ERROR);
  LONGLONG unused;
  EXPECT_EQ(DosSetFilePtrL(h, 0, FILE_BEGIN, &unused), ERROR_INVALID_HANDLE);
}

TEST(Files, AppendingAtTheEndKeepsWhatWasThere) {
  TempDir dir;
  dir.write("f", "old");
  HFILE h;
  ULONG action, actual, pos;
  ASSERT_EQ(openFile(dir.path("f"), openOrCreate, writeDenyWrite, h, action), NO_ERROR);
  EXPECT_EQ(action, static_cast<ULONG>(FILE_EXISTED));
  // An open that keeps the contents starts at position 0; without this seek "new" would overwrite
  // "old".
  EXPECT_EQ(DosSetFilePtr(h, 0, FILE_END, &pos), NO_ERROR);
  EXPECT_EQ(DosWrite(h, "new", 3, &actual), NO_ERROR);
  EXPECT_EQ(DosClose(h), NO_ERROR);
  EXPECT_EQ(dir.read("f"), "oldnew");
}

TEST(Files, FileInfoGivesTheSizeInA24ByteRecord) {
  TempDir dir;
  dir.write("f", std::string(1234, 'x'));
  HFILE h;
  ULONG action;
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, h, action), NO_ERROR);
  FILESTATUS3 status;
  // The fill pattern makes a size that was never written show up, since 0xABABABAB is not 1234.
  std::memset(&status, 0xAB, sizeof status);
  EXPECT_EQ(DosQueryFileInfo(h, FIL_STANDARD, &status, sizeof status), NO_ERROR);
  EXPECT_EQ(status.cbFile, 1234u);
  EXPECT_EQ(status.attrFile & FILE_DIRECTORY, 0u);
  // The year field counts from 1980, so 40 stands for 2020.
  EXPECT_GE(status.fdateLastWrite.year, 40u);  // written after 2020
  // A buffer one byte short of the record is refused, and so is an information level other than
  // FIL_STANDARD in the next call.
  EXPECT_NE(DosQueryFileInfo(h, FIL_STANDARD, &status, sizeof status - 1), NO_ERROR);
  EXPECT_NE(DosQueryFileInfo(h, 2, &status, sizeof status), NO_ERROR);
  EXPECT_EQ(DosClose(h), NO_ERROR);
}

// Linux lets /dev/full be opened but fails each write to it for lack of space. The count starts at
// 99, so the 0 shows that a failed write still reports its bytes.
TEST(Files, WritingToAFullDeviceFails) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  HFILE h;
  ULONG action, actual = 99;
  ASSERT_EQ(openFile("/dev/full", openExisting, OPEN_SHARE_DENYNONE | OPEN_ACCESS_WRITEONLY, h, action), NO_ERROR);
  EXPECT_EQ(DosWrite(h, "data", 4, &actual), ERROR_DISK_FULL);
  EXPECT_EQ(actual, 0u);
  EXPECT_EQ(DosClose(h), NO_ERROR);
}

TEST(Files, AReadOnlyFileIsNotOpenedForWriting) {
  TempDir dir;
  dir.write("f", "keep");
  ASSERT_EQ(chmod(dir.path("f").c_str(), 0444), 0);
  HFILE h;
  ULONG action;
  EXPECT_EQ(openFile(dir.path("f"), openOrCreate, writeDenyWrite, h, action), ERROR_ACCESS_DENIED);
  EXPECT_EQ(openFile(dir.path("f"), replaceOrCreate, writeDenyWrite, h, action), ERROR_ACCESS_DENIED);
  // POSIX unlink asks for write permission on the folder, not on the file, so this refusal has to
  // come from DosDelete looking at the file's own mode.
  EXPECT_EQ(DosDelete(dir.path("f").c_str()), ERROR_ACCESS_DENIED);
  EXPECT_EQ(dir.read("f"), "keep");
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, h, action), NO_ERROR);
  EXPECT_EQ(DosClose(h), NO_ERROR);
}

TEST(Files, NamesThatCannotBeOpened) {
  TempDir dir;
  HFILE h;
  ULONG action;
  EXPECT_EQ(openFile(dir.path("missing"), openExisting, readDenyWrite, h, action), ERROR_FILE_NOT_FOUND);
  // A missing folder has its own code, different from a missing file, and the create flag does not
  // make the folder.
  EXPECT_EQ(openFile(dir.path("nodir/f"), openOrCreate, writeDenyWrite, h, action), ERROR_PATH_NOT_FOUND);
  // 300 characters is above the 255 bytes that common Linux file systems allow for one name.
  EXPECT_EQ(openFile(dir.path(std::string(300, 'n')), openOrCreate, writeDenyWrite, h, action),
            ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(openFile("", openExisting, readDenyWrite, h, action), ERROR_FILE_NOT_FOUND);
  // Calls DosOpen directly because openFile takes a std::string, which cannot be built from a null
  // pointer.
  EXPECT_EQ(DosOpen(nullptr, &h, &action, 0, FILE_NORMAL, openExisting, readDenyWrite, nullptr), ERROR_INVALID_PARAMETER);
}

// None of these has a size to read up to; reading one could block or never end.
TEST(Files, DirectoriesPipesAndDevicesAreRefused) {
  TempDir dir;
  ASSERT_EQ(mkdir(dir.path("sub").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
  HFILE h;
  ULONG action;
  // Both the read-only and the read-write open must fail for each name. The write-only open of
  // /dev/full in WritingToAFullDeviceFails is the contrasting case that is let through.
  for (const std::string& name : {dir.path("sub"), dir.path("fifo"), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    EXPECT_NE(openFile(name, openExisting, readDenyWrite, h, action), NO_ERROR);
    EXPECT_NE(openFile(name, openOrCreate, writeDenyWrite, h, action), NO_ERROR);
  }
}

TEST(Files, HandlesAreCheckedAndNeverReused) {
  TempDir dir;
  dir.write("f", "x");
  HFILE first, second;
  ULONG action, actual;
  char byte;
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, first, action), NO_ERROR);
  ASSERT_EQ(DosClose(first), NO_ERROR);
  EXPECT_EQ(DosClose(first), ERROR_INVALID_HANDLE);
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, second, action), NO_ERROR);
  // The first handle is already closed here, so its number was free; a new one keeps the stale
  // handle from reaching the newly opened file.
  EXPECT_NE(second, first);
  EXPECT_EQ(DosRead(first, &byte, 1, &actual), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosWrite(NULLHANDLE, &byte, 1, &actual), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosWrite(second, &byte, 1, &actual), ERROR_ACCESS_DENIED);  // opened read-only
  EXPECT_EQ(DosClose(second), NO_ERROR);
}

TEST(Files, DeleteRemovesTheFile) {
  TempDir dir;
  dir.write("f", "x");
  EXPECT_EQ(DosDelete(dir.path("f").c_str()), NO_ERROR);
  EXPECT_FALSE(std::filesystem::exists(dir.path("f")));
  EXPECT_EQ(DosDelete(dir.path("f").c_str()), ERROR_FILE_NOT_FOUND);
}

// Two readers that deny writers get along; a writer that denies writers does not join them,
// and a replace refused that way must not have emptied the file first.
TEST(Sharing, DenyWriteKeepsWritersOut) {
  TempDir dir;
  dir.write("f", "shared");
  HFILE reader1, reader2, writer;
  ULONG action;
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, reader1, action), NO_ERROR);
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, reader2, action), NO_ERROR);
  EXPECT_EQ(openFile(dir.path("f"), openOrCreate, writeDenyWrite, writer, action), ERROR_SHARING_VIOLATION);
  // The replace has to be refused before it truncates, which the read below confirms.
  EXPECT_EQ(openFile(dir.path("f"), replaceOrCreate, writeDenyWrite, writer, action), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(dir.read("f"), "shared");
  EXPECT_EQ(DosClose(reader1), NO_ERROR);
  EXPECT_EQ(DosClose(reader2), NO_ERROR);
  // Succeeds only once both readers are closed. The next open checks the other direction: a reader
  // that denies writers cannot join an open writer.
  ASSERT_EQ(openFile(dir.path("f"), openOrCreate, writeDenyWrite, writer, action), NO_ERROR);
  EXPECT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, reader1, action), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(DosClose(writer), NO_ERROR);
}

TEST(Sharing, AnotherProcessHoldingTheFileIsSeen) {
  TempDir dir;
  dir.write("f", "x");
  // Two pipes keep the processes in step: the child reports on ready that its open is done, then
  // keeps the file until a byte arrives on release.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HFILE h;
    ULONG action;
    char signal = openFile(dir.path("f"), openOrCreate, writeDenyWrite, h, action) == NO_ERROR ? 'y' : 'n';
    (void)!write(ready[1], &signal, 1);
    (void)!read(release[0], &signal, 1);
    // Leaves without DosClose, so the hold must end with the process. _exit also skips the
    // destructors and exit handlers the child inherited from the test program.
    _exit(0);
  }
  char signal = 0;
  // Blocks until the child has tried its open; without this wait the parent could open the file
  // first and see no conflict.
  ASSERT_EQ(read(ready[0], &signal, 1), 1);
  EXPECT_EQ(signal, 'y');
  HFILE h;
  ULONG action;
  EXPECT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, h, action), ERROR_SHARING_VIOLATION);
  ASSERT_EQ(write(release[1], "go", 1), 1);
  int status;
  // Waits until the child is gone, as opening earlier could still meet its hold.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(openFile(dir.path("f"), openExisting, readDenyWrite, h, action), NO_ERROR);
  EXPECT_EQ(DosClose(h), NO_ERROR);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

}  // namespace
